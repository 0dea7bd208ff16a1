/*
 * Assembles the objects, images, labels and button component of a presented button, then hands
 * pointers to them to a presenter component. Simple and Rich both start from Root, which makes the
 * object carrying the background and the button, and hang their children below it. The presenter
 * is added last, because it receives the finished Parts in its constructor arguments. The helpers
 * return the component they added, and callers go back through scene_object() to nest further
 * children.
 */
#include "input/button_templates.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/ui_label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "input/buttonaction.h"
#include "input/mybutton_click.h"
#include "input/mybutton_click_simple.h"

namespace {

// The new child gets its layout from a default Padding, so the helpers built on this one share the
// same starting placement.
engine::RectTransform& Stretched(engine::SceneObject& parent, const char* name) {
    auto& o = parent.scene().create_object(name, &parent);
    auto& r = o.add_component<engine::RectTransform>();
    Padding{}.Apply(r);
    return r;
}

engine::Image& StretchedImage(engine::SceneObject& parent, const char* name) {
    auto& image = Stretched(parent, name).scene_object().add_component<engine::Image>();
    image.type = engine::Image::Type::Sliced;
    // Raycasts skip this picture, so a press over it can reach the background that Root makes the
    // button's target graphic.
    image.raycast_target = false;
    return image;
}

engine::Component& Title(engine::SceneObject& parent, const ButtonTemplates::Options& o) {
    auto& text = Stretched(parent, "Title").scene_object().add_component<engine::UILabel>();
    text.set_fonts(o.fonts);
    text.label().set_font_size(o.fontSize);
    text.color = o.titleColor;
    text.raycast_target = false;
    return text;
}

MyButton_Click_Simple::Parts Root(engine::SceneObject& parent, ButtonAction* action,
                                  const ButtonTemplates::Options& o) {
    // A null action is accepted here: the object is then named "Button", and the null is still
    // passed on to the presenter.
    auto& root = parent.scene().create_object(action ? action->name : "Button", &parent);
    auto& rect = root.add_component<engine::RectTransform>();
    rect.set_size_delta(o.size);
    rect.set_anchored_position(o.position);
    auto& background = root.add_component<engine::Image>();
    background.type = engine::Image::Type::Sliced;
    auto& button = root.add_component<engine::Button>();
    // Button and parts keep the addresses of components, so components added later must not move
    // the earlier ones.
    button.target_graphic = &background;
    MyButton_Click_Simple::Parts parts;
    parts.button = &button;
    parts.backgroundImage = &background;
    parts.sounds = o.sounds;
    return parts;
}

} // namespace

MyButton_Click_Simple& ButtonTemplates::Simple(engine::SceneObject& parent, ButtonAction* action,
                                               const Options& options) {
    MyButton_Click_Simple::Parts parts = Root(parent, action, options);
    engine::SceneObject& root = parts.button->scene_object();
    // Root leaves foregroundImage and title unset; both must be filled before the presenter is
    // added.
    parts.foregroundImage = &StretchedImage(root, "Foreground");
    parts.title = &Title(root, options);
    return root.add_component<MyButton_Click_Simple>(action, parts);
}

MyButton_Click& ButtonTemplates::Rich(engine::SceneObject& parent, ButtonAction* action,
                                      const Options& options) {
    MyButton_Click_Simple::Parts parts = Root(parent, action, options);
    engine::SceneObject& root = parts.button->scene_object();
    MyButton_Click::RichParts rich;
    rich.OuterImage = &Stretched(root, "OuterImage");
    // The foreground image hangs under OuterImage, so placing the outer rectangle carries the
    // inner one along.
    parts.foregroundImage = &StretchedImage(rich.OuterImage->scene_object(), "InnerImage");
    rich.InnerImage = parts.foregroundImage->rect_transform();
    rich.OuterTemplate = &Stretched(root, "OuterTemplate");
    rich.InnerTemplate = &Stretched(rich.OuterTemplate->scene_object(), "InnerTemplate");
    // Spin is a child of Tilt, so it turns inside the tilted and scaled frame that
    // ButtonAction::Setup_TiltAndSpin gives its parent.
    rich.tilt = &root.scene().create_object("Tilt", &rich.InnerTemplate->scene_object());
    rich.spin = &root.scene().create_object("Spin", rich.tilt);
    rich.OuterText = &Stretched(root, "OuterText");
    parts.title = &Title(rich.OuterText->scene_object(), options);
    engine::Image& debug = StretchedImage(root, "Debug");
    // An alpha of 0.25 lets the button show through this overlay.
    debug.color = engine::Color(1.0f, 0.2f, 0.6f, 0.25f);
    rich.debugImages.push_back(&debug);
    return root.add_component<MyButton_Click>(action, parts, rich);
}
