#pragma once
// Small self-running motions: a sideways shake, a spinner turned by a variable, a waypoint
// follower and a random drift.
#include "engine/anim/tween.h"
#include "engine/scene/component.h"

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace engine {
class SceneObject;
}
class GameEvent_Listener;
class VariableFloat;

// Swings go along amount by sin(revolutions · 2π · progress ÷ duration) and puts it back at the end.
class Shake : public engine::Component {
public:
    engine::SceneObject* go = nullptr;
    std::function<void()> shakeEnded;
    bool shaking = false;
    glm::vec3 originalPosition{0.0f};
    glm::vec3 amount{0.0f};
    float duration = 0.0f, revolutions = 0.0f, progress = 0.0f;

    explicit Shake(engine::SceneObject* theGo) : go(theGo) {}
    // Ignored while shaking.
    void StartShaking(glm::vec3 theAmount, float theDuration, float theRevolutions,
                      std::function<void()> theShakeEnded = nullptr);

protected:
    void on_create() override;
    void update() override;
    bool wants_late_update() const override { return false; }
};

// go's local rotation = rotation × 360 × direction + offset (Euler degrees), on every change.
class Spin_Manually : public engine::Component {
public:
    engine::SceneObject* go = nullptr;
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    glm::vec3 offset{0.0f};
    VariableFloat* rotation = nullptr;

    Spin_Manually(engine::SceneObject* theGo, VariableFloat* theRotation)
        : go(theGo), rotation(theRotation) {}
    void Apply();

protected:
    void on_create() override;
    void start() override { Apply(); }
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

// Follows its waypoints in a cycle, 1 % of the way to the target each frame; the next waypoint
// is taken when the squared distance falls below accuracy.
class Move : public engine::Component {
public:
    std::vector<glm::vec3> points, orients;
    float accuracy = 0.01f;
    glm::vec3 currentPosiition{0.0f}, targetPos{0.0f}, targetOr{0.0f};
    int indexp = 0, indexo = 0;

    Move(std::vector<glm::vec3> thePoints, std::vector<glm::vec3> theOrients, float theAccuracy)
        : points(std::move(thePoints)), orients(std::move(theOrients)), accuracy(theAccuracy) {}

protected:
    void start() override;
    void update() override;
    bool wants_late_update() const override { return false; }
};

// Drifts to random points of the unit sphere scaled by scale, each over a random time.
class MoveBackAndForth : public engine::Component {
public:
    float minTime = 1.0f, maxTime = 2.0f;
    glm::vec3 scale{1.0f};
    engine::Tween tween;

    void Init(float theMinTime, float theMaxTime, glm::vec3 theScale);
    void Move();

protected:
    void start() override { Move(); }
    void on_destroy() override { tween.kill(); }
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
