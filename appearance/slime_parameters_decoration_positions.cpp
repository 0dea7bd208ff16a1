/*
 * Converts a slime body's world scale into a number of decoration slots and the radius of their
 * circle. The count follows the square of the scaled radius, while the radius adds a part divided
 * by the scale to a part that ignores it.
 */
#include "appearance/slime_parameters_decoration_positions.h"

#include "engine/assets/asset_fields.h"
#include "engine/scene/scene_object.h"

#include <cmath>

void Slime_Parameters_Decoration_Positions::describe(engine::AssetFields<Slime_Parameters_Decoration_Positions>& f) {
    using P = Slime_Parameters_Decoration_Positions;
    f.field("Debug", &P::Debug);
    f.field("RadiusCorrectionFixed", &P::RadiusCorrectionFixed);
    f.field("RadiusCorrectionScaled", &P::RadiusCorrectionScaled);
    f.field("BaseRadius", &P::BaseRadius);
    f.field("Position", &P::Position);
    f.field("Scale", &P::Scale);
    f.field("Normal", &P::Normal);
    f.field("PushedInDirection", &P::PushedInDirection);
    f.field("PushedInMax", &P::PushedInMax);
}

int Slime_Parameters_Decoration_Positions::MaxNumForScale(float worldScaleX) {
    const float r = BaseRadius * worldScaleX;
    // With BaseRadius 0.5 and scale 1, r² is 0.25 and 24.24 becomes 24 slots; at scale 2 it is
    // 96.95, so 97.
    CalculatedMaxNum = static_cast<int>(std::nearbyint(r * r * 350.0f / 3.61f));
    return CalculatedMaxNum;
}

int Slime_Parameters_Decoration_Positions::MaxNum(const engine::SceneObject& object) {
    return MaxNumForScale(object.transform().lossy_scale().x);
}

float Slime_Parameters_Decoration_Positions::RadiusForScale(float worldScaleX) const {
    // The scale must not be 0. A RadiusCorrectionScaled of 0.1 at scale 2 contributes 0.05, which
    // is 0.1 again once multiplied by that scale.
    return RadiusCorrectionScaled / worldScaleX + BaseRadius * RadiusCorrectionFixed;
}

float Slime_Parameters_Decoration_Positions::Radius(const engine::SceneObject& object) const {
    return RadiusForScale(object.transform().lossy_scale().x);
}

PLUMBIX_ASSET_CLASS(Slime_Parameters_Decoration_Positions, engine::Asset)
