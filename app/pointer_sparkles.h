#pragma once
// Sparkles under the pointer: while a finger is down its particle emitter (on this object) follows
// the point under the finger on a plane facing the camera, and emits; when the finger lifts,
// emission stops and the live sparkles fade out.
#include "engine/scene/component.h"

namespace engine {
class Camera;
class ParticleEmitter;
} // namespace engine

class PointerSparkles : public engine::Component {
public:
    engine::Camera* camera = nullptr;
    float plane_z = 0.0f; // world z of the plane the sparkles sit on

protected:
    void on_create() override;
    bool wants_late_update() const override { return false; }
    void update() override;

private:
    engine::ParticleEmitter* emitter_ = nullptr;
};
