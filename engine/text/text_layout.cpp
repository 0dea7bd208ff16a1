/*
 * Turns a string and its settings into positioned quads in stages, each reading what the one
 * before stored in the TextGeometry. parse() takes out the tags it understands and gives each
 * character a size, colour and weight. layout() then measures advances, cuts lines, sets
 * baselines, places characters horizontally, builds the quads and finally moves the whole block
 * into the rectangle. Until that last step x counts from the rectangle's left edge and y from the
 * block's top, going down into negative values. The tag stacks are members shared by parse() and
 * parse_tag() and start afresh on each parse.
 */
#include "engine/text/text_layout.h"

#include "engine/text/font_library.h"
#include "engine/text/utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

bool TextAlign::valid(int code) {
    int h = code & HorizontalMask, v = code & VerticalMask;
    auto one_of = [](int x, std::initializer_list<int> flags) {
        return std::find(flags.begin(), flags.end(), x) != flags.end();
    };
    return (code & ~(HorizontalMask | VerticalMask)) == 0 &&
           one_of(h, {Left, Center, Right, Justified, Flush, GeometryCenter}) &&
           one_of(v, {Top, Middle, Bottom, Baseline, Midline, Capline});
}

namespace {

bool is_space(char32_t c) {
    return c == ' ' || c == '\t' || c == 0xA0 || c == 0x3000;
}
bool is_control(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}
// Characters after which a line may break without a space: CJK ideographs, kana, full-width forms.
bool breaks_after(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// Maps one code point to one code point, so ß stays as it is. The ranges rest on fixed distances:
// é (0xE9) becomes É (0xC9), 32 lower. The division sign 0xF7 sits among the letters without being
// one and is skipped.
char32_t to_upper(char32_t c) {
    if (c >= 'a' && c <= 'z')
        return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 32;
    if (c == 0xFF)
        return 0x178;
    // Small letters here directly follow their capitals: ā (0x101) gives 0x100, and in a shifted
    // run ĺ (0x13A) gives 0x139. The excluded code points do not pair with the one next to them.
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Latin Extended-A pairs: upper case even (or odd in the two shifted runs).
        bool shifted = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (shifted ? (c % 2 == 0) : (c % 2 == 1))
            return c - 1;
    }
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2)
        return c - 32; // Greek
    if (c >= 0x430 && c <= 0x44F)
        return c - 32; // Cyrillic
    if (c >= 0x450 && c <= 0x45F)
        return c - 80;
    return c;
}

int hex_digit(char ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

bool parse_hex_color(std::string_view s, Color& out) {
    if (s.size() != 7 && s.size() != 9)
        return false;
    if (s[0] != '#')
        return false;
    float v[4] = {1, 1, 1, 1};
    for (std::size_t k = 0; k * 2 + 1 < s.size(); ++k) {
        int hi = hex_digit(s[1 + k * 2]), lo = hex_digit(s[2 + k * 2]);
        if (hi < 0 || lo < 0)
            return false;
        v[k] = (hi * 16 + lo) / 255.0f;
    }
    out = Color(v[0], v[1], v[2], v[3]);
    return true;
}

std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

} // namespace

bool TextLayout::named_color(std::string_view name, Color& out) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kColors[] = {
        {"white", {1, 1, 1}},
        {"black", {0, 0, 0}},
        {"red", {1, 0, 0}},
        {"green", {0, 1, 0}},
        {"blue", {0, 0, 1}},
        {"yellow", {1, 0.92f, 0.016f}},
        {"cyan", {0, 1, 1}},
        {"magenta", {1, 0, 1}},
        {"orange", {1, 0.5f, 0}},
        {"purple", {0.63f, 0.125f, 0.94f}},
        {"grey", {0.5f, 0.5f, 0.5f}},
        {"gray", {0.5f, 0.5f, 0.5f}},
        {"lightblue", {0.68f, 0.85f, 0.9f}},
        {"pink", {1, 0.75f, 0.8f}},
        {"brown", {0.65f, 0.16f, 0.16f}},
        {"lime", {0.75f, 1, 0}},
    };
    for (const Named& n : kColors)
        if (n.name == name)
            return out = n.color, true;
    return false;
}

// Returns false for a tag it does not know or whose value is bad, leaving the stacks untouched,
// and parse() then shows the tag as plain text.
bool TextLayout::parse_tag(std::string_view tag, const TextSettings& settings) {
    if (tag == "b")
        return ++bold_depth_, true;
    // The depth stops at 0 so that a stray closing tag cannot cancel a later opening one.
    if (tag == "/b")
        return bold_depth_ = std::max(0, bold_depth_ - 1), true;
    if (tag == "/size") {
        // The bottom entry is the label's own size and has to stay, as parse() reads back() for
        // each character.
        if (sizes_.size() > 1)
            sizes_.pop_back();
        return true;
    }
    if (tag == "/color") {
        if (colors_.size() > 1)
            colors_.pop_back();
        return true;
    }
    if (tag.starts_with("size=")) {
        std::string_view v = unquote(tag.substr(5));
        bool percent = v.ends_with('%');
        if (percent)
            v.remove_suffix(1);
        float n = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // The whole value has to be consumed, so 12px is refused; the last two tests reject zero,
        // negatives, NaN and infinity, which from_chars can produce.
        if (ec != std::errc() || end != v.data() + v.size() || !(n > 0) || !std::isfinite(n))
            return false;
        // A percentage is relative to the size in force, so nested tags multiply: 50% inside 50%
        // of 40 gives 10.
        sizes_.push_back(percent ? sizes_.back() * n / 100.0f : n);
        return true;
    }
    if (tag.starts_with("color=")) {
        std::string_view v = unquote(tag.substr(6));
        Color c;
        if (!(v.starts_with('#') ? parse_hex_color(v, c) : named_color(v, c)))
            return false;
        // The label's alpha multiplies the tag's, so fading the label fades tagged words as well:
        // 0.5 with #FFFFFF80 gives about 0.25.
        c.a *= settings.color.a;
        colors_.push_back(c);
        return true;
    }
    return false;
}

void TextLayout::parse(std::string_view text, const TextSettings& settings, TextGeometry& out) {
    sizes_.assign(1, settings.font_size);
    colors_.assign(1, settings.color);
    bold_depth_ = 0;
    bool upper = (settings.style & TextStyle::UpperCase) != 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (settings.rich_text && text[i] == '<') {
            // The closing bracket has to come within 64 bytes; otherwise, as in "a < b", the
            // opening one becomes an ordinary character and reading goes on right behind it.
            std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos && close - i <= 64 &&
                parse_tag(text.substr(i + 1, close - i - 1), settings)) {
                i = close + 1;
                continue;
            }
        }
        TextCharacter ch;
        // The offset counts the bytes of tags too; caret_position() relies on these offsets
        // rising.
        ch.source_index = static_cast<std::uint32_t>(i);
        char32_t c = utf8::decode(text, i);
        ch.character = upper ? to_upper(c) : c;
        ch.size = sizes_.back();
        ch.bold = bold_depth_ > 0 || (settings.style & TextStyle::Bold) != 0;
        ch.color = colors_.back();
        out.characters.push_back(ch);
    }
}

void TextLayout::layout(FontLibrary* fonts, std::string_view text, const TextSettings& settings,
                        TextGeometry& out) {
    out.characters.clear();
    out.lines.clear();
    for (TextMeshData& m : out.meshes)
        m.vertices.clear();
    out.ink_min = out.ink_max = glm::vec2(0.0f);
    out.preferred_width = out.preferred_height = 0.0f;
    parse(text, settings, out);

    const FontMetrics metrics = fonts ? fonts->metrics() : FontMetrics{};
    // Spacing is in hundredths of the label's font size, whatever size a tag sets: 10 at size 40
    // adds 4 units.
    const float spacing = settings.character_spacing * settings.font_size / 100.0f;
    const float max_width = settings.wrapping && settings.rect_size.x > 0.0f
                                ? settings.rect_size.x
                                : std::numeric_limits<float>::infinity();
    const Glyph* glyphs_prev = nullptr;
    static const Glyph kNone;

    // Advances and kerning; the glyphs are looked up again when quads are made (a cache hit).
    float space_advance = fonts ? fonts->glyph(' ', false).advance : 0.25f;
    for (std::size_t k = 0; k < out.characters.size(); ++k) {
        TextCharacter& ch = out.characters[k];
        char32_t c = ch.character;
        // Line breaks and control characters take no room, and clearing the previous glyph stops
        // kerning from reaching across them.
        if (c == '\n' || c == '\r' || (is_control(c) && c != '\t')) {
            ch.advance = 0.0f;
            glyphs_prev = nullptr;
            continue;
        }
        const Glyph& g = fonts ? fonts->glyph(c == '\t' ? ' ' : c, ch.bold) : kNone;
        ch.advance = c == '\t' ? space_advance * 4 * ch.size : g.advance * ch.size;
        ch.missing = !g.found && !is_space(c);
        if (glyphs_prev && fonts)
            out.characters[k - 1].advance += fonts->kerning(*glyphs_prev, g) * ch.size;
        // The pointer is used after the next glyph() call, so the library's references have to
        // stay valid while its cache grows.
        glyphs_prev = &g;
    }

    // Lines: greedy, breaking after a space or a CJK character, or anywhere in a word too long.
    auto push_line = [&](int first, int end) {
        TextLine line;
        line.first_character = first;
        line.character_count = end - first;
        out.lines.push_back(line);
    };
    {
        const int n = static_cast<int>(out.characters.size());
        int line_start = 0, last_break = -1; // last_break: index of the first character after it
        float pen = 0.0f;
        float natural = 0.0f, natural_end = 0.0f; // the unwrapped line, for the preferred width
        for (int k = 0; k < n; ++k) {
            TextCharacter& ch = out.characters[k];
            if (ch.character == '\n') {
                push_line(line_start, k + 1);
                line_start = k + 1, last_break = -1, pen = 0.0f;
                out.preferred_width = std::max(out.preferred_width, natural_end);
                natural = natural_end = 0.0f;
                continue;
            }
            bool space = is_space(ch.character);
            float step = ch.advance + (k + 1 < n && out.characters[k + 1].character != '\n' ? spacing : 0.0f);
            // A space never forces a break and may hang past the edge, and the first character of
            // a line stays however wide it is, or an empty line would be cut. With width 100,
            // advances of 10 and no spacing, "aaaa bbbbbbb" overflows at the sixth b (100 + 10),
            // and the cut goes back to the first b.
            if (!space && k > line_start && pen + ch.advance > max_width) {
                int cut = last_break > line_start ? last_break : k;
                push_line(line_start, cut);
                line_start = cut, last_break = -1, pen = 0.0f;
                // The characters carried over are measured again from the new line start: the five
                // b's give 50.
                for (int j = cut; j < k; ++j)
                    pen += out.characters[j].advance + spacing;
            }
            pen += step;
            natural += step;
            if (!space)
                natural_end = natural - (step - ch.advance);
            if (space || breaks_after(ch.character))
                last_break = k + 1;
        }
        out.preferred_width = std::max(out.preferred_width, natural_end);
        // Empty text and text ending in a line break get an empty last line, so there is at least
        // one line and lines.front() below is valid.
        if (line_start < n || n == 0 || out.characters.back().character == '\n')
            push_line(line_start, n);
    }

    // Pens, widths and vertical metrics of each line.
    float baseline = 0.0f, previous_bottom = 0.0f, previous_gap = 0.0f;
    const float line_gap = std::max(0.0f, metrics.line_height - (metrics.ascender - metrics.descender));
    const float extra_line = settings.line_spacing * settings.font_size / 100.0f;
    for (std::size_t li = 0; li < out.lines.size(); ++li) {
        TextLine& line = out.lines[li];
        float biggest = 0.0f, pen = 0.0f, width = 0.0f;
        int end = line.first_character + line.character_count;
        for (int k = line.first_character; k < end; ++k) {
            TextCharacter& ch = out.characters[k];
            ch.line = static_cast<int>(li);
            if (ch.character != '\n')
                biggest = std::max(biggest, ch.size);
            ch.origin = glm::vec2(pen, 0.0f);
            pen += ch.advance;
            if (!is_space(ch.character) && ch.character != '\n')
                width = pen;
            if (k + 1 < end && out.characters[k + 1].character != '\n')
                pen += spacing;
        }
        if (biggest == 0.0f) // an empty line takes the size in force where it ends
            biggest = end > 0 && end <= static_cast<int>(out.characters.size()) && line.character_count > 0
                          ? out.characters[end - 1].size
                          : settings.font_size;
        line.width = width;
        line.ascender = metrics.ascender * biggest;
        line.descender = metrics.descender * biggest;
        // With ascender 0.8, descender -0.2 and line height 1.2 at size 10, the first baseline is
        // -8 and the line ends at -10; the gap of 2 and the next ascender of 8 put the second
        // baseline at -20, 12 lower.
        baseline = li == 0 ? -line.ascender : previous_bottom - previous_gap - extra_line - line.ascender;
        line.baseline = baseline;
        previous_bottom = baseline + line.descender;
        previous_gap = line_gap * biggest;
    }
    const float block_height = -previous_bottom;
    out.preferred_height = block_height;

    // Horizontal placement, with justification spreading the free width over the spaces.
    const int h_align = settings.alignment & TextAlign::HorizontalMask;
    const int v_align = settings.alignment & TextAlign::VerticalMask;
    const float rect_w = settings.rect_size.x;
    for (std::size_t li = 0; li < out.lines.size(); ++li) {
        TextLine& line = out.lines[li];
        int end = line.first_character + line.character_count;
        // Justified leaves the last line of a paragraph unstretched; Flush stretches it too.
        bool ends_paragraph =
            li + 1 == out.lines.size() || (end > 0 && out.characters[end - 1].character == '\n');
        float x0 = 0.0f, per_space = 0.0f;
        // A line wider than the rectangle gets a negative start when centred or right-aligned: 140
        // in 100, centred, starts at -20 and overhangs evenly.
        if (h_align == TextAlign::Center)
            x0 = (rect_w - line.width) * 0.5f;
        else if (h_align == TextAlign::Right)
            x0 = rect_w - line.width;
        else if ((h_align == TextAlign::Justified && !ends_paragraph) || h_align == TextAlign::Flush) {
            // Only spaces before the last visible character share the free width: 170 in 200 with
            // 3 such spaces gives 10 each. A line of nothing but spaces counts none, so there is
            // no division by zero.
            int spaces = 0, last_ink = line.first_character - 1;
            for (int k = line.first_character; k < end; ++k)
                if (!is_space(out.characters[k].character) && out.characters[k].character != '\n')
                    last_ink = k;
            for (int k = line.first_character; k < last_ink; ++k)
                spaces += is_space(out.characters[k].character);
            if (spaces > 0 && rect_w > line.width)
                per_space = (rect_w - line.width) / spaces;
        }
        float shift = 0.0f;
        for (int k = line.first_character; k < end; ++k) {
            TextCharacter& ch = out.characters[k];
            ch.origin.x += x0 + shift;
            ch.origin.y = line.baseline;
            if (is_space(ch.character))
                shift += per_space;
        }
        if (per_space > 0.0f)
            line.width = rect_w;
    }

    // Quads, and the ink bounds (the outline inside the distance field's spread).
    glm::vec2 ink_lo(std::numeric_limits<float>::max()), ink_hi(std::numeric_limits<float>::lowest());
    if (fonts) {
        GlyphAtlas& atlas = fonts->atlas();
        if (static_cast<int>(out.meshes.size()) < atlas.page_count())
            out.meshes.resize(atlas.page_count());
        const float page = static_cast<float>(atlas.page_size());
        const float pad = FontLibrary::kSpread / static_cast<float>(FontLibrary::kRasterSize);
        for (TextCharacter& ch : out.characters) {
            if (is_space(ch.character) || is_control(ch.character))
                continue;
            const Glyph& g = fonts->glyph(ch.character, ch.bold);
            if (g.rect.page < 0)
                continue;
            // The mesh reference is taken only after this resize, which can move the array.
            if (g.rect.page >= static_cast<int>(out.meshes.size()))
                out.meshes.resize(atlas.page_count());
            TextMeshData& mesh = out.meshes[g.rect.page];
            mesh.texture = &atlas.page(g.rect.page);
            ch.visible = true;
            ch.material_index = g.rect.page;
            ch.vertex_index = static_cast<int>(mesh.vertices.size());
            // left and top lead from the pen to the image's upper left corner, which is why y0 is
            // found by going down from y1.
            float x0 = ch.origin.x + g.left * ch.size, y1 = ch.origin.y + g.top * ch.size;
            float x1 = x0 + g.width * ch.size, y0 = y1 - g.height * ch.size;
            float u0 = g.rect.x / page, u1 = (g.rect.x + g.rect.width) / page;
            float v0 = g.rect.y / page, v1 = (g.rect.y + g.rect.height) / page;
            // Corner 0 is read later as the low end and corner 2 as the high end, so this order
            // has to stay.
            mesh.vertices.push_back({{x0, y0, 0}, {u0, v0}, ch.color});
            mesh.vertices.push_back({{x0, y1, 0}, {u0, v1}, ch.color});
            mesh.vertices.push_back({{x1, y1, 0}, {u1, v1}, ch.color});
            mesh.vertices.push_back({{x1, y0, 0}, {u1, v0}, ch.color});
            // The image reaches past the outline by the spread, 6 / 48 = 0.125 em, which is 5
            // units at size 40.
            float inset = pad * ch.size;
            ink_lo = glm::min(ink_lo, glm::vec2(x0 + inset, y0 + inset));
            ink_hi = glm::max(ink_hi, glm::vec2(x1 - inset, y1 - inset));
        }
        // Images added to the atlas by the lookups above are published in one go after the last of
        // them.
        fonts->apply();
    }
    const bool has_ink = ink_lo.x <= ink_hi.x;

    // Geometry centring per line, then the block's vertical placement and the rectangle's origin.
    if (h_align == TextAlign::GeometryCenter && has_ink)
        for (const TextLine& line : out.lines) {
            float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
            int end = line.first_character + line.character_count;
            for (int k = line.first_character; k < end; ++k) {
                const TextCharacter& ch = out.characters[k];
                if (!ch.visible)
                    continue;
                auto q = out.quad(k);
                lo = std::min(lo, q[0].position.x), hi = std::max(hi, q[2].position.x);
            }
            if (lo > hi)
                continue;
            // Moves the middle of the quads to the middle of the rectangle: quads from 2 to 62 in
            // a width of 100 give 20 - 2 = 18, so they then run from 20 to 80.
            float dx = (rect_w - (hi - lo)) * 0.5f - lo;
            for (int k = line.first_character; k < end; ++k) {
                out.characters[k].origin.x += dx;
                for (TextVertex& v : out.quad(k))
                    v.position.x += dx;
            }
        }
    if (h_align == TextAlign::GeometryCenter && has_ink) { // recompute the horizontal ink bounds
        // Each line moved by its own amount, so the earlier bounds cannot simply be shifted; the
        // vertical ones still hold.
        ink_lo.x = std::numeric_limits<float>::max(), ink_hi.x = std::numeric_limits<float>::lowest();
        float pad = FontLibrary::kSpread / static_cast<float>(FontLibrary::kRasterSize);
        for (int k = 0; k < static_cast<int>(out.characters.size()); ++k)
            if (out.characters[k].visible) {
                auto q = out.quad(k);
                float inset = pad * out.characters[k].size;
                ink_lo.x = std::min(ink_lo.x, q[0].position.x + inset);
                ink_hi.x = std::max(ink_hi.x, q[2].position.x - inset);
            }
    }

    const float rect_h = settings.rect_size.y;
    const float top = settings.rect_min.y + rect_h, centre = settings.rect_min.y + rect_h * 0.5f;
    float dy = top; // Top
    switch (v_align) {
    case TextAlign::Middle:
        // For a rectangle from 0 to 100 and a block 22 high, dy is 61 and the block runs from 61
        // down to 39.
        dy = centre + block_height * 0.5f;
        break;
    case TextAlign::Bottom:
        dy = settings.rect_min.y + block_height;
        break;
    case TextAlign::Baseline:
        dy = centre - out.lines.front().baseline;
        break;
    case TextAlign::Midline:
        // Centres what is drawn rather than the line boxes, and places the block as Middle does
        // when nothing is drawn.
        dy = has_ink ? centre - (ink_lo.y + ink_hi.y) * 0.5f : centre + block_height * 0.5f;
        break;
    case TextAlign::Capline: {
        float size = out.characters.empty() ? settings.font_size : out.characters.front().size;
        // Puts the middle of the first line's capitals on the centre. With cap height 0.7, size
        // 10, baseline -8 and centre 50, dy is 54.5, and the capitals stand from 46.5 to 53.5.
        dy = centre - (out.lines.front().baseline + metrics.cap_height * size * 0.5f);
        break;
    }
    default:
        break;
    }
    // The same offset goes to origins, baselines, vertices and ink bounds; leaving one out would
    // part the caret from the glyphs.
    const glm::vec3 offset(settings.rect_min.x, dy, 0.0f);
    for (TextCharacter& ch : out.characters)
        ch.origin += glm::vec2(offset);
    for (TextLine& line : out.lines)
        line.baseline += dy;
    for (TextMeshData& m : out.meshes)
        for (TextVertex& v : m.vertices)
            v.position += offset;
    if (has_ink) {
        out.ink_min = ink_lo + glm::vec2(offset);
        out.ink_max = ink_hi + glm::vec2(offset);
    }
}

} // namespace engine
