#pragma once
// Authored curves: a colour gradient and a float curve, both evaluated over time 0..1 (or the keys'
// range), held constant outside their first and last keys.
#include "engine/assets/asset_class.h"
#include "engine/core/color.h"

#include <vector>

struct Gradient {
    struct Key {
        float Time = 0.0f;
        engine::Color Color = engine::Color::white();
        static void describe(engine::AssetFields<Key>& f);
    };
    std::vector<Key> Keys; // ascending Time

    static void describe(engine::AssetFields<Gradient>& f);
    // Linear between neighbouring keys; white without keys.
    engine::Color Evaluate(float time) const;
};

struct AnimationCurve {
    struct Key {
        float Time = 0.0f;
        float Value = 0.0f;
        float InTangent = 0.0f;
        float OutTangent = 0.0f;
        static void describe(engine::AssetFields<Key>& f);
    };
    std::vector<Key> Keys; // ascending Time

    static void describe(engine::AssetFields<AnimationCurve>& f);
    // Cubic Hermite between neighbouring keys with their tangents; 0 without keys.
    float Evaluate(float time) const;
};
