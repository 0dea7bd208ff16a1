#pragma once
// The saved form of a slime recipe: the names of its catalogue items and its decoration groups. Saved in
// the slime, gift and video lists, embedded in gifts and videos, and sent as JSON text in gift links.
#include "data/data_decoration.h"

#include <string>
#include <string_view>
#include <vector>

class Data_Slime : public SaveRecord {
public:
    static constexpr std::string_view kRecordType = "Data_Slime";

    std::string Name;        // the slime's name
    std::string Material;    // Name of the slime material
    std::string ColorType;   // Name of the colour type
    std::string Color;       // old format: the single colour (read only by the conversion)
    std::string Color_Inner; // old format: the inner colour (read only by the conversion)
    std::string Color1;
    std::string Color2;
    std::string Color3;
    std::vector<Data_Decoration> Decorations; // one per decoration group, in group order

    template <class F> static void Fields(F&& f) {
        f("Name", &Data_Slime::Name);
        f("Material", &Data_Slime::Material);
        f("ColorType", &Data_Slime::ColorType);
        f("Color", &Data_Slime::Color);
        f("Color_Inner", &Data_Slime::Color_Inner);
        f("Color1", &Data_Slime::Color1);
        f("Color2", &Data_Slime::Color2);
        f("Color3", &Data_Slime::Color3);
        f("Decorations", &Data_Slime::Decorations);
    }
    std::string_view RecordType() const override { return kRecordType; }

    // Material + " " + Color1, then " " + the Type of the first decoration whose Type is not "None".
    void CreateName();
    // Copies the recipe (not Color and Color_Inner) with each decoration normalised
    // (Data_Decoration::CopyFrom), then converts from's old-format fields.
    void CopyFrom(const Data_Slime& from);

    bool operator==(const Data_Slime& other) const { return save_fields::equal_records(*this, other); }
};
