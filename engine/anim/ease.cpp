/*
 * Turns linear progress into eased progress, clamping both ends before a curve is chosen.
 */
#include "engine/anim/ease.h"

#include <cmath>

namespace engine {

float evaluate_ease(Ease ease, float t) {
    if (!(t > 0.0f))
        return 0.0f; // also NaN
    if (t >= 1.0f)
        return 1.0f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::OutExpo:
        // Near t = 1 this reaches only 1 - 1/1024, about 0.999; the clamp above supplies the exact
        // 1.
        return 1.0f - std::exp2(-10.0f * t);
    }
    return t;
}

} // namespace engine
