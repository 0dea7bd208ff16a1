/*
 * Keeps the editing state in the TextField model and mirrors it to the child widgets in show(),
 * which late_update() runs after checking the selection and advancing the blink. The static
 * focused_ lets one field at a time hold the focus: focus() takes it from the previous holder, and
 * handle() ignores events for a field without it. The children exist only after build(), and until
 * then show() does nothing.
 */
#include "engine/widgets/ui_text_field.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font_library.h"
#include "engine/text/text_settings.h"
#include "engine/text/utf8.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/widgets/ui_label.h"

#include <cmath>

namespace engine {

UITextField* UITextField::focused_ = nullptr;

UITextField::~UITextField() {
    // Otherwise focused() would return a dangling pointer.
    if (focused_ == this)
        focused_ = nullptr;
}

namespace {

// Fills the parent, less inset on the left and on the right: an inset of 24 leaves the width 48
// smaller.
RectTransform& stretched(SceneObject& o, float inset) {
    auto& r = o.add_component<RectTransform>();
    r.set_anchors({0, 0}, {1, 1});
    r.set_offset_min({inset, 0});
    r.set_offset_max({-inset, 0});
    return r;
}

// Both anchors sit at the parent's centre, so the positions show() sets for the caret and
// underline are measured from there.
RectTransform& centred(SceneObject& o, glm::vec2 size) {
    auto& r = o.add_component<RectTransform>();
    r.set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r.set_size_delta(size);
    return r;
}

} // namespace

void UITextField::build(FontLibrary* fonts, float font_size, const Color& text_color) {
    Scene& s = scene();
    auto make_label = [&](const char* name, const Color& c) {
        SceneObject& o = s.create_object(name, &scene_object());
        stretched(o, padding);
        auto& l = o.add_component<UILabel>();
        l.set_fonts(fonts);
        l.label().set_font_size(font_size);
        l.label().set_alignment(TextAlign::Midline | TextAlign::Left);
        // Read once here, so the model's line type must be set before build().
        l.label().set_wrapping(model_.line_type() == TextField::LineType::MultiLine);
        l.label().set_rich_text(false); // what the player types stays as typed
        l.color = c;
        return &l;
    };
    placeholder_ = make_label("Placeholder", Color(text_color.r, text_color.g, text_color.b, 0.4f));
    text_ = make_label("Text", text_color);

    // The underline and caret are children of the text object, so they share its rectangle and
    // move with it.
    SceneObject& u = s.create_object("Composition", &text_->scene_object());
    centred(u, {0, 3});
    underline_ = &u.add_component<Image>();
    underline_->color = text_color;
    underline_->raycast_target = false;

    SceneObject& c = s.create_object("Caret", &text_->scene_object());
    centred(c, {caret_width, font_size * 1.15f});
    caret_ = &c.add_component<Image>();
    caret_->color = text_color;
    caret_->raycast_target = false;
    model_.set_focused(false);
    show();
}

void UITextField::set_placeholder(std::string_view text) {
    // Before build() there is no label yet and the text is dropped.
    if (placeholder_)
        placeholder_->set_text(text);
}

void UITextField::focus() {
    // The old field is told first, so its model also learns that it lost the focus.
    if (focused_ && focused_ != this)
        focused_->blur();
    focused_ = this;
    model_.set_focused(true);
    blink_ = 0.0f;
    // Needed for the focus to last: late_update() blurs a field that is not the selected object.
    // focused_ is already set, so code run by the selection sees this field as focused.
    if (events && events->selected() != &scene_object())
        events->set_selected(&scene_object());
}

void UITextField::blur() {
    // Another field may hold the focus by now, and its claim must stay.
    if (focused_ == this)
        focused_ = nullptr;
    model_.set_focused(false);
}

void UITextField::handle(const TextInputEvent& event) {
    if (!is_focused())
        return;
    model_.handle(event);
    blink_ = 0.0f; // the caret shows while typing
}

void UITextField::on_pointer_click(PointerEventData&) {
    focus();
}

// A disabled field must not go on being returned by focused() as the one taking text input.
void UITextField::on_disable() {
    blur();
}

void UITextField::on_destroy() {
    blur();
}

void UITextField::late_update() {
    // With events null this check is skipped, and the focus stays until blur(), another field's
    // focus(), disabling or destruction.
    if (is_focused() && events && events->selected() != &scene_object())
        blur();
    blink_ += scene().time().delta_time;
    // Keeps the remainder so that the rhythm does not drift: 1.3 with a period of 1 becomes 0.3.
    if (blink_period > 0.0f && blink_ >= blink_period)
        blink_ = std::fmod(blink_, blink_period);
    show();
}

void UITextField::show() {
    if (!text_)
        return;
    const std::string& shown = model_.display_text();
    text_->set_text(shown);
    const bool focused = is_focused();
    placeholder_->set_enabled(shown.empty() && !focused);
    // Laid out now, because the caret positions below must come from this text and not from the
    // previous layout.
    text_->refresh_layout();

    TextLabel& label = text_->label();
    const float size = label.settings().font_size;
    const FontMetrics m = label.fonts() ? label.fonts()->metrics() : FontMetrics{};
    // Height from the baseline to the middle of the line: ascender 0.9 and descender -0.3 at size
    // 40 give 12. Without fonts the metrics are default ones.
    const float mid = (m.ascender + m.descender) * 0.5f * size;
    const std::string& comp = model_.composition();
    const std::size_t at = model_.caret();
    // Label positions are byte offsets, so the cursor inside the composition is converted: after
    // the first of two three-byte characters it adds 3.
    const std::size_t cursor =
        at + utf8::offset_of(comp, static_cast<std::size_t>(model_.composition_cursor()));
    const glm::vec2 p = label.caret_position(cursor);
    auto& caret_rect = *caret_->rect_transform();
    caret_rect.set_anchored_position({p.x + caret_width * 0.5f, p.y + mid});
    // Visible in the first half of the period, which is why setting blink_ to 0 shows the caret at
    // once.
    caret_->set_enabled(focused && blink_ < blink_period * 0.5f);

    underline_->set_enabled(focused && !comp.empty());
    if (!comp.empty()) {
        const glm::vec2 a = label.caret_position(at);
        const glm::vec2 b = label.caret_position(at + comp.size());
        auto& u = *underline_->rect_transform();
        // A composition that wraps can end left of its start, so the width stops at 0. The
        // thickness is at least 2: size 24 would give 1.44, size 48 gives 2.88.
        u.set_size_delta({std::max(b.x - a.x, 0.0f), std::max(size * 0.06f, 2.0f)});
        u.set_anchored_position({(a.x + b.x) * 0.5f, a.y + m.descender * size * 0.35f});
    }
}

} // namespace engine
