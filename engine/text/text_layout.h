#pragma once
// Lays a text out into a TextGeometry: rich-text tags, upper case, glyphs from a FontLibrary,
// wrapping, spacing and alignment. Its buffers (and the geometry's) are reused, so laying out a
// text no longer than an earlier one allocates nothing once its glyphs are in the atlas.
//
// Tags (when the settings allow them): <b>, <size=N> (N in the label's units, or N%),
// <color=name> and <color=#RRGGBB> / <color=#RRGGBBAA>, each closed by </b>, </size>, </color>.
// Anything else between < and >, and every tag when rich text is off, is shown literally.
#include "engine/text/text_geometry.h"
#include "engine/text/text_settings.h"

#include <string_view>
#include <vector>

namespace engine {

class FontLibrary;

class TextLayout {
public:
    void layout(FontLibrary* fonts, std::string_view text, const TextSettings& settings, TextGeometry& out);

    // The colour of a tag name ("red", "white", ...); false for an unknown name.
    static bool named_color(std::string_view name, Color& out);

private:
    struct Run {
        float size;
        bool bold;
        Color color;
    };
    void parse(std::string_view text, const TextSettings& settings, TextGeometry& out);
    bool parse_tag(std::string_view tag, const TextSettings& settings);

    std::vector<float> sizes_;
    std::vector<Color> colors_;
    int bold_depth_ = 0;
};

} // namespace engine
