/*
 * Writes the fixed start settings into the scene's QualitySettings service, then overwrites the
 * shadow mode and frame rate from the component's fields in each update.
 */
#include "ui/myqualitysettings.h"

#include "engine/render/quality_settings.h"
#include "engine/scene/scene.h"

void MyQualitySettings::StartSettings(engine::QualitySettings& q) {
    q.quality_level = 0;
    q.shadow_resolution = engine::QualitySettings::ShadowResolution::High;
    q.shadow_projection = engine::QualitySettings::ShadowProjection::CloseFit;
    q.shadow_distance = 500.0f;
    q.vsync_count = 0;
    q.anti_aliasing = 0;
    q.pixel_light_count = 1;
    q.anisotropic_filtering = false;
    q.shadows = engine::QualitySettings::Shadows::Disable;
    q.target_frame_rate = 60;
}

void MyQualitySettings::start() {
    StartSettings(scene().service<engine::QualitySettings>());
    // Must follow StartSettings, which sets shadows off and 60 frames; in the other order those
    // defaults would replace the component's own values until the next update.
    update();
}

void MyQualitySettings::update() {
    auto& q = scene().service<engine::QualitySettings>();
    q.shadows =
        shadows ? engine::QualitySettings::Shadows::HardOnly : engine::QualitySettings::Shadows::Disable;
    q.target_frame_rate = targetFrameRate;
}
