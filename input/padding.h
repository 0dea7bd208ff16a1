#pragma once
// Insets of a rectangle inside its parent, in canvas units.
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
};
