#pragma once
// Fixes the render settings at start (quality level 0, high close-fit shadows at distance 500,
// no vertical sync, no anti-aliasing, one pixel light, no anisotropic filtering) and keeps the
// shadow switch and the target frame rate every frame. The shell's frame loop paces and syncs to
// them; the display's context is created with StartSettings.
#include "engine/scene/component.h"

namespace engine {
class QualitySettings;
}

class MyQualitySettings : public engine::Component {
public:
    bool shadows = false;
    int targetFrameRate = 60;

    // The settings the component fixes at start, with the default frame rate and shadows off.
    static void StartSettings(engine::QualitySettings& q);

protected:
    void start() override;
    void update() override;
    bool wants_late_update() const override { return false; }
};
