#pragma once
// The saved form of one decoration group of a slime: names of catalogue items and the group's numbers.
#include "data/save_record_fields.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Data_Decoration : public SaveRecord {
public:
    static constexpr std::string_view kRecordType = "Data_Decoration";

    // Entries of Colors that follow the colour names; never colour names themselves.
    static constexpr std::string_view Marker_Multi = "Multi";                // first group of several
    static constexpr std::string_view Marker_MultiColor = "Multi Color";     // first group, type not "Solid"
    static constexpr std::string_view Marker_PercentAdded = "Percent Added"; // PercentAdded below 1
    static bool IsMarker(std::string_view entry);

    std::string Type;                // Name of the decoration type; "None" for a group without one
    std::string Material;            // Name of the decoration material; "Matte" for a group without one
    std::vector<std::string> Colors; // colour names, then markers
    std::int32_t RandomSeed = 0;
    bool HasPercentAdded = true; // records of older versions lack PercentAdded and read this as false
    float PercentAdded = 1.0f;

    template <class F> static void Fields(F&& f) {
        f("Type", &Data_Decoration::Type);
        f("Material", &Data_Decoration::Material);
        f("Colors", &Data_Decoration::Colors);
        f("RandomSeed", &Data_Decoration::RandomSeed);
        f("HasPercentAdded", &Data_Decoration::HasPercentAdded);
        f("PercentAdded", &Data_Decoration::PercentAdded);
    }
    std::string_view RecordType() const override { return kRecordType; }

    // Every field but HasPercentAdded; PercentAdded becomes 1 when from has none.
    void CopyFrom(const Data_Decoration& from);

    bool operator==(const Data_Decoration& other) const { return save_fields::equal_records(*this, other); }
};
