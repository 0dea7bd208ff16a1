/*
 * Draws the interface's sprites, wraps one building lambda per template in a Prefab, and registers
 * the prefabs last. When a lambda runs it lays out children under the root it is given and hands
 * pointers to them to the component that drives the result, such as GameState_Navigation_Screen or
 * Modal_Window. The lambdas capture this and read sprites, fonts, sounds and actions as they run,
 * so the object must stay alive and in place while its templates are used. An action pointer set
 * afterwards does not reach objects that are already built.
 */
#include "ui/screen_templates.h"
#include "ui/ui_build.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raycast_area.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_factory.h"
#include "engine/ui/vertical_layout_group.h"
#include "engine/widgets/ui_label.h"
#include "input/buttonaction.h"
#include "input/mybutton_click_simple.h"
#include "ui/gamestate_navigation_screen.h"
#include "ui/modal.h"
#include "ui/modal_animation.h"
#include "ui/modal_title_and_message.h"
#include "ui/modal_window.h"
#include "ui/navigation_buttons.h"

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using ui_build::child;
using ui_build::full;
using ui_build::image;
using ui_build::rect;
using ui_build::text;

namespace {

// Keeps a window's message clear of its picture: the message takes the lower part of its area
// while the picture shows, all of it otherwise.
class Window_MessageRoom : public engine::Component {
public:
    // Both pointers are filled in by the window template; while either is null the component
    // leaves the layout alone.
    RectTransform* message = nullptr;
    SceneObject* picture = nullptr;
    float top = 0.0f, topUnderPicture = 0.0f; // the message's top offset

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return true; }
    // Works in the late update so that a picture switched on or off during the updates moves the
    // message in the same frame. The offset is written only when it differs, which leaves a window
    // whose picture does not change untouched from frame to frame.
    void late_update() override {
        if (!message || !picture)
            return;
        const float y = picture->active_self() ? topUnderPicture : top;
        if (message->offset_max().y != y)
            message->set_offset_max({message->offset_max().x, y});
    }
};

// The whole rectangle of a button takes presses, whichever of its images its state shows.
void hit_area(SceneObject& root) {
    // The area is a child of its own that fills the root, so it does not depend on an image being
    // shown or on the shape of its sprite.
    auto& o = child(root, "HitArea");
    full(o);
    o.add_component<engine::RaycastArea>();
}

constexpr int kCentre = engine::TextAlign::Midline | engine::TextAlign::Center;

} // namespace

Screen_Templates::Screen_Templates(engine::FontLibrary* fonts, engine::SoundPlayer* theSounds)
    : sounds(theSounds), fonts_(fonts) {
    // The sprites are made before the templates and stay owned here; the lambdas pass on plain
    // pointers to them.
    panel_ = engine::SpriteFactory::rounded_rect(56);
    pill_ = engine::SpriteFactory::gradient(60, 120, Color(1.0f, 0.58f, 0.76f), Color(0.96f, 0.36f, 0.62f));
    pillOff_ =
        engine::SpriteFactory::gradient(60, 120, Color(0.99f, 0.97f, 1.0f), Color(0.91f, 0.88f, 0.99f));
    tab_ = engine::SpriteFactory::gradient(48, 160, Color(1.0f, 0.62f, 0.79f), Color(0.97f, 0.40f, 0.65f));
    tabOff_ = engine::SpriteFactory::gradient(48, 160, Color(1.0f, 1.0f, 1.0f, 0.0f),
                                              Color(1.0f, 1.0f, 1.0f, 0.0f));
    circle_ = engine::SpriteFactory::circle(128);
    shadow_ = engine::SpriteFactory::soft_shadow(56, 36, 0.35f);
    ribbon_ = engine::SpriteFactory::gradient(56, 200, Color(1.0f, 0.66f, 0.82f), Color(0.98f, 0.46f, 0.68f));
    // Square, so that it covers the screen to its very edge.
    background_ =
        engine::SpriteFactory::gradient(0, 512, Color(1.0f, 0.88f, 0.94f), Color(0.87f, 0.90f, 1.0f));

    // Children are made back to front: shadow, pill, title, then the press area. The click
    // component gets a null action here, so whoever instantiates the button has to set
    // buttonAction, as the play card below does.
    button_ = engine::Prefab("Button", [this](SceneObject& root) {
        rect(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {640, 130});
        auto& shadow = child(root, "Shadow");
        full(shadow, -18).set_anchored_position({0, -10});
        image(shadow, shadow_.get(), Color(0.85f, 0.25f, 0.5f, 0.55f));
        // Above the shadow.
        auto& fill = child(root, "Background");
        full(fill);
        auto& bg = image(fill, pill_.get(), Color::white());
        auto& title = child(root, "Title");
        full(title, 8);
        hit_area(root);
        auto& label = text(title, fonts_, 54, Color::white(), kCentre, true);
        auto& b = root.add_component<engine::Button>();
        b.target_graphic = &bg;
        root.add_component<MyButton_Click_Simple>(
            nullptr, MyButton_Click_Simple::Parts{&b, &bg, nullptr, &label, sounds});
    });

    // Unlike the plain button, this one has its picture on the root itself and no shadow, and its
    // title is in ink rather than white. Its action is null too until the user of the template
    // sets one.
    location_ = engine::Prefab("LocationButton", [this](SceneObject& root) {
        rect(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 150});
        auto& bg = image(root, tab_.get(), Color::white());
        auto& title = child(root, "Title");
        full(title, 4);
        hit_area(root);
        auto& label = text(title, fonts_, 46, kInk, kCentre, true);
        auto& b = root.add_component<engine::Button>();
        b.target_graphic = &bg;
        root.add_component<MyButton_Click_Simple>(
            nullptr, MyButton_Click_Simple::Parts{&b, &bg, nullptr, &label, sounds});
    });

    screen_ = engine::Prefab("Screen", [this](SceneObject& root) {
        full(root);
        auto& background = child(root, "Background");
        full(background);
        image(background, background_.get(), Color::white());
        // Soft bubbles in the background.
        const glm::vec4 bubbles[] = {{0.08f, 0.86f, 260, 0.30f},
                                     {0.92f, 0.70f, 380, 0.22f},
                                     {0.15f, 0.30f, 320, 0.20f},
                                     {0.85f, 0.14f, 220, 0.28f},
                                     {0.55f, 0.52f, 140, 0.18f}};
        // x and y are fractions of the background, z is the diameter in canvas units and w the
        // opacity. Both anchors are the same point, so a bubble keeps its size while its place
        // follows the screen: on a background 1000 units wide the first one is centred 80 units
        // from the left.
        for (const glm::vec4& b : bubbles) {
            auto& o = child(background, "Bubble");
            rect(o, {b.x, b.y}, {b.x, b.y}, {0.5f, 0.5f}, {b.z, b.z});
            image(o, circle_.get(), Color(1, 1, 1, b.w));
        }
        // Made after the background and before the header, so both areas lie over the first and
        // under the second, with Middle in front of Other.
        auto& other = child(root, "Other");
        auto& otherRect = full(other);
        auto& middle = child(root, "Middle");
        auto& middleRect = full(middle);

        auto& header = child(root, "Header");
        rect(header, {0, 1}, {1, 1}, {0.5f, 1}, {0, 220});
        auto& card = child(header, "Card");
        full(card, 24);
        image(card, panel_.get(), Color(1, 1, 1, 0.97f));
        auto& title = child(header, "Title");
        // The wider side offsets replace the even inset of 40 and leave room for the round arrows
        // at both ends of the header.
        full(title, 40).set_offset_min({170, 30});
        title.get_component<RectTransform>()->set_offset_max({-170, -30});
        auto& nav = header.add_component<Navigation_Buttons>();
        nav.title = &text(title, fonts_, 66, kInk, kCentre, true);
        // Makes one round arrow and returns its object for nav. The anchor and the pivot are on
        // the same side and the shift points inwards: Back with x 0 and pivot 0 starts 48 units
        // from the left edge and ends at 176, and Next with x 1 and pivot 1 mirrors it from the
        // right edge.
        auto arrow = [this, &header](const char* name, float x, float pivot, const char* glyph,
                                     ButtonAction* a) {
            auto& o = child(header, name);
            rect(o, {x, 0.5f}, {x, 0.5f}, {pivot, 0.5f}, {128, 128}, {x < 0.5f ? 48.0f : -48.0f, 0});
            auto& bg = image(o, circle_.get(), Color::white(), true);
            bg.color = kPink;
            auto& label = child(o, "Glyph");
            full(label);
            text(label, fonts_, 76, Color::white(), kCentre, true).set_text(glyph);
            auto& b = o.add_component<engine::Button>();
            b.target_graphic = &bg;
            // The arrow keeps its own circle and glyph: only the press and the click are the action's.
            o.add_component<MyButton_Click_Simple>(
                a, MyButton_Click_Simple::Parts{&b, nullptr, nullptr, nullptr, sounds});
            return &o;
        };
        nav.backButton = arrow("Back", 0, 0, "‹", Back);
        nav.nextButton = arrow("Next", 1, 1, "›", Next);
        // A new screen starts with the back arrow alone; Next has to be activated through
        // nav.nextButton.
        nav.nextButton->set_active(false);

        auto& details = child(root, "Details");
        rect(details, {0, 1}, {1, 1}, {0.5f, 1}, {0, 120});
        auto& detailsLabel = child(details, "Text");
        full(detailsLabel, 20);

        // The screen component is handed pointers to the parts of this very instance, so two
        // screens built from the template share no layout objects. Renaming a child here does not
        // disturb these links, but a part left unassigned stays at the component's default.
        auto& modal = root.add_component<Modal>();
        auto& slide = root.add_component<Modal_Animation>();
        slide.Amount = Modal_Animation::AmountType::Canvas;
        modal.mainScreenAnimation = &slide;
        auto& screen = root.add_component<GameState_Navigation_Screen>();
        screen.modal = &modal;
        screen.header = &nav;
        screen.other = &otherRect;
        screen.middle = &middleRect;
        screen.background = &background;
        screen.detailsRect = details.get_component<RectTransform>();
        screen.detailsText = &text(detailsLabel, fonts_, 42, Color(kInk.r, kInk.g, kInk.b, 0.75f), kCentre);
    });

    window_ = engine::Prefab("Window", [this](SceneObject& root) {
        // The offsets below are measured against this height of 1060, so changing it means working
        // out the picture's and the message's offsets again.
        rect(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {920, 1060});
        auto& shadow = child(root, "Shadow");
        full(shadow, -36).set_anchored_position({0, -16});
        image(shadow, shadow_.get(), Color(0.45f, 0.15f, 0.4f, 0.6f));
        auto& panel = child(root, "Panel");
        full(panel);
        image(panel, panel_.get(), Color(1.0f, 0.99f, 1.0f), true);
        auto& ribbon = child(root, "Ribbon");
        rect(ribbon, {0, 1}, {1, 1}, {0.5f, 1}, {0, 200});
        image(ribbon, ribbon_.get(), Color::white());

        auto& title = child(root, "Title");
        rect(title, {0, 1}, {1, 1}, {0.5f, 1}, {-200, 200});
        auto& message = child(root, "Message");
        rect(message, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
        // Without a picture the message is 920 - 140 = 780 units wide and 1060 - 330 - 240 = 490
        // high. The lower offset keeps it above most of the button area; the upper one clears the
        // 200 unit ribbon by 40.
        message.get_component<RectTransform>()->set_offset_min({70, 330});
        message.get_component<RectTransform>()->set_offset_max({-70, -240});
        auto& tm = root.add_component<Modal_TitleAndMessage>();
        tm.textTitle = &text(title, fonts_, 70, Color::white(), kCentre, true);
        tm.textMessage = &text(message, fonts_, 46, kInk, kCentre);

        // The item's picture over the message, its meshes in front of the panel (the canvas is
        // depth tested against them); the message moves below it while it shows.
        auto& picture = child(root, "Picture");
        rect(picture, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300}, {0, 130});
        picture.transform().local_position.z = -kWindowPictureDepth;
        // Tipped towards the viewer as the grids show their pictures: seen from a little above.
        picture.transform().set_local_euler_angles({-kWindowPictureTilt, 0.0f, 0.0f});
        picture.transform().local_scale =
            glm::vec3(1.35f); // the cells' pictures are made for a grid's square
        // Three nested objects keep the transforms apart: Picture holds the fixed tip, depth and
        // scale, Tilt is given to the window as its tiltContainer, and Container inside it as its
        // definitionContainer. A rotation put on Tilt therefore adds to the fixed tip instead of
        // replacing it.
        auto& tilt = child(picture, "Tilt");
        full(tilt);
        auto& container = child(tilt, "Container");
        full(container);
        picture.set_active(false);
        auto& room = root.add_component<Window_MessageRoom>();
        room.message = message.get_component<RectTransform>();
        room.picture = &picture;
        // The same value as the message's upper offset set above, so nothing moves while the
        // picture is off.
        room.top = -240;
        // The picture's centre is 530 - 130 = 400 units below the window's top. Half its scaled
        // height is 202.5, which the 40 degree tip shortens to about 155, so its lower edge is
        // near 555 and 580 leaves a small gap. The message then keeps 1060 - 330 - 580 = 150
        // units. Change this together with the picture's size, scale, tilt or position.
        room.topUnderPicture = -580; // just under the picture's lower edge

        auto& buttons = child(root, "Buttons");
        rect(buttons, {0, 0}, {1, 0}, {0.5f, 0}, {-140, 300}, {0, 40});
        auto& layout = buttons.add_component<engine::VerticalLayoutGroup>();
        layout.spacing = 24;
        layout.padding_top = 20;
        layout.alignment = engine::VerticalLayoutGroup::Alignment::Center;
        // Rows take their width from the layout, 920 - 140 = 780 units, rather than the 640 of the
        // button template.
        layout.control_child_width = true;

        auto& close = child(root, "Close");
        rect(close, {1, 1}, {1, 1}, {0.5f, 0.5f}, {118, 118}, {-70, -70});
        auto& closeBg = image(close, circle_.get(), Color::white(), true);
        auto& closeGlyph = child(close, "Glyph");
        full(closeGlyph);
        text(closeGlyph, fonts_, 64, kPinkDeep, kCentre, true).set_text("×");
        auto& closeButton = close.add_component<engine::Button>();
        closeButton.target_graphic = &closeBg;
        auto& closeClick = close.add_component<MyButton_Click_Simple>(
            Close, MyButton_Click_Simple::Parts{&closeButton, nullptr, nullptr, nullptr, sounds});

        auto& modal = root.add_component<Modal>();
        // A window differs from a screen here: it blocks what lies behind it, and it names the
        // bottom as the side for both showing and hiding, where a screen leaves the directions at
        // their defaults.
        modal.blockBackground = true;
        auto& slide = root.add_component<Modal_Animation>();
        slide.Amount = Modal_Animation::AmountType::Canvas;
        slide.Direction_Show = Modal_Animation::DirectionType::Bottom;
        slide.Direction_Hide = Modal_Animation::DirectionType::Bottom;
        modal.mainScreenAnimation = &slide;
        auto& w = root.add_component<Modal_Window>();
        w.modal = &modal;
        w.titleAndMessage = &tm;
        w.definitionParent = &picture;
        w.definitionContainer = &container;
        w.tiltContainer = &tilt;
        w.buttonsParent = &buttons;
        w.closeButton = &closeClick;
    });

    empty_ = engine::Prefab("EmptyList", [this](SceneObject& root) {
        full(root);
        auto& card = child(root, "Card");
        rect(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {820, 520});
        auto& shadow = child(card, "Shadow");
        full(shadow, -30).set_anchored_position({0, -12});
        image(shadow, shadow_.get(), Color(0.6f, 0.3f, 0.6f, 0.35f));
        auto& fill = child(card, "Fill");
        full(fill);
        image(fill, panel_.get(), Color(1, 1, 1, 0.9f));
        auto& icon = child(card, "Icon");
        // Anchored to the card's top edge, the icon covers 65 to 235 units below it. The text
        // below ends 250 units above the bottom of the 520 unit card, that is 270 from the top, so
        // the two stay 35 apart.
        rect(icon, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {170, 170}, {0, -150});
        image(icon, circle_.get(), kLilac);
        auto& glyph = child(icon, "Glyph");
        full(glyph);
        text(glyph, fonts_, 90, kPink, kCentre, true).set_text("✿");
        auto& line = child(card, "Text");
        rect(line, {0, 0}, {1, 0}, {0.5f, 0}, {-80, 200}, {0, 50});
        text(line, fonts_, 48, kInk, kCentre)
            .set_text("这里还空空的\n<size=36>内容很快就会出现在这里</size>");
    });

    play_ = engine::Prefab("PlayCard", [this](SceneObject& root) {
        rect(root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 200});
        // Reuses the button template inside a strip as wide as its parent, so the strip can be
        // stretched while the button keeps its own size. The second rect call replaces the
        // template's 640 by 130 and leaves 25 units above and below the button in the 200 unit
        // strip.
        auto& b = button_.instantiate(root.scene(), &root);
        rect(b, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {720, 150});
        if (auto* click = b.get_component<MyButton_Click_Simple>())
            click->buttonAction = Play;
    });

    // Comes last because it takes the addresses of the finished prefabs. As the last member it is
    // also destroyed first, before the prefabs and sprites it leads to. A new template has to be
    // added to this list too.
    registration_ = std::make_unique<UI_Templates::Registration>(
        std::vector<const engine::Prefab*>{&screen_, &window_, &button_, &location_, &empty_, &play_});
}

// Defined here, where Sprite is a complete type; the header only declares it, and the unique_ptr
// members need the full type to delete it.
Screen_Templates::~Screen_Templates() = default;
