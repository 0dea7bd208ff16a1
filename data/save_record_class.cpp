/*
 * Holds one process-wide table of record classes, filled by static registrars and searched by
 * exact name.
 */
#include "data/save_record_class.h"

#include <vector>

namespace {
std::vector<SaveRecordClass>& classes() {
    // Local static, so it exists before whichever .cpp file registers first.
    static std::vector<SaveRecordClass> all;
    return all;
}
} // namespace

const SaveRecordClass* SaveRecordClass::find(std::string_view name) {
    for (const SaveRecordClass& c : classes())
        if (c.name == name)
            return &c;
    return nullptr;
}

SaveRecordClass::Registrar::Registrar(const SaveRecordClass& c) {
    // The first registration of a name wins.
    if (!find(c.name))
        classes().push_back(c);
}
