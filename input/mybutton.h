#pragma once
// A handle dragged by a finger of the touch list: a touch that begins on its image takes it, and
// that finger alone holds it until its point leaves the list. TouchPointInRect() is the drag
// offset in the parent rectangle since the grab.
#include "engine/core/color.h"
#include "engine/scene/component.h"

#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace engine {
class Image;
class RectTransform;
} // namespace engine
class MyInput;
class MyInputPoint;

class MyButton : public engine::Component {
public:
    enum class ButtonState { Normal = 0, Pressed = 1 };

    engine::Image* image = nullptr;
    std::string inputName = "Input - UI";
    engine::Color colorNormal = engine::Color::white();
    engine::Color colorPressed = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    ButtonState state = ButtonState::Normal;
    engine::RectTransform* parentRect = nullptr;
    engine::RectTransform* handleRect = nullptr;
    // The finger holding the handle. Points live in the input's list, so the finger is kept.
    std::optional<int> touchPoint;
    bool userInteractionEnabled = true;
    MyInput* input = nullptr;
    glm::vec2 touchPointLocationCurrent{0.0f};
    glm::vec2 touchPointLocationStart{0.0f};

    MyButton(engine::Image* theImage, engine::RectTransform* theParentRect,
             engine::RectTransform* theHandleRect, std::string theInputName = "Input - UI");

    bool IsPressed() const { return touchPoint.has_value() && state == ButtonState::Pressed; }
    // The drag offset of the handle: the holding finger's position in parentRect minus the grab.
    glm::vec2 TouchPointInRect();
    void SetLocalPoint(glm::vec2& localPoint, const MyInputPoint& point) const;
    void SetAnchoredPosition(glm::vec2 position);
    void TrackInput();
    void SetColor();

protected:
    void on_create() override;
    void update() override;
    bool wants_late_update() const override { return false; }

private:
    const MyInputPoint* HeldPoint();
};
