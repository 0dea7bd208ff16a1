#pragma once
// Platform-neutral text input: committed text, the input method's composition (preedit), editing
// keys and pasted text. The platform layer makes them (SdlTextInput); tests make them directly.
#include <string>

namespace engine {

struct TextInputEvent {
    enum class Kind { Text, Composition, Key, Paste };
    enum class Key { None, Backspace, Delete, Left, Right, Home, End, Submit, Escape };

    Kind kind = Kind::Text;
    std::string text;           // Text, Composition (empty ends it) and Paste
    int composition_cursor = 0; // code points into the composition
    Key key = Key::None;

    static TextInputEvent typed(std::string t) { return {Kind::Text, std::move(t), 0, Key::None}; }
    static TextInputEvent composing(std::string t, int cursor) {
        return {Kind::Composition, std::move(t), cursor, Key::None};
    }
    static TextInputEvent pressed(Key k) { return {Kind::Key, {}, 0, k}; }
    static TextInputEvent pasted(std::string t) { return {Kind::Paste, std::move(t), 0, Key::None}; }
};

} // namespace engine
