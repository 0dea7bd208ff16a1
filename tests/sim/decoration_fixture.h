/*
 * Builds the objects the decoration tests share and turns what was drawn into a flat list to
 * compare. A Catalogue owns the materials, variations, types and colours, and its
 * Global_Properties is handed to a Body, which sets up a scene with a camera and a decoration
 * component on a null device. A pass then updates the decorations, renders the scene and reads the
 * draws back, and Parts expands instanced draws so that both ways of drawing give comparable
 * lists. Graphics holds one global device, so one Body should be alive at a time.
 */
#pragma once
// Decoration types with generated two-part models and named materials, a recipe wearing them, and
// a body whose decorations are drawn on the recording device.
#include "appearance/definition_material.h"
#include "appearance/definition_material_color.h"
#include "appearance/slime_decoration_variation.h"
#include "sim/slime_decorations.h"
#include "appearance/slime_material_manager.h"
#include "core/global_properties.h"
#include "appearance/definition_decoration.h"
#include "appearance/definition_slime.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/null_render_device.h"
#include "engine/render/shader.h"
#include "engine/render/shader_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "sim/shared.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

namespace decoration_test {

// Deques, because the tests hold references and pointers to earlier entries while adding more, and
// appending to a deque leaves those valid. global points at manager, a member of the same object,
// so a copy would still point into the original.
struct Catalogue {
    std::deque<engine::Material> materials;
    std::deque<Slime_Decoration_Variation> variations;
    std::deque<Definition_Decoration> types;
    std::deque<Definition_Material_Color> colors;
    Definition_Decoration_Material glossy, clear;
    Slime_Material_Manager manager;
    Global_Properties global;
    std::shared_ptr<engine::Mesh> mesh = std::make_shared<engine::Mesh>();

    engine::Material* make(const std::string& name) {
        engine::Material& m = materials.emplace_back(engine::ShaderRegistry::find("Plumbix/Slime_Surface"));
        m.name = name;
        return &m;
    }
    // One triangle serves as both submeshes, so a drawn decoration gives two parts. Glossy is
    // given no deep material and clear has one, which lets a test see a pressed clear decoration
    // switch.
    Catalogue() {
        std::vector<glm::vec3> p{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
        std::vector<std::uint32_t> t{0, 1, 2};
        mesh->set_positions(p);
        mesh->set_submesh_count(2);
        mesh->set_triangles(t, 0);
        mesh->set_triangles(t, 1);
        glossy.Material_NoRainbow = make("Glossy");
        glossy.Material_Rainbow = make("Glossy_Rainbow");
        clear.Material_NoRainbow = make("Clear");
        clear.Material_Deep_NoRainbow = make("Clear_Deep");
        clear.IsClear = true;
        manager.defaultDecorationMaterial = make("Default");
        global.SlimeMaterialManager = &manager;
    }
    // Part 0 keeps the default material and colour source, while part 1 takes both from its own
    // submesh entry; tests tell the two apart by this.
    Slime_Decoration_Variation& variation(float coverage, glm::vec3 rotation = glm::vec3(1.0f), float size = 1.0f) {
        Slime_Decoration_Variation& v = variations.emplace_back();
        v.Mesh = mesh;
        v.coverage = coverage;
        v.Rotation = rotation;
        v.size = size;
        v.SubMeshes.resize(2);
        v.SubMeshes[1].MaterialType = Slime_Decoration_Variation::Material_Type::FromSubMesh;
        v.SubMeshes[1].ColorType = Slime_Decoration_Variation::Color_Type::FromSubMesh;
        return v;
    }
    Definition_Decoration& type(const std::string& name, std::vector<Slime_Decoration_Variation*> vs) {
        Definition_Decoration& d = types.emplace_back();
        d.Name = name;
        d.global = &global;
        d.SlimeDecorationVariations = std::move(vs);
        return d;
    }
    Definition_Material_Color& color(const std::string& name, engine::Color c) {
        Definition_Material_Color& d = colors.emplace_back();
        d.Name = name;
        d.Color = c;
        return d;
    }
};

// One drawn slot part, from a plain draw or one instance of an instanced draw.
struct PartDraw {
    glm::mat4 model{1.0f};
    int submesh = 0;
    const engine::Material* material = nullptr;
    engine::Color color;
    float intensity = 0.0f;
};

// The parts the draws drew, instances expanded in their order.
inline std::vector<PartDraw> Parts(std::span<const engine::NullRenderDevice::Draw> draws) {
    const int color = engine::ShaderProperty::id("_Color"), intensity = engine::ShaderProperty::id("_ColorIntensity");
    std::vector<PartDraw> out;
    for (const auto& d : draws) {
        const glm::vec4 c = d.resolved.get_color(color).vec4();
        const float f = d.resolved.get_float(intensity);
        if (!d.item.instanced()) {
            out.push_back({d.item.model, d.item.submesh, d.item.material, engine::Color(c.r, c.g, c.b, c.a), f});
            continue;
        }
        for (int i = 0; i < d.instances(); ++i) {
            const glm::vec4 ci = d.instance_value(i, color, c);
            // Intensity is read through the same four-component lookup as the colour, so its value
            // is in x.
            out.push_back({d.item.instance_models[i], d.item.submesh, d.item.material,
                           engine::Color(ci.r, ci.g, ci.b, ci.a), d.instance_value(i, intensity, glm::vec4(f)).x});
        }
    }
    return out;
}

// A body carrying the decoration component, seen by a camera, drawn on the recording device.
struct Body {
    engine::NullRenderDevice device{64, 64};
    engine::Scene scene;
    Shared* shared = nullptr;
    engine::Camera* camera = nullptr;
    engine::SceneObject* object = nullptr;
    Slime_Decorations* decorations = nullptr;

    // Graphics is cleared and given this device before anything is added to the scene. The camera
    // stands at z = -10, so the half of a body with negative z is the front one.
    explicit Body(Global_Properties& global) {
        engine::Graphics::reset();
        engine::Graphics::set_device(&device);
        shared = &scene.create_object("Shared").add_component<Shared>();
        auto& cam = scene.create_object("Camera");
        cam.transform().local_position = glm::vec3(0, 0, -10);
        camera = &cam.add_component<engine::Camera>();
        object = &scene.create_object("Body");
        decorations = &object->add_component<Slime_Decorations>();
        decorations->global = &global;
        decorations->shared = shared;
    }
    // Graphics keeps a pointer to the device member, so it is detached here, before the members
    // are destroyed.
    ~Body() {
        engine::Graphics::set_device(nullptr);
        engine::Graphics::reset();
    }
    // One pass, rendered: the draws of the frame.
    std::span<const engine::NullRenderDevice::Draw> Pass(bool pushIn, float percentToShow, bool frontOnly) {
        // UpdateDecorations queues the draws and render hands them to the device; the result is a
        // view of the device's list, not a copy.
        decorations->UpdateDecorations(object, camera, pushIn, percentToShow, frontOnly, nullptr);
        engine::Graphics::render(scene);
        return device.draws();
    }
    // Copies the parts out of the device, so that the list can be kept and compared with a later
    // pass.
    std::vector<PartDraw> PassParts(bool pushIn, float percentToShow, bool frontOnly) {
        return Parts(Pass(pushIn, percentToShow, frontOnly));
    }
};

} // namespace decoration_test
