/*
 * Maps a pixel rectangle of a texture to UVs and a size in units. Both constructors replace a zero
 * or negative pixels-per-unit with 100, so size() cannot divide by zero.
 */
#include "engine/ui/sprite.h"

namespace engine {

// Members initialise in declaration order: owned_ takes the texture first, then texture_ and rect_
// read from it.
Sprite::Sprite(std::unique_ptr<Texture2D> texture, glm::vec4 border, float pixels_per_unit)
    : owned_(std::move(texture)), texture_(owned_.get()), rect_{0, 0, static_cast<float>(texture_->width()),
                                                                static_cast<float>(texture_->height())},
      border_(border), pixels_per_unit_(pixels_per_unit > 0.0f ? pixels_per_unit : 100.0f) {}

Sprite::Sprite(const Texture2D& texture, Rect pixels, glm::vec4 border, float pixels_per_unit)
    : texture_(&texture), rect_(pixels), border_(border),
      pixels_per_unit_(pixels_per_unit > 0.0f ? pixels_per_unit : 100.0f) {}

glm::vec4 Sprite::uv() const {
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    if (w <= 0.0f || h <= 0.0f)
        return glm::vec4(0, 0, 1, 1);
    // A region 32 pixels wide at x 16 of a 64-pixel-wide texture gives u from 0.25 to 0.75.
    return {rect_.x / w, rect_.y / h, (rect_.x + rect_.width) / w, (rect_.y + rect_.height) / h};
}

glm::vec2 Sprite::size() const {
    return glm::vec2(rect_.width, rect_.height) / pixels_per_unit_;
}

} // namespace engine
