#pragma once
// The rich presented button: besides the simple look it places its text, image and rotating
// object by the action's alignments and paddings, builds the rotating object under spin, and
// shows its debug images while the action's debug switch is on.
#include "input/mybutton_click_simple.h"

#include <vector>

namespace engine {
class RectTransform;
class SceneObject;
} // namespace engine

class MyButton_Click : public MyButton_Click_Simple {
public:
    struct RichParts {
        engine::RectTransform* OuterTemplate = nullptr;
        engine::RectTransform* OuterImage = nullptr;
        engine::RectTransform* OuterText = nullptr;
        engine::RectTransform* InnerTemplate = nullptr;
        engine::RectTransform* InnerImage = nullptr;
        std::vector<engine::Image*> debugImages;
        engine::SceneObject* tilt = nullptr;
        engine::SceneObject* spin = nullptr;
    };

    engine::RectTransform* OuterTemplate = nullptr;
    engine::RectTransform* OuterImage = nullptr;
    engine::RectTransform* OuterText = nullptr;
    engine::RectTransform* InnerTemplate = nullptr;
    engine::RectTransform* InnerImage = nullptr;
    std::vector<engine::Image*> debugImages;
    engine::SceneObject* tilt = nullptr;
    engine::SceneObject* spin = nullptr;

    MyButton_Click(ButtonAction* theButtonAction, const Parts& parts, const RichParts& rich);

    void ChangeButtonAction(ButtonAction* ba) override;
};
