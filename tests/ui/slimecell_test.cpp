/*
 * Checks the cells that show slimes, jars, swatches, decorations and progress, above all what a
 * second set-up leaves of the first. CellScene holds a scene, a recipe and the templates: a test
 * instantiates a cell, sets it up, often runs a frame so that the set-up takes effect, and reads
 * the renderer, labels or listener. Progress builds its small tree by hand instead. In several
 * tests a material swapped in by the test serves as a marker: while it stays, the cell has not
 * configured itself again.
 */
#include "appearance/definition_decoration.h"
#include "appearance/material_fixture.h"
#include "core/game_event_listener.h"
#include "core/variable_values.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/widgets/ui_label.h"
#include "sim/shared.h"
#include "sim/slime_decorations_mini.h"
#include "sim/slime_vertex.h"
#include "ui/slimecell_progression.h"
#include "ui/slimecell_slime_jar.h"
#include "ui/slimecell_slime_slime.h"
#include "ui/slimecell_swatches.h"
#include "ui/slimecell_templates.h"
#include "ui/superscrollview_cell_materialcolorgroup.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The material a renderer draws with, whether shared or its own copy of it.
std::string drawn_with(engine::MeshRenderer& r) {
    const engine::Material* m = r.shared_material();
    if (!m)
        return "";
    std::string n = m->name;
    const std::string copy = " (Instance)";
    // A copy is recognised by its suffix: "SlimeCell_Slime (Instance)" loses its last 11
    // characters and becomes "SlimeCell_Slime". A name that is nothing but the suffix is kept.
    if (n.size() > copy.size() && n.ends_with(copy))
        n.resize(n.size() - copy.size());
    return n;
}

struct CellScene {
    engine::Scene scene;
    material_test::Recipe recipe;
    SlimeCell_Templates templates{&recipe.global, nullptr};

    CellScene() {
        Shared::ResetQuitFlag(); // made again for this scene: the last one ended with its scene
        scene.make_current();
        recipe.slime.Name = "Bubble";
    }
    // T must sit on the object that instantiate() returns, not on a child of it. The reference is
    // good for as long as the scene keeps that object.
    template <typename T> T& make(const engine::Prefab& p) {
        return *p.instantiate(scene).get_component<T>();
    }
};

// A progress cell on a bare tree: the parts are made first, the cell last, and then they are
// linked by pointer. The variable lives beside the cell, so the value one update leaves can be the
// start of the next.
struct Progress {
    engine::Scene scene;
    VariableFloat variable;
    SlimeCell_Progression* cell = nullptr;
    engine::SceneObject *completed = nullptr, *notCompleted = nullptr, *bar = nullptr,
                        *completedBar = nullptr;
    engine::UILabel* status = nullptr;
    engine::RectTransform* fill = nullptr;

    Progress() {
        scene.make_current();
        auto& root = scene.create_object("Progress");
        root.add_component<engine::RectTransform>();
        auto child = [&](const char* name) { return &scene.create_object(name, &root); };
        completed = child("Completed");
        notCompleted = child("NotCompleted");
        bar = child("Bar");
        completedBar = child("CompletedBar");
        // Fill sits under Bar, so its right anchor is a fraction of the bar's width: 0.25 fills a
        // quarter.
        auto* fillObject = &scene.create_object("Fill", bar);
        fill = &fillObject->add_component<engine::RectTransform>();
        status = &child("Status")->add_component<engine::UILabel>();
        cell = &root.add_component<SlimeCell_Progression>();
        cell->completed = completed;
        cell->notCompleted = notCompleted;
        cell->progressBar = bar;
        cell->completedProgressBar = completedBar;
        cell->progressFill = fill;
        cell->textStatus = status;
    }
};

} // namespace

// The count shown is capped at the need, so 5 of 3 reads "3 / 3". A need of 0 counts as full:
// progress is 1, where a plain 0 / 0 would be NaN.
TEST(SlimeCellProgression, ClampsTheStatusAndShowsTheCompletedObjectsWhenFull) {
    struct Case {
        int have, need;
        const char* status;
        float progress;
        bool done;
    } cases[] = {{0, 0, "0 / 0", 1.0f, true}, {5, 3, "3 / 3", 1.0f, true}, {1, 4, "1 / 4", 0.25f, false}};
    for (const Case& c : cases) {
        Progress p;
        int completions = 0;
        p.cell->UpdateAnimated(
            false, c.have, c.need, "Title", "Req", "Done", [&] { ++completions; }, &p.variable);
        SCOPED_TRACE(c.status);
        EXPECT_EQ(p.status->text(), c.status);
        // No frame has run: an update without animation writes its end value at once.
        EXPECT_FLOAT_EQ(p.variable.Value(), c.progress);
        EXPECT_FLOAT_EQ(p.fill->anchor_max().x, c.progress);
        EXPECT_EQ(p.completed->active_self(), c.done);
        EXPECT_EQ(p.completedBar->active_self(), c.done);
        EXPECT_EQ(p.bar->active_self(), !c.done);
        EXPECT_EQ(p.notCompleted->active_self(), !c.done);
        EXPECT_EQ(completions, 0); // only an animated update completes
    }
}

TEST(SlimeCellProgression, AnimatesToTheTargetAndCompletesOnceAtTheEnd) {
    Progress p;
    p.cell->duration = 0.5f;
    int completions = 0;
    // The plain update sets the starting point, 1 / 4 = 0.25; the animated one then runs from
    // there to 3 / 4 = 0.75.
    p.cell->UpdateAnimated(false, 1, 4, "", "", "", nullptr, &p.variable);
    p.cell->UpdateAnimated(
        true, 3, 4, "", "", "", [&] { ++completions; }, &p.variable);
    // A fifth of the 0.5 s has passed. The value is bounded on both sides rather than compared, so
    // the test does not depend on the shape of the curve.
    p.scene.run_frame(0.1f);
    EXPECT_GT(p.variable.Value(), 0.25f);
    EXPECT_LT(p.variable.Value(), 0.75f);
    EXPECT_EQ(completions, 0);
    // Ten more frames bring the time to 1.1 s, well past the end, so a callback repeated on later
    // frames would be counted. It runs at 3 of 4: completion means the end of the animation, not a
    // full bar.
    for (int i = 0; i < 10; ++i)
        p.scene.run_frame(0.1f);
    EXPECT_FLOAT_EQ(p.variable.Value(), 0.75f);
    EXPECT_EQ(completions, 1);
}

TEST(SlimeCellSlime, ConfiguresItsSlimeOncePerSetUpNotEveryFrame) {
    CellScene s;
    auto& cell = s.make<SlimeCell_Slime_Slime>(s.templates.slime);
    cell.SetupAs_MiniSlime(&s.recipe.slime);
    s.scene.run_frame(kFrame);
    EXPECT_EQ(drawn_with(*cell.meshRenderer), "Simple");
    EXPECT_EQ(cell.slimeVertex->color_Type, &s.recipe.colorType);

    // Anything changed after the set-up's frame stays: the slime is not configured again.
    engine::Material other(Slime_Shaders::surface());
    cell.meshRenderer->set_shared_material(&other);
    for (int i = 0; i < 3; ++i)
        s.scene.run_frame(kFrame);
    EXPECT_EQ(cell.meshRenderer->shared_material(), &other);

    // A new set-up configures the cell again, even for the same slime, and so replaces the marker.
    cell.SetupAs_MiniSlime(&s.recipe.slime);
    s.scene.run_frame(kFrame);
    EXPECT_EQ(drawn_with(*cell.meshRenderer), "Simple");
}

// Deforming the template's mesh would change it for other cells made from the template, so the
// cell must work on a copy: a different mesh object with the same number of vertices.
TEST(SlimeCellSlime, RunsTheSoftBodyStepOnItsOwnMeshCopy) {
    CellScene s;
    auto& a = s.make<SlimeCell_Slime_Slime>(s.templates.slime);
    a.SetupAs_MiniSlime(&s.recipe.slime);
    s.scene.run_frame(kFrame);
    ASSERT_TRUE(a.initialized);
    EXPECT_TRUE(a.meshFilter->owns_mesh());
    EXPECT_NE(a.meshFilter->shared_mesh(), s.templates.slimeMesh.get());
    EXPECT_EQ(a.slimeVertex->Count(), static_cast<int>(s.templates.slimeMesh->vertex_count()));
}

// Each cell is set up for a first item, then for a second one: nothing of the first is left.
TEST(SlimeCell, SetUpAgainKeepsNothingOfThePreviousItem) {
    CellScene s;
    // The cells stay in the scene to the end: so do the items they were set up with.
    Definition_Slime plain = s.recipe.slime;
    // Without a colour type, this recipe cannot hide a leftover by overwriting it: the cell has to
    // clear the old one itself.
    plain.Slime_Color_Type = nullptr;
    Definition_Slime second = s.recipe.slime;
    second.Name = "Second";
    {
        SCOPED_TRACE("bare slime: colour type, then a recipe");
        auto& cell = s.make<SlimeCell_Slime_Slime>(s.templates.slime);
        cell.SetupAs_SlimeColorType(s.recipe.colorType);
        ASSERT_TRUE(cell.colorValues.has_value());
        cell.SetupAs_MiniSlime(&plain);
        EXPECT_FALSE(cell.colorValues.has_value());
        EXPECT_EQ(cell.colorType, nullptr);
        EXPECT_EQ(cell.slimeVertex->color_Type, nullptr);
        EXPECT_EQ(drawn_with(*cell.meshRenderer), "SlimeCell_Slime");
    }
    {
        SCOPED_TRACE("jar: one slime, then another");
        auto& cell = s.make<SlimeCell_Slime_Jar>(s.templates.jar);
        cell.Setup(&s.recipe.slime);
        s.scene.run_frame(kFrame);
        cell.Setup(&second);
        s.scene.run_frame(kFrame);
        EXPECT_EQ(cell.labels.front()->text(), "Second");
        EXPECT_EQ(cell.listener->gameEvent, &second);
        const std::string configured = drawn_with(*cell.slimeRenderer);
        EXPECT_EQ(configured, "Simple");
        // Both slimes lead to the same "Simple" material, so its name alone could not show which
        // event was answered. With Other in place, a raise that reaches the cell brings Simple
        // back, and one that does not leaves Other.
        engine::Material other(Slime_Shaders::surface());
        other.name = "Other";
        cell.slimeRenderer->set_shared_material(&other);
        s.recipe.slime.Raise(); // the first slime is no longer heard
        EXPECT_EQ(drawn_with(*cell.slimeRenderer), "Other");
        second.Raise();
        EXPECT_EQ(drawn_with(*cell.slimeRenderer), configured);
    }
    {
        SCOPED_TRACE("swatch: a colour with its material, then one without");
        auto& cell = s.make<SlimeCell_Material>(s.templates.swatch);
        engine::Material special(Slime_Shaders::surface());
        special.name = "Special";
        s.recipe.red->Material = &special;
        cell.SetupDefinition(*s.recipe.red);
        EXPECT_EQ(drawn_with(*cell.meshRenderer), "Special");
        // Blue brings no material, so the swatch must return to its own and colour that one, not
        // go on drawing with Special.
        cell.SetupDefinition(*s.recipe.blue);
        EXPECT_EQ(drawn_with(*cell.meshRenderer), "SlimeCell_Swatch");
        EXPECT_EQ(cell.meshRenderer->material()->get_color("_Color"), s.recipe.blue->Color);
    }
}

TEST(SlimeCellJar, SetupWithoutASlimeLeavesTheCellUnchanged) {
    CellScene s;
    auto& fresh = s.make<SlimeCell_Slime_Jar>(s.templates.jar);
    fresh.Setup(nullptr);
    s.scene.run_frame(kFrame);
    EXPECT_EQ(fresh.slime, nullptr);
    EXPECT_EQ(fresh.listener, nullptr);
    EXPECT_EQ(fresh.meshData, nullptr);
    EXPECT_EQ(drawn_with(*fresh.slimeRenderer), "SlimeCell_Slime");

    auto& shown = s.make<SlimeCell_Slime_Jar>(s.templates.jar);
    shown.Setup(&s.recipe.slime);
    s.scene.run_frame(kFrame);
    // Addresses are kept to compare identity: the same objects after Setup(nullptr) mean that
    // nothing was rebuilt, which equal contents would not show.
    const MeshData* data = shown.meshData.get();
    const engine::Material* configured = shown.slimeRenderer->shared_material();
    shown.Setup(nullptr);
    s.scene.run_frame(kFrame);
    EXPECT_EQ(shown.slime, &s.recipe.slime);
    EXPECT_TRUE(shown.drawnOnce);
    EXPECT_EQ(shown.meshData.get(), data);
    EXPECT_EQ(shown.slimeRenderer->shared_material(), configured);
    EXPECT_EQ(shown.labels.front()->text(), "Bubble");
}

// Seen along z, the name stays on the front of the jar's label band however the picture is tipped.
TEST(SlimeCellJar, TheNameSitsOnTheFrontOfTheLabelBand) {
    CellScene s;
    for (float tilt : {0.0f, -40.0f, 25.0f}) {
        SCOPED_TRACE(tilt);
        auto& holder = s.scene.create_object("Tipped");
        // The tilt is on a parent, so the whole jar tips, band and label included, and the
        // expected points have to be taken in world space.
        holder.transform().set_local_euler_angles({tilt, 0.0f, 0.0f});
        engine::SceneObject& root = s.templates.jar.instantiate(s.scene, &holder);
        auto& cell = *root.get_component<SlimeCell_Slime_Jar>();
        cell.Setup(&s.recipe.slime);
        s.scene.run_frame(kFrame);
        engine::SceneObject* band = cell.slimeRenderer->scene_object().parent()->find("Label");
        ASSERT_NE(band, nullptr);
        const glm::vec3 lo = s.templates.labelMesh->bounds_min(), hi = s.templates.labelMesh->bounds_max();
        const glm::mat4 toWorld = band->transform().local_to_world();
        // The lowest local z is the face towards the viewer. The points go through the band's
        // matrix with w = 1, so that its translation counts as well as the tilt.
        const glm::vec3 front = toWorld * glm::vec4(0.0f, 0.0f, lo.z, 1.0f);
        const glm::vec3 top = toWorld * glm::vec4(0.0f, hi.y, lo.z, 1.0f);
        const glm::vec3 bottom = toWorld * glm::vec4(0.0f, lo.y, lo.z, 1.0f);
        const glm::vec3 name = cell.labels.front()->transform().position();
        EXPECT_NEAR(name.x, front.x, 1.0f);
        EXPECT_GT(name.y, bottom.y);
        EXPECT_LT(name.y, top.y);
        EXPECT_LT(name.z, front.z + 1.0f) << "in front of the band";
    }
}

// The decoration preview cell hands what it shows to its mini decorations, and forgets it on reuse.
TEST(SuperScrollViewCellMaterialColorGroup, PassesTheDecorationOrGroupOnAndForgetsItOnReuse) {
    CellScene s;
    Definition_Decoration type;
    Definition_Decoration_Group group;
    // The group refers to a decoration, yet the cell must hand on the group alone: decoration
    // stays null until a decoration itself is set up.
    group.Decoration = &type;
    auto& cell = s.make<SuperScrollView_Cell_MaterialColorGroup>(s.templates.decorationGroup);
    ASSERT_NE(cell.miniDecorations, nullptr);
    cell.SetupDefinition(group);
    EXPECT_EQ(cell.miniDecorations->decorationGroup, &group);
    EXPECT_EQ(cell.miniDecorations->decoration, nullptr);
    cell.SetupDefinition(type);
    EXPECT_EQ(cell.miniDecorations->decoration, &type);
    EXPECT_EQ(cell.miniDecorations->decorationGroup, nullptr);
    cell.SetupDefinition(s.recipe.slime); // not a decoration: unchanged
    EXPECT_EQ(cell.miniDecorations->decoration, &type);
    s.scene.run_frame(kFrame);
    // The frame lets the decorations start up with an item. Reuse must then drop the item and
    // clear initalized too, or the next item could pass for one already set up.
    cell.PrepareForReuse();
    EXPECT_EQ(cell.miniDecorations->decoration, nullptr);
    EXPECT_FALSE(cell.miniDecorations->initalized);
}
