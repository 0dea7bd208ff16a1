#pragma once
// Insets of a rectangle on its four sides, in canvas units: a button's insets inside its parent
// and a scroll view's margins around its cells.
#include <glm/glm.hpp>

namespace engine {
template <typename S> class AssetFields;
class RectTransform;
} // namespace engine

struct Padding {
    float Top = 0.0f;
    float Bottom = 0.0f;
    float Left = 0.0f;
    float Right = 0.0f;

    static void describe(engine::AssetFields<Padding>& f);
    // Stretches rect over its parent, inset by the padding.
    void Apply(engine::RectTransform& rect) const;

    glm::vec2 Start() const { return {Left, Top}; }
    glm::vec2 End() const { return {Right, Bottom}; }
    glm::vec2 Size() const { return {Left + Right, Top + Bottom}; }
    // The sum of the four sides, truncated: a cheap change value.
    int DirtyInt() const { return static_cast<int>(Top + Bottom + Left + Right); }
    void Reset() { *this = Padding{}; }

    friend bool operator==(const Padding&, const Padding&) = default;
};
