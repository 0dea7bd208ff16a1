#pragma once
// Observable plain values that live for the run: float, string, colour, date-time, vector.
// Setting a value stores it and raises the variable, whatever the old value was.
#include "core/game_event.h"
#include "engine/core/color.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

class VariableFloat : public GameEvent {
public:
    float value = 0.0f;
    static void describe(engine::AssetFields<VariableFloat>& f);
    float Value() const { return value; }
    // With debug, first the trace "Value Changed <value>".
    void Value(float v);
};

class VariableString : public GameEvent {
public:
    std::string value;
    static void describe(engine::AssetFields<VariableString>& f);
    const std::string& Value() const { return value; }
    void Value(std::string v);
};

class VariableColor : public GameEvent {
public:
    engine::Color color = engine::Color::white();
    static void describe(engine::AssetFields<VariableColor>& f);
    const engine::Color& Value() const { return color; }
    void Value(const engine::Color& c);
};

// Ticks of 100 ns since 0001-01-01 (local clock).
class VariableDateTime : public GameEvent {
public:
    std::int64_t value = 0;
    static void describe(engine::AssetFields<VariableDateTime>& f);
    std::int64_t Value() const { return value; }
    void Value(std::int64_t ticks);
};

class VariableVector : public GameEvent {
public:
    glm::vec3 value{0.0f};
    glm::vec3 min{0.0f};
    glm::vec3 max{1.0f};
    static void describe(engine::AssetFields<VariableVector>& f);
    const glm::vec3& Value() const { return value; }
    void Value(const glm::vec3& v);
    // min + (max - min) * clamp(lerp, 0, 1), per component.
    glm::vec3 LerpedBetweenMinAndMax(float lerp) const;
    // x, y, z drawn in that order from the shared generator, each in [min, max]; value is unchanged.
    glm::vec3 RandomBetweenMinAndMax() const;
};
