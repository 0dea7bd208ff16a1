#pragma once
// A looping sequence of poses: each state scales the object (and optionally moves a rectangle
// and fades an image) over its duration, then the next state starts. Loop jumps back to the
// first pose at once, PingPong walks back and forth, Repeat stays on its state.
#include "engine/anim/tween.h"
#include "engine/scene/component.h"

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Graphic;
class RectTransform;
class SceneObject;
} // namespace engine

class Squishy : public engine::Component {
public:
    enum class LoopType { Loop = 0, PingPong = 1, Repeat = 2 };
    struct State {
        float Alpha = 1.0f;
        float Magnitude = 1.0f;
        glm::vec3 Scale{1.0f};
        glm::vec3 Position{0.0f};
        float Duration = 1.0f;
    };

    bool debug = false;
    LoopType type = LoopType::Loop;
    engine::SceneObject* go = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::Graphic* image = nullptr;
    std::vector<State> states;
    int index = 0;
    int direction = 1;
    bool shouldContinue = false;

    Squishy(engine::SceneObject* theGo, LoopType theType, std::vector<State> theStates)
        : type(theType), go(theGo), states(std::move(theStates)) {}

    void SetState(const State& state, float duration, std::function<void()> onComplete);
    void NextScale();
    void StartNextScale();
    bool Running() const { return sequence_.active(); }

protected:
    void on_enable() override;
    void start() override;
    void on_disable() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    void Stop();
    engine::Tween sequence_, fade_, move_;
};
