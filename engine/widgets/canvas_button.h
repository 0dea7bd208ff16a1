#pragma once
// A Button with a pressed look and a click sound: while a finger holds it the graphic is tinted
// and the object shrinks to pressed_scale, easing back when let go; a click plays click_sound by
// name on the sound player (when both are set) before the click listeners run.
#include "engine/ui/button.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {

class SoundPlayer;

class CanvasButton : public Button {
public:
    SoundPlayer* sounds = nullptr; // not owned; must outlive the button
    std::string click_sound = "Button";
    float click_volume = 1.0f;
    float pressed_scale = 0.94f;
    float press_time = 0.06f, release_time = 0.14f;

    void on_pointer_down(PointerEventData& e) override;
    void on_pointer_up(PointerEventData& e) override;
    void on_pointer_click(PointerEventData& e) override;

protected:
    void on_create() override;
    void on_disable() override;

private:
    void ease_to(float factor, float duration);
    glm::vec3 rest_scale_{1.0f};
};

} // namespace engine
