#pragma once
// Where decorations go on a mixer's slime, a small jar slime or a small catalogue slime: a circle
// of slots sized by the body's radius, their common normal, and the push-in while morphing.
#include "engine/assets/asset_class.h"

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
}

class Slime_Parameters_Decoration_Positions : public engine::Asset {
public:
    bool Debug = false; // rebuild the small previews every frame
    int CalculatedMaxNum = 0;
    float RadiusCorrectionFixed = 0.0f;
    float RadiusCorrectionScaled = 0.0f;
    float BaseRadius = 0.0f;
    float Position = 0.0f;
    float Scale = 1.0f;
    glm::vec3 Normal{0.0f, 0.0f, -1.0f};
    glm::vec3 PushedInDirection{0.0f};
    float PushedInMax = 0.0f;

    static void describe(engine::AssetFields<Slime_Parameters_Decoration_Positions>& f);

    // round(r² × 350 / 3.61), halves to even, r = BaseRadius × the object's world scale on x;
    // stored in CalculatedMaxNum.
    int MaxNum(const engine::SceneObject& object);
    int MaxNumForScale(float worldScaleX);
    // RadiusCorrectionScaled / world scale x + BaseRadius × RadiusCorrectionFixed.
    float Radius(const engine::SceneObject& object) const;
    float RadiusForScale(float worldScaleX) const;
};
