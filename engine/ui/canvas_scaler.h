#pragma once
// Scales a canvas with the screen: the canvas keeps the reference resolution's width, its
// height, or a blend of the two in log space (match 0: width, 1: height), so that
// scale = 2^lerp(log2(screen w / ref w), log2(screen h / ref h), match), and the canvas is
// screen size ÷ scale units large. Sizes of zero or less give a scale of 1.
#include "engine/scene/component.h"

#include <glm/glm.hpp>

namespace engine {

class CanvasScaler : public Component {
public:
    glm::vec2 reference_resolution{1080.0f, 1920.0f};
    float match_width_or_height = 0.0f; // 0..1

    float scale_factor(glm::vec2 screen) const {
        return scale_for(screen, reference_resolution, match_width_or_height);
    }
    static float scale_for(glm::vec2 screen, glm::vec2 reference, float match);

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

} // namespace engine
