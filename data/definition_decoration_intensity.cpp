/*
 * Binds the four glow and flatness factors to their authored names. The header's defaults are 1
 * for Flat and 1.5 for the glow factors.
 */
#include "data/definition_decoration_intensity.h"
#include "engine/assets/asset_fields.h"

void Definition_Decoration_Intensity::describe(engine::AssetFields<Definition_Decoration_Intensity>& f) {
    using D = Definition_Decoration_Intensity;
    f.field("Flat", &D::Flat);
    f.field("Glow_Amount", &D::Glow_Amount);
    f.field("Glow_Slime", &D::Glow_Slime);
    f.field("Glow_Decorations", &D::Glow_Decorations);
}

PLUMBIX_ASSET_CLASS(Definition_Decoration_Intensity, GameEvent)
