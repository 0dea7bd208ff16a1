#pragma once
// The row of location buttons, one per tab: the current tab's button is at full size, the others
// scaled to unselectedScale. Built once, when the component starts.
#include "engine/anim/tween.h"
#include "engine/scene/component.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Prefab;
class RectTransform;
class SceneObject;
} // namespace engine
class ButtonAction;
class VariableFloat;

class GameState_LocationMover : public engine::Component {
public:
    struct Location {
        ButtonAction* buttonAction = nullptr;
        engine::SceneObject* Button = nullptr;
        glm::vec2 Position{0.0f};
        engine::Tween scale;
    };

    engine::RectTransform* parent = nullptr;
    const engine::Prefab* templateButton = nullptr;
    VariableFloat* duration = nullptr; // seconds; none: 0.2
    std::vector<ButtonAction*> buttonActions;
    std::vector<Location> locations;
    float unselectedScale = 1.0f;
    int buttonSize = 150;
    int buttonSpacing = 10;

    // Builds the buttons and starts listening; done at start when enabled.
    void Build();
    void Refresh();
    // The location whose state is active, or the first.
    int CurrentIndex() const;

protected:
    void start() override;
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    bool built_ = false;
};
