#pragma once
// How a label lays its text out: size, style flags, alignment code, spacing, wrapping and the
// rectangle it fills.
//
// Alignment codes are a horizontal flag plus a vertical flag:
//   horizontal  1 left, 2 centre, 4 right, 8 justified (wrapped lines stretched to the width),
//               16 flush (every line stretched), 32 centre of the drawn glyphs
//   vertical    256 top, 512 middle (the line boxes centred), 1024 bottom, 2048 baseline (the
//               first baseline on the centre), 4096 midline (the drawn glyphs centred), 8192
//               capline (the first line's capitals centred)
// so 257 is top left, 514 middle centre and 4097 / 4098 / 4100 midline left / centre / right.
#include "engine/core/color.h"

#include <glm/glm.hpp>

namespace engine {

namespace TextStyle {
inline constexpr int Normal = 0;
inline constexpr int Bold = 1;
inline constexpr int UpperCase = 16;
} // namespace TextStyle

namespace TextAlign {
inline constexpr int Left = 1, Center = 2, Right = 4, Justified = 8, Flush = 16, GeometryCenter = 32;
inline constexpr int Top = 256, Middle = 512, Bottom = 1024, Baseline = 2048, Midline = 4096, Capline = 8192;
inline constexpr int HorizontalMask = 0xFF, VerticalMask = 0xFF00;
inline constexpr int TopLeft = Top | Left;
// True when the code has exactly one known horizontal and one known vertical flag.
bool valid(int code);
} // namespace TextAlign

struct TextSettings {
    float font_size = 36.0f;
    int style = TextStyle::Normal;
    int alignment = TextAlign::TopLeft;
    float character_spacing = 0.0f; // hundredths of the font size, between characters
    float line_spacing = 0.0f;      // hundredths of the font size, between lines
    bool wrapping = true;           // wrap at the rectangle's width (when it is above 0)
    bool rich_text = true;          // tags take effect; off: shown as typed
    Color color = Color::white();
    glm::vec2 rect_min{0.0f}; // the rectangle, in the label's local units
    glm::vec2 rect_size{0.0f};

    friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

} // namespace engine
