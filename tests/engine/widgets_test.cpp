// Canvas widgets: labels drawn from the text layout's quads, the text field over its model, the
// canvas tween kinds and the button with its pressed look and click sound.
#include "text_test_support.h"
#include "ui_test_support.h"

#include "engine/anim/tweens.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_player.h"
#include "engine/render/graphics.h"
#include "engine/ui/scroll_rect.h"
#include "engine/widgets/canvas_button.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_text_field.h"
#include "engine/widgets/ui_tween_kinds.h"

namespace {

using engine::Color;
using engine::TouchPhase;

struct Widgets : text_test::Fonts {
    ui_test::UiScene ui;

    // The position counts from the canvas's lower-left corner, so the defaults cover x 100 to 700
    // and y 200 to 300 in screen pixels, the range the quad test checks against.
    engine::UILabel& label(const char* text, float x = 100, float y = 200, float w = 600, float h = 100) {
        auto& r = ui.rect(ui.top(), "Label", x, y, w, h);
        auto& l = r.scene_object().add_component<engine::UILabel>();
        l.set_fonts(fonts.get());
        l.label().set_font_size(40);
        l.label().set_alignment(engine::TextAlign::Midline | engine::TextAlign::Left);
        l.set_text(text);
        return l;
    }
    // The vertices of the canvas's only batch.
    const engine::Mesh& batch() const {
        // ASSERT_EQ can't be used in a function that returns a value, so a wrong count is recorded
        // as a failure and the line below still runs.
        EXPECT_EQ(ui.canvas->batch_count(), 1);
        return ui.canvas->batch_mesh(0);
    }
    // Press and lift take a frame each. The Ended touch stays set until the next frame call
    // replaces or clears it.
    void tap(glm::vec2 p) {
        ui.frame({{0, TouchPhase::Began, p}});
        ui.frame({{0, TouchPhase::Ended, p}});
    }
};

bool same(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
           std::abs(a.a - b.a) < 1e-3f;
}

TEST_F(Widgets, LabelDrawsItsGlyphQuadsInItsRectangleWithTagColoursTintedByTheGraphic) {
    auto& l = label("a<color=#FF0000FF>b</color>");
    l.color = Color(1, 1, 1, 0.5f);
    ui.frame();
    const engine::Mesh& m = batch();
    ASSERT_EQ(m.vertex_count(), 8u) << "two glyphs, tags not drawn";
    // Each glyph has four vertices: 0 to 3 belong to a, 4 to 7 to b. The label's colour multiplies
    // the tag's, so b's opaque red (1, 0, 0, 1) becomes (1, 0, 0, 0.5).
    EXPECT_TRUE(same(m.colors()[0], Color(1, 1, 1, 0.5f)));
    EXPECT_TRUE(same(m.colors()[4], Color(1, 0, 0, 0.5f)));
    // Canvas space has its origin at the middle of the screen; a glyph's quad reaches past its
    // outline by the distance field's spread.
    const float spread = 40.0f * engine::FontLibrary::kSpread / engine::FontLibrary::kRasterSize + 0.5f;
    for (const glm::vec3& p : m.positions()) {
        // 540 and 960 are half of the 1080 by 1920 screen. The rectangle's edges become x -440 to
        // 160 and y -760 to -660, each widened by the spread.
        EXPECT_GE(p.x, 100.0f - 540.0f - spread);
        EXPECT_LE(p.x, 700.0f - 540.0f + spread);
        EXPECT_GE(p.y, 200.0f - 960.0f - spread);
        EXPECT_LE(p.y, 300.0f - 960.0f + spread);
    }
    // Switched off, the tags are text: every character of them has a quad.
    l.label().set_rich_text(false);
    ui.frame();
    // One character for a, 17 for the opening tag, one for b and 8 for the closing tag make 27, so
    // 108 vertices.
    EXPECT_EQ(batch().vertex_count(), 4u * 27u);
}

TEST_F(Widgets, QuadEditsPushedBackAreDrawnUntilTheTextChanges) {
    auto& l = label("Hi");
    l.label().set_alignment(
        engine::TextAlign::TopLeft); // the first glyph keeps its place when the text changes
    ui.frame();
    const float y0 = batch().positions()[0].y;
    for (engine::TextVertex& v : l.label().edit_geometry().quad(0))
        v.position.y += 7.0f;
    // Hands the edited quads over for drawing without laying the text out again, which would put
    // the first glyph back at y0.
    l.label().update_vertex_data();
    ui.frame();
    ui.frame();
    EXPECT_NEAR(batch().positions()[0].y, y0 + 7.0f, 1e-3f);
    l.set_text("Hi"); // equal text: no change, the edit stays
    ui.frame();
    EXPECT_NEAR(batch().positions()[0].y, y0 + 7.0f, 1e-3f);
    // A different string makes a new layout, which discards the edit. H is still the first glyph,
    // so its vertex returns to y0.
    l.set_text("Ho");
    ui.frame();
    EXPECT_NEAR(batch().positions()[0].y, y0, 1e-3f);
}

TEST_F(Widgets, TextFieldFocusesOnClickShowsTypingLiterallyAndBlursWhenAnotherObjectIsSelected) {
    auto& bg = ui.image(ui.top(), "Field", 100, 1000, 800, 120);
    auto& field = bg.scene_object().add_component<engine::UITextField>();
    field.events = ui.events;
    field.build(fonts.get(), 40, Color(0.2f, 0.1f, 0.3f));
    field.set_placeholder("Name");
    auto& other = ui.image(ui.top(), "Other", 100, 300, 200, 200);
    ui.frame();
    EXPECT_TRUE(field.placeholder_label()->is_active_and_enabled());

    field.handle(engine::TextInputEvent::typed("x")); // not focused yet: ignored
    tap({500, 1060});
    ASSERT_TRUE(field.is_focused());
    EXPECT_EQ(engine::UITextField::focused(), &field);
    // As rich text this would be a tag. Getting exactly this string back also proves that the x
    // typed before the focus was dropped.
    field.handle(engine::TextInputEvent::typed("<b>"));
    ui.frame();
    EXPECT_EQ(field.text_label()->text(), "<b>");
    EXPECT_FALSE(field.placeholder_label()->is_active_and_enabled());
    EXPECT_TRUE(field.caret()->is_active_and_enabled()) << "the caret shows right after typing";
    const float caret_after_tag = field.caret()->rect_transform()->anchored_position().x;

    // The 1 counts characters, not bytes: it puts the caret between the two composed characters,
    // each of which takes three bytes in UTF-8.
    field.handle(engine::TextInputEvent::composing("果冻", 1));
    ui.frame();
    EXPECT_EQ(field.text_label()->text(), "<b>果冻");
    ASSERT_TRUE(field.underline()->is_active_and_enabled());
    EXPECT_GT(field.underline()->rect_transform()->size().x, 20.0f);
    const float caret_in_composition = field.caret()->rect_transform()->anchored_position().x;
    EXPECT_GT(caret_in_composition, caret_after_tag) << "the caret stands after the first composed character";
    EXPECT_LT(caret_in_composition, field.underline()->rect_transform()->anchored_position().x +
                                        field.underline()->rect_transform()->size().x * 0.5f);

    // The selection is changed directly, with no touch, so the blur has to come from the event
    // system's selection alone.
    ui.events->set_selected(&other.scene_object());
    ui.frame();
    EXPECT_FALSE(field.is_focused());
    EXPECT_EQ(engine::UITextField::focused(), nullptr);
    EXPECT_EQ(field.text_label()->text(), "<b>") << "losing the focus drops the composition";
    EXPECT_FALSE(field.caret()->is_active_and_enabled());
    EXPECT_FALSE(field.underline()->is_active_and_enabled());
}

TEST_F(Widgets, CanvasTweensReachTheirEndsWriteOnlyTheirPartAndDieWithTheirTarget) {
    auto& r = ui.rect(ui.top(), "Moved", 0, 0, 100, 100);
    auto& img = r.scene_object().add_component<engine::Image>();
    img.color = Color(1, 1, 1, 1);
    engine::tween::anchored_move_x(r, 300.0f, 0.2f);
    engine::tween::graphic_alpha(img, 0.0f, 0.2f);
    ui.frame(0.1f);
    r.set_anchored_position({r.anchored_position().x, 50.0f}); // y is not the tween's
    img.color = Color(0, 1, 0, img.color.a);                   // nor are the colour channels
    // 0.1 + 0.2 = 0.3 s runs past the 0.2 s duration, so the exact comparison also shows that the
    // move lands on its end value without overshooting.
    ui.frame(0.2f);
    EXPECT_EQ(r.anchored_position(), glm::vec2(300.0f, 50.0f));
    EXPECT_TRUE(same(img.color, Color(0, 1, 0, 0)));

    // A new move replaces the running one; a colour tween eases every channel to its end.
    engine::Tween first = engine::tween::anchored_move(r, {0, 0}, 1.0f);
    // Starting on the same target stops the first tween at once, before a frame is run; otherwise
    // both would write the same position.
    engine::Tween second = engine::tween::anchored_move(r, {-40, 80}, 0.1f);
    engine::tween::graphic_color(img, Color(1, 0.5f, 0.25f, 1), 0.1f);
    EXPECT_FALSE(first.active());
    ui.frame(0.2f);
    EXPECT_FALSE(second.active());
    EXPECT_EQ(r.anchored_position(), glm::vec2(-40, 80));
    EXPECT_TRUE(same(img.color, Color(1, 0.5f, 0.25f, 1)));

    // Both last one second, so neither can finish in the 0.1 s frame below: their end can only
    // come from the destroyed target. r and img must not be used after the destroy call.
    engine::Tween moving = engine::tween::anchored_move(r, {500, 500}, 1.0f);
    engine::Tween fading = engine::tween::graphic_alpha(img, 0.0f, 1.0f);
    r.scene_object().destroy();
    ui.frame(0.1f);
    EXPECT_FALSE(moving.active());
    EXPECT_FALSE(fading.active());
    EXPECT_EQ(engine::Tweens::of(ui.scene).running_count(), 0u);
}

// The clock is declared before sounds, so it outlives the backend built on it. output doesn't own
// the backend; it is valid for as long as sounds keeps it.
struct ButtonWidgets : Widgets {
    engine::FakeClock clock;
    engine::RecordingAudioBackend* output = nullptr;
    std::unique_ptr<engine::SoundPlayer> sounds;

    void SetUp() override {
        auto backend = std::make_unique<engine::RecordingAudioBackend>(clock);
        // Taken before the move below, which leaves backend empty.
        output = backend.get();
        sounds = std::make_unique<engine::SoundPlayer>(std::move(backend));
        engine::SoundClip c;
        c.name = "Click";
        c.samples.assign(4410, 0.0f);
        ASSERT_TRUE(sounds->add(c));
    }
    // The counter is captured by reference, so it must stay alive for as long as the button can be
    // clicked.
    engine::CanvasButton& button(engine::SceneObject& parent, float x, float y, int& clicks) {
        auto& img = ui.image(parent, "Button", x, y, 300, 120);
        auto& b = img.scene_object().add_component<engine::CanvasButton>();
        b.sounds = sounds.get();
        b.click_sound = "Click";
        b.add_on_click([&clicks] { ++clicks; });
        return b;
    }
};

TEST_F(ButtonWidgets, ATapLooksPressedWhileHeldThenClicksWithItsSound) {
    int clicks = 0;
    auto& b = button(ui.top(), 100, 100, clicks);
    const glm::vec2 at(250, 160);
    ui.frame({{0, TouchPhase::Began, at}});
    // Six held frames of 1/60 s give the scale 0.1 s to settle at pressed_scale before it is
    // compared.
    for (int i = 0; i < 6; ++i)
        ui.frame({{0, TouchPhase::Stationary, at}});
    EXPECT_TRUE(b.pressed());
    EXPECT_TRUE(same(b.scene_object().get_component<engine::Image>()->tint, b.pressed_color));
    EXPECT_NEAR(b.transform().local_scale.x, b.pressed_scale, 1e-3f);
    EXPECT_EQ(output->starts(), 0) << "no sound before the finger lifts";
    ui.frame({{0, TouchPhase::Ended, at}});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(output->starts(), 1);
    EXPECT_TRUE(sounds->is_playing("Click"));
    for (int i = 0; i < 12; ++i)
        ui.frame();
    EXPECT_NEAR(b.transform().local_scale.x, 1.0f, 1e-3f);
    EXPECT_TRUE(same(b.scene_object().get_component<engine::Image>()->tint, Color::white()));
}

TEST_F(ButtonWidgets, ADragBegunOnAButtonInAListMovesTheListSilently) {
    auto& view = ui.image(ui.top(), "List", 100, 100, 400, 400);
    // The content is 800 high in a view of 400 and starts 400 lower, so its top edge meets the
    // view's: -400 + 800 = 400.
    auto& content = ui.rect(view.scene_object(), "Content", 0, -400, 400, 800);
    auto& scroll = view.scene_object().add_component<engine::ScrollRect>();
    scroll.content = &content;
    scroll.horizontal = false;
    scroll.movement_type = engine::ScrollRect::MovementType::Unrestricted;
    int clicks = 0;
    button(content.scene_object(), 50, 500, clicks);
    const glm::vec2 start(250, 160);
    ui.frame({{0, TouchPhase::Began, start}});
    for (int i = 1; i <= 8; ++i)
        ui.frame({{0, TouchPhase::Moved, start + glm::vec2(0, 12.0f * i)}});
    ui.frame({{0, TouchPhase::Ended, start + glm::vec2(0, 96)}});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(output->starts(), 0);
    // Asks for more than 50 of the finger's 96 pixels, not for an exact match, so some travel may
    // be lost before the drag takes hold.
    EXPECT_GT(content.anchored_position().y, -400.0f + 50.0f) << "the list followed the finger";
}

} // namespace
