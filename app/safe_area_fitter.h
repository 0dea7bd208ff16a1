#pragma once
// Keeps a stretched rectangle inside the screen's safe area (clear of a notch and a home bar):
// its offsets from the canvas edges follow the safe area every frame, in canvas units.
#include "engine/scene/component.h"

namespace engine {
class Canvas;
}

class SafeAreaFitter : public engine::Component {
public:
    engine::Canvas* canvas = nullptr;

protected:
    bool wants_late_update() const override { return false; }
    void update() override;
};
