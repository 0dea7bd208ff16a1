#pragma once
// Tweens of canvas elements: the anchored position of a rectangle (both axes, or x alone) and the
// colour or alpha of a graphic. Like the other kinds they start at the current value, replace a
// running tween of the same property on the same element and die with the component they drive.
#include "engine/anim/tween.h"
#include "engine/core/color.h"

#include <glm/glm.hpp>

namespace engine {

class Graphic;
class RectTransform;

namespace tween {

Tween anchored_move(RectTransform& rect, const glm::vec2& to, float duration);
// The x of the anchored position; y stays free for layout or another tween.
Tween anchored_move_x(RectTransform& rect, float to, float duration);
Tween graphic_color(Graphic& graphic, const Color& to, float duration);
// Alpha alone: the colour's other channels may change meanwhile.
Tween graphic_alpha(Graphic& graphic, float to, float duration);

} // namespace tween
} // namespace engine
