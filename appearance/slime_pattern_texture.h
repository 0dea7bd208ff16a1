#pragma once
// A pattern texture of the colour types, generated in code from a few authored numbers: a grey
// mask (RGBA8, grey in r, g and b, alpha 255) that the slime materials use to lay the recipe's
// colours over the slime. The same fields always give the same pixels; the shared random
// generator is not touched. Stripes, marble and dots tile seamlessly; the swirl is centred.
//   {"class": "Slime_Pattern_Texture", "name": "Pattern_Swirl", "Pattern": "Swirl", "Size": 128,
//    "Frequency": 3, "Softness": 0.3}
#include "engine/assets/asset_class.h"

#include <cstdint>
#include <memory>

namespace engine {
class Texture2D;
}

class Slime_Pattern_Texture : public engine::Asset {
public:
    enum class PatternType : std::int32_t { Stripes = 0, Swirl = 1, Marble = 2, Dots = 3 };

    static constexpr int MinSize = 4;
    static constexpr int MaxSize = 1024;

    PatternType Pattern = PatternType::Stripes;
    int Size = 128;          // width and height in pixels
    float Frequency = 4.0f;  // stripes or dot rows across the texture; swirl arms
    float Angle = 0.0f;      // degrees: direction the stripes and marble veins run across
    float Softness = 0.25f;  // 0: hard edges, 1: smooth waves
    float Turbulence = 0.0f; // marble: how far the noise bends the veins (in stripe widths)
    std::int32_t Seed = 0;   // marble noise and dot placement

    static void describe(engine::AssetFields<Slime_Pattern_Texture>& f);

    Slime_Pattern_Texture();
    ~Slime_Pattern_Texture() override;

    // Out-of-range fields are reported and replaced by the nearest usable value.
    void on_loaded() override;

    // The generated texture, made on first use (and again after Regenerate).
    const engine::Texture2D* Texture() const;
    // Drops the texture so that the next Texture() uses the current fields.
    void Regenerate();

    // The mask value 0..1 of one texel centre (u, v in 0..1) for the current fields.
    float Sample(float u, float v) const;

private:
    mutable std::unique_ptr<engine::Texture2D> texture_;
};
