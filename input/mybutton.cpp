/*
 * Runs the grab, hold and release of a draggable handle from the input's touch points. Each
 * update, TrackInput looks for a touch beginning on the image, stores its finger in touchPoint,
 * and releases once no point carries that finger; SetColor then shows the result. Grab and later
 * positions both go through SetLocalPoint, so TouchPointInRect can subtract one from the other.
 */
#include "input/mybutton.h"

#include "core/scene_object_extension.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "input/my_input.h"

MyButton::MyButton(engine::Image* theImage, engine::RectTransform* theParentRect,
                   engine::RectTransform* theHandleRect, std::string theInputName)
    : image(theImage), inputName(std::move(theInputName)), parentRect(theParentRect),
      handleRect(theHandleRect) {}

void MyButton::on_create() {
    engine::SceneObject* carrier = scene().find(inputName);
    input = carrier ? carrier->get_component<MyInput>() : nullptr;
    if (!input)
        SceneObjectExtension::MissingSomething(*this);
    SetColor();
}

void MyButton::update() {
    if (userInteractionEnabled)
        TrackInput();
    SetColor();
}

void MyButton::TrackInput() {
    if (!input)
        return;
    input->UpdateInput();
    bool met = false;
    for (const MyInputPoint& p : input->inputPoints) {
        // While the state is Pressed, a second finger landing on the image can't take over.
        if (p.TouchPhase() == engine::TouchPhase::Began && state != ButtonState::Pressed && image &&
            input->TouchedSceneObject(p) == &image->scene_object()) {
            touchPoint = p.FingerID();
            glm::vec2 local(0.0f);
            SetLocalPoint(local, p);
            // Subtracting the object's own position makes TouchPointInRect return where the handle
            // belongs: grabbed at x 30 with the object at 10, start is 20, so a finger at 50 gives
            // 30.
            touchPointLocationStart = local - glm::vec2(transform().local_position);
            state = ButtonState::Pressed;
        }
        // Tested after the grab, so a finger taken in this pass counts as present.
        if (touchPoint && p.FingerID() == *touchPoint)
            met = true;
    }
    if (!met) {
        state = ButtonState::Normal;
        touchPoint.reset();
    }
}

void MyButton::SetLocalPoint(glm::vec2& localPoint, const MyInputPoint& point) const {
    if (!parentRect || !input)
        return;
    glm::vec2 local(0.0f);
    // On failure localPoint keeps its previous value.
    if (!parentRect->screen_point_to_local(point.S.Current(), input->Camera(), local))
        return;
    const glm::vec3 scale = parentRect->transform().local_scale;
    localPoint = local * glm::vec2(scale.x, scale.y);
}

const MyInputPoint* MyButton::HeldPoint() {
    if (!input || !touchPoint)
        return nullptr;
    return input->GetInput_Point(*touchPoint);
}

glm::vec2 MyButton::TouchPointInRect() {
    // Without a held point the last position stays, so the offset doesn't jump on release.
    if (const MyInputPoint* p = HeldPoint())
        SetLocalPoint(touchPointLocationCurrent, *p);
    return touchPointLocationCurrent - touchPointLocationStart;
}

void MyButton::SetAnchoredPosition(glm::vec2 position) {
    if (handleRect)
        handleRect->set_anchored_position(position);
}

void MyButton::SetColor() {
    if (image)
        image->color = state == ButtonState::Pressed ? colorPressed : colorNormal;
}
