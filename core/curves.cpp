/*
 * Describes gradient and curve keys to the asset system and evaluates them at a given time. Both
 * Evaluate methods walk the keys in order and blend the first neighbouring pair whose later key is
 * not before time. They neither sort nor check the keys, so ascending order must come from whoever
 * fills them.
 */
#include "core/curves.h"

#include "engine/assets/asset_fields.h"

void Gradient::Key::describe(engine::AssetFields<Key>& f) {
    f.field("Time", &Key::Time);
    f.field("Color", &Key::Color);
}

void Gradient::describe(engine::AssetFields<Gradient>& f) {
    f.field("Keys", &Gradient::Keys);
}

void AnimationCurve::Key::describe(engine::AssetFields<Key>& f) {
    f.field("Time", &Key::Time);
    f.field("Value", &Key::Value);
    f.field("InTangent", &Key::InTangent);
    f.field("OutTangent", &Key::OutTangent);
}

void AnimationCurve::describe(engine::AssetFields<AnimationCurve>& f) {
    f.field("Keys", &AnimationCurve::Keys);
}

engine::Color Gradient::Evaluate(float time) const {
    if (Keys.empty())
        return engine::Color::white();
    // Negated so that a NaN time also ends here and returns the first key.
    if (!(time > Keys.front().Time))
        return Keys.front().Color;
    for (std::size_t i = 1; i < Keys.size(); ++i) {
        const Key& a = Keys[i - 1];
        const Key& b = Keys[i];
        if (time <= b.Time) {
            const float span = b.Time - a.Time;
            // Keys at 0.2 and 0.6 with time 0.3 give a weight of 0.1 / 0.4 = 0.25. Two keys
            // sharing a time make a step: that exact time gives the first one's colour, anything
            // later blends from the second.
            return span > 0.0f ? engine::Color::lerp(a.Color, b.Color, (time - a.Time) / span) : b.Color;
        }
    }
    return Keys.back().Color;
}

float AnimationCurve::Evaluate(float time) const {
    if (Keys.empty())
        return 0.0f;
    if (!(time > Keys.front().Time))
        return Keys.front().Value;
    for (std::size_t i = 1; i < Keys.size(); ++i) {
        const Key& a = Keys[i - 1];
        const Key& b = Keys[i];
        if (time <= b.Time) {
            const float dt = b.Time - a.Time;
            if (!(dt > 0.0f))
                return b.Value;
            const float t = (time - a.Time) / dt;
            const float t2 = t * t, t3 = t2 * t;
            const float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2,
                        h11 = t3 - t2;
            // Tangents are slopes per unit of time, so dt scales them to the 0..1 range of t. With
            // values 0 and 10, dt = 2, OutTangent 5, InTangent 0 and t = 0.5, the terms are 0 +
            // 1.25 + 5 - 0 = 6.25.
            return h00 * a.Value + h10 * dt * a.OutTangent + h01 * b.Value + h11 * dt * b.InTangent;
        }
    }
    return Keys.back().Value;
}
