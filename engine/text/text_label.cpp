/*
 * Holds a text with its settings and lays them out lazily. Setters raise the dirty flag only when
 * a value really differs. rebuild() clears it, and the size and caret queries call rebuild()
 * first, so reading them may replace edited vertices and move the version on.
 */
#include "engine/text/text_label.h"

#include "engine/core/log.h"

namespace engine {

void TextLabel::set_fonts(FontLibrary* fonts) {
    change(fonts_, fonts);
}

void TextLabel::set_text(std::string_view text) {
    if (text_ == text)
        return;
    text_.assign(text);
    dirty_ = true;
}

void TextLabel::set_settings(const TextSettings& settings) {
    TextSettings s = settings;
    if (!TextAlign::valid(s.alignment)) {
        Log::error("TEXT ALIGNMENT UNKNOWN " + std::to_string(s.alignment));
        // Only the alignment falls back to the current one; the other new settings still take
        // effect.
        s.alignment = settings_.alignment;
    }
    change(settings_, s);
}

void TextLabel::set_font_size(float size) {
    // Zero, negative and NaN sizes fail this test and leave the size as it was.
    if (size > 0.0f)
        change(settings_.font_size, size);
}
void TextLabel::set_style(int style) {
    change(settings_.style, style);
}
void TextLabel::set_alignment(int code) {
    if (!TextAlign::valid(code)) {
        Log::error("TEXT ALIGNMENT UNKNOWN " + std::to_string(code));
        return;
    }
    change(settings_.alignment, code);
}
void TextLabel::set_character_spacing(float v) {
    change(settings_.character_spacing, v);
}
void TextLabel::set_line_spacing(float v) {
    change(settings_.line_spacing, v);
}
void TextLabel::set_wrapping(bool wrap) {
    change(settings_.wrapping, wrap);
}
void TextLabel::set_rich_text(bool rich) {
    change(settings_.rich_text, rich);
}
void TextLabel::set_color(const Color& color) {
    change(settings_.color, color);
}
void TextLabel::set_rect(glm::vec2 min, glm::vec2 size) {
    change(settings_.rect_min, min);
    change(settings_.rect_size, size);
}

bool TextLabel::rebuild() {
    if (!dirty_)
        return false;
    layout_.layout(fonts_, text_, settings_, geometry_);
    dirty_ = false;
    ++version_;
    return true;
}

float TextLabel::preferred_width() {
    rebuild();
    return geometry_.preferred_width;
}

float TextLabel::preferred_height() {
    rebuild();
    return geometry_.preferred_height;
}

glm::vec2 TextLabel::caret_position(std::size_t byte_offset) {
    rebuild();
    const auto& chars = geometry_.characters;
    // Characters are in source order and tags have no record, so an offset inside a tag gives the
    // pen of the character after it.
    for (const TextCharacter& c : chars)
        if (c.source_index >= byte_offset)
            return c.origin;
    if (chars.empty())
        return geometry_.lines.empty() ? glm::vec2(0.0f)
                                       : glm::vec2(settings_.rect_min.x, geometry_.lines.front().baseline);
    const TextCharacter& last = chars.back();
    // After a final line break the caret belongs on the empty line below, not beside the break.
    if (last.character == '\n' && last.line + 1 < static_cast<int>(geometry_.lines.size()))
        return {settings_.rect_min.x, geometry_.lines[last.line + 1].baseline};
    return last.origin + glm::vec2(last.advance, 0.0f);
}

} // namespace engine
