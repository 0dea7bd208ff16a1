#pragma once
// The render quality of a scene, read by the platform layer and the render device: frame rate
// and vertical sync (the frame loop), anti-aliasing (the display's context, when it is created),
// lights, shadows, texture filtering.
#include "engine/scene/scene_service.h"

namespace engine {

class Scene;

class QualitySettings : public SceneService {
public:
    // Without a scene: the settings a display is created with, before any scene exists.
    QualitySettings() = default;
    explicit QualitySettings(Scene&) {}

    enum class ShadowResolution { Low, Medium, High, VeryHigh };
    enum class ShadowProjection { CloseFit, StableFit };
    enum class Shadows { Disable, HardOnly, All };

    int quality_level = 0;
    int vsync_count = 1;        // 0: no vertical sync
    int target_frame_rate = -1; // -1: the platform's default
    int anti_aliasing = 0;      // multisample count, 0 for none
    int pixel_light_count = 4;
    bool anisotropic_filtering = true;
    ShadowResolution shadow_resolution = ShadowResolution::Medium;
    ShadowProjection shadow_projection = ShadowProjection::StableFit;
    float shadow_distance = 150.0f;
    Shadows shadows = Shadows::All;
};

} // namespace engine
