/*
 * Assembles the making stage under one root object and hands back raw pointers to its parts. Each
 * mixer definition in the viewer yields a model with its Slime_Mixer and Slime_Mixer_TurnOn,
 * starting colours for its two painters and a particle spout; one with a game state also gets a
 * listener that shows and hides it. The jar, box and gift follow as hidden props, and the animator
 * goes on the root last. Renderers only borrow their meshes: ownership moves into the caller's
 * vectors.
 */
#include "making_set.h"

#include "game/making_meshes.h"
#include "game/making_mixer_model.h"

#include "appearance/definition_material_color.h"
#include "appearance/slime_material_manager.h"
#include "core/game_state.h"
#include "core/game_state_listener.h"
#include "core/global_groups.h"
#include "core/global_properties.h"
#include "data/variabledefinition_viewer.h"
#include "engine/anim/animation_library.h"
#include "engine/anim/animator.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "making/definition_mixer.h"
#include "making/mixer_painter.h"
#include "making/slime_mixer.h"
#include "making/slime_mixer_turnon.h"

#include <cmath>
#include <glm/glm.hpp>
#include <string>

namespace {

constexpr float Pi = 3.14159265358979f;

using M = Making_Meshes;
// Lives only for the length of one Build call; it refers to the caller's scene and mesh list and
// owns nothing itself.
struct Builder {
    engine::Scene& scene;
    std::vector<std::unique_ptr<engine::Mesh>>& meshes;
    const Slime_Material_Variation* glossy = nullptr;

    // A null mesh gives a bare object with a position and no renderer. A painter, if given, gets
    // the new renderer added to its list, so that a later colour change can reach it.
    engine::SceneObject& Part(const std::string& name, engine::SceneObject* parent,
                              std::unique_ptr<engine::Mesh> mesh, glm::vec3 position,
                              Mixer_Painter* painter) {
        auto& go = scene.create_object(name, parent);
        go.transform().local_position = position;
        if (mesh) {
            // The filter keeps a raw pointer. It stays valid when the vector grows, because only
            // the unique_ptr moves and not the mesh it holds.
            go.add_component<engine::MeshFilter>().set_shared_mesh(mesh.get());
            auto& r = go.add_component<engine::MeshRenderer>();
            // Without a material manager, or with no noRainbow material in it, the renderer keeps
            // the material it was created with.
            if (glossy && glossy->noRainbow)
                r.set_shared_material(glossy->noRainbow);
            if (painter)
                painter->renderers.push_back(&r);
            // Must come after the filter has taken its pointer: the move leaves mesh null.
            meshes.push_back(std::move(mesh));
        }
        return go;
    }
};

} // namespace

Making_Set::Parts Making_Set::Build(engine::Scene& scene, engine::AssetDatabase& assets,
                                    Global_Properties* global, const engine::AnimationLibrary* clips,
                                    engine::SoundPlayer* sounds,
                                    std::vector<std::unique_ptr<engine::Mesh>>& meshes,
                                    std::vector<std::unique_ptr<Making_Mixer_Model>>& models) {
    // May be null; the spouts are still created then, but their emitters keep their default
    // settings.
    const auto* look = assets.get<Making_Pour_Look>("Pour_Look");
    Parts parts;
    const Slime_Material_Manager* materials = global ? global->SlimeMaterialManager : nullptr;
    Builder b{scene, meshes, materials ? &materials->Mixer_And_Bowl_Glossy : nullptr};
    Global_Viewers* viewers = global ? global->Viewers : nullptr;

    parts.root = &scene.create_object("Making_Set");
    parts.turntable =
        &b.Part("Turntable", parts.root, M::Lathe(M::Puck(2.4f, 0.3f, 0.12f), 48), {0, -0.15f, 0}, nullptr);
    parts.mixers = &scene.create_object("Mixers", parts.root);
    parts.ingredientsParent = &scene.create_object("Ingredients", parts.root);
    parts.ingredients = &scene.create_object("Pour", parts.ingredientsParent);

    auto* turnOnParameters = assets.get<Slime_Mixer_TurnOn_Parameters>("Mixer_TurnOn");
    // Without viewers or their Mixers the list is empty and no model is built, which is why the
    // loop can use viewers unchecked.
    std::vector<Definition*> mixerItems =
        viewers && viewers->Mixers ? viewers->Mixers->Definitions() : std::vector<Definition*>{};
    for (Definition* item : mixerItems) {
        auto* definition = dynamic_cast<Definition_Mixer*>(item);
        // A skipped entry leaves no gap in the results: with a mixer, another kind of definition
        // and a second mixer in the viewer, the second mixer lands at index 1 of models and
        // inBowl, not at 2.
        if (!definition)
            continue;
        auto& model = scene.create_object("Model_" + definition->name, parts.mixers);
        auto& slimeMixer = model.add_component<Slime_Mixer>();
        models.push_back(std::make_unique<Making_Mixer_Model>(*definition));
        const Making_Mixer_Model::Parts built =
            models.back()->Build(model, b.glossy, viewers->Bowl_Colors, viewers->Mixer_Colors, true);
        Mixer_Painter& bowlPaint = *built.bowlPaint;
        Mixer_Painter& mixerPaint = *built.mixerPaint;
        slimeMixer.ColorChanger_Bowl = &bowlPaint;
        slimeMixer.ColorChanger_Mixer = &mixerPaint;
        auto& machine = model.add_component<Slime_Mixer_TurnOn>(turnOnParameters, global, sounds);
        slimeMixer.TurnOn = &machine;
        // The slime inside the bowl is painted by the bowl slime, not by the mixer's painters.
        Making_Bowl_Slime::Model inBowl{&model, built.dome, built.domeRenderer};
        machine.knob.SceneObject = built.knob;
        machine.gear_Motor.SceneObject = built.gearMotor;
        machine.gear_Shaft.SceneObject = built.gearShaft;
        machine.shaft.SceneObject = built.shaft;
        machine.bowl.SceneObject = built.bowl;
        // The first definition that is not a mixer supplies the bowl; later ones are ignored, and
        // the pointer stays null if there is none.
        if (!definition->IsMixer && !parts.bowl)
            parts.bowl = built.bowl;
        // Paint with the mixer's own colours until the player picks others.
        const Definition_Material_Color* fallback = Definition_Material_Color::GenericDefault(global);
        // Bowl and mixer fall back separately: a definition with only DefaultColor_Bowl set gets
        // that bowl colour and the generic default on the mixer.
        bowlPaint.ChangeColorAndIgnoreViewer(definition->DefaultColor_Bowl ? definition->DefaultColor_Bowl
                                                                           : fallback);
        mixerPaint.ChangeColorAndIgnoreViewer(definition->DefaultColor_Mixer ? definition->DefaultColor_Mixer
                                                                             : fallback);
        // Shown while in use.
        if (GameState* inUse = definition->GameState) {
            // Sets the visibility once for the state as it is now, since the listener only acts on
            // later events. A definition with no game state leaves its model as created.
            model.set_active(inUse->IsActive());
            // The listener sits on the root, not on the model it switches. Capturing model by
            // reference is valid after this loop pass ends, because model is itself a reference to
            // an object held by the scene.
            GameState_Listener::Create(*parts.root, inUse, [&model](GameState* s, GameState::EventType t) {
                if (t != GameState::EventType::GameStateManagerComplete)
                    model.set_active(s->IsActive());
            });
        }
        // The pour falls from the mixer's authored spout.
        auto& spout = scene.create_object("Pour", &model);
        // Position and rotation are local to the model, so the spout keeps its place over its own
        // bowl.
        spout.transform().local_position = definition->Particles.Position;
        spout.transform().set_local_euler_angles(definition->Particles.Rotation);
        inBowl.pour = &spout.add_component<engine::ParticleEmitter>();
        if (look) {
            engine::ParticleEmitterSettings& e = inBowl.pour->settings;
            // Radius and angle come from each mixer's definition; the flow values below come from
            // the one look and are shared by all spouts.
            e.shape_radius = definition->Particles.Radius;
            e.cone_angle = definition->Particles.Angle;
            e.rate = look->Rate;
            e.lifetime = look->Lifetime;
            e.lifetime_jitter = 0.3f;
            e.start_speed_min = look->SpeedMin;
            e.start_speed_max = look->SpeedMax;
            e.gravity_modifier = look->Gravity;
            e.size_over_life = {{0.0f, look->SizeStart}, {1.0f, look->SizeEnd}};
        }
        // Stores a copy, so inBowl.pour has to be set before this. Both lists grow in the same
        // pass and keep matching indices.
        parts.inBowl.push_back(inBowl);
        parts.models.push_back(&slimeMixer);
    }

    // The jar with its lid, the box with its panel, the gift with its lid.
    auto& jar =
        b.Part("Jar", parts.root, M::Lathe(M::BowlProfile(1.0f, 1.6f, 0.06f), 48), {0, 0, 0}, nullptr);
    // Lids and the panel are children of their container: their positions are relative to it, and
    // hiding the container below needs no extra step for them.
    b.Part("Lid", &jar, M::Lathe(M::Puck(1.05f, 0.3f, 0.1f), 48), {0, 1.75f, 0}, nullptr);
    auto& box =
        b.Part("Box", parts.root, M::Lathe(M::Puck(1.9f, 2.0f, 0.12f), 4, Pi / 4), {0, -0.4f, 0}, nullptr);
    b.Part("Panel", &box, M::Lathe(M::Puck(1.9f, 0.12f, 0.05f), 4, Pi / 4), {0, 1.05f, 0}, nullptr);
    auto& gift =
        b.Part("Gift", parts.root, M::Lathe(M::Puck(1.5f, 1.6f, 0.15f), 4, Pi / 4), {0, 0, 0}, nullptr);
    b.Part("Lid", &gift, M::Lathe(M::Puck(1.6f, 0.35f, 0.12f), 4, Pi / 4), {0, 0.95f, 0}, nullptr);
    for (engine::SceneObject* hidden : {&jar, &box, &gift})
        hidden->set_active(false);

    parts.animator = &parts.root->add_component<engine::Animator>();
    const engine::AnimatorController* controller = clips ? clips->controller("Making") : nullptr;
    // Reached both when clips is null and when it has no "Making" controller. The set is still
    // returned, with a null controller on its animator.
    if (!controller)
        engine::Log::error("MISSING SOMETHING Making clips");
    parts.animator->set_controller(controller);
    return parts;
}
