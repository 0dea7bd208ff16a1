/*
 * Keeps the committed text, a byte-offset caret and an input-method composition consistent while
 * events edit them. handle() sends typed and pasted text through insert(), which cleans it, cuts
 * it to the limit and moves the caret; deletions act on the text directly. Edits to the text end
 * in changed(), once text and caret agree, so a callback sees the finished state. The composition
 * stays apart from the text and is merged only by display_text().
 */
#include "engine/text/text_field.h"

#include "engine/text/utf8.h"

#include <algorithm>

namespace engine {

namespace {

bool dropped(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return true; // C0, DEL, C1
    if (c == 0x061C || c == 0x200E || c == 0x200F)
        return true; // bidi marks
    if ((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069))
        return true; // embeddings, overrides, isolates
    if (c == 0xFEFF)
        return true; // byte-order mark
    // The mask ignores the plane, so U+FFFE and U+FFFF match as well as U+1FFFE and U+10FFFF.
    if ((c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE)
        return true; // non-characters
    return false;
}

} // namespace

std::string TextField::clean(std::string_view text, bool multi_line) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t start = i;
        char32_t c = utf8::decode(text, i);
        // The replacement character also stands for bad bytes, so the bytes read tell a genuine
        // U+FFFD, which is kept, from malformed input.
        if (c == utf8::kReplacement && text.substr(start, i - start) != "\xEF\xBF\xBD")
            continue; // malformed
        // Tested before dropped(), which would discard line feed, carriage return and U+0085 as
        // control characters.
        bool line_break = c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029 || c == 0x85;
        if (line_break) {
            if (c == '\r' && i < text.size() && text[i] == '\n')
                ++i; // CR LF is one break
            if (multi_line)
                out.push_back('\n');
            continue;
        }
        if (dropped(c))
            continue;
        utf8::append(out, c);
    }
    return out;
}

void TextField::set_character_limit(int limit) {
    limit_ = limit < 0 ? 0 : limit;
    if (limit_ > 0 && utf8::length(text_) > static_cast<std::size_t>(limit_)) {
        text_.resize(utf8::offset_of(text_, limit_));
        // The cut is on a character boundary, so the new end is a valid caret.
        if (caret_ > text_.size())
            caret_ = text_.size();
        changed();
    }
}

void TextField::set_text(std::string_view text) {
    std::string t = clean(text, line_type_ == LineType::MultiLine);
    if (limit_ > 0)
        t.resize(utf8::offset_of(t, limit_));
    composition_.clear();
    composition_cursor_ = 0;
    // The caret goes to the end even when the text turns out equal and on_changed stays silent.
    caret_ = t.size();
    if (t == text_)
        return;
    text_ = std::move(t);
    changed();
}

int TextField::caret_index() const {
    return static_cast<int>(utf8::length(std::string_view(text_).substr(0, caret_)));
}

void TextField::set_caret_index(int index) {
    caret_ = utf8::offset_of(text_, index < 0 ? 0 : index);
}

const std::string& TextField::display_text() {
    display_.assign(text_, 0, caret_);
    display_ += composition_;
    display_.append(text_, caret_, std::string::npos);
    return display_;
}

void TextField::set_focused(bool focused) {
    focused_ = focused;
    if (!focused)
        composition_.clear(), composition_cursor_ = 0;
}

int TextField::insert(std::string_view text) {
    std::string t = clean(text, line_type_ == LineType::MultiLine);
    std::size_t n = utf8::length(t);
    if (limit_ > 0) {
        std::size_t have = utf8::length(text_);
        // With a limit of 10 and 8 characters held, a paste of 5 keeps its first 2; the test also
        // stops the unsigned subtraction from wrapping.
        std::size_t room = have >= static_cast<std::size_t>(limit_) ? 0 : limit_ - have;
        if (n > room)
            t.resize(utf8::offset_of(t, room)), n = room;
    }
    if (t.empty())
        return 0;
    text_.insert(caret_, t);
    caret_ += t.size();
    changed();
    return static_cast<int>(n);
}

void TextField::backspace() {
    if (caret_ == 0)
        return;
    std::size_t from = utf8::previous(text_, caret_);
    text_.erase(from, caret_ - from);
    caret_ = from;
    changed();
}

void TextField::delete_forward() {
    if (caret_ >= text_.size())
        return;
    std::size_t to = utf8::next(text_, caret_);
    text_.erase(caret_, to - caret_);
    changed();
}

void TextField::submit() {
    if (on_submit)
        on_submit(text_);
}

void TextField::changed() {
    if (on_changed)
        on_changed(text_);
}

void TextField::handle(const TextInputEvent& e) {
    if (!focused_)
        return;
    using Key = TextInputEvent::Key;
    switch (e.kind) {
    case TextInputEvent::Kind::Text:
        // Cleared before insert(), whose on_changed callback would otherwise still see the preview
        // beside the text it became.
        composition_.clear(), composition_cursor_ = 0;
        insert(e.text);
        return;
    case TextInputEvent::Kind::Paste:
        insert(e.text);
        return;
    case TextInputEvent::Kind::Composition:
        // Shown only; the input method commits it as a Text event.
        composition_ = clean(e.text, false);
        // The event's cursor may lie outside the cleaned composition, which can be shorter than
        // the text sent.
        composition_cursor_ =
            std::max(0, std::min(e.composition_cursor, static_cast<int>(utf8::length(composition_))));
        return;
    case TextInputEvent::Kind::Key:
        break;
    }
    // While composing, Backspace or an arrow must not touch the committed text around the preview;
    // Escape passes so that it can drop the composition.
    if (composing() && e.key != Key::Escape)
        return;
    switch (e.key) {
    case Key::Backspace:
        backspace();
        break;
    case Key::Delete:
        delete_forward();
        break;
    case Key::Left:
        caret_ = utf8::previous(text_, caret_);
        break;
    case Key::Right:
        caret_ = utf8::next(text_, caret_);
        break;
    case Key::Home:
        caret_ = 0;
        break;
    case Key::End:
        caret_ = text_.size();
        break;
    case Key::Submit:
        if (line_type_ == LineType::MultiLine)
            insert("\n");
        else
            submit();
        break;
    case Key::Escape:
        composition_.clear(), composition_cursor_ = 0;
        break;
    case Key::None:
        break;
    }
}

} // namespace engine
