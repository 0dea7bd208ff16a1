/*
 * Builds the list of record class names once, on the first call, and returns a reference to that
 * same vector afterwards.
 */
#include "data/nrbf/save_classes.h"

namespace nrbf {

const std::vector<std::string>& save_record_classes() {
    static const std::vector<std::string> classes{
        "Data_Common",   "Data_Slime",         "Data_Decoration",   "Data_Gift",
        "Data_Video",    "Data_Unlockables",   "Data_Achievement",  "Data_Slimer",
        "Data_Calendar", "Data_Calendar_Date", "Data_Calendar_Day", "Data_Timed_Reward",
    };
    return classes;
}

} // namespace nrbf
