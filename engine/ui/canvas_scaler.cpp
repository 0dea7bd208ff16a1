/*
 * Blends the width and height ratios in log space, falling back to 1 for unusable input.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::scale_for(glm::vec2 screen, glm::vec2 reference, float match) {
    if (!(screen.x > 0.0f && screen.y > 0.0f && reference.x > 0.0f && reference.y > 0.0f))
        return 1.0f;
    const float m = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f;
    const float log_w = std::log2(screen.x / reference.x);
    const float log_h = std::log2(screen.y / reference.y);
    // Ratios 2 and 0.5 have logs 1 and -1; match 0.5 gives 0, so the scale is 1.
    const float s = std::exp2(log_w + (log_h - log_w) * m);
    return std::isfinite(s) && s > 0.0f ? s : 1.0f;
}

} // namespace engine
