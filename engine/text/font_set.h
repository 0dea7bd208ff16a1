#pragma once
// A font-set description: the font files the text system loads, in fall-back order. Authored as
//   {"class": "FontSet", "name": "Fonts_Default", "Faces": [
//     {"Name": "Latin", "Path": ".../Regular.ttf", "BoldPath": ".../Bold.ttf"},
//     {"Name": "Chinese", "Path": ".../CJK.ttc", "Family": "Noto Sans CJK SC", "Index": 2,
//      "Preferred": [[11904, 40959]]}]}
// A glyph comes from the first face whose Preferred code-point ranges hold it and that has it,
// otherwise from the first face in order that has it. A face without BoldPath is emboldened.
// In a collection (.ttc) the face whose family name is Family is taken, else the one at Index.
#include "engine/assets/asset_class.h"

#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

class FontSet : public Asset {
public:
    struct Face {
        std::string Name;
        std::string Path;
        std::string BoldPath;
        std::string Family;
        int Index = 0;
        std::vector<glm::ivec2> Preferred; // inclusive code-point ranges
        static void describe(AssetFields<Face>& f);

        bool prefers(char32_t c) const;
    };
    std::vector<Face> Faces;

    static void describe(AssetFields<FontSet>& f);

    // The data file of the set that ships with the engine, and that set's asset name.
    static std::filesystem::path default_file();
    static constexpr const char* kDefaultName = "Fonts_Default";
};

} // namespace engine
