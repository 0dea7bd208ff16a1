#pragma once
// Sprites drawn in code: white shapes (tinted by the image's colour) with anti-aliased edges,
// and gradients. Shapes with corners come with the border that nine-slices them, so one small
// texture serves panels of any size.
#include "engine/core/color.h"
#include "engine/ui/sprite.h"

#include <memory>

namespace engine {

class SpriteFactory {
public:
    // A rounded rectangle of corner radius r pixels, the smallest that nine-slices:
    // (2r + 2) pixels square, border r + 1 on each side.
    static std::unique_ptr<Sprite> rounded_rect(int radius);
    // The same outline only, of width pixels (a ring of the rounded rectangle).
    static std::unique_ptr<Sprite> rounded_outline(int radius, float width);
    // A filled circle of the given diameter in pixels (not sliced).
    static std::unique_ptr<Sprite> circle(int diameter);
    // The soft shadow of a rounded rectangle (white: the image colour gives its tint): alpha
    // falls off over blur pixels outside its edge;
    // sliced so that the shape's own rectangle is the centre.
    static std::unique_ptr<Sprite> soft_shadow(int radius, int blur, float opacity = 0.5f);
    // A rounded rectangle filled with a vertical gradient, top to bottom; its border slices the
    // corners horizontally only, so the gradient stretches over the height.
    static std::unique_ptr<Sprite> gradient(int radius, int height, const Color& top, const Color& bottom);
};

} // namespace engine
