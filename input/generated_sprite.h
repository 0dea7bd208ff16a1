#pragma once
// A sprite drawn in code at load: a white shape (tinted by the image that shows it) or a
// gradient, built once by the sprite factory and kept for the run. Images take Sprite().
#include "engine/assets/asset.h"
#include "engine/core/color.h"

#include <memory>

namespace engine {
class Sprite;
class AssetLoadContext;
template <typename S> class AssetFields;
} // namespace engine

class Generated_Sprite : public engine::Asset {
public:
    enum class ShapeType : int {
        RoundedRect = 0,
        RoundedOutline = 1,
        Circle = 2,
        SoftShadow = 3,
        Gradient = 4
    };

    ShapeType Shape = ShapeType::RoundedRect;
    int Radius = 24;      // corner radius (pixels); the circle's diameter is 2 × Radius
    float Width = 4.0f;   // outline width
    int Blur = 16;        // soft shadow
    float Opacity = 0.5f; // soft shadow
    int Height = 64;      // gradient
    engine::Color Top = engine::Color::white();
    engine::Color Bottom = engine::Color::white();

    Generated_Sprite();
    ~Generated_Sprite() override;

    static void describe(engine::AssetFields<Generated_Sprite>& f);
    void on_loaded() override;

    // Built at load (or on first use for sprites made in code).
    const engine::Sprite* Sprite();
    // The sprite of an image asset (a Generated_Sprite), or none.
    static const engine::Sprite* Of(engine::Asset* asset);

private:
    std::unique_ptr<engine::Sprite> sprite_;
};
