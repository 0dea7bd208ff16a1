/*
 * Receives text in a browser by way of an invisible input element. JavaScript listeners turn its
 * key, input and composition events into records in a queue kept on Module under the element's id;
 * next takes the oldest record and rebuilds it as a TextInputEvent, and the caller repeats it
 * until it returns false. Records are queued only while input is active, and switching it off
 * empties the queue. set_focus_area names a region where a tap may focus the element beforehand,
 * since mobile browsers generally open the soft keyboard only from within a user gesture.
 */
#include "engine/platform/web_text_input.h"

#include <emscripten.h>

namespace engine {
namespace {

// Event kinds and keys as the page queues them.
enum : int { kText = 0, kComposition = 1, kKey = 2, kPaste = 3 };

// The codes repeat the keys table in plumbix_text_attach, so the two must change together:
// ArrowLeft is queued as 3 and becomes Key::Left. Backspace is 1 whether it comes from keydown or
// from beforeinput; preventDefault in keydown stops the beforeinput of the same press, so it is
// not queued twice.
TextInputEvent::Key key_of(int code) {
    using Key = TextInputEvent::Key;
    switch (code) {
    case 1:
        return Key::Backspace;
    case 2:
        return Key::Delete;
    case 3:
        return Key::Left;
    case 4:
        return Key::Right;
    case 5:
        return Key::Home;
    case 6:
        return Key::End;
    case 7:
        return Key::Submit;
    case 8:
        return Key::Escape;
    default:
        return Key::None;
    }
}

// clang-format off
// Finds or makes the element (16 px text keeps mobile browsers from zooming to it) and listens to it.
// The element stays empty outside a composition: whatever reaches it is queued and cleared, so the
// field, not the element, holds the text; the keys it edits with are taken before it sees them, and
// soft keyboards that send no key codes delete and submit through beforeinput alone. A composition
// given up (ended empty) clears the shown one. A touch or click ending anywhere while it is active, or
// inside the focus area, focuses the element from inside the gesture's handler.
EM_JS(void, plumbix_text_attach, (const char* id_ptr), {
    const id = UTF8ToString(id_ptr);
    Module.plumbixTextInputs = Module.plumbixTextInputs || {};
    if (Module.plumbixTextInputs[id]) return;
    let el = document.getElementById(id);
    if (!el) {
        // Reached only when the page has no element with this id; one it supplies is used with its
        // own attributes and style.
        el = document.createElement("input");
        el.id = id;
        el.type = "text";
        el.setAttribute("autocomplete", "off");
        el.setAttribute("autocapitalize", "off");
        el.setAttribute("autocorrect", "off");
        el.setAttribute("spellcheck", "false");
        el.setAttribute("enterkeyhint", "done");
        el.setAttribute("aria-label", "Text");
        // Keeps the element out of the Tab order while script can still focus it.
        el.tabIndex = -1;
        // Invisible through opacity rather than display:none, because an element that is not
        // displayed cannot take focus. Without pointer events, clicks pass through it to the
        // canvas.
        el.style.cssText = "position:fixed;left:0;top:0;width:1px;height:1px;opacity:0;border:0;padding:0;" +
            "margin:0;outline:none;background:transparent;color:transparent;caret-color:transparent;" +
            "font-size:16px;pointer-events:none;z-index:-1";
        document.body.appendChild(el);
    }
    const st = { el: el, queue: [], active: false, composing: false, listeners: [] };
    const keys = { Backspace: 1, Delete: 2, ArrowLeft: 3, ArrowRight: 4, Home: 5, End: 6, Enter: 7, Escape: 8 };
    const push = (k, t, c, key) => { if (st.active) st.queue.push({ k: k, t: t, c: c, key: key }); };
    const on = (target, type, fn, capture) => {
        target.addEventListener(type, fn, capture);
        st.listeners.push([target, type, fn, capture]);
    };
    on(el, "keydown", (e) => {
        if (e.isComposing || e.keyCode === 229 || st.composing) return;
        const key = keys[e.key];
        if (!key || e.altKey || e.ctrlKey || e.metaKey) return;
        e.preventDefault();
        push(2, "", 0, key);
    }, false);
    on(el, "beforeinput", (e) => {
        if (e.isComposing || st.composing) return;
        const key = { deleteContentBackward: 1, deleteContentForward: 2, insertLineBreak: 7,
                      insertParagraph: 7 }[e.inputType];
        if (!key) return;
        e.preventDefault();
        push(2, "", 0, key);
    }, false);
    on(el, "input", (e) => {
        if (e.isComposing || st.composing) return;
        const text = el.value;
        el.value = "";
        if (text) push(e.inputType === "insertFromPaste" ? 3 : 0, text, 0, 0);
    }, false);
    on(el, "compositionstart", () => { st.composing = true; }, false);
    on(el, "compositionupdate", (e) => {
        const text = e.data || "";
        push(1, text, Array.from(text).length, 0);
    }, false);
    on(el, "compositionend", (e) => {
        st.composing = false;
        const text = e.data || "";
        el.value = "";
        if (text) push(0, text, 0, 0);
        else push(1, "", 0, 0);
    }, false);
    st.area = [0, 0, 0, 0];
    const refocus = (e) => {
        if (document.activeElement === el) return;
        const p = e.changedTouches && e.changedTouches.length ? e.changedTouches[0] : e;
        const a = st.area;
        const inside = a[2] > 0 && p.clientX >= a[0] && p.clientX <= a[0] + a[2] && p.clientY >= a[1] &&
                       p.clientY <= a[1] + a[3];
        if (st.active || inside) el.focus({ preventScroll: true });
    };
    on(window, "touchend", refocus, true);
    on(window, "mouseup", refocus, true);
    Module.plumbixTextInputs[id] = st;
});

// Undoes the listeners, two of which sit on window and would otherwise go on running. The element
// stays in the document, where a later attach with the same id finds it again.
EM_JS(void, plumbix_text_detach, (const char* id_ptr), {
    const id = UTF8ToString(id_ptr);
    const st = Module.plumbixTextInputs && Module.plumbixTextInputs[id];
    if (!st) return;
    for (let i = 0; i < st.listeners.length; ++i) {
        // Each entry is target, type, function and capture flag; removal works only with the same
        // function and flag that were added.
        const l = st.listeners[i];
        l[0].removeEventListener(l[1], l[2], l[3]);
    }
    st.active = false;
    if (document.activeElement === st.el) st.el.blur();
    delete Module.plumbixTextInputs[id];
});

// Places, focuses and arms the element, or disarms and empties it. A width or height of 0 or less
// leaves it where it was, so switching off needs no real rectangle.
EM_JS(void, plumbix_text_set_active, (const char* id_ptr, int active, float x, float y, float w, float h), {
    const st = Module.plumbixTextInputs && Module.plumbixTextInputs[UTF8ToString(id_ptr)];
    if (!st) return;
    if (w > 0 && h > 0) {
        const s = st.el.style;
        s.left = x + "px";
        s.top = y + "px";
        s.width = w + "px";
        s.height = h + "px";
    }
    st.active = !!active;
    if (st.active) {
        st.el.focus({ preventScroll: true });
    } else {
        // active is already false here, so an event set off by the blur, such as the end of a
        // composition, is not queued.
        if (document.activeElement === st.el) st.el.blur();
        st.el.value = "";
        // Cleared by hand in case no compositionend came; left true, it would make the listeners
        // ignore ordinary keys and input in the next session.
        st.composing = false;
        // Unread records belong to the field just left and must not reach the next one.
        st.queue.length = 0;
    }
});

// The listeners on window compare this with clientX and clientY, so it is in CSS pixels of the
// viewport. A width of 0, as at the start, matches no tap.
EM_JS(void, plumbix_text_set_area, (const char* id_ptr, float x, float y, float w, float h), {
    const st = Module.plumbixTextInputs && Module.plumbixTextInputs[UTF8ToString(id_ptr)];
    if (st) st.area = [x, y, w, h];
});

EM_JS(int, plumbix_text_has_focus, (const char* id_ptr), {
    const st = Module.plumbixTextInputs && Module.plumbixTextInputs[UTF8ToString(id_ptr)];
    return st && document.activeElement === st.el ? 1 : 0;
});

// The oldest queued event"s kind (-1: none), with its key, composition cursor and text length
// (UTF-8 bytes) in info.
EM_JS(int, plumbix_text_peek, (const char* id_ptr, int* info), {
    const st = Module.plumbixTextInputs && Module.plumbixTextInputs[UTF8ToString(id_ptr)];
    if (!st || st.queue.length === 0) return -1;
    const ev = st.queue[0];
    HEAP32[info >> 2] = ev.key;
    HEAP32[(info >> 2) + 1] = ev.c;
    HEAP32[(info >> 2) + 2] = lengthBytesUTF8(ev.t);
    return ev.k;
});

// Takes the oldest event, its text written to out (capacity bytes, the terminator included).
EM_JS(void, plumbix_text_pop, (const char* id_ptr, char* out, int capacity), {
    const st = Module.plumbixTextInputs && Module.plumbixTextInputs[UTF8ToString(id_ptr)];
    if (!st || st.queue.length === 0) return;
    const ev = st.queue.shift();
    stringToUTF8(ev.t, out, capacity);
});

// clang-format on

} // namespace

// Attaching does nothing for an id already registered: two objects with one id would share a
// queue, and the first destroyed would detach both. Give each its own id.
WebTextInput::WebTextInput(std::string element_id) : id_(std::move(element_id)) {
    plumbix_text_attach(id_.c_str());
}

WebTextInput::~WebTextInput() {
    plumbix_text_detach(id_.c_str());
}

// Peeks first to learn the length, then pops into a buffer of that size. No listener can run
// between the two calls, as both happen within one turn of the page's thread, so they see the same
// record.
bool WebTextInput::next(TextInputEvent& out) {
    int info[3] = {};
    const int kind = plumbix_text_peek(id_.c_str(), info);
    if (kind < 0)
        return false;
    // One byte more than the text, for the terminator that stringToUTF8 writes; the resize below
    // drops it. For "é" info[2] is 2, the buffer 3 bytes and the final string 2.
    std::string text(static_cast<std::size_t>(info[2]) + 1, '\0');
    plumbix_text_pop(id_.c_str(), text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(info[2]));
    // The kinds are the bare numbers the listeners pass to push, so both sides must change
    // together. kText takes the default branch, and a composition that ends with text arrives that
    // way too, as typed text.
    switch (kind) {
    case kComposition:
        // The cursor counts code points, not bytes, and stands at the end of the text: "né" gives
        // 2 although it is 3 bytes long. A composition given up comes as empty text with cursor 0.
        out = TextInputEvent::composing(std::move(text), info[1]);
        break;
    case kKey:
        out = TextInputEvent::pressed(key_of(info[0]));
        break;
    case kPaste:
        out = TextInputEvent::pasted(std::move(text));
        break;
    default:
        out = TextInputEvent::typed(std::move(text));
        break;
    }
    return true;
}

void WebTextInput::set_active(bool active, const Rect& area) {
    active_ = active;
    plumbix_text_set_active(id_.c_str(), active ? 1 : 0, area.x, area.y, area.width, area.height);
}

void WebTextInput::set_focus_area(const Rect& area) {
    // Skips the call into JavaScript when nothing changed, so the area can be set again every
    // frame at little cost.
    if (area.x == focus_area_.x && area.y == focus_area_.y && area.width == focus_area_.width &&
        area.height == focus_area_.height)
        return;
    focus_area_ = area;
    plumbix_text_set_area(id_.c_str(), area.x, area.y, area.width, area.height);
}

bool WebTextInput::has_focus() const {
    // Asks the document rather than active_, since the element can lose focus while input is still
    // active.
    return plumbix_text_has_focus(id_.c_str()) != 0;
}

} // namespace engine
