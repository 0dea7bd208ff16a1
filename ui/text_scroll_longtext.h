#pragma once
// A label too long for its area scrolls to its end at a constant speed, waits, jumps back to
// the start, waits and scrolls again; a short label is looked at again every startDelay seconds.
#include "engine/anim/tween.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace engine {
class RectTransform;
}
class VariableFloat;

class Text_Scroll_LongText : public engine::Component {
public:
    engine::RectTransform* parentRect = nullptr;
    engine::RectTransform* textRect = nullptr;
    VariableFloat* startDelay = nullptr;
    VariableFloat* minimumThreshold = nullptr;
    VariableFloat* speed = nullptr;
    engine::Tween tween;

    Text_Scroll_LongText(engine::RectTransform* theParentRect, engine::RectTransform* theTextRect,
                         VariableFloat* theStartDelay, VariableFloat* theMinimumThreshold,
                         VariableFloat* theSpeed)
        : parentRect(theParentRect), textRect(theTextRect), startDelay(theStartDelay),
          minimumThreshold(theMinimumThreshold), speed(theSpeed) {}

    // Restarts the scroll from the beginning.
    void ScrollText();
    // How far the label reaches past its area (0 when it fits).
    float MoveAmount() const;

protected:
    void start() override { ScrollText(); }
    void on_destroy() override { tween.kill(); }
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    engine::Routine Scroll();
};
