/*
 * Builds a demo page of canvas panels with a 3D coin tray in front of it, and owns the resources
 * its objects use. The constructor loads sounds, fonts and animation clips, then makes the camera
 * and event system, and only then calls build_canvas() and build_world(), which use those members.
 * From there on a hook after each update advances the audio clock, updates the sounds and moves
 * the camera so that the 3D floor meets the tray panel. The objects hold plain pointers into the
 * members, so the destructor removes the hook and the objects before the members go.
 */
#include "showcase_scene.h"

#include "coin_shower.h"
#include "pointer_sparkles.h"
#include "safe_area_fitter.h"
#include "showcase_art.h"

#include "engine/anim/animation_library.h"
#include "engine/anim/animator.h"
#include "engine/assets/asset_database.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_player.h"
#include "engine/core/log.h"
#include "engine/particles/particle_emitter.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/shader_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font_library.h"
#include "engine/text/font_set.h"
#include "engine/text/text_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/vertical_layout_group.h"
#include "engine/widgets/canvas_button.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_text_field.h"
#include "engine/widgets/ui_tween_kinds.h"

#include <cmath>
#include <cstdio>

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
namespace Align = engine::TextAlign;

// The camera stands this far in front of z = 0, and follow_tray() uses the same two numbers to
// turn pixels into world units there: half the visible height is 10 * tan(17.5°), about 3.15.
// Changing the camera without them would move the floor off the tray.
constexpr float kFov = 35.0f, kCameraDistance = 10.0f;
constexpr float kFloorY = -2.0f;

const Color kInk(0.36f, 0.24f, 0.44f);
const Color kPink(1.0f, 0.45f, 0.66f), kGold(1.0f, 0.74f, 0.22f), kSky(0.36f, 0.70f, 1.0f);

// A rectangle anchored to its parent's top edge and stretched across it, inset at the sides.
RectTransform& top_band(SceneObject& o, float top, float height, float inset = 0.0f) {
    auto& r = o.add_component<RectTransform>();
    r.set_anchors({0, 1}, {1, 1});
    r.set_pivot({0.5f, 1});
    // The width is a difference from the parent's: on a 1080-wide parent an inset of 32 gives
    // 1016. With the pivot on the top edge, top counts downwards, hence the minus sign below.
    r.set_size_delta({-2.0f * inset, height});
    r.set_anchored_position({0, -top});
    return r;
}

// The offsets move the lower-left and upper-right corners from the parent's own: {16, 16} with
// {-16, -16} shrinks the rectangle by 16 on each side, while opposite signs make it stick out, as
// button() does for its shadow.
RectTransform& stretch(SceneObject& o, glm::vec2 min_offset = glm::vec2(0),
                       glm::vec2 max_offset = glm::vec2(0)) {
    auto& r = o.add_component<RectTransform>();
    r.set_anchors({0, 0}, {1, 1});
    r.set_offset_min(min_offset);
    r.set_offset_max(max_offset);
    return r;
}

// Where the two anchors agree on an axis, size is the length itself; where they differ, it is
// added to the span between them. So {-80, 90} with anchors {0, 1} and {1, 1} is 80 narrower than
// the parent and 90 high.
RectTransform& anchored(SceneObject& o, glm::vec2 anchor_min, glm::vec2 anchor_max, glm::vec2 pivot,
                        glm::vec2 size, glm::vec2 position) {
    auto& r = o.add_component<RectTransform>();
    r.set_anchors(anchor_min, anchor_max);
    r.set_pivot(pivot);
    r.set_size_delta(size);
    r.set_anchored_position(position);
    return r;
}

Color lighter(const Color& c, float t) {
    return Color(c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a);
}

} // namespace

std::filesystem::path ShowcaseScene::default_data_folder() {
    return std::filesystem::path(PLUMBIX_SOURCE_DIR) / "assets" / "showcase";
}

// The early returns leave camera_, coins_ and field_ null, so the accessors that dereference them
// may be used only once ready() is true.
ShowcaseScene::ShowcaseScene(engine::Scene& scene, const std::filesystem::path& folder, Audio audio)
    : scene_(scene) {
    std::unique_ptr<engine::AudioBackend> backend;
    if (audio == Audio::Device) {
        std::string why;
        backend = engine::AudioOutput::open_device(why);
        if (!backend)
            engine::Log::info("Showcase: no audio device (" + why + "); sounds are recorded only");
    }
    // Reached for Audio::Recording and for a device that failed to open. This backend is given
    // audio_clock_, which moves only when the hook below advances it.
    if (!backend)
        backend = std::make_unique<engine::RecordingAudioBackend>(audio_clock_);
    sounds_ = std::make_unique<engine::SoundPlayer>(std::move(backend));
    // An empty sound bank sets the error but doesn't return: the rest is still built, though
    // ready() stays false. A later font or clip error replaces this message.
    if (engine::SoundBank::load((folder / "showcase.soundbank").string(), *sounds_) == 0)
        error_ = "no sounds in " + (folder / "showcase.soundbank").string();

    data_ = std::make_unique<engine::AssetDatabase>();
    data_->load_folder(folder);
    const engine::FontSet* set = data_->get<engine::FontSet>("Fonts_Showcase");
    if (!set) {
        error_ = "no font set Fonts_Showcase in " + folder.string();
        return;
    }
    fonts_ = std::make_unique<engine::FontLibrary>(*set);
    if (fonts_->loaded_faces() == 0) {
        error_ = "none of the showcase's fonts could be opened";
        return;
    }
    clips_ = std::make_unique<engine::AnimationLibrary>();
    if (clips_->load_file(folder / "showcase.anim") != 0 || !clips_->controller("Jelly")) {
        error_ = "the showcase's animation data did not load";
        return;
    }
    scene.make_current();
    engine::Screen::simulate_insets(0.045f * engine::Screen::height(), 0.02f * engine::Screen::height());

    auto& cam = scene.create_object("Showcase Camera");
    // Each top-level object goes into roots_, the destructor's list of what to destroy; one left
    // out could outlive the sprites and fonts it points to.
    roots_.push_back(&cam);
    cam.transform().local_position = {0.0f, 0.0f, -kCameraDistance};
    camera_ = &cam.add_component<engine::Camera>();
    camera_->orthographic = false;
    camera_->field_of_view = kFov;
    camera_->near_clip = 0.5f;
    camera_->far_clip = 200.0f;
    camera_->background = Color(1.0f, 0.93f, 0.96f);
    auto& lights = engine::Graphics::lighting();
    lights.direction = glm::normalize(glm::vec3(-0.35f, -0.8f, 0.5f));
    lights.color = Color(0.85f, 0.82f, 0.78f);
    lights.ambient = Color(0.5f, 0.46f, 0.52f);

    auto& es = scene.create_object("Event System");
    roots_.push_back(&es);
    events_ = &es.add_component<engine::EventSystem>();

    build_canvas();
    build_world();

    // The clock moves before update(), so that the sounds are updated at this frame's time. The
    // lambda holds this, which is why the destructor removes the hook first.
    hook_ = scene.add_hook(engine::Scene::Hook::AfterUpdate, [this] {
        audio_clock_.advance_seconds(scene_.time().delta_time);
        sounds_->update();
        follow_tray();
    });
}

ShowcaseScene::~ShowcaseScene() {
    if (hook_)
        scene_.remove_hook(hook_);
    for (SceneObject* o : roots_)
        o->destroy();
    // Completes the destruction here, while fonts, sprites, meshes and materials still exist: the
    // members are released only after this body ends.
    scene_.flush_destroyed();
    engine::Screen::simulate_insets(0, 0);
    if (sounds_)
        sounds_->stop_all();
}

// Pointer hits are off, so that decoration doesn't cover what lies under it; callers turn them on
// for a surface that reacts. The image keeps the sprite's address, which holds while sprites_
// grows because the vector stores owning pointers. The caller still has to place the object with
// stretch(), anchored() or top_band(), which add its RectTransform.
SceneObject& ShowcaseScene::panel(SceneObject& parent, const char* name, const engine::Sprite& sprite,
                                  const Color& color) {
    auto& o = scene_.create_object(name, &parent);
    auto& image = o.add_component<engine::Image>();
    image.sprite = &sprite;
    image.type = engine::Image::Type::Sliced;
    image.color = color;
    image.raycast_target = false;
    return o;
}

engine::UILabel& ShowcaseScene::label(SceneObject& parent, const char* name, const char* text, float size,
                                      int alignment, const Color& color) {
    auto& o = scene_.create_object(name, &parent);
    auto& l = o.add_component<engine::UILabel>();
    l.set_fonts(fonts_.get());
    l.label().set_font_size(size);
    l.label().set_alignment(alignment);
    l.label().set_color(color); // tags colour over it; the graphic's colour stays a tint
    l.set_text(text);
    return l;
}

// Returns the outer object, which the caller still has to place. The click handling and the hit
// area are on its child "Face", so callers look that up by name. The sprites are taken by index,
// so build_canvas() must have filled sprites_ first.
SceneObject& ShowcaseScene::button(SceneObject& parent, const char* name, const char* text,
                                   const Color& color) {
    const engine::Sprite& pill = *sprites_[1];
    const engine::Sprite& shadow = *sprites_[2];
    auto& o = scene_.create_object(name, &parent);
    auto& shade = panel(o, "Shadow", shadow, Color(color.r * 0.6f, color.g * 0.45f, color.b * 0.6f, 0.55f));
    stretch(shade, {-14, -22}, {14, 6});
    auto& face = panel(o, "Face", pill, color);
    stretch(face);
    auto& image = *face.get_component<engine::Image>();
    image.raycast_target = true;
    auto& gloss = panel(face, "Gloss", pill, Color(1, 1, 1, 0.28f));
    stretch(gloss, {14, 0}, {-14, -10}).set_anchor_min({0, 0.52f});
    auto& b = face.add_component<engine::CanvasButton>();
    b.sounds = sounds_.get();
    b.click_sound = "Tap";
    b.pressed_color = Color(0.86f, 0.86f, 0.9f);
    auto& l = label(face, "Label", text, 46, Align::Midline | Align::Center, Color::white());
    l.label().set_style(engine::TextStyle::Bold);
    stretch(l.scene_object());
    return o;
}

// Lays the page out in units of the 1080 x 1920 reference, from the top of the safe area: header
// 20 to 220, labels 244 to 512, text field 536 to 650, list and stage 674 to 1234, buttons 1262 to
// 1402. The tray is anchored to the bottom edge instead. A band that grows pushes nothing down, so
// the ones below must be moved by hand.
void ShowcaseScene::build_canvas() {
    // Sprites: 0 panel, 1 pill, 2 soft shadow, 3 background, 4 header, 5 outline, 6 disc,
    // 7 jelly star, 8 stage.
    sprites_.push_back(engine::SpriteFactory::rounded_rect(40));
    sprites_.push_back(engine::SpriteFactory::rounded_rect(56));
    sprites_.push_back(engine::SpriteFactory::soft_shadow(44, 26, 0.5f));
    sprites_.push_back(
        engine::SpriteFactory::gradient(0, 96, Color(1.0f, 0.86f, 0.93f), Color(0.86f, 0.9f, 1.0f)));
    sprites_.push_back(
        engine::SpriteFactory::gradient(48, 128, Color(1.0f, 0.58f, 0.76f), Color(0.99f, 0.40f, 0.62f)));
    sprites_.push_back(engine::SpriteFactory::rounded_outline(40, 5));
    sprites_.push_back(ShowcaseArt::glossy_disc(128));
    sprites_.push_back(ShowcaseArt::jelly_star(256));
    sprites_.push_back(
        engine::SpriteFactory::gradient(40, 128, Color(0.93f, 0.88f, 1.0f), Color(0.80f, 0.92f, 1.0f)));
    const engine::Sprite &card = *sprites_[0], &pill = *sprites_[1], &shadow = *sprites_[2],
                         &ring = *sprites_[5], &disc = *sprites_[6];

    auto& root = scene_.create_object("Canvas");
    roots_.push_back(&root);
    root.add_component<RectTransform>();
    auto& scaler = root.add_component<engine::CanvasScaler>();
    scaler.reference_resolution = {1080, 1920};
    scaler_ = &scaler;
    canvas_ = &root.add_component<engine::Canvas>();
    canvas_->camera = camera_;
    // The canvas lies 100 units from the camera, far behind the coins near z = 0, which are about
    // 10 away, and still inside far_clip = 200.
    canvas_->plane_distance = 100.0f;

    auto& bg = panel(root, "Background", *sprites_[3], Color::white());
    stretch(bg);

    auto& safe = scene_.create_object("Safe Area", &root);
    stretch(safe);
    safe.add_component<SafeAreaFitter>().canvas = canvas_;

    auto shadowed = [&](SceneObject& parent, const char* name, const engine::Sprite& s, const Color& c,
                        float top, float height) -> SceneObject& {
        auto& sh = panel(parent, "Shadow", shadow, Color(0.55f, 0.3f, 0.6f, 0.55f));
        // The shadow starts 8 above the panel and ends level with it, and its smaller inset shows
        // 16 on either side: for the header 12 to 220 against 20 to 220.
        top_band(sh, top - 8, height + 8, 16);
        auto& p = panel(parent, name, s, c);
        top_band(p, top, height, 32);
        return p;
    };

    // Header: the title in both scripts and the coin counter.
    auto& header = shadowed(safe, "Header", *sprites_[4], Color::white(), 20, 200);
    auto& title = label(header, "Title", "<b>Plumbix</b> <color=#FFF3A6>Showcase</color>", 70,
                        Align::Midline | Align::Left, Color::white());
    anchored(title.scene_object(), {0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {-80, 0}, {0, -4});
    auto& sub = label(header, "Subtitle", "史莱姆<b>乐园</b> · 软软的 <color=#FFF3A6>♥</color>", 40,
                      Align::Midline | Align::Left, Color(1, 1, 1, 0.92f));
    anchored(sub.scene_object(), {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {-80, 0}, {0, 8});
    auto& counter = panel(header, "Coins", pill, Color(1, 1, 1, 0.3f));
    anchored(counter, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {230, 100}, {-34, 0});
    auto& icon = scene_.create_object("Coin Icon", &counter);
    anchored(icon, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {76, 76}, {14, 0});
    auto& icon_image = icon.add_component<engine::Image>();
    icon_image.sprite = &disc;
    icon_image.color = kGold;
    icon_image.raycast_target = false;
    counter_ = &label(counter, "Count", "<b>0</b>", 50, Align::Midline | Align::Right, Color::white());
    stretch(counter_->scene_object(), {96, 0}, {-24, 0});

    // Labels: tags in Latin and Chinese, and one with tags switched off.
    auto& labels = shadowed(safe, "Labels", card, Color::white(), 244, 268);
    auto& latin = label(labels, "Latin",
                        "<b>Squishy</b> slimes in <color=#FF5FA2>pink</color>, <color=#38B6FF>sky</color> "
                        "& <size=60><color=#FFB020>gold</color></size>!",
                        42, Align::Midline | Align::Left, kInk);
    anchored(latin.scene_object(), {0, 1}, {1, 1}, {0.5f, 1}, {-80, 90}, {0, -16});
    auto& chinese = label(
        labels, "Chinese",
        "你好，<color=#FF5FA2>史莱姆</color>！<b>软软的</b>，<size=54><color=#38B6FF>好玩</color></size>", 42,
        Align::Midline | Align::Left, kInk);
    anchored(chinese.scene_object(), {0, 1}, {1, 1}, {0.5f, 1}, {-80, 90}, {0, -104});
    auto& literal = label(labels, "Literal", "Tags off: <b>as typed</b>", 32, Align::Midline | Align::Left,
                          Color(0.55f, 0.48f, 0.62f));
    literal.label().set_rich_text(false);
    anchored(literal.scene_object(), {0, 1}, {1, 1}, {0.5f, 1}, {-80, 60}, {0, -196});

    // The text field.
    auto& field_shadow = panel(safe, "Shadow", shadow, Color(0.55f, 0.3f, 0.6f, 0.4f));
    top_band(field_shadow, 528, 130, 16);
    auto& field = panel(safe, "Text Field", pill, Color::white());
    top_band(field, 536, 114, 32);
    field.get_component<engine::Image>()->raycast_target = true;
    auto& outline = panel(field, "Outline", *sprites_[5], lighter(kPink, 0.35f));
    stretch(outline);
    field_ = &field.add_component<engine::UITextField>();
    field_->events = events_;
    field_->padding = 40;
    field_->model().set_character_limit(18);
    field_->build(fonts_.get(), 44, kInk);
    field_->set_placeholder("Name your slime… 给它起个名字");
    // elements_ is indexed by the enum's value and has six slots, one for each Element; a new one
    // needs a larger array.
    elements_[static_cast<int>(Element::TextField)] = field.get_component<RectTransform>();

    // The list and the jelly's stage side by side.
    auto& row = scene_.create_object("Middle", &safe);
    top_band(row, 674, 560, 32);
    auto& list_shadow = panel(row, "Shadow", shadow, Color(0.55f, 0.3f, 0.6f, 0.5f));
    anchored(list_shadow, {0, 0}, {0.56f, 1}, {0.5f, 0.5f}, {20, 20}, {0, -6});
    auto& list = panel(row, "List", card, Color::white());
    // Shrinking by 12 and shifting by -6 leaves the left edge in place and pulls the right edge
    // back 12 from the 56% line. The stage below mirrors it with +6, so the gap is 24.
    anchored(list, {0, 0}, {0.56f, 1}, {0.5f, 0.5f}, {-12, 0}, {-6, 0});
    auto& view = scene_.create_object("Viewport", &list);
    stretch(view, {16, 16}, {-16, -16});
    view.add_component<engine::RectMask>();
    auto& hit = view.add_component<engine::Image>(); // takes drags between the rows
    hit.color = Color(1, 1, 1, 0);
    auto& content = scene_.create_object("Content", &view);
    anchored(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 10}, {0, 0});
    auto& layout = content.add_component<engine::VerticalLayoutGroup>();
    layout.spacing = 14;
    layout.padding_top = 8;
    layout.padding_bottom = 8;
    // The height of 10 given above is only a start: twelve rows of 96, eleven gaps of 14 and the
    // padding of 16 come to 1322, against a viewport of 528, which is what leaves something to
    // scroll.
    layout.fit_height = true;
    auto& scroll = list.add_component<engine::ScrollRect>();
    scroll.content = content.get_component<RectTransform>();
    scroll.viewport = view.get_component<RectTransform>();
    scroll.horizontal = false;
    const char* names[] = {"Mochi", "果冻 Jelly",  "Bubblegum", "Cloud 云朵", "Glitter", "Peach 桃子",
                           "Lava",  "Matcha 抹茶", "Ocean",     "Honey 蜂蜜", "Galaxy",  "Snow 雪花"};
    const Color tones[] = {kPink, Color(0.55f, 0.82f, 0.72f), kSky, Color(0.78f, 0.62f, 1.0f),
                           kGold, Color(1.0f, 0.62f, 0.48f)};
    for (int i = 0; i < 12; ++i) {
        const Color tone = tones[i % 6];
        auto& item = panel(content, "Row", pill, lighter(tone, 0.72f));
        anchored(item, {0, 1}, {0, 1}, {0, 1}, {0, 96}, {0, 0});
        item.get_component<engine::Image>()->raycast_target = true;
        auto& b = item.add_component<engine::CanvasButton>();
        b.sounds = sounds_.get();
        b.click_sound = "Tap";
        b.pressed_scale = 0.97f;
        auto& dot = scene_.create_object("Dot", &item);
        anchored(dot, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {64, 64}, {18, 0});
        auto& di = dot.add_component<engine::Image>();
        di.sprite = &disc;
        di.color = tone;
        di.raycast_target = false;
        char text[64];
        std::snprintf(text, sizeof text, "<b>%s</b>", names[i]);
        auto& l = label(item, "Name", text, 38, Align::Midline | Align::Left, kInk);
        stretch(l.scene_object(), {100, 0}, {-20, 0});
    }
    // The viewport, not the content, so that the point aimed at stays inside the visible part
    // however far the list is scrolled.
    elements_[static_cast<int>(Element::List)] = view.get_component<RectTransform>();

    auto& stage_shadow = panel(row, "Shadow", shadow, Color(0.55f, 0.3f, 0.6f, 0.5f));
    anchored(stage_shadow, {0.56f, 0}, {1, 1}, {0.5f, 0.5f}, {20, 20}, {0, -6});
    auto& stage = panel(row, "Stage", *sprites_[8], Color::white());
    anchored(stage, {0.56f, 0}, {1, 1}, {0.5f, 0.5f}, {-12, 0}, {6, 0});
    auto& stage_title =
        label(stage, "Caption", "<b>Jelly</b> 果冻", 36, Align::Midline | Align::Center, kInk);
    anchored(stage_title.scene_object(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 70}, {0, -14});
    auto& actors = scene_.create_object("Actors", &stage);
    anchored(actors, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {10, 10}, {0, 150});
    auto& blob_shadow = scene_.create_object("Shadow", &actors);
    anchored(blob_shadow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {180, 40}, {0, 0});
    auto& bsi = blob_shadow.add_component<engine::Image>();
    bsi.sprite = &disc;
    bsi.color = Color(0.45f, 0.3f, 0.6f, 0.25f);
    bsi.raycast_target = false;
    auto& jelly = scene_.create_object("Jelly", &actors);
    // The pivot sits 23 units above the bottom of the 230-high star, on the shadow's centre, so
    // scaling or rotating it works from its base rather than its middle.
    anchored(jelly, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.1f}, {230, 230}, {0, 0});
    auto& ji = jelly.add_component<engine::Image>();
    ji.sprite = sprites_[7].get();
    ji.color = Color(1.0f, 0.55f, 0.75f);
    ji.raycast_target = false;
    auto& animator = actors.add_component<engine::Animator>();
    animator.set_controller(clips_->controller("Jelly"));
    animator.bind_handler("PlaySound", [this](const engine::AnimationEventCall& call) {
        // An event whose number is zero or negative plays at 1.0.
        sounds_->play_one_shot(call.event.text, call.event.number > 0.0f ? call.event.number : 1.0f);
    });

    // Buttons.
    auto& buttons = scene_.create_object("Buttons", &safe);
    top_band(buttons, 1262, 140, 40);
    auto place = [&](SceneObject& b, float from, float to) {
        anchored(b, {from, 0}, {to, 1}, {0.5f, 0.5f}, {-24, 0}, {0, 0});
    };
    auto& drop = button(buttons, "Drop", "Coins!", kGold);
    place(drop, 0.0f, 0.34f);
    auto& bounce = button(buttons, "Bounce", "Bounce", kPink);
    place(bounce, 0.34f, 0.67f);
    auto& sound = button(buttons, "Sound", "Sound on", kSky);
    place(sound, 0.67f, 1.0f);
    auto face = [](SceneObject& b) -> SceneObject& { return *b.find("Face"); };
    elements_[static_cast<int>(Element::DropButton)] = face(drop).get_component<RectTransform>();
    elements_[static_cast<int>(Element::BounceButton)] = face(bounce).get_component<RectTransform>();
    elements_[static_cast<int>(Element::SoundButton)] = face(sound).get_component<RectTransform>();
    // coins_ is still null here, since build_world() runs later; the lambda holds this and reads
    // the member at the click.
    face(drop).get_component<engine::CanvasButton>()->add_on_click([this] { coins_->drop_all(); });
    // animator and ji are references to components on the canvas, so the captures stay valid after
    // this function returns. The tween ends on the jelly's starting colour, which must be kept
    // equal to the one set above.
    face(bounce).get_component<engine::CanvasButton>()->add_on_click([&animator, &ji] {
        animator.set_trigger("Bounce");
        ji.color = Color(1.0f, 0.9f, 0.5f);
        engine::tween::graphic_color(ji, Color(1.0f, 0.55f, 0.75f), 0.8f);
    });
    sound_label_ = face(sound).find("Label")->get_component<engine::UILabel>();
    face(sound).get_component<engine::CanvasButton>()->add_on_click([this] {
        const bool mute = !sounds_->muted();
        sounds_->set_muted(mute);
        sound_label_->set_text(mute ? "Sound off" : "Sound on");
    });

    // The coin tray: the coins fall in front of it.
    auto& tray_shadow = panel(safe, "Shadow", shadow, Color(0.55f, 0.3f, 0.6f, 0.45f));
    anchored(tray_shadow, {0, 0}, {1, 0}, {0.5f, 0}, {-32, 350}, {0, 12});
    auto& tray = panel(safe, "Tray", card, Color(1, 1, 1, 0.55f));
    anchored(tray, {0, 0}, {1, 0}, {0.5f, 0}, {-64, 340}, {0, 24});
    auto& tray_ring = panel(tray, "Ring", ring, Color(1, 1, 1, 0.9f));
    stretch(tray_ring);
    auto& tray_label = label(tray, "Caption", "<b>Coin tray</b> · 金币", 32, Align::Midline | Align::Center,
                             Color(0.55f, 0.42f, 0.62f));
    anchored(tray_label.scene_object(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 56}, {0, -6});
    tray_ = tray.get_component<RectTransform>();
    elements_[static_cast<int>(Element::Tray)] = tray_;
}

void ShowcaseScene::build_world() {
    meshes_.push_back(ShowcaseArt::coin(0.2f, 0.05f));
    meshes_.push_back(
        ShowcaseArt::slab({2.95f, 0.3f, 1.3f}, 0.3f, Color(0.99f, 0.86f, 0.92f), Color(0.93f, 0.66f, 0.8f)));
    const engine::Shader* lit = engine::ShaderRegistry::find("Plumbix/Lit");
    auto gold = std::make_unique<engine::Material>(lit);
    gold->name = "Coin Gold";
    gold->set_color("_Color", Color::white());
    gold->set_float("_Gloss", 0.9f);
    auto floor = std::make_unique<engine::Material>(lit);
    floor->name = "Tray Floor";
    floor->set_color("_Color", Color::white());
    floor->set_float("_Gloss", 0.3f);

    auto& world = scene_.create_object("Coin Tray");
    roots_.push_back(&world);
    coins_ = &world.add_component<CoinShower>();
    coins_->sounds = sounds_.get();
    coins_->on_hit = [this](int hits) {
        counter_text_ = "<b>" + std::to_string(hits) + "</b>";
        counter_->set_text(counter_text_);
    };
    // kFloorY is also what follow_tray() lines up with the tray panel, so both must use the same
    // value.
    coins_->build(*meshes_[0], *gold, *meshes_[1], *floor, 12, kFloorY, 2.75f, 1.4f);
    // Moving the pointers leaves the materials where they are, so what build() was given by
    // reference stays valid.
    materials_.push_back(std::move(gold));
    materials_.push_back(std::move(floor));

    auto& sparkles = scene_.create_object("Sparkles");
    roots_.push_back(&sparkles);
    sparkles.transform().set_local_euler_angles({-90.0f, 0.0f, 0.0f}); // the cone opens upwards
    auto& emitter = sparkles.add_component<engine::ParticleEmitter>();
    auto& st = emitter.settings;
    st.shape_radius = 0.08f;
    st.cone_angle = 40.0f;
    // About 60 * 0.9 = 54 particles live at a steady rate, and a burst adds 12, which stays below
    // the cap of 160.
    st.rate = 60.0f;
    st.burst = 12;
    st.lifetime = 0.9f;
    st.lifetime_jitter = 0.4f;
    st.start_speed_min = 0.6f;
    st.start_speed_max = 1.6f;
    st.gravity_modifier = 0.12f;
    st.size_over_life = {{0.0f, 0.05f}, {0.2f, 0.16f}, {1.0f, 0.02f}};
    st.color_over_life = {{0.0f, Color(1.0f, 0.98f, 0.8f, 1.0f)},
                          {0.35f, Color(1.0f, 0.62f, 0.82f, 0.95f)},
                          {1.0f, Color(0.6f, 0.75f, 1.0f, 0.0f)}};
    st.max_particles = 160;
    st.seed = 7;
    auto& follow = sparkles.add_component<PointerSparkles>();
    follow.camera = camera_;
    // Eight units from the camera, two nearer than z = 0 where the tray stands.
    follow.plane_z = -2.0f;
}

void ShowcaseScene::follow_tray() {
    // The camera slides up or down so that the floor sits on the tray, wherever the layout put it;
    // the canvas follows the camera, so the panels stay where they are on the screen.
    if (!tray_ || !canvas_)
        return;
    const int w = camera_->pixel_width(), h = camera_->pixel_height();
    // A window without area would put a zero h under the divisions below.
    if (h <= 0 || w <= 0)
        return;
    // The reference layout always fits: screens wider than it keep its height, narrower ones its width.
    scaler_->match_width_or_height =
        static_cast<float>(w) * 1920.0f > static_cast<float>(h) * 1080.0f ? 1.0f : 0.0f;
    // In canvas coordinates the tray doesn't move when the camera does, so the last frame's slide
    // doesn't feed into this one.
    const glm::mat4 to_canvas = canvas_->transform().world_to_local();
    const auto corners = tray_->world_corners();
    const float bottom = glm::vec3(to_canvas * glm::vec4(corners[0], 1.0f)).y;
    // The canvas origin is the middle of the screen, hence h * 0.5. The aim is a point 150 units
    // above the tray's bottom edge, not the edge itself.
    const float screen_y = bottom * canvas_->scale_factor() + h * 0.5f + 150.0f * canvas_->scale_factor();
    const float half = kCameraDistance * std::tan(glm::radians(kFov) * 0.5f);
    // The offset from mid-screen, as a fraction of half the height, is turned into world units at
    // z = 0. For h = 1920 and screen_y = 240 it is -0.75, times 3.15 about -2.36, so the camera
    // goes to y = 0.36 and the floor at -2 shows at that pixel.
    const float y = kFloorY - (screen_y - h * 0.5f) / (h * 0.5f) * half;
    camera_->transform().local_position.y = y;
}

// Corners 0 and 2 are opposite, so their mean is the centre. It is worked out from the element's
// corners on each call; an element not built yet gives (0, 0).
glm::vec2 ShowcaseScene::screen_point(Element e) const {
    const RectTransform* r = elements_[static_cast<int>(e)];
    if (!r)
        return glm::vec2(0.0f);
    const auto c = r->world_corners();
    const glm::vec3 centre = (c[0] + c[2]) * 0.5f;
    return glm::vec2(camera_->world_to_screen_point(centre));
}

// Asks for the field with focus rather than using field_; with none focused the event is dropped.
void ShowcaseScene::type(const engine::TextInputEvent& event) {
    if (engine::UITextField* f = engine::UITextField::focused())
        f->handle(event);
}
