/*
 * Moves its object to where the ray through finger 0 meets the plane at plane_z, and starts or
 * stops the emitter as that finger goes down or lifts.
 */
#include "pointer_sparkles.h"

#include "engine/particles/particle_emitter.h"
#include "engine/platform/touches.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <cmath>

void PointerSparkles::on_create() {
    emitter_ = scene_object().get_component<engine::ParticleEmitter>();
}

void PointerSparkles::update() {
    if (!emitter_ || !camera)
        return;
    const engine::Touch* finger = nullptr;
    for (const engine::Touch& t : engine::Touches::get())
        if (t.finger_id == 0)
            finger = &t;
    const bool down =
        finger && finger->phase != engine::TouchPhase::Ended && finger->phase != engine::TouchPhase::Canceled;
    if (!down) {
        if (emitter_->is_emitting())
            emitter_->stop();
        return;
    }
    glm::vec3 origin, dir;
    camera->screen_point_to_ray(finger->position, origin, dir);
    // A ray nearly parallel to the plane has no usable crossing, so the object keeps its last
    // place.
    if (std::abs(dir.z) > 1e-5f) {
        const float t = (plane_z - origin.z) / dir.z;
        transform().set_position(origin + dir * t);
    }
    // Started after the move, so the first sparkles appear under the finger.
    if (!emitter_->is_emitting())
        emitter_->play();
}
