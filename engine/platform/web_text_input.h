#pragma once
// The browser's text input: a page's <input> element, kept out of sight, takes the typing (the
// phone's soft keyboard opens only for a focused input element) and its events become
// TextInputEvents: typed and pasted text, the input method's composition (committed when it ends),
// and Backspace, Delete, the arrows, Home, End, Enter and Escape.
//
// Mobile browsers open the keyboard only for a focus given within a user gesture, so the element is
// focused from inside the handler of a touch or click that ends on the page while the input is
// active, or inside the focus area (where a field shows, which takes the focus from that touch in
// the frame after); set_active(true) focuses it at once as well (enough where a recent gesture
// counts).
// Built only for Emscripten.
#include "engine/platform/screen.h"
#include "engine/text/text_input_event.h"

#include <string>

namespace engine {

class WebTextInput {
public:
    // element_id: the page's input element; one is added to the page when there is none.
    explicit WebTextInput(std::string element_id = "plumbix-text");
    ~WebTextInput();
    WebTextInput(const WebTextInput&) = delete;
    WebTextInput& operator=(const WebTextInput&) = delete;

    // The oldest event not taken yet; false when there is none.
    bool next(TextInputEvent& out);

    // Focuses (active) or blurs the element; events still queued are dropped when it goes off. area,
    // in CSS pixels from the page's upper left, is where the element goes (the input method's
    // candidate list opens beside it); empty keeps it where it was.
    void set_active(bool active, const Rect& area = {});
    bool active() const { return active_; }
    // Where a touch or click that ends focuses the element, in CSS pixels; empty for nowhere.
    void set_focus_area(const Rect& area);
    // The element has the page's focus now.
    bool has_focus() const;

private:
    std::string id_;
    bool active_ = false;
    Rect focus_area_;
};

} // namespace engine
