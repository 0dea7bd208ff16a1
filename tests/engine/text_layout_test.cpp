// Text on the shipped fonts: glyph choice per character, the distance-field atlas, rich-text tags,
// wrapping, alignment, spacing and the label's change tracking.
#include "text_test_support.h"

#include "engine/core/log.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/utf8.h"

#include <cmath>
#include <set>

namespace {

using engine::Color;
namespace TextAlign = engine::TextAlign;
using engine::TextLabel;
namespace TextStyle = engine::TextStyle;
using text_test::Fonts;

using TextFonts = Fonts;

// Splits UTF-8 into code points, so that indexes match the entries of a label's character list.
// decode advances i itself.
std::u32string decoded(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();)
        out.push_back(engine::utf8::decode(s, i));
    return out;
}

// The characters as laid out, after tags have been taken out and the upper-case style applied;
// compare it with decoded() to see whether the text was left alone.
std::u32string shown(const TextLabel& l) {
    std::u32string out;
    for (const auto& c : l.geometry().characters)
        out.push_back(c.character);
    return out;
}

TEST_F(TextFonts, EveryCharacterOfAChineseLineHasAGlyphFromTheChineseFace) {
    const std::string line = "赚取 20 金币，谢谢！「你好」";
    TextLabel l = label(line);
    const auto& chars = l.geometry().characters;
    // One entry for each code point, spaces included. The checks below would mean little if
    // characters had been dropped.
    ASSERT_EQ(chars.size(), decoded(line).size());
    for (const auto& c : chars) {
        EXPECT_FALSE(c.missing) << "U+" << std::hex << std::uint32_t(c.character);
        EXPECT_EQ(c.visible, c.character != ' ') << "U+" << std::hex << std::uint32_t(c.character);
        const auto& g = fonts->glyph(c.character, false);
        // The digits and spaces of the line come from the Latin face. All that lies above ASCII,
        // including the full-width comma and the corner brackets, must come from the Chinese one.
        bool latin = c.character < 0x80;
        EXPECT_EQ(fonts->face_name(g.face), latin ? "Quicksand" : "Noto Sans CJK SC")
            << "U+" << std::hex << std::uint32_t(c.character);
    }
}

TEST_F(TextFonts, GlyphsFallBackPerCharacterAndAnUnknownOneIsMarkedMissing) {
    struct Case {
        char32_t c;
        const char* face;
        bool found;
    };
    // Covers the fallback from face to face. The last row is a private-use code point that no face
    // has: its glyph is attributed to Quicksand, with found left false.
    const Case cases[] = {
        {U'a', "Quicksand", true},
        {U'→', "DejaVu Sans", true}, // not in the rounded face
        {U'Ж', "DejaVu Sans", true},
        {U'汉', "Noto Sans CJK SC", true},
        {U'，', "Noto Sans CJK SC", true}, // full-width forms prefer the Chinese face
        {char32_t(0x10FFFD), "Quicksand", false},
    };
    for (const Case& k : cases) {
        const auto& g = fonts->glyph(k.c, false);
        EXPECT_EQ(g.found, k.found) << "U+" << std::hex << std::uint32_t(k.c);
        EXPECT_EQ(fonts->face_name(g.face), k.face) << "U+" << std::hex << std::uint32_t(k.c);
    }
    // The four bytes are the UTF-8 form of U+10FFFD, the unknown character of the table above,
    // here set between two ordinary letters.
    TextLabel l = label(std::string("x\xF4\x8F\xBF\xBDy"));
    ASSERT_EQ(l.geometry().characters.size(), 3u);
    EXPECT_TRUE(l.geometry().characters[1].missing);
    EXPECT_TRUE(l.geometry().characters[1].visible) << "a missing glyph still shows its box";
}

TEST_F(TextFonts, BoldComesFromTheBoldFileOrIsSynthesised) {
    const auto& regular = fonts->glyph(U'm', false);
    const auto& bold = fonts->glyph(U'm', true);
    // bold_face means the glyph was taken from a bold font file, synthetic_bold that the regular
    // one was thickened. Either way the advance must grow, or bold letters would crowd each other.
    EXPECT_TRUE(bold.bold_face);
    EXPECT_FALSE(bold.synthetic_bold);
    EXPECT_GT(bold.advance, regular.advance);

    const auto& han = fonts->glyph(U'金', false);
    const auto& han_bold = fonts->glyph(U'金', true);
    EXPECT_TRUE(han_bold.synthetic_bold) << "the Chinese face ships no bold file in the set";
    EXPECT_GT(han_bold.advance, han.advance);
    EXPECT_GT(han_bold.width, han.width);
    // Packs the position into one number so that a difference in x or y is enough; this is
    // unambiguous while x is below 4096. The thickened glyph needs its own place in the atlas, or
    // it would overwrite the regular one.
    EXPECT_NE(han_bold.rect.x + han_bold.rect.y * 4096, han.rect.x + han.rect.y * 4096);
}

TEST_F(TextFonts, GlyphImagesAreDistanceFieldsWithTheEdgeAtHalf) {
    const auto& g = fonts->glyph(U'O', false);
    ASSERT_GE(g.rect.page, 0);
    const auto& page = fonts->atlas().page(g.rect.page);
    auto alpha = [&](int x, int y) {
        // Pixels are stored row by row with four bytes each, and the distance is in the fourth. On
        // a page 160 wide, pixel (2, 1) is at byte (160 + 2) * 4 + 3 = 651.
        return int(page.pixels()[(std::size_t(y) * page.width() + x) * 4 + 3]);
    };
    // The middle of the glyph's rectangle falls into the hole of the O, so it serves both as a
    // point outside the ink and as the end of the scan below.
    int cx = g.rect.x + g.rect.width / 2, cy = g.rect.y + g.rect.height / 2;
    EXPECT_LT(alpha(cx, cy), 128) << "the hole of the O is outside";
    EXPECT_LT(alpha(g.rect.x, g.rect.y), 128) << "the corner is outside";
    // Along the middle row from the left: outside, then inside the stroke, rising smoothly.
    int best = 0, distinct = 0, last = -1;
    for (int x = g.rect.x; x < cx; ++x) {
        int a = alpha(x, cy);
        best = std::max(best, a);
        // Counts changes of value along the row. last starts at -1, which no alpha can equal, so
        // the first pixel counts too.
        distinct += a != last;
        last = a;
    }
    EXPECT_GT(best, 128) << "the stroke is inside";
    EXPECT_GT(distinct, 8) << "a field ramps, it does not step";
}

TEST_F(TextFonts, TagsGiveSizeColourAndBoldPerCharacterAndStayLiteralWhenOff) {
    // Covers nesting and the size forms: 60 is absolute, 50% is taken of the label's 40 and gives
    // 20, and closing the inner colour returns to red, not to white. An unknown tag stays in the
    // text.
    const std::string text = "a<size=60>b<b>c</b></size><color=red>d<color=#00FF0080>e</color>f</color>"
                             "<size=50%>g</size><bogus>h";
    TextLabel l = label(text);
    struct Expect {
        char32_t c;
        float size;
        Color color;
        bool bold;
    };
    // The alpha of #00FF0080 is hex 80, which is 128 of 255.
    const Color white = Color::white(), red(1, 0, 0), green(0, 1, 0, 128 / 255.0f);
    const Expect expected[] = {{'a', 40, white, false}, {'b', 60, white, false}, {'c', 60, white, true},
                               {'d', 40, red, false},   {'e', 40, green, false}, {'f', 40, red, false},
                               {'g', 20, white, false}};
    const auto& chars = l.geometry().characters;
    ASSERT_EQ(shown(l), U"abcdefg<bogus>h");
    // Goes through the seven styled letters only; the literal "<bogus>h" after them is covered by
    // the comparison of the whole string.
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(std::string(1, char(expected[i].c)));
        EXPECT_EQ(chars[i].size, expected[i].size);
        EXPECT_EQ(chars[i].color, expected[i].color);
        EXPECT_EQ(chars[i].bold, expected[i].bold);
        // Quads are numbered like the characters, and the colour has to reach all the vertices,
        // since those are what is drawn.
        for (const auto& v : l.edit_geometry().quad(int(i)))
            EXPECT_EQ(v.color, expected[i].color);
    }
    // A bigger size draws a bigger glyph.
    auto height = [&](int i) {
        auto q = l.edit_geometry().quad(i);
        return q[1].position.y - q[0].position.y;
    };
    // The letters differ in shape, so their own height ratio is taken out; what remains is the
    // ratio of the sizes, 60 / 40 = 1.5.
    EXPECT_NEAR(height(1) / height(0),
                fonts->glyph('b', false).height / fonts->glyph('a', false).height * 1.5f, 1e-3f);

    // Changing a setting only marks the label. The geometry stays as it was until rebuild() runs.
    l.set_rich_text(false);
    EXPECT_TRUE(l.has_pending_changes());
    l.rebuild();
    EXPECT_EQ(shown(l), decoded(text));
    for (const auto& c : l.geometry().characters) {
        EXPECT_EQ(c.size, 40.0f);
        EXPECT_EQ(c.color, white);
    }
}

TEST_F(TextFonts, MalformedTagsShowAsTyped) {
    // If the value cannot be read or the bracket is not closed, the whole tag is shown as ordinary
    // text, so nothing a user typed disappears.
    for (const char* text :
         {"<size=>x", "<size=-3>x", "<color=#12>x", "<color=nope>x", "a < b > c", "<b", "<>"}) {
        TextLabel l = label(text);
        EXPECT_EQ(shown(l), decoded(text)) << text;
    }
    // Closing tags without an opening one are taken as tags and change nothing.
    TextLabel l = label("</b></size></color>x");
    EXPECT_EQ(shown(l), U"x");
    EXPECT_EQ(l.geometry().characters[0].size, 40.0f);
}

TEST_F(TextFonts, UpperCaseAndBoldStyleFlags) {
    TextLabel l = label("slime ñam straße");
    l.set_style(TextStyle::UpperCase | TextStyle::Bold);
    l.rebuild();
    // ñ has a capital and changes, while ß stays as it is, so upper-casing keeps one character for
    // each character of the source.
    EXPECT_EQ(shown(l), U"SLIME ÑAM STRAßE");
    for (const auto& c : l.geometry().characters)
        EXPECT_TRUE(c.bold);
}

TEST_F(TextFonts, EqualSettingsLeaveThePendingFlagClear) {
    // The values set again below have to match what this label already has: size 40, top left,
    // white. If the helper's defaults change, this test must change with them.
    TextLabel l = label("Coins", 300, 100);
    ASSERT_FALSE(l.has_pending_changes());
    auto v = l.version();
    l.set_text("Coins");
    l.set_font_size(40);
    l.set_rect({0, 0}, {300, 100});
    l.set_alignment(TextAlign::TopLeft);
    l.set_color(Color::white());
    EXPECT_FALSE(l.has_pending_changes());
    // rebuild() returns whether it did any work. With nothing pending it leaves the version alone,
    // so whoever compares versions sees no change.
    EXPECT_FALSE(l.rebuild());
    EXPECT_EQ(l.version(), v);
    l.set_text("Coins!");
    EXPECT_TRUE(l.has_pending_changes());
    EXPECT_TRUE(l.rebuild());
    EXPECT_NE(l.version(), v);
}

TEST_F(TextFonts, QuadEditsSurviveAPushBackUntilTheTextChanges) {
    TextLabel l = label("Jar");
    // The quad is a view of the label's own vertices: the writes in the loop below change the
    // label, with no call to store them. That is why the original height is copied out first.
    auto q = l.edit_geometry().quad(1);
    const float original = q[0].position.y;
    for (auto& v : q)
        v.position.y += 7.0f, v.color = Color(0, 0, 1);
    auto v0 = l.version();
    // Raises the version without laying the text out again, which would undo the edits made by
    // hand.
    l.update_vertex_data();
    EXPECT_NE(l.version(), v0);
    l.set_text("Jar"); // equal text: no rebuild
    EXPECT_FALSE(l.rebuild());
    EXPECT_FLOAT_EQ(l.geometry().characters[1].visible ? l.edit_geometry().quad(1)[0].position.y : 0,
                    original + 7.0f);
    EXPECT_EQ(l.edit_geometry().quad(1)[2].color, Color(0, 0, 1));
    // A real change of text builds the quads anew. The second letter is "a" in both words and has
    // the same neighbour on its left, so it comes back to exactly the height it had before the
    // edit.
    l.set_text("Jam");
    l.rebuild();
    EXPECT_FLOAT_EQ(l.edit_geometry().quad(1)[0].position.y, original);
}

// The middle of the box around the drawn glyphs. This differs from the middle of the line, which
// is measured with advances.
float ink_centre_x(const TextLabel& l) {
    return (l.geometry().ink_min.x + l.geometry().ink_max.x) * 0.5f;
}
float ink_centre_y(const TextLabel& l) {
    return (l.geometry().ink_min.y + l.geometry().ink_max.y) * 0.5f;
}

TEST_F(TextFonts, AlignmentCodesPlaceTheTextInItsRectangle) {
    const float W = 400, H = 200, size = 40;
    // The metrics are in units of the font size, so each is multiplied by size before it is
    // compared with the rectangle. The descender is signed and points below the baseline.
    const auto& m = fonts->metrics();
    // Horizontal: 1 left, 2 centre, 4 right, 32 drawn glyphs centred; vertical: 256 top, 512
    // middle, 1024 bottom, 2048 baseline, 4096 drawn glyphs centred, 8192 capitals centred.
    enum class X { Left, Centre, Right, InkCentre };
    enum class Y { Top, Middle, Bottom, Baseline, InkMiddle, Capline };
    struct Case {
        int code;
        X x;
        Y y;
    };
    // A code is the sum of one horizontal and one vertical value: 257 is 1 + 256, left and top;
    // 8194 is 2 + 8192, centred on the capitals; 4128 is 32 + 4096, drawn glyphs centred both
    // ways.
    const Case cases[] = {
        {257, X::Left, Y::Top},         {258, X::Centre, Y::Top},      {260, X::Right, Y::Top},
        {513, X::Left, Y::Middle},      {514, X::Centre, Y::Middle},   {516, X::Right, Y::Middle},
        {1025, X::Left, Y::Bottom},     {1026, X::Centre, Y::Bottom},  {1028, X::Right, Y::Bottom},
        {2049, X::Left, Y::Baseline},   {4097, X::Left, Y::InkMiddle}, {4098, X::Centre, Y::InkMiddle},
        {4100, X::Right, Y::InkMiddle}, {8194, X::Centre, Y::Capline}, {4128, X::InkCentre, Y::InkMiddle},
        {288, X::InkCentre, Y::Top},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        TextLabel l = label("Hey, Slimy", W, H, size);
        // With the corner at (-50, 30), an alignment that forgot to add the rectangle's position
        // would fail. The checks below take the offset off again.
        l.set_rect({-50, 30}, {W, H}); // not at the origin
        l.set_alignment(k.code);
        l.rebuild();
        const auto& line = l.geometry().lines.at(0);
        const auto& chars = l.geometry().characters;
        // The left edge comes from the origin of the first character and the right edge from the
        // line's width, both relative to the rectangle.
        float left = chars.front().origin.x - -50, right = left + line.width;
        switch (k.x) {
        case X::Left:
            EXPECT_NEAR(left, 0.0f, 1e-3f);
            break;
        case X::Centre:
            EXPECT_NEAR((left + right) * 0.5f, W / 2, 1e-3f);
            break;
        case X::Right:
            EXPECT_NEAR(right, W, 1e-3f);
            break;
        case X::InkCentre:
            EXPECT_NEAR(ink_centre_x(l), -50 + W / 2, 1e-3f);
            break;
        }
        // Height of the baseline above the bottom edge, as y grows upwards. Top therefore means
        // baseline plus ascender equals 200.
        float base = line.baseline - 30;
        switch (k.y) {
        case Y::Top:
            EXPECT_NEAR(base + m.ascender * size, H, 1e-3f);
            break;
        case Y::Middle:
            EXPECT_NEAR(base + (m.ascender + m.descender) * size * 0.5f, H / 2, 1e-3f);
            break;
        case Y::Bottom:
            EXPECT_NEAR(base + m.descender * size, 0.0f, 1e-3f);
            break;
        case Y::Baseline:
            // This mode puts the baseline itself on the middle of the rectangle, at 100, not on
            // its bottom edge.
            EXPECT_NEAR(base, H / 2, 1e-3f);
            break;
        case Y::InkMiddle:
            EXPECT_NEAR(ink_centre_y(l), 30 + H / 2, 1e-3f);
            break;
        case Y::Capline:
            EXPECT_NEAR(base + m.cap_height * size * 0.5f, H / 2, 1e-3f);
            break;
        }
    }
}

TEST_F(TextFonts, AnUnknownAlignmentCodeIsReportedAndIgnored) {
    TextLabel l = label("x", 100, 100);
    // A valid code, set before the capture starts, gives the rejected ones something to leave
    // unchanged.
    l.set_alignment(TextAlign::Right | TextAlign::Bottom);
    engine::LogCapture log;
    // 0 names no side at all, 3 and 5 combine two horizontal values and lack a vertical one, 256
    // lacks a horizontal one, 4097 | 8192 has two vertical ones, and 1 << 20 is no known value.
    // Each must log one error.
    for (int bad : {0, 3, 256, 5, 4097 | 8192, 1 << 20})
        l.set_alignment(bad);
    EXPECT_EQ(log.errors().size(), 6u);
    EXPECT_TRUE(log.contains("TEXT ALIGNMENT UNKNOWN 3"));
    EXPECT_EQ(l.settings().alignment, TextAlign::Right | TextAlign::Bottom);
}

TEST_F(TextFonts, JustifiedLinesFillTheWidthExceptTheLast) {
    const float W = 330;
    TextLabel l = label("pour the glue into the bowl and mix it well", W, 400);
    l.set_alignment(TextAlign::Justified | TextAlign::Top);
    l.rebuild();
    const auto& lines = l.geometry().lines;
    ASSERT_GE(lines.size(), 3u);
    const auto& chars = l.geometry().characters;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int last = lines[i].first_character + lines[i].character_count - 1;
        // A wrapped line keeps the space it was broken at. The visible end is what has to touch
        // the edge, so trailing spaces are skipped first.
        while (chars[last].character == ' ')
            --last;
        float end = chars[last].origin.x + chars[last].advance;
        // The last line must stay clearly short of the width; stretching its few words across
        // would be the typical mistake in justifying.
        if (i + 1 < lines.size())
            EXPECT_NEAR(end, W, 1e-2f) << "line " << i;
        else
            EXPECT_LT(end, W - 1.0f);
    }
}

TEST_F(TextFonts, WrappingBreaksAtSpacesAndBetweenChineseCharacters) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::u32string> lines; // characters of each line, trailing spaces kept
    };
    // A row with an empty list does not fix where the breaks fall, which would tie it to exact
    // glyph widths; it is checked only for fitting the width, for completeness and for line order.
    const std::vector<Case> cases = {
        {"one two three", 0, {U"one two three"}}, // no width: no wrapping
        {"one two three", 170, {U"one two ", U"three"}},
        {"one\ntwo", 1000, {U"one\n", U"two"}},
        {"a\n\nb", 1000, {U"a\n", U"\n", U"b"}},
        {"Supercalifragilistic", 150, {}}, // broken inside the word; checked below
        {"金币金币金币", 90, {U"金币", U"金币", U"金币"}},
        {"赚取 20 金币，谢谢", 100, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        TextLabel l = label(k.text, k.width, 500);
        const auto& g = l.geometry();
        std::u32string all;
        for (const auto& line : g.lines) {
            std::u32string s;
            for (int i = 0; i < line.character_count; ++i)
                s.push_back(g.characters[line.first_character + i].character);
            all += s;
            if (k.width > 0) {
                EXPECT_LE(line.width, k.width + 1e-3f);
            }
            if (!k.lines.empty()) {
                // line is a reference into g.lines, so the difference of the addresses is its
                // index. Iterating over copies would break this.
                std::size_t index = &line - g.lines.data();
                ASSERT_LT(index, k.lines.size());
                EXPECT_EQ(s, k.lines[index]) << "line " << index;
            }
        }
        if (!k.lines.empty()) {
            EXPECT_EQ(g.lines.size(), k.lines.size());
        }
        // Newlines and the spaces at breaks belong to the line they end, so joining the lines
        // gives the source text back without loss or repetition.
        EXPECT_EQ(all, decoded(k.text)) << "every character is on a line, in order";
        // Lines go down the page.
        for (std::size_t i = 1; i < g.lines.size(); ++i)
            EXPECT_LT(g.lines[i].baseline, g.lines[i - 1].baseline);
    }
    // Takes a text and width that make two lines in the table above, so the single line can only
    // come from the switch.
    TextLabel off = label("one two three", 170, 500);
    off.set_wrapping(false);
    off.rebuild();
    EXPECT_EQ(off.geometry().lines.size(), 1u);
}

TEST_F(TextFonts, PreferredWidthIsTheUnwrappedWidestLine) {
    // Wrapped at 120 the text takes more than its two natural lines, while the label without a
    // width keeps just those two, the first being the wider.
    TextLabel narrow = label("Hello slimy world\nbye", 120, 300);
    TextLabel wide = label("Hello slimy world\nbye", 0, 0);
    EXPECT_GT(narrow.geometry().lines.size(), 2u);
    EXPECT_FLOAT_EQ(narrow.preferred_width(), wide.geometry().lines[0].width);
    EXPECT_FLOAT_EQ(narrow.preferred_width(), wide.preferred_width());
    // Unlike the width, the preferred height does follow the wrapping: more lines need more room.
    EXPECT_GT(narrow.preferred_height(), wide.preferred_height());
    EXPECT_EQ(label("").preferred_width(), 0.0f);
}

TEST_F(TextFonts, CharacterAndLineSpacingAreHundredthsOfTheSize) {
    TextLabel plain = label("abcd\nefgh");
    TextLabel spaced = label("abcd\nefgh");
    spaced.set_character_spacing(10);
    spaced.set_line_spacing(25);
    spaced.rebuild();
    const float size = 40;
    // 10 hundredths of size 40 are 4 units for each gap, so the line grows by 12. No spacing is
    // added after its last letter.
    EXPECT_NEAR(spaced.geometry().lines[0].width - plain.geometry().lines[0].width, 3 * 0.10f * size, 1e-3f)
        << "three gaps between four characters";
    float gap_plain = plain.geometry().lines[0].baseline - plain.geometry().lines[1].baseline;
    float gap_spaced = spaced.geometry().lines[0].baseline - spaced.geometry().lines[1].baseline;
    // 25 hundredths of 40 move the second baseline 10 units further down.
    EXPECT_NEAR(gap_spaced - gap_plain, 0.25f * size, 1e-3f);
}

TEST_F(TextFonts, QuadsSampleTheirGlyphsAndTheAtlasPagesWhenFull) {
    engine::AssetDatabase db;
    db.load_files({engine::FontSet::default_file()});
    // Pages of only 160 by 160 pixels, so that a short text already fills several of them.
    engine::FontLibrary small(*db.get<engine::FontSet>(engine::FontSet::kDefaultName), 160);
    TextLabel l(&small);
    l.set_text("金币谢谢你好赚取今天明天朋友礼物泥巴");
    l.rebuild();
    EXPECT_GT(small.atlas().page_count(), 2);
    const auto& g = l.geometry();
    // One mesh for each atlas page, because a mesh draws with a single texture; a character's
    // material_index is both its mesh and its page.
    ASSERT_EQ(int(g.meshes.size()), small.atlas().page_count());
    std::set<int> pages;
    for (int i = 0; i < int(g.characters.size()); ++i) {
        const auto& c = g.characters[i];
        ASSERT_TRUE(c.visible);
        pages.insert(c.material_index);
        EXPECT_EQ(g.meshes[c.material_index].texture, &small.atlas().page(c.material_index));
        auto q = l.edit_geometry().quad(i);
        const auto& glyph = small.glyph(c.character, false);
        // Texture coordinates run from 0 to 1 across a page, so multiplying by 160 gives pixels
        // again. Corner 0 has the glyph's left edge and corner 2 its far side in both directions.
        EXPECT_FLOAT_EQ(q[0].uv.x * 160, float(glyph.rect.x));
        EXPECT_FLOAT_EQ(q[2].uv.y * 160, float(glyph.rect.y + glyph.rect.height));
        EXPECT_NEAR(q[2].position.x - q[0].position.x, glyph.width * l.settings().font_size, 1e-3f);
    }
    // Every page made must be used by some character of this text, since nothing else was asked of
    // this library.
    EXPECT_EQ(int(pages.size()), small.atlas().page_count());
    std::uint8_t big[200 * 200] = {};
    engine::AtlasRect r;
    // A picture of 200 by 200 fits no page of 160 however many are opened, so add has to give up
    // instead of trying new pages.
    EXPECT_FALSE(small.atlas().add(200, 200, big, 200, r)) << "larger than a page";
}

TEST(TextFontFiles, AMissingFileIsReportedAndTheOthersServe) {
    engine::FontSet set;
    engine::FontSet::Face gone{"Gone", "/nonexistent/Rounded.ttf", "", "", 0, {}};
    // The regular file is read from the system's font directory, so this test needs the DejaVu
    // fonts installed there.
    engine::FontSet::Face dejavu{
        "DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/nonexistent/Bold.ttf", "", 0, {}};
    set.Faces = {gone, dejavu};
    engine::LogCapture log;
    engine::FontLibrary fonts(set);
    EXPECT_TRUE(log.contains("FONT FILE MISSING Gone: /nonexistent/Rounded.ttf"));
    EXPECT_TRUE(log.contains("FONT FILE MISSING DejaVu Sans: /nonexistent/Bold.ttf"));
    // A face without its regular file is left out, while one that lacks only its bold file still
    // counts and gets its bold synthesised.
    ASSERT_EQ(fonts.loaded_faces(), 1);
    EXPECT_TRUE(fonts.glyph('a', false).found);
    EXPECT_TRUE(fonts.glyph('a', true).synthetic_bold) << "no bold file: emboldened";

    engine::FontSet none;
    none.Faces = {gone};
    engine::FontLibrary empty(none);
    EXPECT_TRUE(log.contains("NO FONT LOADED"));
    TextLabel l(&empty);
    l.set_text("still laid out");
    l.rebuild();
    // The 14 characters, spaces included, still get entries although no face is loaded, so code
    // that walks through them keeps working; none of them is drawn.
    EXPECT_EQ(l.geometry().characters.size(), 14u);
    EXPECT_EQ(l.geometry().visible_count(), 0);
}

} // namespace
