#include "data/data_slime.h"

#include "data/save_record_class.h"

namespace {
constexpr std::string_view kNone = "None";
constexpr std::string_view kColorChanging = "Color Changing";
constexpr std::string_view kGlossy = "Glossy";
} // namespace

void Data_Slime::CreateName() {
    Name = Material + " " + Color1;
    for (const Data_Decoration& d : Decorations) {
        if (d.Type != kNone) {
            Name += " " + d.Type;
            break;
        }
    }
}

void Data_Slime::CopyFrom(const Data_Slime& from) {
    // Built apart first: from may be this record.
    std::vector<Data_Decoration> decorations(from.Decorations.size());
    for (std::size_t i = 0; i < decorations.size(); ++i) {
        decorations[i].HasPercentAdded = from.Decorations[i].HasPercentAdded;
        decorations[i].CopyFrom(from.Decorations[i]);
    }
    const std::string oldColor = from.Color;
    const std::string oldInner = from.Color_Inner;
    Name = from.Name;
    Material = from.Material;
    Color1 = from.Color1;
    Color2 = from.Color2;
    Color3 = from.Color3;
    ColorType = from.ColorType;
    Decorations = std::move(decorations);

    // Records of the first versions: "Color Changing" was a material, and one or two colours were named
    // Color and Color_Inner.
    if (Material == kColorChanging) {
        ColorType = kColorChanging;
        Material = kGlossy;
    }
    if (!oldColor.empty()) {
        if (ColorType == kColorChanging) {
            Color1 = oldInner;
            Color2 = oldColor;
        } else {
            Color1 = oldColor;
        }
    }
}

PLUMBIX_SAVE_RECORD(Data_Slime)
