/*
 * Feeds each touch sample to the world and screen positions alike, derives the touch phase, and
 * measures the latest stroke as the distance between the last two samples.
 */
#include "sim/my_input_point.h"

void MyInputPoint::UpdatePosition(glm::vec2 screenPosition, glm::vec3 worldPosition, bool ended) {
    glm::vec2 world(worldPosition.x, worldPosition.y);
    if (isInitialized) {
        W.Update(world);
        S.Update(screenPosition);
        touchPhase = engine::TouchPhase::Moved;
    } else {
        isInitialized = true;
        W.Initialize(world);
        S.Initialize(screenPosition);
        touchPhase = engine::TouchPhase::Began;
    }
    // Overrides either phase above, so a finger first seen while lifting is initialised yet
    // reports Ended.
    if (ended) touchPhase = engine::TouchPhase::Ended;
}

float MyInputPoint::WorldPointDistance() const { return glm::length(W.Current() - W.Last()); }

float MyInputPoint::ScreenPointDistance() const { return glm::length(S.Current() - S.Last()); }
