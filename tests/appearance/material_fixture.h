/*
 * Builds in memory the objects a slime material test works on, so that such a test needs no asset
 * files. Recipe joins its own members by raw pointers into one complete slime, Pouring does the
 * same for the amounts being poured, and NullScene gives a renderer whose frames are recorded.
 * Since those pointers lead back into the object that holds them, it must stay where it was
 * constructed for as long as it is used. NullScene also takes over the static Graphics state, so
 * two of them cannot be in use together.
 */
#pragma once
// A slime type whose material slots are told apart by name, a recipe using it, glow tuning
// reached through the registry, and a renderer drawn by the recording device.
#include "appearance/definition_material_color.h"
#include "appearance/definition_slime_color_type.h"
#include "appearance/definition_slime_material.h"
#include "appearance/slime_material_setup.h"
#include "appearance/slime_shaders.h"
#include "core/global_properties.h"
#include "core/global_variables.h"
#include "core/variable_values.h"
#include "data/definition_decoration_intensity.h"
#include "appearance/definition_slime.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_render_device.h"
#include "engine/render/shader.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

namespace material_test {

// Every property AddActivator may set, at a value it never writes.
inline constexpr const char* kEffectProperties[] = {
    "_ColorIntensity", "_Activator", "_ActivatorOozy", "_ActivatorAdditiveTexture", "_ActivatorClay",
    "_ActivatorGloss", "_ActivatorIridescent", "_ActivatorGlitter", "_ActivatorMetallic", "_ActivatorNormalMap",
    "_ActivatorTransparency"};
// Reading this back shows that the property was left alone, which a starting value of 0 could not
// tell from an effect written as 0.
inline constexpr float kUntouched = -7.0f;

struct SlimeType {
    std::deque<engine::Material> materials; // stable addresses
    Definition_Slime_Material type;

    // The returned pointer stays good while more materials are made, because emplace_back on a
    // deque does not move the elements already there; growth of a vector would leave the slots of
    // type dangling.
    engine::Material* make(const std::string& name) {
        engine::Material& m = materials.emplace_back(Slime_Shaders::surface());
        m.name = name;
        for (const char* p : kEffectProperties) m.set_float(p, kUntouched);
        return &m;
    }
    SlimeType() {
        using D = Definition_Slime_Material;
        type.name = "Test_Type";
        // Each pair joins a pointer to member with the name its material gets, so Material_MiniJar
        // ends up pointing at the material named MiniJar. Only the first entry is spelled
        // std::pair: it fixes the element type that the bare braces after it are converted to.
        for (auto [slot, name] : {std::pair{&D::Material_Simple, "Simple"}, {&D::Material_Simple_Rainbow, "Simple_Rainbow"},
                                  {&D::Material_Texture_2Color, "2Color"},
                                  {&D::Material_Texture_2Color_Rainbow, "2Color_Rainbow"},
                                  {&D::Material_Texture_3Color, "3Color"},
                                  {&D::Material_Texture_3Color_Rainbow, "3Color_Rainbow"},
                                  {&D::Material_ColorChanging, "ColorChanging"},
                                  {&D::Material_ColorChanging_Rainbow, "ColorChanging_Rainbow"},
                                  {&D::Material_Activator, "Activator"}, {&D::Material_MiniJar, "MiniJar"},
                                  {&D::Material_MiniJar_ColorChanging, "MiniJar_ColorChanging"}})
            type.*slot = make(name);
    }
};

inline std::unique_ptr<Definition_Material_Color> color(const char* name, engine::Color c, bool rainbow = false) {
    auto m = std::make_unique<Definition_Material_Color>();
    m->Name = name;
    m->Color = c;
    m->IsRainbow = rainbow;
    return m;
}

struct Recipe {
    SlimeType slimeType;
    Definition_Slime_Color_Type colorType;
    std::unique_ptr<Definition_Material_Color> red = color("Red", {1.0f, 0.0f, 0.0f});
    std::unique_ptr<Definition_Material_Color> blue = color("Blue", {0.0f, 0.0f, 1.0f});
    std::unique_ptr<Definition_Material_Color> rainbow = color("Rainbow", {0.5f, 0.5f, 0.5f}, true);
    Definition_Decoration_Intensity intensity;
    Global_Variables variables;
    Global_Properties global;
    Definition_Slime slime;

    Recipe() {
        // These links let code that is given only the slime reach intensity: slime.global, then
        // Variables, then Intensity.
        variables.Intensity = &intensity;
        global.Variables = &variables;
        slime.global = &global;
        slime.Slime_Material = &slimeType.type;
        slime.Slime_Color_Type = &colorType;
        slime.Slime_Color1 = red.get();
        slime.Slime_Color2 = blue.get();
        // The third slot shares the first one's object, so a new Color for red shows in both.
        // rainbow stays out of the slime until a test puts it in a slot.
        slime.Slime_Color3 = red.get();
    }
    Definition_Slime_Material& type() { return slimeType.type; }
};

// A ball being made: ingredients are being poured.
struct Pouring {
    VariableFloat activator, oozy, glow, colorMain, color1, color2, clayBowl, clayMixer;
    Slime_Material_Pour pour;
    Pouring() {
        for (VariableFloat* v : {&activator, &oozy, &glow, &colorMain, &color1, &color2, &clayBowl, &clayMixer})
            v->value = 1.0f;
        pour.IsAddingIngredients = true;
        // pour holds pointers to the variables, so a test can change an amount after construction
        // by writing its value.
        pour.Add_Activator = &activator;
        pour.Add_Oozy = &oozy;
        pour.Add_GlowInTheDark = &glow;
        pour.Add_Color_Main = &colorMain;
        pour.Add_Color_1 = &color1;
        pour.Add_Color_2 = &color2;
        pour.Add_Clay_Bowl = &clayBowl;
        pour.Add_Clay_Mixer = &clayMixer;
    }
};

// One renderer seen by one camera, drawn on the recording device.
struct NullScene {
    engine::NullRenderDevice device{64, 64};
    engine::Scene scene;
    engine::Mesh mesh;
    engine::MeshRenderer* renderer = nullptr;

    NullScene() {
        // Graphics is static and outlives each test, so it is reset before this device and scene
        // are put in.
        engine::Graphics::reset();
        engine::Graphics::set_device(&device);
        engine::Graphics::install(scene);
        scene.create_object("Camera").add_component<engine::Camera>();
        std::vector<glm::vec3> p{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
        std::vector<std::uint32_t> t{0, 1, 2};
        mesh.set_positions(p);
        mesh.set_triangles(t);
        auto& o = scene.create_object("Slime");
        o.add_component<engine::MeshFilter>().set_shared_mesh(&mesh);
        renderer = &o.add_component<engine::MeshRenderer>();
    }
    // The body runs before the members are destroyed, so Graphics lets go of device while it still
    // exists.
    ~NullScene() {
        engine::Graphics::set_device(nullptr);
        engine::Graphics::reset();
    }
    // The single draw of a frame.
    const engine::NullRenderDevice::Draw& draw() {
        // Read the result before running another frame, since it refers to the device's record.
        // EXPECT_EQ is used because ASSERT_EQ does not compile in a function that returns a value.
        scene.run_frame(1.0f / 60.0f);
        EXPECT_EQ(device.draws().size(), 1u);
        return device.draws().front();
    }
};

} // namespace material_test
