#pragma once
// Fixes the render settings at start (quality level 0, high close-fit shadows at distance 500,
// no vertical sync, no anti-aliasing, one pixel light, no anisotropic filtering) and keeps the
// shadow switch and the target frame rate every frame.
#include "engine/scene/component.h"

class MyQualitySettings : public engine::Component {
public:
    bool shadows = false;
    int targetFrameRate = 60;

protected:
    void start() override;
    void update() override;
    bool wants_late_update() const override { return false; }
};
