/*
 * Shows one stored item, a slime, a decoration type or a decoration group, by driving a
 * Slime_Decorations component. A set-up call clears the old item, stores the new one, lays it out
 * through Rebuild and sets initalized, which opens late_update for drawing. The item is held as a
 * plain pointer that Rebuild reads again, so it must outlive the preview or be cleared first.
 */
#include "sim/slime_decorations_mini.h"

#include "appearance/definition_slime.h"
#include "appearance/slime_parameters_decoration_positions.h"
#include "core/global_properties.h"
#include "core/scene_object_extension.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "sim/slime_decorations.h"

namespace {

// Null when global is null, the asset is unset or it has another class; MaxNum then gives 0 and a
// jar gets no layout.
Slime_Parameters_Decoration_Positions* Positions(const Global_Properties* global, bool jar) {
    if (!global)
        return nullptr;
    return dynamic_cast<Slime_Parameters_Decoration_Positions*>(jar ? global->Decoration_Positions_MiniJar
                                                                    : global->Decoration_Positions_MiniSlime);
}

} // namespace

Slime_Decorations_Mini& Slime_Decorations_Mini::Create(engine::SceneObject& parent, Global_Properties* global,
                                                       glm::vec3 position, glm::vec3 scale, float unitScale) {
    auto& object = parent.scene().create_object("Decorations", &parent);
    object.transform().local_position = position;
    object.transform().local_scale = scale;
    auto& decorations = object.add_component<Slime_Decorations>();
    decorations.global = global;
    decorations.unitScale = unitScale;
    return object.add_component<Slime_Decorations_Mini>(global, &decorations);
}

void Slime_Decorations_Mini::on_create() {
    SceneObjectExtension::CheckIfMissing(*this, global, "global");
    SceneObjectExtension::CheckIfMissing(*this, slimeDecorations, "slimeDecorations");
}

void Slime_Decorations_Mini::Clear() {
    slime = nullptr;
    decoration = nullptr;
    decorationGroup = nullptr;
    inJar = false;
    initalized = false;
    drawOnce = false;
}

// A null slime works like Clear: Rebuild lays nothing out and initalized stays false, so
// late_update draws nothing.
void Slime_Decorations_Mini::SetupAsSlime(Definition_Slime* theSlime) {
    Clear();
    slime = theSlime;
    Rebuild();
    initalized = slime != nullptr;
}

void Slime_Decorations_Mini::SetupAsJar(Definition_Slime* theSlime) {
    Clear();
    slime = theSlime;
    inJar = true;
    Rebuild();
    initalized = slime != nullptr;
}

void Slime_Decorations_Mini::SetupAsDecoration(const Definition_Decoration& theDecoration) {
    Clear();
    decoration = &theDecoration;
    Rebuild();
    initalized = true;
}

void Slime_Decorations_Mini::SetupAsDecorationGroup(const Definition_Decoration_Group& theGroup) {
    Clear();
    decorationGroup = &theGroup;
    Rebuild();
    initalized = true;
}

// The slot limit follows the preview's size in layout units: a world x scale of 120 with unitScale
// 100 asks for the limit at 1.2. A unitScale of zero or less counts as 1, which avoids dividing by
// zero.
int Slime_Decorations_Mini::MaxNum() {
    Slime_Parameters_Decoration_Positions* p = Positions(global, false);
    const float unit =
        slimeDecorations && slimeDecorations->unitScale > 0.0f ? slimeDecorations->unitScale : 1.0f;
    return p ? p->MaxNumForScale(scene_object().transform().lossy_scale().x / unit) : 0;
}

void Slime_Decorations_Mini::Rebuild() {
    if (!slimeDecorations)
        return;
    const int maxNum = inJar ? 0 : MaxNum();
    // The generator is shared, so its state is put back below and the layout doesn't shift random
    // draws made elsewhere.
    const engine::Random::State saved = engine::Random::state();
    engine::Random::init_state(slime ? slime->RandomSeed() : 0);
    Slime_Parameters_Decoration_Positions* jarPositions = inJar ? Positions(global, true) : nullptr;
    if (slime && inJar && jarPositions)
        slimeDecorations->ChangeDecorations_MiniJar(*slime, *jarPositions);
    else if (slime && !inJar)
        slimeDecorations->ChangeDecorations_MiniSlime(*slime, maxNum, Radius);
    else if (decoration)
        slimeDecorations->ChangeDecorations_DecorationType(*decoration, maxNum, Radius);
    else if (decorationGroup)
        slimeDecorations->ChangeDecorations_DecorationGroup(*decorationGroup, maxNum, Radius);
    engine::Random::set_state(saved);
}

engine::Camera* Slime_Decorations_Mini::Camera() {
    if (camera)
        return camera;
    // Looked for once: the last camera that draws the preview's layer (the interface's over the game's).
    const int layer = scene_object().layer();
    // No early exit, so the last match wins and is kept for later calls. While none matches,
    // camera stays null and the next call searches again.
    for (engine::Camera* c : scene_object().scene().find_components<engine::Camera>())
        if (c->renders_layer(layer))
            camera = c;
    return camera;
}

void Slime_Decorations_Mini::late_update() {
    if (!initalized || !slimeDecorations)
        return;
    const Slime_Parameters_Decoration_Positions* p = Positions(global, inJar);
    // The set-up has already laid the item out, so the first pass only sets drawOnce; with Debug
    // set, rebuilding starts on the second.
    if (!drawOnce || (p && p->Debug)) {
        if (drawOnce)
            Rebuild();
        drawOnce = true;
    }
    slimeDecorations->UpdateDecorations(&scene_object(), Camera(), false, 1.0f, false, nullptr);
}
