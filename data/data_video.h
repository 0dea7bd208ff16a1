#pragma once
// The saved form of a play video: the shape and speed it was shown with, the slime recipe as it was, the
// recorded touch frames and a JPEG thumbnail. Saved in the video list.
#include "data/data_slime.h"

#include <string>
#include <string_view>

class Data_Video : public SaveRecord {
public:
    static constexpr std::string_view kRecordType = "Data_Video";

    std::string Shape; // Name of the shape entry that was active
    Data_Slime Slime;
    SaveList<std::string> Frames; // one string per recorded frame
    std::string Speed = "Normal"; // Name of the speed game state that was active
    SaveBytes ScreenshotData;     // JPEG at quality 75; absent in a record made elsewhere

    template <class F> static void Fields(F&& f) {
        f("Shape", &Data_Video::Shape);
        f("Slime", &Data_Video::Slime);
        f("Frames", &Data_Video::Frames);
        f("Speed", &Data_Video::Speed);
        f("ScreenshotData", &Data_Video::ScreenshotData);
    }
    std::string_view RecordType() const override { return kRecordType; }

    // Every field; the slime as a deep copy through its text form, frames and bytes copied.
    void CopyFrom(const Data_Video& from);

    bool operator==(const Data_Video& other) const { return save_fields::equal_records(*this, other); }
};
