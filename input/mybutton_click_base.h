#pragma once
// A plain click relay: a click calls ButtonPressed with this component; a press plays "Button".
#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

#include <functional>

namespace engine {
class Button;
class SoundPlayer;
} // namespace engine

class MyButton_Click_Base : public engine::Component, public engine::PointerDownHandler {
public:
    engine::Button* button = nullptr;
    engine::SoundPlayer* sounds = nullptr; // not owned
    std::function<void(MyButton_Click_Base*)> ButtonPressed;

    MyButton_Click_Base(engine::Button* theButton, engine::SoundPlayer* theSounds)
        : button(theButton), sounds(theSounds) {}

    void ButtonClicked();
    void on_pointer_down(engine::PointerEventData& e) override;

protected:
    void on_create() override;
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    int clickId_ = 0;
};
