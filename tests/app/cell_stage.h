#pragma once
// The scene of a cell picture test: the renderer, the shared tuning of the registry and an
// orthographic camera at z -1000 looking at the origin over a pale background.
#include "core/global_properties.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "sim/shared.h"

namespace cell_stage {

inline engine::Camera& Build(engine::Scene& scene, Global_Properties* global, float halfHeight) {
    engine::Graphics::install(scene);
    scene.create_object("Shared").add_component<Shared>().global = global;
    auto& cam = scene.create_object("Camera");
    cam.transform().local_position = {0.0f, 0.0f, -1000.0f};
    auto& camera = cam.add_component<engine::Camera>();
    camera.orthographic = true;
    camera.orthographic_size = halfHeight;
    camera.far_clip = 2000.0f;
    camera.background = engine::Color(0.96f, 0.95f, 0.98f, 1.0f);
    return camera;
}

} // namespace cell_stage
