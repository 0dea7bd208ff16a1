#pragma once
// A region of a texture shown by images: its pixel rectangle, the border kept unstretched when
// nine-sliced (left, bottom, right, top, in pixels) and its pixels per unit. A sprite may own
// its texture (sprites generated in code do) or show one owned elsewhere.
#include "engine/platform/screen.h"
#include "engine/render/texture.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace engine {

class Sprite {
public:
    // The whole texture (owned from now on), with a border.
    Sprite(std::unique_ptr<Texture2D> texture, glm::vec4 border = glm::vec4(0.0f),
           float pixels_per_unit = 100.0f);
    // A region of a texture owned elsewhere, which must outlive the sprite.
    Sprite(const Texture2D& texture, Rect pixels, glm::vec4 border = glm::vec4(0.0f),
           float pixels_per_unit = 100.0f);

    std::string name;

    const Texture2D& texture() const { return *texture_; }
    Texture2D* owned_texture() const { return owned_.get(); }
    Rect pixel_rect() const { return rect_; }
    glm::vec4 border() const { return border_; }
    bool has_border() const { return border_ != glm::vec4(0.0f); }
    float pixels_per_unit() const { return pixels_per_unit_; }
    // (u0, v0, u1, v1) of the region.
    glm::vec4 uv() const;
    // The region's size in units (pixels ÷ pixels per unit).
    glm::vec2 size() const;

private:
    std::unique_ptr<Texture2D> owned_;
    const Texture2D* texture_;
    Rect rect_;
    glm::vec4 border_;
    float pixels_per_unit_;
};

} // namespace engine
