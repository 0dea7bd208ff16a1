// The text field model on synthetic input events, and the SDL events that make them.
#include "engine/platform/sdl_text_input.h"
#include "engine/text/text_field.h"
#include "engine/text/utf8.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using engine::TextField;
using engine::TextInputEvent;
using Key = TextInputEvent::Key;

// True if s has broken UTF-8, a control character or a bidirectional formatting character. Newline
// and tab count as controls, so it suits single-line text only.
bool holds_forbidden(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        std::size_t at = i;
        // decode moves i past the character, which is why the loop has no step of its own; at
        // keeps the start so that the raw bytes can be looked at.
        char32_t c = engine::utf8::decode(s, i);
        // The replacement character can also be in the text legitimately. Only when the bytes are
        // not its own encoding did decode put it there for malformed input.
        if (c == engine::utf8::kReplacement && s.substr(at, i - at) != "\xEF\xBF\xBD")
            return true; // broken UTF-8
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            return true;
        if (c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) ||
            (c >= 0x2066 && c <= 0x2069))
            return true;
    }
    return false;
}

TEST(TextField, PastedTextIsCleanedAndCutAtACharacterBoundary) {
    struct Case {
        const char* pasted;
        int limit;
        TextField::LineType type;
        const char* expected;
    };
    // A limit of 0 means no limit. Otherwise it counts characters, not bytes, and only those that
    // survive cleaning: "Fluffy", the two Chinese characters and one space make 9, while the
    // newline, U+202E and \x01 take up nothing. In a multi-line field \r\n and a lone \r both
    // become one \n.
    const Case cases[] = {
        {"Slimy\nJar\r\nNumber\t2", 0, TextField::LineType::SingleLine, "SlimyJarNumber2"},
        {"Slimy\nJar\r\nNumber\r3", 0, TextField::LineType::MultiLine, "Slimy\nJar\nNumber\n3"},
        {"\u202Eevil\u202C \u2066iso\u2069 \u200Fmark\x1B[0m\x7F\xC2\x85", 0, TextField::LineType::SingleLine,
         "evil iso mark[0m"},
        {"Fluffy\n\u202E金币\x01 bright pink slime", 9, TextField::LineType::SingleLine, "Fluffy金币 "},
        {"汉字测试", 3, TextField::LineType::SingleLine, "汉字测"},
        {"ab😀😀cd", 3, TextField::LineType::SingleLine, "ab😀"},
        {"a\xE6\xB1"
         "X\xFF\xC0\xAF"
         "b\xF0\x9F",
         0, TextField::LineType::SingleLine, "aXb"},                                  // malformed bytes
        {"\xEF\xBB\xBFname\xEF\xBF\xBF", 0, TextField::LineType::SingleLine, "name"}, // BOM, non-character
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pasted);
        TextField f;
        f.set_line_type(k.type);
        f.set_character_limit(k.limit);
        f.handle(TextInputEvent::pasted(k.pasted));
        EXPECT_EQ(f.text(), k.expected);
        // A multi-line field keeps its newlines, which holds_forbidden would report.
        if (k.type == TextField::LineType::SingleLine) {
            EXPECT_FALSE(holds_forbidden(f.text()));
        }
        if (k.limit > 0) {
            EXPECT_LE(engine::utf8::length(f.text()), std::size_t(k.limit));
        }
        // caret() is a byte offset, unlike caret_index(), so after a paste into an empty field it
        // equals the size of the string.
        EXPECT_EQ(f.caret(), f.text().size());
    }
}

TEST(TextField, AFullFieldTakesNothingMoreAndPastesInsideAtTheCaret) {
    TextField f;
    f.set_character_limit(6);
    f.set_text("Goo");
    f.set_caret_index(1);
    // Three characters are in the field and six are allowed. The newlines go first, leaving
    // "lümmy", of which "lüm" fits; the return value is the number of characters taken, and the
    // caret moves from 1 to 4.
    EXPECT_EQ(f.insert("\nlü\nmmy"), 3);
    EXPECT_EQ(f.text(), "Glümoo");
    EXPECT_EQ(f.caret_index(), 4);
    EXPECT_EQ(f.insert("x"), 0);
    EXPECT_EQ(f.text(), "Glümoo");
    // Lowering the limit cuts text already in the field, and the caret, at 4 until now, has to
    // come back inside it.
    f.set_character_limit(2);
    EXPECT_EQ(f.text(), "Gl");
    EXPECT_LE(f.caret(), f.text().size());
}

TEST(TextField, DeletionAndCaretMovesStepOverWholeCharacters) {
    TextField f;
    f.set_text("a汉😀b");
    struct Step {
        Key key;
        const char* text;
        int caret;
    };
    // The steps share one field, so each starts from the state the row before left. set_text puts
    // the caret at the end, index 4, and the first Left makes it 3. Deleting past either end
    // changes nothing.
    const Step steps[] = {
        {Key::Left, "a汉😀b", 3},  {Key::Backspace, "a汉b", 2}, {Key::Left, "a汉b", 1}, {Key::Delete, "ab", 1},
        {Key::Home, "ab", 0},     {Key::Backspace, "ab", 0},   {Key::End, "ab", 2},    {Key::Delete, "ab", 2},
        {Key::Backspace, "a", 1}, {Key::Right, "a", 1},
    };
    for (const Step& s : steps) {
        f.handle(TextInputEvent::pressed(s.key));
        EXPECT_EQ(f.text(), s.text);
        EXPECT_EQ(f.caret_index(), s.caret);
    }
}

TEST(TextField, CompositionShowsAtTheCaretUntilTheInputMethodCommits) {
    TextField f;
    f.set_character_limit(4);
    f.set_text("ab");
    f.set_caret_index(1);
    int changes = 0;
    f.on_changed = [&](const std::string&) { ++changes; };
    // The composition is cleaned like other input, so U+202E is dropped. It appears in
    // display_text at the caret, between a and b, but not in text, and on_changed stays silent.
    f.handle(TextInputEvent::composing("ni\u202E", 1));
    EXPECT_TRUE(f.composing());
    EXPECT_EQ(f.composition(), "ni");
    EXPECT_EQ(f.composition_cursor(), 1);
    EXPECT_EQ(f.display_text(), "anib");
    EXPECT_EQ(f.text(), "ab");
    f.handle(TextInputEvent::pressed(Key::Backspace)); // the input method's
    f.handle(TextInputEvent::pressed(Key::Submit));
    EXPECT_EQ(f.text(), "ab");
    EXPECT_EQ(changes, 0);
    // The commit replaces the composition. With "ab" in place and a limit of 4, only two of its
    // four characters fit, and the whole commit counts as one change.
    f.handle(TextInputEvent::typed("你好世界"));
    EXPECT_FALSE(f.composing());
    EXPECT_EQ(f.text(), "a你好b") << "the commit is cut to the limit";
    EXPECT_EQ(f.display_text(), f.text());
    EXPECT_EQ(changes, 1);
    f.handle(TextInputEvent::composing("x", 1));
    // Losing the focus throws the unfinished composition away; the "x" never reaches the text.
    f.set_focused(false);
    EXPECT_FALSE(f.composing());
    f.handle(TextInputEvent::typed("z"));
    EXPECT_EQ(f.text(), "a你好b") << "an unfocused field takes nothing";
}

TEST(TextField, SubmitInASingleLineFieldAndANewLineInAMultiLineOne) {
    TextField single;
    std::vector<std::string> submitted;
    single.on_submit = [&](const std::string& t) { submitted.push_back(t); };
    single.handle(TextInputEvent::typed("Bubbles"));
    single.handle(TextInputEvent::pressed(Key::Submit));
    // Newline and tab typed as text are removed in a single-line field and do not submit it
    // either.
    single.handle(TextInputEvent::typed("\n\t"));
    EXPECT_EQ(submitted, std::vector<std::string>{"Bubbles"});
    EXPECT_EQ(single.text(), "Bubbles");

    TextField multi;
    multi.set_line_type(TextField::LineType::MultiLine);
    // Adds to the same list as the single-line field, so the size of 1 at the end shows that
    // Submit here only made a new line.
    multi.on_submit = [&](const std::string& t) { submitted.push_back(t); };
    multi.handle(TextInputEvent::typed("a"));
    multi.handle(TextInputEvent::pressed(Key::Submit));
    multi.handle(TextInputEvent::typed("b"));
    EXPECT_EQ(multi.text(), "a\nb");
    EXPECT_EQ(submitted.size(), 1u);
}

SDL_Event key_down(SDL_Keycode k, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    return e;
}

TEST(SdlTextInput, SdlEventsDriveAField) {
    engine::SdlTextInput input;
    // Stands in for the system clipboard, and brings a newline and a direction override to show
    // that a paste through SDL is cleaned too.
    input.clipboard = [] { return std::string("Ooze\n\u202Ey"); };
    TextField field;
    field.set_character_limit(8);
    std::vector<SDL_Event> events;
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    std::strcpy(e.edit.text, "j");
    e.edit.start = 1;
    events.push_back(e);
    // SDL_Event is a union, so it is cleared before reuse; otherwise bytes of the editing event
    // would remain in the text event.
    e = SDL_Event{};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "金");
    events.push_back(e);
    events.push_back(key_down(SDLK_v, KMOD_LCTRL));
    events.push_back(key_down(SDLK_BACKSPACE));
    events.push_back(key_down(SDLK_HOME));
    events.push_back(key_down(SDLK_DELETE));

    TextInputEvent out;
    std::vector<std::string> seen;
    for (const SDL_Event& ev : events) {
        // Must be an assertion: if an event were not translated, out would still hold the previous
        // one and the field would handle it twice.
        ASSERT_TRUE(input.translate(ev, out));
        field.handle(out);
        // Records display_text, because the composed "j" of the first event is not part of the
        // text yet.
        seen.push_back(field.display_text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"j", "金", "金Oozey", "金Ooze", "金Ooze", "Ooze"}));
    EXPECT_FALSE(input.translate(key_down(SDLK_a), out)) << "letters arrive as text events";
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    EXPECT_FALSE(input.translate(motion, out));
    ASSERT_TRUE(input.translate(key_down(SDLK_KP_ENTER), out));
    // The keypad's Enter key arrives as the same Submit as in the tests above.
    EXPECT_EQ(out.key, Key::Submit);
}

} // namespace
