#pragma once
// Small steps of building interface templates in code: a rectangle, a full-size rectangle, a child
// object, an image and a label.
#include "engine/core/color.h"

#include <glm/vec2.hpp>

namespace engine {
class FontLibrary;
class Image;
class RectTransform;
class SceneObject;
class Sprite;
class UILabel;
} // namespace engine

namespace ui_build {

// The object's rectangle (added when missing) with these anchors, pivot, size and position.
engine::RectTransform& rect(engine::SceneObject& o, glm::vec2 amin, glm::vec2 amax, glm::vec2 pivot,
                            glm::vec2 size, glm::vec2 pos = {0, 0});
// The object's rectangle filling its parent, inset on every side.
engine::RectTransform& full(engine::SceneObject& o, float inset = 0);
engine::SceneObject& child(engine::SceneObject& parent, const char* name);
// Sliced when the sprite has a border.
engine::Image& image(engine::SceneObject& o, const engine::Sprite* s, engine::Color c, bool raycast = false);
engine::UILabel& text(engine::SceneObject& o, engine::FontLibrary* fonts, float size, engine::Color c,
                      int align, bool bold = false, bool wrap = true);

} // namespace ui_build
