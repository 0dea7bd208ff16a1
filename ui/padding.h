#pragma once
// Margins on the four sides of a rectangle, in canvas units.
#include <glm/glm.hpp>

struct Padding {
    float Top = 0.0f;
    float Bottom = 0.0f;
    float Left = 0.0f;
    float Right = 0.0f;

    glm::vec2 Start() const { return {Left, Top}; }
    glm::vec2 End() const { return {Right, Bottom}; }
    glm::vec2 Size() const { return {Left + Right, Top + Bottom}; }
    // The sum of the four sides, truncated: a cheap change value.
    int DirtyInt() const { return static_cast<int>(Top + Bottom + Left + Right); }
    void Reset() { *this = Padding{}; }

    friend bool operator==(const Padding&, const Padding&) = default;
};
