// Renderers following the colour selected in a viewer: the colour's own material or the default
// plain / rainbow one, each in a tinted copy that goes when the colour changes and with the component.
#include "appearance/definition_material_color.h"
#include "data/variabledefinition_list.h"
#include "data/variabledefinition_viewer.h"
#include "data/variabledefinition_viewer_manager.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "ui/viewer_material_color_changer.h"

#include <gtest/gtest.h>

namespace {

// db has to stay above the list, the viewer and the colours, which are added to it in their
// initialisers. Red is the one colour that gets its own material, in the constructor; blue is a
// rainbow colour and green a plain one, so each way of choosing a material has a colour.
struct ColorChanger : ::testing::Test {
    engine::AssetDatabase db;
    engine::Scene scene;
    engine::Material plain, rainbow, redOwn;
    VariableDefinition_List& list = db.add<VariableDefinition_List>("Colors");
    VariableDefinition_Viewer& viewer = db.add<VariableDefinition_Viewer>("Viewer_Colors");
    Definition_Material_Color& red = color("Red", {1, 0, 0, 1}, false);
    Definition_Material_Color& blue = color("Blue", {0, 0, 1, 1}, true);
    Definition_Material_Color& green = color("Green", {0, 1, 0, 1}, false);
    engine::MeshRenderer* renderers[2] = {};

    ColorChanger() {
        db.make_current();
        scene.make_current();
        plain.name = "Plain";
        rainbow.name = "Rainbow";
        redOwn.name = "Red Own";
        red.Material = &redOwn;
        list.definitions = {&red, &blue, &green};
        viewer.sections.push_back({false, false, &list});
        // No viewer manager is added in this fixture, so the backing is created by hand, once the
        // section and its list are in place.
        viewer.CreateBacking();
        for (auto*& r : renderers)
            r = &scene.create_object("Part").add_component<engine::MeshRenderer>();
    }
    Definition_Material_Color& color(const std::string& name, engine::Color c, bool isRainbow) {
        auto& d = db.add<Definition_Material_Color>(name);
        d.Name = name;
        d.Color = c;
        d.IsRainbow = isRainbow;
        return d;
    }
    // Returns the component before it listens, so a test decides when it starts. The default
    // materials are given in the order plain, rainbow.
    Viewer_Material_Color_Changer& changer() {
        auto& c = scene.create_object("Changer").add_component<Viewer_Material_Color_Changer>();
        c.material_Colors = &viewer;
        c.defaultMaterial = {&plain, &rainbow};
        c.meshRenderers = {renderers[0], renderers[1]};
        return c;
    }
    // The material a renderer's copy was made from, and its tint.
    static std::string worn(engine::MeshRenderer& r) {
        const engine::Material* m = r.shared_material();
        if (!m || !r.has_private_material())
            return "no copy";
        const engine::Color c = m->get_color("_Color");
        // The cast drops fractions, so only tints made of 0 and 1 read back exactly: red (1, 0, 0)
        // gives "100".
        return m->name + " " + std::to_string(static_cast<int>(c.r)) + std::to_string(static_cast<int>(c.g)) +
               std::to_string(static_cast<int>(c.b));
    }
};

TEST_F(ColorChanger, WearsTheSelectedColourAndFreesItsCopies) {
    // Taken after the fixture has built its three materials, so what is counted above it are the
    // component's copies. A copy left behind by an earlier step would show as more than baseline +
    // 2.
    const long baseline = engine::Material::live();
    {
        Viewer_Material_Color_Changer& c = changer();
        c.Listen(); // single select: the first colour
        // A null select leaves the viewer alone, so the first step checks what Listen did by
        // itself.
        struct Step {
            Definition_Material_Color* select;
            const char* worn;
        } steps[] = {
            {nullptr, "Red Own (Instance) 100"}, // its own material
            {&blue, "Rainbow (Instance) 001"},   // the default's rainbow variation
            {&green, "Plain (Instance) 010"},    // the default's plain one
        };
        for (const Step& s : steps) {
            if (s.select)
                viewer.Select(s.select);
            for (engine::MeshRenderer* r : renderers)
                EXPECT_EQ(worn(*r), s.worn);
            // One copy per renderer, whatever came before.
            EXPECT_EQ(engine::Material::live(), baseline + 2) << s.worn;
        }
        // Without changing materials only the tint follows.
        c.shouldChangeMaterial = false;
        // Green left the renderers on Plain. Red has a material of its own, yet with the switch
        // off Plain stays and the tint alone turns to 100.
        viewer.Select(&red);
        EXPECT_EQ(worn(*renderers[0]), "Plain (Instance) 100");

        // A colour set by hand holds against the viewer.
        c.ChangeColorAndIgnoreViewer(&blue);
        viewer.Select(&green);
        // Blue brought the rainbow material although shouldChangeMaterial is still false, and
        // selecting green must not replace it.
        EXPECT_EQ(worn(*renderers[1]), "Rainbow (Instance) 001");
        c.scene_object().destroy();
        // The flush carries out the destruction, so it has to come before the count below is read.
        scene.flush_destroyed();
    }
    EXPECT_EQ(engine::Material::live(), baseline);
    EXPECT_EQ(worn(*renderers[0]), "no copy");
    // The renderers outlive the component and go back to the shared material their last copy was
    // made from, here Rainbow.
    EXPECT_EQ(renderers[0]->shared_material(), &rainbow);
}

TEST_F(ColorChanger, ReportsWhatIsMissingAndAppliesNothingWithoutAColour) {
    engine::LogCapture log;
    auto& c = scene.create_object("Changer").add_component<Viewer_Material_Color_Changer>();
    // The viewer, the default materials and the renderers are all left unset, and Listen must
    // answer with a single logged error.
    c.Listen();
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors().front().find("MISSING SOMETHING"), std::string::npos);
    c.meshRenderers = {renderers[0]};
    c.Apply(nullptr);
    EXPECT_EQ(worn(*renderers[0]), "no copy");
}

} // namespace
