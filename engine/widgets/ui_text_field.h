#pragma once
// A single-line (or multi-line) text entry drawn on the canvas over the TextField model: the text
// as typed (tags stay literal), a blinking caret, the input method's composition underlined at the
// caret, and a greyed placeholder while it is empty and unfocused.
//
// It goes on an object with a RectTransform and a raycast-target graphic (its background); a click
// focuses it and makes it the event system's selected object, and it loses the focus when another
// object is selected. Events reach the focused field through handle(); UITextField::focused() is
// the field that should take the platform's text input now.
#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/text/text_field.h"
#include "engine/ui/pointer_handlers.h"

#include <string>

namespace engine {

class EventSystem;
class FontLibrary;
class Image;
class UILabel;

class UITextField : public Component, public PointerClickHandler {
public:
    ~UITextField() override;

    // Builds the text, placeholder, caret and underline children; call once after adding.
    void build(FontLibrary* fonts, float font_size, const Color& text_color);

    TextField& model() { return model_; }
    const TextField& model() const { return model_; }
    UILabel* text_label() const { return text_; }
    UILabel* placeholder_label() const { return placeholder_; }
    Image* caret() const { return caret_; }
    Image* underline() const { return underline_; }

    EventSystem* events = nullptr; // the focus follows its selected object when set
    float padding = 24.0f;
    float caret_width = 4.0f;
    float blink_period = 1.0f; // seconds for on and off

    void set_placeholder(std::string_view text);
    void focus();
    void blur();
    bool is_focused() const { return focused_ == this; }
    static UITextField* focused() { return focused_; }

    void handle(const TextInputEvent& event);
    void on_pointer_click(PointerEventData& e) override;

protected:
    void on_disable() override;
    void on_destroy() override;
    bool wants_update() const override { return false; }
    void late_update() override;

private:
    void show();

    TextField model_;
    UILabel* text_ = nullptr;
    UILabel* placeholder_ = nullptr;
    Image* caret_ = nullptr;
    Image* underline_ = nullptr;
    float blink_ = 0.0f;
    static UITextField* focused_;
};

} // namespace engine
