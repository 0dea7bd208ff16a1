#include "making_set.h"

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

// A surface of revolution about y from a profile of (radius, height) points, with smooth normals along
// the profile; a point given twice makes a crease there.
std::unique_ptr<engine::Mesh> Lathe(const std::vector<glm::vec2>& profile, int segments, float phase = 0.0f) {
    const int n = static_cast<int>(profile.size());
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uv;
    std::vector<engine::Color> colors;
    std::vector<std::uint32_t> triangles;
    for (int s = 0; s <= segments; ++s) {
        const float a = phase + 2.0f * Pi * static_cast<float>(s) / static_cast<float>(segments);
        const float c = std::cos(a), sn = std::sin(a);
        for (int i = 0; i < n; ++i) {
            // The profile's tangent from its neighbours, stopping at creases.
            const bool creaseBefore = i > 0 && profile[i - 1] == profile[i];
            const bool creaseAfter = i + 1 < n && profile[i + 1] == profile[i];
            const glm::vec2 prev = i > 0 && !creaseBefore ? profile[i - 1] : profile[i];
            const glm::vec2 next = i + 1 < n && !creaseAfter ? profile[i + 1] : profile[i];
            glm::vec2 t = next - prev;
            if (glm::length(t) < 1e-6f)
                t = {0.0f, 1.0f};
            glm::vec2 nn = glm::normalize(glm::vec2(t.y, -t.x)); // outward for a profile going up
            positions.push_back({profile[i].x * c, profile[i].y, profile[i].x * sn});
            normals.push_back(glm::normalize(glm::vec3(nn.x * c, nn.y, nn.x * sn)));
            uv.push_back({static_cast<float>(s) / segments, static_cast<float>(i) / std::max(1, n - 1)});
            colors.push_back(engine::Color::white());
        }
    }
    for (int s = 0; s < segments; ++s)
        for (int i = 0; i + 1 < n; ++i) {
            const std::uint32_t a = s * n + i, b = (s + 1) * n + i;
            triangles.insert(triangles.end(), {a, a + 1, b, b, a + 1, b + 1});
        }
    auto mesh = std::make_unique<engine::Mesh>();
    mesh->set_positions(positions);
    mesh->set_normals(normals);
    mesh->set_uv(uv);
    mesh->set_colors(colors);
    mesh->set_triangles(triangles);
    mesh->recalculate_tangents();
    return mesh;
}

// A rounded puck: radius r, height h, edge rounding e.
std::vector<glm::vec2> Puck(float r, float h, float e, int arc = 6) {
    std::vector<glm::vec2> p{{0.0f, -h / 2}};
    for (int i = 0; i <= arc; ++i) {
        const float a = -Pi / 2 + Pi / 2 * i / arc;
        p.push_back({r - e + e * std::cos(a), -h / 2 + e + e * std::sin(a)});
    }
    for (int i = 0; i <= arc; ++i) {
        const float a = Pi / 2 * i / arc;
        p.push_back({r - e + e * std::cos(a), h / 2 - e + e * std::sin(a)});
    }
    p.push_back({0.0f, h / 2});
    return p;
}

// A bowl: outer wall up to a rounded rim, then the inner wall down to the floor.
std::vector<glm::vec2> BowlProfile(float r, float h, float wall) {
    std::vector<glm::vec2> p{{0.0f, 0.0f}};
    for (int i = 0; i <= 10; ++i) {
        const float a = -Pi / 2 + Pi / 2 * i / 10;
        p.push_back({r * 0.55f + r * 0.45f * std::cos(a), h * 0.5f + h * 0.5f * std::sin(a)});
    }
    p.push_back({r, h});
    for (int i = 0; i <= 4; ++i) {
        const float a = Pi * i / 4;
        p.push_back({r - wall / 2 + wall / 2 * std::cos(a), h + wall / 2 * std::sin(a)});
    }
    for (int i = 10; i >= 0; --i) {
        const float a = -Pi / 2 + Pi / 2 * i / 10;
        const float ri = r - wall;
        p.push_back({ri * 0.55f + ri * 0.45f * std::cos(a),
                     wall + (h - wall) * 0.5f + (h - wall) * 0.5f * std::sin(a)});
    }
    p.push_back({0.0f, wall});
    return p;
}

// The slime inside a bowl of BowlProfile(r, h, wall): just within its inner wall up to three fifths of
// its height, then a round top that bulges a little over the rim when full.
std::vector<glm::vec2> DomeProfile(float r, float h, float wall) {
    const float ri = r - wall - 0.05f, floor = wall + 0.02f, side = h * 0.6f;
    std::vector<glm::vec2> p{{0.0f, floor}};
    for (int i = 0; i <= 10; ++i) {
        const float a = -Pi / 2 + Pi / 2 * i / 10;
        const float y = floor + (side - floor) * 0.5f * (1.0f + std::sin(a));
        p.push_back({ri * 0.55f + ri * 0.45f * std::cos(a), y});
    }
    for (int i = 1; i <= 8; ++i) {
        const float a = Pi / 2 * i / 8;
        p.push_back({ri * std::cos(a), side + (h * 1.15f - side) * std::sin(a)});
    }
    p.push_back({0.0f, h * 1.15f});
    return p;
}

struct Builder {
    engine::Scene& scene;
    std::vector<std::unique_ptr<engine::Mesh>>& meshes;
    const Slime_Material_Variation* glossy = nullptr;

    engine::SceneObject& Part(const std::string& name, engine::SceneObject* parent,
                              std::unique_ptr<engine::Mesh> mesh, glm::vec3 position,
                              Mixer_Painter* painter) {
        auto& go = scene.create_object(name, parent);
        go.transform().local_position = position;
        if (mesh) {
            go.add_component<engine::MeshFilter>().set_shared_mesh(mesh.get());
            auto& r = go.add_component<engine::MeshRenderer>();
            if (glossy && glossy->noRainbow)
                r.set_shared_material(glossy->noRainbow);
            if (painter)
                painter->renderers.push_back(&r);
            meshes.push_back(std::move(mesh));
        }
        return go;
    }
};

Mixer_Painter& Painter(engine::SceneObject& model, const char* name, VariableDefinition_Viewer* viewer,
                       const Slime_Material_Variation* material) {
    auto& p = model.scene().create_object(name, &model).add_component<Mixer_Painter>();
    p.viewer = viewer;
    p.defaultMaterial = material;
    return p;
}

} // namespace

Making_Set::Parts Making_Set::Build(engine::Scene& scene, engine::AssetDatabase& assets,
                                    Global_Properties* global, const engine::AnimationLibrary* clips,
                                    engine::SoundPlayer* sounds,
                                    std::vector<std::unique_ptr<engine::Mesh>>& meshes) {
    const auto* look = assets.get<Making_Pour_Look>("Pour_Look");
    Parts parts;
    const Slime_Material_Manager* materials = global ? global->SlimeMaterialManager : nullptr;
    Builder b{scene, meshes, materials ? &materials->Mixer_And_Bowl_Glossy : nullptr};
    Global_Viewers* viewers = global ? global->Viewers : nullptr;

    parts.root = &scene.create_object("Making_Set");
    parts.turntable =
        &b.Part("Turntable", parts.root, Lathe(Puck(2.4f, 0.3f, 0.12f), 48), {0, -0.15f, 0}, nullptr);
    parts.mixers = &scene.create_object("Mixers", parts.root);
    parts.ingredientsParent = &scene.create_object("Ingredients", parts.root);
    parts.ingredients = &scene.create_object("Pour", parts.ingredientsParent);

    auto* turnOnParameters = assets.get<Slime_Mixer_TurnOn_Parameters>("Mixer_TurnOn");
    std::vector<Definition*> mixerItems =
        viewers && viewers->Mixers ? viewers->Mixers->Definitions() : std::vector<Definition*>{};
    for (Definition* item : mixerItems) {
        auto* definition = dynamic_cast<Definition_Mixer*>(item);
        if (!definition)
            continue;
        auto& model = scene.create_object("Model_" + definition->name, parts.mixers);
        auto& slimeMixer = model.add_component<Slime_Mixer>();
        Mixer_Painter& bowlPaint = Painter(model, "Paint_Bowl", viewers->Bowl_Colors, b.glossy);
        Mixer_Painter& mixerPaint = Painter(model, "Paint_Mixer", viewers->Mixer_Colors, b.glossy);
        slimeMixer.ColorChanger_Bowl = &bowlPaint;
        slimeMixer.ColorChanger_Mixer = &mixerPaint;
        const float k = definition->Capacity >= 4 ? 1.2f : 1.0f;
        auto& machine = model.add_component<Slime_Mixer_TurnOn>(turnOnParameters, global, sounds);
        slimeMixer.TurnOn = &machine;
        Making_Bowl_Slime::Model inBowl{&model};
        // The slime inside a bowl (painted by the bowl slime, not by the mixer's painters).
        const auto slimeIn = [&](engine::SceneObject& bowl, float r, float h, float wall) {
            auto& dome = b.Part("Slime_In_Bowl", &bowl, Lathe(DomeProfile(r, h, wall), 48), {0, 0, 0}, nullptr);
            inBowl.dome = &dome;
            inBowl.renderer = dome.get_component<engine::MeshRenderer>();
        };
        if (!definition->IsMixer) {
            auto& bowl =
                b.Part("Bowl", &model, Lathe(BowlProfile(1.9f, 1.3f, 0.12f), 64), {0, 0, 0}, &bowlPaint);
            slimeIn(bowl, 1.9f, 1.3f, 0.12f);
            machine.bowl.SceneObject = &bowl;
            if (!parts.bowl)
                parts.bowl = &bowl;
        } else {
            auto& base = b.Part("Base", &model, Lathe(Puck(1.7f * k, 0.35f, 0.15f), 4, Pi / 4), {0, 0.17f, 0},
                                &mixerPaint);
            base.transform().local_scale = {1.0f, 1.0f, 0.8f};
            b.Part("Column", &model, Lathe(Puck(0.32f * k, 3.0f * k, 0.1f), 24), {1.1f * k, 1.6f * k, -0.2f},
                   &mixerPaint);
            auto& head = b.Part("Head", &model, Lathe(Puck(0.7f * k, 0.8f * k, 0.3f), 32),
                                {0.55f * k, 3.1f * k, -0.2f}, &mixerPaint);
            head.transform().local_scale = {1.6f, 1.0f, 1.0f};
            auto& knob = b.Part("Knob", &model, Lathe(Puck(0.22f, 0.18f, 0.06f), 6),
                                {1.1f * k, 0.45f, 0.62f * k}, &bowlPaint);
            knob.transform().set_local_euler_angles({90, 0, 0});
            auto& gearMotor = b.Part("Gear_Motor", &model, Lathe(Puck(0.35f, 0.08f, 0.03f), 10),
                                     {1.1f * k, 3.1f * k, 0.5f}, &bowlPaint);
            gearMotor.transform().set_local_euler_angles({90, 0, 0});
            auto& gearShaft = b.Part("Gear_Shaft", &model, Lathe(Puck(0.25f, 0.08f, 0.03f), 8),
                                     {0.55f * k, 3.1f * k, 0.5f}, &bowlPaint);
            gearShaft.transform().set_local_euler_angles({90, 0, 0});
            auto& shaft = b.Part("Shaft", &model, Lathe(Puck(0.07f, 1.6f * k, 0.03f), 12),
                                 {0.0f, 2.1f * k, -0.2f}, &mixerPaint);
            auto& tool = b.Part(
                "Tool", &model,
                Lathe({{0.0f, -0.45f}, {0.25f, -0.35f}, {0.38f, 0.0f}, {0.2f, 0.35f}, {0.05f, 0.45f}}, 6),
                {0.0f, -0.9f * k, 0.0f}, &mixerPaint);
            tool.set_parent(&shaft, false);
            auto& bowl = b.Part("Bowl", &model, Lathe(BowlProfile(1.3f * k, 1.1f * k, 0.08f), 64),
                                {0, 0.35f, -0.2f}, &bowlPaint);
            slimeIn(bowl, 1.3f * k, 1.1f * k, 0.08f);
            machine.knob.SceneObject = &knob;
            machine.gear_Motor.SceneObject = &gearMotor;
            machine.gear_Shaft.SceneObject = &gearShaft;
            machine.shaft.SceneObject = &shaft;
            machine.bowl.SceneObject = &bowl;
        }
        // Paint with the mixer's own colours until the player picks others.
        const Definition_Material_Color* fallback = Definition_Material_Color::GenericDefault(global);
        bowlPaint.ChangeColorAndIgnoreViewer(definition->DefaultColor_Bowl ? definition->DefaultColor_Bowl
                                                                           : fallback);
        mixerPaint.ChangeColorAndIgnoreViewer(definition->DefaultColor_Mixer ? definition->DefaultColor_Mixer
                                                                             : fallback);
        // Shown while in use.
        if (GameState* inUse = definition->GameState) {
            model.set_active(inUse->IsActive());
            GameState_Listener::Create(*parts.root, inUse, [&model](GameState* s, GameState::EventType t) {
                if (t != GameState::EventType::GameStateManagerComplete)
                    model.set_active(s->IsActive());
            });
        }
        // The pour falls from the mixer's authored spout.
        auto& spout = scene.create_object("Pour", &model);
        spout.transform().local_position = definition->Particles.Position;
        spout.transform().set_local_euler_angles(definition->Particles.Rotation);
        inBowl.pour = &spout.add_component<engine::ParticleEmitter>();
        if (look) {
            engine::ParticleEmitterSettings& e = inBowl.pour->settings;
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
        parts.inBowl.push_back(inBowl);
        parts.models.push_back(&slimeMixer);
    }

    // The jar with its lid, the box with its panel, the gift with its lid.
    auto& jar = b.Part("Jar", parts.root, Lathe(BowlProfile(1.0f, 1.6f, 0.06f), 48), {0, 0, 0}, nullptr);
    b.Part("Lid", &jar, Lathe(Puck(1.05f, 0.3f, 0.1f), 48), {0, 1.75f, 0}, nullptr);
    auto& box = b.Part("Box", parts.root, Lathe(Puck(1.9f, 2.0f, 0.12f), 4, Pi / 4), {0, -0.4f, 0}, nullptr);
    b.Part("Panel", &box, Lathe(Puck(1.9f, 0.12f, 0.05f), 4, Pi / 4), {0, 1.05f, 0}, nullptr);
    auto& gift = b.Part("Gift", parts.root, Lathe(Puck(1.5f, 1.6f, 0.15f), 4, Pi / 4), {0, 0, 0}, nullptr);
    b.Part("Lid", &gift, Lathe(Puck(1.6f, 0.35f, 0.12f), 4, Pi / 4), {0, 0.95f, 0}, nullptr);
    for (engine::SceneObject* hidden : {&jar, &box, &gift})
        hidden->set_active(false);

    parts.animator = &parts.root->add_component<engine::Animator>();
    const engine::AnimatorController* controller = clips ? clips->controller("Making") : nullptr;
    if (!controller)
        engine::Log::error("MISSING SOMETHING Making clips");
    parts.animator->set_controller(controller);
    return parts;
}
