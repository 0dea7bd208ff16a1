#pragma once
// Easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1).
namespace engine {

enum class Ease {
    OutQuad, // the default
    Linear,
    OutExpo,
};

float evaluate_ease(Ease ease, float t);

} // namespace engine
