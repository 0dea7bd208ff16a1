/*
 * Binds the JSON keys of a font-set asset to its members and tests whether a face claims a code
 * point.
 */
#include "engine/text/font_set.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/asset_fields.h"

namespace engine {

void FontSet::Face::describe(AssetFields<Face>& f) {
    f.field("Name", &Face::Name)
        .field("Path", &Face::Path)
        .field("BoldPath", &Face::BoldPath)
        .field("Family", &Face::Family)
        .field("Index", &Face::Index)
        .field("Preferred", &Face::Preferred);
}

bool FontSet::Face::prefers(char32_t c) const {
    // Widened to 64 bits so that a negative bound stays negative instead of turning unsigned; with
    // no ranges the loop claims nothing.
    for (const glm::ivec2& r : Preferred)
        if (static_cast<std::int64_t>(c) >= r.x && static_cast<std::int64_t>(c) <= r.y)
            return true;
    return false;
}

void FontSet::describe(AssetFields<FontSet>& f) {
    f.field("Faces", &FontSet::Faces);
}

std::filesystem::path FontSet::default_file() {
    return AssetDatabase::default_assets_folder() / "engine" / "fonts.json";
}

PLUMBIX_ASSET_CLASS(FontSet, engine::Asset)

} // namespace engine
