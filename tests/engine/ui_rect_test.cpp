// Rectangles, the canvas and its scaler, layout, batching and masks on the null renderer.
#include "ui_test_support.h"

#include "engine/render/graphics.h"
#include "engine/render/null_render_device.h"
#include "engine/render/shader.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/vertical_layout_group.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Rect;
using engine::RectTransform;
using glm::vec2;

// Compares x and y only. World corners carry a z that these tests check on its own where depth
// matters, so a wrong depth passes unnoticed here.
void expect_near(glm::vec3 a, glm::vec2 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

// One row of setter inputs with the geometry they must give. Size is the anchor span times the
// parent's size plus the size delta. In "stretched across, pivot right" the width is 400 - 40 =
// 360; the pivot lies on the right anchor, 200, plus 5, so the rectangle runs from -155 to 205.
struct AnchorCase {
    const char* name;
    vec2 anchor_min, anchor_max, pivot, size_delta, anchored;
    // The pivot is the origin of this space, so x is -pivot.x × width: a pivot of 1 on a width of
    // 360 gives -360, a pivot of 0 gives 0.
    Rect rect;                    // local
    vec2 lower_left, upper_right; // in the parent's space
    // Each offset is measured from its own anchor point: offset_min from the lower left anchor to
    // the lower left corner, offset_max from the upper right anchor to the upper right corner. For
    // the top left case both anchors sit at (-200, 100), so the corner (-190, 30) gives (10, -70).
    vec2 offset_min, offset_max;
};

// Parent: 400 × 200 centred on its origin.
const AnchorCase kAnchorCases[] = {
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {100, 50},
     {0, 0},
     {-50, -25, 100, 50},
     {-50, -25},
     {50, 25},
     {-50, -25},
     {50, 25}},
    {"stretched with margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-20, -10},
     {0, 0},
     {-190, -95, 380, 190},
     {-190, -95},
     {190, 95},
     {10, 5},
     {-10, -5}},
    {"top left corner",
     {0, 1},
     {0, 1},
     {0, 1},
     {100, 50},
     {10, -20},
     {0, -50, 100, 50},
     {-190, 30},
     {-90, 80},
     {10, -70},
     {110, -20}},
    {"stretched across, pivot right",
     {0, 0.5f},
     {1, 0.5f},
     {1, 0},
     {-40, 30},
     {5, 0},
     {-360, 0, 360, 30},
     {-155, 0},
     {205, 30},
     {45, 0},
     {5, 30}},
    {"quarter anchors, pivot lower left",
     {0.25f, 0.25f},
     {0.75f, 0.75f},
     {0, 0},
     {0, 0},
     {0, 0},
     {0, 0, 200, 100},
     {-100, -50},
     {100, 50},
     {0, 0},
     {0, 0}},
};

// Runs each row twice, under a plain parent and a transformed one. The local rectangle and the
// offsets must come out the same both times; only the world corners may follow the parent.
TEST(UiRect, AnchorPivotAndOffsetTable) {
    engine::Scene scene;
    auto& parent_object = scene.create_object("Parent");
    auto& parent = parent_object.add_component<RectTransform>();
    parent.set_size_delta({400, 200});
    // The same cases in a parent moved, pushed back and doubled in the world.
    for (bool moved : {false, true}) {
        parent_object.transform().local_position = moved ? glm::vec3(10, 20, 5) : glm::vec3(0);
        parent_object.transform().local_scale = glm::vec3(moved ? 2.0f : 1.0f);
        for (const AnchorCase& c : kAnchorCases) {
            auto& o = scene.create_object(c.name, &parent_object);
            auto& r = o.add_component<RectTransform>();
            r.set_anchors(c.anchor_min, c.anchor_max);
            r.set_pivot(c.pivot);
            r.set_size_delta(c.size_delta);
            r.set_anchored_position(c.anchored);
            const Rect got = r.rect();
            EXPECT_NEAR(got.x, c.rect.x, 1e-3f) << c.name;
            EXPECT_NEAR(got.y, c.rect.y, 1e-3f) << c.name;
            EXPECT_NEAR(got.width, c.rect.width, 1e-3f) << c.name;
            EXPECT_NEAR(got.height, c.rect.height, 1e-3f) << c.name;
            EXPECT_NEAR(glm::distance(r.offset_min(), c.offset_min), 0.0f, 1e-3f) << c.name;
            EXPECT_NEAR(glm::distance(r.offset_max(), c.offset_max), 0.0f, 1e-3f) << c.name;
            const float k = moved ? 2.0f : 1.0f;
            // A parent-space point p lands at `at + k * p`. With the moved parent, the top left
            // case's lower left corner (-190, 30) becomes (10 - 380, 20 + 60) = (-370, 80).
            const vec2 at = moved ? vec2(10, 20) : vec2(0);
            // The corners run clockwise from the lower left: lower left, upper left, upper right,
            // lower right. Other tests here index 0, 1 and 2 by this order.
            auto w = r.world_corners();
            expect_near(w[0], at + k * c.lower_left, std::string(c.name) + " lower left");
            expect_near(w[1], at + k * vec2(c.lower_left.x, c.upper_right.y),
                        std::string(c.name) + " upper left");
            expect_near(w[2], at + k * c.upper_right, std::string(c.name) + " upper right");
            expect_near(w[3], at + k * vec2(c.upper_right.x, c.lower_left.y),
                        std::string(c.name) + " lower right");
            EXPECT_NEAR(w[0].z, moved ? 5.0f : 0.0f, 1e-4f);
            o.destroy();
        }
        // Comes before the parent is transformed for the second pass, so that pass builds its own
        // children instead of reusing those of the first.
        scene.flush_destroyed();
    }
}

TEST(UiRect, EdgeInsetsOffsetsAndSizeWithAnchors) {
    engine::Scene scene;
    auto& parent_object = scene.create_object("Parent");
    parent_object.add_component<RectTransform>().set_size_delta({400, 200});
    auto& r = scene.create_object("Child", &parent_object).add_component<RectTransform>();

    // An off-centre pivot, which must not show in any expected edge below: offsets and insets
    // place edges, wherever the pivot lies between them.
    r.set_pivot({0.3f, 0.7f});
    r.set_anchors({0, 0}, {1, 1});
    r.set_offset_min({10, 20});   // padding left 10, bottom 20
    // Upper offsets point inwards when negative. The parent's right edge at 200 less 30 gives 170,
    // and its top at 100 less 40 gives 60.
    r.set_offset_max({-30, -40}); // right 30, top 40
    auto w = r.world_corners();
    expect_near(w[0], {-190, -80}, "padded lower left");
    expect_near(w[2], {170, 60}, "padded upper right");

    // Expected low and high edge along one axis, in world units; `axis` indexes the corner vector,
    // 0 for x and 1 for y. Top with inset 20 and size 50 puts the high edge at 100 - 20 = 80 and
    // the low edge at 30.
    struct EdgeCase {
        RectTransform::Edge edge;
        float inset, size;
        int axis;
        float lo, hi;
    };
    const EdgeCase edges[] = {{RectTransform::Edge::Top, 20, 50, 1, 30, 80},
                              {RectTransform::Edge::Bottom, 5, 30, 1, -95, -65},
                              {RectTransform::Edge::Left, 10, 100, 0, -190, -90},
                              {RectTransform::Edge::Right, 10, 100, 0, 90, 190}};
    // The same rectangle goes through all four edges without a reset, so each call must fully
    // replace the anchoring left on its axis by the one before.
    for (const EdgeCase& e : edges) {
        r.set_inset_and_size_from_parent_edge(e.edge, e.inset, e.size);
        auto c = r.world_corners();
        EXPECT_NEAR(c[0][e.axis], e.lo, 1e-3f) << int(e.edge);
        EXPECT_NEAR(c[2][e.axis], e.hi, 1e-3f) << int(e.edge);
    }

    r.set_anchors({0.25f, 0}, {0.75f, 1});
    // The anchors span half of the parent's 400, that is 200. Reaching a width of 150 without
    // moving them takes a size delta of 150 - 200 = -50.
    r.set_size_with_current_anchors(RectTransform::Axis::Horizontal, 150);
    EXPECT_NEAR(r.size().x, 150, 1e-4f);
    EXPECT_NEAR(r.size_delta().x, -50, 1e-4f);
}

TEST(UiRect, KeepsItsAnchoringWhenTheParentResizesAndAdoptsOutsideMoves) {
    engine::Scene scene;
    auto& parent_object = scene.create_object("Parent");
    auto& parent = parent_object.add_component<RectTransform>();
    parent.set_size_delta({400, 200});
    auto& r = scene.create_object("Header", &parent_object).add_component<RectTransform>();
    r.set_anchors({0, 1}, {1, 1});
    r.set_pivot({0.5f, 1});
    r.set_size_delta({0, 40});
    r.set_anchored_position({0, -10});

    // The parent grows about its centre, so its top edge goes from 100 to 150 and the header's top
    // from 90 to 140.
    parent.set_size_delta({400, 300}); // grows: the header stays 10 below the top edge
    EXPECT_NEAR(r.world_corners()[2].y, 140, 1e-4f);

    // Written straight to the transform, past the rectangle's setters. The rectangle has to take
    // the shift into its anchored position; otherwise the next parent resize would place it from
    // the old value and lose the 7 units.
    r.transform().local_position.x += 7; // a tween of the local position
    EXPECT_NEAR(r.anchored_position().x, 7, 1e-4f);
    // The left edge moves from -200 to -250, and the header's corner stands at -243: stretched to
    // the new width with the outside move still in it.
    parent.set_size_delta({500, 300});
    EXPECT_NEAR(r.world_corners()[0].x, -250 + 7, 1e-4f);
    EXPECT_NEAR(r.world_corners()[2].y, 140, 1e-4f);
}

// Checks that one set_layout call leaves the rectangle and everything below it exactly where the
// separate setters leave them.
TEST(UiRect, SetLayoutPlacesTheTreeAsTheSettersDo) {
    // Two equal trees: root → box → stretched child → corner grandchild (moved from outside).
    struct Tree {
        // The scene owns the objects, so the raw pointers beside it are good only as long as this
        // Tree lives.
        engine::Scene scene;
        RectTransform *root, *box, *child, *grandchild;
        Tree() {
            auto& r = scene.create_object("Root");
            root = &r.add_component<RectTransform>();
            root->set_size_delta({400, 300});
            auto& b = scene.create_object("Box", &r);
            box = &b.add_component<RectTransform>();
            auto& c = scene.create_object("Child", &b);
            child = &c.add_component<RectTransform>();
            child->set_anchors({0.1f, 0.2f}, {0.9f, 0.7f});
            child->set_size_delta({-6, 4});
            scene.create_object("Plain", &c); // no rectangle: skipped
            grandchild = &scene.create_object("Grandchild", &c).add_component<RectTransform>();
            grandchild->set_anchors({1, 0}, {1, 0});
            grandchild->set_pivot({0.25f, 0.75f});
            grandchild->set_anchored_position({3, 5});
            // Turns the anchored x of 3 into 5.5 behind the setters' back. Both ways of laying out
            // an ancestor must pick this up before they place the grandchild again.
            grandchild->transform().local_position.x += 2.5f;
        }
        std::vector<glm::vec3> positions() const {
            return {root->transform().local_position, box->transform().local_position,
                    child->transform().local_position, grandchild->transform().local_position};
        }
    };
    const RectTransform::Layout layouts[] = {
        {{0, 1}, {0, 1}, {0.3f, 0.6f}, {123.5f, 77.25f}, {41.3f, -17.9f}},
        {{0.2f, 0}, {0.8f, 1}, {1, 0}, {-10, 20}, {-3.3f, 9.1f}}};
    for (const auto& l : layouts) {
        // Fresh trees for each layout, so no rounding or leftover state carries over from the
        // previous one.
        Tree batch, one_by_one;
        batch.box->set_layout(l);
        one_by_one.box->set_anchors(l.anchor_min, l.anchor_max);
        one_by_one.box->set_pivot(l.pivot);
        one_by_one.box->set_size_delta(l.size_delta);
        one_by_one.box->set_anchored_position(l.anchored_position);
        // Exact equality, with no tolerance: both ways must do the same float arithmetic, in an
        // order that rounds alike. The fractional inputs make a differing order likely to show.
        EXPECT_EQ(batch.positions(), one_by_one.positions());
        EXPECT_EQ(batch.grandchild->anchored_position(), one_by_one.grandchild->anchored_position());
        EXPECT_EQ(batch.box->size(), one_by_one.box->size());

        // Reuses the trees whose box was just laid out, so the change now has to travel from the
        // top through three levels.
        batch.root->set_layout(l); // a root: its size is its size delta
        one_by_one.root->set_anchors(l.anchor_min, l.anchor_max);
        one_by_one.root->set_pivot(l.pivot);
        one_by_one.root->set_size_delta(l.size_delta);
        one_by_one.root->set_anchored_position(l.anchored_position);
        EXPECT_EQ(batch.positions(), one_by_one.positions());
    }
}

// `canvas` is the screen divided by the expected scale: 1080 × 1800 at 0.9375 gives 1152 × 1920.
struct ScalerCase {
    vec2 screen;
    float match;
    float scale;
    vec2 canvas;
};

// Match 0 takes the width ratio and match 1 the height ratio. Between them the blend is geometric,
// not linear: for 1536 × 2048 the ratios are 1.4222 and 1.0667, and match 0.5 gives the root of
// their product, 1.2317, where a plain average would give 1.2444.
TEST(UiCanvas, ScalerOnTallWideAndZeroScreens) {
    const vec2 ref(1080, 1920);
    const ScalerCase cases[] = {
        {{1080, 1920}, 0, 1, {1080, 1920}},
        {{1080, 1920}, 1, 1, {1080, 1920}},
        {{1080, 1800}, 0, 1, {1080, 1800}},
        {{1080, 1800}, 1, 0.9375f, {1152, 1920}},
        {{2160, 3840}, 0.5f, 2, {1080, 1920}},
        {{1536, 2048}, 0, 1.4222222f, {1080, 1440}},
        {{1536, 2048}, 1, 1.0666667f, {1440, 1920}},
        {{1536, 2048}, 0.5f, 1.2316829f, {1247.069f, 1662.758f}},
        {{1125, 2436}, 0, 1.0416667f, {1080, 2338.56f}},
    };
    for (const ScalerCase& c : cases) {
        const float s = engine::CanvasScaler::scale_for(c.screen, ref, c.match);
        EXPECT_NEAR(s, c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
        EXPECT_NEAR(c.screen.x / s, c.canvas.x, 0.05f);
        EXPECT_NEAR(c.screen.y / s, c.canvas.y, 0.05f);
    }
    // A single side at zero or below is enough to give a scale of exactly 1, which callers can
    // divide by.
    for (vec2 zero : {vec2(0, 0), vec2(0, 1920), vec2(1080, 0), vec2(-5, 10)})
        EXPECT_EQ(engine::CanvasScaler::scale_for(zero, ref, 0.5f), 1.0f);
    EXPECT_EQ(engine::CanvasScaler::scale_for({1080, 1920}, {0, 0}, 0), 1.0f);
    // A NaN match only has to give a finite scale; which one is left open.
    EXPECT_TRUE(std::isfinite(engine::CanvasScaler::scale_for({1080, 1800}, ref, NAN)));
}

// The canvas covers exactly the UI camera's view, whatever the screen and the match.
TEST(UiCanvas, FitsTheCameraViewThroughTheScaler) {
    ui_test::UiScene ui;
    auto& scaler = ui.top().add_component<engine::CanvasScaler>();
    for (vec2 screen : {vec2(1080, 1800), vec2(1536, 2048), vec2(1080, 1920)})
        for (float match : {0.0f, 1.0f}) {
            // Screen size is shared static state, not part of the scene. The loop ends on 1080 ×
            // 1920, the reference size.
            engine::Screen::set_size(int(screen.x), int(screen.y));
            scaler.match_width_or_height = match;
            ui.camera->orthographic_size = 5.0f;
            // Called directly, with no frame run, after the screen, match and camera have all been
            // set, since its result depends on all three.
            ui.canvas->fit();
            // The test never sets the scaler's reference size, so this relies on its default being
            // 1080 × 1920.
            const float s = engine::CanvasScaler::scale_for(screen, {1080, 1920}, match);
            EXPECT_NEAR(ui.root->size().x, screen.x / s, 1e-2f);
            EXPECT_NEAR(ui.root->size().y, screen.y / s, 1e-2f);
            auto w = ui.root->world_corners();
            // The orthographic size is half the view's height, and the aspect ratio gives the
            // width: 5 × 1080 / 1800 = 3. The match value changes the canvas's size in units but
            // not these world corners.
            const float half_w = 5.0f * screen.x / screen.y;
            expect_near(w[0], {-half_w, -5}, "lower left");
            expect_near(w[2], {half_w, 5}, "upper right");
            EXPECT_NEAR(w[0].z, -10 + ui.canvas->plane_distance, 1e-3f);
        }
}

TEST(UiCanvas, ZeroSizesGiveNoNaN) {
    ui_test::UiScene ui;
    // Opposite insets that together exceed the screen would leave a negative size if simply
    // subtracted, and the NaN would spread through any sum it enters.
    engine::Screen::simulate_insets(5000, 5000, NAN, 10);
    const Rect safe = engine::Screen::safe_area();
    EXPECT_GE(safe.width, 0.0f);
    EXPECT_GE(safe.height, 0.0f);
    // One check covers all four numbers, since a NaN or an infinity in any of them makes the sum
    // non-finite.
    EXPECT_TRUE(std::isfinite(safe.x + safe.y + safe.width + safe.height));
    // Clears the static insets for whatever runs next. `safe` is a copy and keeps the extreme
    // values for the offsets below.
    engine::Screen::simulate_insets(0, 0);

    // A screen-fitted rectangle inside a zero-sized one, a zero viewport list, a zero image.
    auto& zero = ui.rect(ui.top(), "Zero", 0, 0, 0, 0);
    auto& fit = ui.scene.create_object("Fit", &zero.scene_object()).add_component<RectTransform>();
    fit.set_anchors({0, 0}, {1, 1});
    fit.set_offset_min({0, safe.y});
    fit.set_offset_max({0, safe.y + safe.height - 1920});
    auto& image = fit.scene_object().add_component<engine::Image>();
    image.type = engine::Image::Type::Sliced;
    auto sprite = engine::SpriteFactory::rounded_rect(8);
    image.sprite = sprite.get();
    image.preserve_aspect = true;
    auto& content = ui.scene.create_object("Content", &zero.scene_object()).add_component<RectTransform>();
    content.set_size_delta({0, 0});
    auto& list = zero.scene_object().add_component<engine::ScrollRect>();
    list.content = &content;
    // Starts the list moving although content and viewport are both zero, so inertia and the
    // normalized position have to cope with a scroll range of zero.
    list.set_velocity({300, 300});
    // Several frames, because a bad value from one would be fed into the next.
    for (int i = 0; i < 5; ++i)
        ui.frame();
    for (const auto& c : fit.world_corners())
        EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y));
    const vec2 n = list.normalized_position();
    EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y));
    EXPECT_TRUE(std::isfinite(content.anchored_position().x) && std::isfinite(content.anchored_position().y));
}

TEST(UiLayout, VerticalGroupStacksActiveChildrenAndFitsItsHeight) {
    ui_test::UiScene ui;
    auto& list = ui.rect(ui.top(), "List", 100, 100, 300, 10);
    auto& group = list.scene_object().add_component<engine::VerticalLayoutGroup>();
    group.padding_top = 10;
    group.padding_bottom = 5;
    group.padding_left = 20;
    group.padding_right = 30;
    group.spacing = 4;
    group.fit_height = true;
    const float heights[] = {50, 70, 30};
    RectTransform* rows[3];
    for (int i = 0; i < 3; ++i)
        rows[i] = &ui.rect(list.scene_object(), "Row", 0, 0, 80, heights[i]);
    // An inactive row must give up its spacing as well as its height: the fitted height is 10 + 50
    // + 4 + 30 + 5 = 99, with one gap, not two.
    rows[1]->scene_object().set_active(false);
    ui.frame();
    EXPECT_NEAR(list.size().y, 10 + 50 + 4 + 30 + 5, 1e-3f);
    // Paddings are subtracted from world coordinates below, which holds only while one canvas unit
    // is one world unit. Read after the frame, as fitting the height may move the top edge.
    const float top = list.world_corners()[1].y;
    EXPECT_NEAR(rows[0]->world_corners()[1].y, top - 10, 1e-3f);
    EXPECT_NEAR(rows[2]->world_corners()[1].y, top - 10 - 50 - 4, 1e-3f);
    // The group controls child width unless told otherwise, so the row's own 80 gives way to the
    // 250 left between the paddings.
    EXPECT_NEAR(rows[2]->size().x, 300 - 20 - 30, 1e-3f);
    EXPECT_NEAR(rows[2]->world_corners()[0].x, list.world_corners()[0].x + 20, 1e-3f);

    rows[1]->scene_object().set_active(true);
    group.control_child_width = false;
    group.alignment = engine::VerticalLayoutGroup::Alignment::Right;
    // Gives the row a width of its own again, now that the group no longer sets it; right
    // alignment then has 80 units to place against the right padding.
    rows[1]->set_size_delta({80, 70});
    ui.frame();
    EXPECT_NEAR(list.size().y, 10 + 50 + 4 + 70 + 4 + 30 + 5, 1e-3f);
    EXPECT_NEAR(rows[1]->world_corners()[2].x, list.world_corners()[0].x + 300 - 30, 1e-3f);
    // The list has grown from 99 to 173, so its top corner is read anew instead of using `top`.
    EXPECT_NEAR(rows[2]->world_corners()[1].y, list.world_corners()[1].y - 10 - 50 - 4 - 70 - 4, 1e-3f);
}

// Lends a recording device to the static Graphics state. The device is a member, so it outlives
// the test body and its scene, and TearDown detaches it before it is destroyed.
struct NullDevice : ::testing::Test {
    engine::NullRenderDevice device{ui_test::kWidth, ui_test::kHeight};
    void SetUp() override { engine::Graphics::set_device(&device); }
    void TearDown() override {
        engine::Graphics::set_device(nullptr);
        engine::Graphics::reset();
    }
};

// Consecutive quads of one material and texture are one draw; a texture, a material or a mask
// in between starts another, and the draw order follows the hierarchy.
TEST_F(NullDevice, BatchesByMaterialTextureAndMask) {
    ui_test::UiScene ui;
    engine::Graphics::install(ui.scene);
    auto panel = engine::SpriteFactory::rounded_rect(12);
    auto dot = engine::SpriteFactory::circle(16);
    // Shares the canvas's own shader, so the split it causes below comes from the material object
    // alone.
    engine::Material other(engine::Canvas::ui_shader());

    auto add = [&](engine::SceneObject& parent, const engine::Sprite* s, float x) -> engine::Image& {
        auto& i = ui.image(parent, "Image", x, 100, 50, 50);
        i.sprite = s;
        i.type = engine::Image::Type::Sliced;
        return i;
    };
    for (int i = 0; i < 3; ++i)
        add(ui.top(), panel.get(), 10.0f + 60 * i); // 9 quads each, one batch
    ui.frame();
    EXPECT_EQ(ui.canvas->batch_count(), 1);
    // Nine-slicing makes 9 quads of 4 vertices an image, so the three images share one mesh of 108
    // vertices.
    EXPECT_EQ(ui.canvas->batch_mesh(0).vertex_count(), 3u * 9 * 4);
    ASSERT_EQ(device.draws().size(), 1u);

    add(ui.top(), dot.get(), 300);
    // Has the first batch's texture and material but cannot join it: the dot comes between them,
    // and merging would change the draw order.
    add(ui.top(), panel.get(), 400);
    engine::Image& plain = add(ui.top(), nullptr, 500);
    plain.material = &other;
    auto& mask = ui.rect(ui.top(), "Mask", 600, 80, 100, 60);
    mask.scene_object().add_component<engine::RectMask>();
    add(mask.scene_object(), panel.get(), 620);
    add(mask.scene_object(), panel.get(), 680);
    ui.frame();
    EXPECT_EQ(ui.canvas->batch_count(), 5); // panels, dot, panel, plain, masked panels
    // Five and not six: the list holds the latest frame's draws, without the single one from the
    // frame before.
    ASSERT_EQ(device.draws().size(), 5u);
    const int tex = engine::ShaderProperty::id("_MainTex");
    const int clip = engine::ShaderProperty::id("_ClipRect");
    const engine::Texture* textures[] = {&panel->texture(), &dot->texture(), &panel->texture(), nullptr,
                                         &panel->texture()};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(device.draws()[i].resolved.get_texture(tex), textures[i]) << i;
    // Materials are compared by address, so equal settings in another object would not pass.
    EXPECT_EQ(device.draws()[3].item.material, &other);
    EXPECT_EQ(device.draws()[2].item.material, &ui.canvas->default_material());
    // Canvas units: the canvas's origin is the screen's centre.
    EXPECT_LT(device.draws()[3].resolved.get_vector(clip).x, -1e20f);
    // The clip holds two corners, not a corner and a size: z and w are the right and top edges.
    // The mask at (600, 80), 100 × 60, becomes (60, -880, 160, -820) about the centre.
    const glm::vec4 c = device.draws()[4].resolved.get_vector(clip);
    EXPECT_NEAR(c.x, 600 - 540, 1e-3f);
    EXPECT_NEAR(c.y, 80 - 960, 1e-3f);
    EXPECT_NEAR(c.z, 700 - 540, 1e-3f);
    EXPECT_NEAR(c.w, 140 - 960, 1e-3f);
    EXPECT_LT(device.draws()[0].resolved.get_vector(clip).x, -1e20f); // unmasked: no clip
    for (const auto& d : device.draws())
        EXPECT_EQ(d.item.material->shader()->render_queue, 3000);

    // Inactive objects and disabled graphics are not drawn.
    mask.scene_object().set_active(false);
    // With the mask's object inactive its children go too, which removes the fifth batch, and this
    // removes the fourth. The two panel batches stay apart because the dot is still between them.
    plain.set_enabled(false);
    ui.frame();
    EXPECT_EQ(ui.canvas->batch_count(), 3);
    EXPECT_EQ(device.draws().size(), 3u);
}

} // namespace
