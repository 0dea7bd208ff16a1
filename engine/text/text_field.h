#pragma once
// The model of a text input field: the committed text, the input method's composition shown at
// the caret, the caret, a limit counted in characters (code points) and submission.
//
// Typed and pasted text is cleaned before it goes in: malformed UTF-8, control characters
// (C0, DEL, C1), bidirectional formatting characters (embeddings, overrides, isolates and marks),
// byte-order marks and non-characters are dropped; a single-line field drops line breaks too, a
// multi-line one keeps them as "\n". Then it is cut at a character boundary to the room left
// under the limit. Deletion and caret moves step over whole code points. While a composition is
// open, editing keys belong to the input method and are ignored here.
#include "engine/text/text_input_event.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class TextField {
public:
    enum class LineType { SingleLine, MultiLine };

    LineType line_type() const { return line_type_; }
    void set_line_type(LineType t) { line_type_ = t; }
    // 0: no limit. Lowering it cuts the text.
    int character_limit() const { return limit_; }
    void set_character_limit(int limit);

    const std::string& text() const { return text_; }
    // Replaces the text (cleaned and cut like typing), caret at its end, composition dropped.
    void set_text(std::string_view text);

    // Byte offset of the caret in text(), always on a character boundary.
    std::size_t caret() const { return caret_; }
    int caret_index() const; // in characters
    void set_caret_index(int index);

    const std::string& composition() const { return composition_; }
    bool composing() const { return !composition_.empty(); }
    int composition_cursor() const { return composition_cursor_; }
    // The text as shown: the composition inserted at the caret.
    const std::string& display_text();

    bool focused() const { return focused_; }
    // Losing the focus drops an open composition.
    void set_focused(bool focused);

    // Applies an event; ignored while not focused.
    void handle(const TextInputEvent& event);

    // Inserts at the caret, cleaned and cut; returns the number of characters inserted.
    int insert(std::string_view text);
    void backspace();
    void delete_forward();
    void submit();

    // Called after the committed text changes, and with the text on submission (the Submit key
    // of a single-line field).
    std::function<void(const std::string&)> on_changed;
    std::function<void(const std::string&)> on_submit;

    // What insert() keeps of a string, before the limit.
    static std::string clean(std::string_view text, bool multi_line);

private:
    void changed();

    LineType line_type_ = LineType::SingleLine;
    int limit_ = 0;
    std::string text_;
    std::size_t caret_ = 0;
    std::string composition_;
    int composition_cursor_ = 0;
    std::string display_;
    bool focused_ = true;
};

} // namespace engine
