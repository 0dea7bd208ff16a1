/*
 * Implements the setters of the plain value variables, which store the new value before raising so
 * that listeners read it. The vector also derives points from its min and max, and doing so
 * neither changes its value nor raises it.
 */
#include "core/variable_values.h"

#include "engine/assets/asset_fields.h"
#include "engine/core/random.h"

#include <sstream>

void VariableFloat::describe(engine::AssetFields<VariableFloat>& f) {
    f.field("value", &VariableFloat::value);
}

void VariableFloat::Value(float v) {
    // Traced before the assignment, so the line appears ahead of any output caused by Raise().
    if (debug) {
        std::ostringstream s;
        s << "Value Changed " << v;
        DebugLog(s.str());
    }
    value = v;
    Raise();
}

void VariableString::describe(engine::AssetFields<VariableString>& f) {
    f.field("value", &VariableString::value);
}

void VariableString::Value(std::string v) {
    value = std::move(v);
    Raise();
}

void VariableColor::describe(engine::AssetFields<VariableColor>& f) {
    f.field("color", &VariableColor::color);
}

void VariableColor::Value(const engine::Color& c) {
    color = c;
    Raise();
}

void VariableDateTime::describe(engine::AssetFields<VariableDateTime>& f) {
    f.field("value", &VariableDateTime::value);
}

void VariableDateTime::Value(std::int64_t ticks) {
    value = ticks;
    Raise();
}

void VariableVector::describe(engine::AssetFields<VariableVector>& f) {
    f.field("value", &VariableVector::value);
    f.field("min", &VariableVector::min);
    f.field("max", &VariableVector::max);
}

void VariableVector::Value(const glm::vec3& v) {
    value = v;
    Raise();
}

glm::vec3 VariableVector::LerpedBetweenMinAndMax(float lerp) const {
    // Not-a-number fails both comparisons and so ends at 0. With min 2 and max 6, a lerp of 0.25
    // gives 3, and 1.5 is held at 1 and gives 6.
    const float t = lerp >= 1.0f ? 1.0f : (lerp > 0.0f ? lerp : 0.0f); // not-a-number gives min
    return min + (max - min) * t;
}

glm::vec3 VariableVector::RandomBetweenMinAndMax() const {
    // Each component has its own draw, so the result can lie anywhere in the box between min and
    // max, not just on the line that LerpedBetweenMinAndMax() follows.
    const float x = engine::Random::range(min.x, max.x);
    const float y = engine::Random::range(min.y, max.y);
    const float z = engine::Random::range(min.z, max.z);
    return {x, y, z};
}

PLUMBIX_ASSET_CLASS(VariableFloat, GameEvent)
PLUMBIX_ASSET_CLASS(VariableString, GameEvent)
PLUMBIX_ASSET_CLASS(VariableColor, GameEvent)
PLUMBIX_ASSET_CLASS(VariableDateTime, GameEvent)
PLUMBIX_ASSET_CLASS(VariableVector, GameEvent)
