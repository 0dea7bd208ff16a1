/*
 * Describes the shapes to the asset system and translates between the active state and its stored
 * name by searching Shapes in order.
 */
#include "sim/global_shapes.h"

#include "core/game_state.h"
#include "engine/assets/asset_fields.h"

void Global_Shapes::SlimeShape::describe(engine::AssetFields<SlimeShape>& f) {
    f.field("Name", &SlimeShape::Name).field("GameState", &SlimeShape::GameState);
}

void Global_Shapes::describe(engine::AssetFields<Global_Shapes>& f) {
    using G = Global_Shapes;
    f.field("Ball", &G::Ball)
        .field("Flat", &G::Flat)
        .field("Mixer", &G::Mixer)
        .field("Donut", &G::Donut)
        .field("Star", &G::Star)
        .field("Jar", &G::Jar)
        .field("Shapes", &G::Shapes);
}

std::string Global_Shapes::Video_StringForActiveShape() const {
    // List order decides when several states are active; an entry without a state is passed over.
    for (const SlimeShape& s : Shapes)
        if (s.GameState && s.GameState->IsActive()) return s.Name;
    return Shapes.empty() ? std::string() : Shapes.front().Name;
}

void Global_Shapes::Video_ActivateShape(std::string_view name) const {
    // An unknown name enters nothing, so the current shape stays.
    for (const SlimeShape& s : Shapes)
        if (s.Name == name && s.GameState) s.GameState->Enter();
}

// An unset Flat reads as not flat.
bool Global_Shapes::CurrentShapeIsFlat() const { return Flat && Flat->IsActive(); }

PLUMBIX_ASSET_CLASS(Global_Shapes, engine::Asset)
