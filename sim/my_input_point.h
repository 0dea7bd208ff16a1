#pragma once
// One finger from the frame it goes down to the frame it lifts: its screen position in pixels and
// its world position, each with the value of the current and of the previous update.
#include "engine/platform/touches.h"
#include "sim/my_input_position.h"

class MyInputPoint {
public:
    MyInputPosition S; // screen, pixels
    MyInputPosition W; // world, x and y
    int fingerID = 0;
    engine::TouchPhase touchPhase = engine::TouchPhase::Began;
    bool isInitialized = false;

    MyInputPoint() = default;
    explicit MyInputPoint(int fingerId) : fingerID(fingerId) {}

    const MyInputPosition& ScreenPosition() const { return S; }
    const MyInputPosition& WorldPosition() const { return W; }
    int FingerID() const { return fingerID; }
    engine::TouchPhase TouchPhase() const { return touchPhase; }

    // The first update sets Last = Current (a zero first stroke) and phase Began; later ones
    // move Current to Last and set phase Moved; ended sets phase Ended. The world z is dropped.
    void UpdatePosition(glm::vec2 screenPosition, glm::vec3 worldPosition, bool ended);

    float WorldPointDistance() const;
    float ScreenPointDistance() const;
};
