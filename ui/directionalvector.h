#pragma once
// A 2D vector read along a direction: X and Y are x and y as stored when Direction equals
// DefaultDirection, swapped otherwise. With the default Vertical, X is the axis across the
// scrolling and Y the scrolling axis, whatever the direction.
#include "ui/direction.h"

#include <glm/glm.hpp>

class DirectionalVector {
public:
    ::Direction Direction = ::Direction::Vertical;
    ::Direction DefaultDirection = ::Direction::Vertical;
    float x = 0.0f;
    float y = 0.0f;

    DirectionalVector() = default;
    DirectionalVector(::Direction dir, glm::vec2 stored, ::Direction defaultDirection = ::Direction::Vertical)
        : Direction(dir), DefaultDirection(defaultDirection), x(stored.x), y(stored.y) {}
    // From the values across (X) and along (Y) the scrolling.
    static DirectionalVector Directional(::Direction dir, float X, float Y);

    glm::vec2 Vector() const { return {x, y}; }
    float X() const { return swapped() ? y : x; }
    float Y() const { return swapped() ? x : y; }
    void SetX(float v) { (swapped() ? y : x) = v; }
    void SetY(float v) { (swapped() ? x : y) = v; }

private:
    bool swapped() const { return Direction != DefaultDirection; }
};
