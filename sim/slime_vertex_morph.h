#pragma once
// Morphs a mesh towards another one every frame, with a parallel job over long-lived buffers, while
// moving its object from a start to a finish position and fading its material.
#include "engine/jobs/jobs.h"
#include "engine/jobs/native_buffer.h"
#include "engine/scene/component.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class MeshFilter;
class MeshRenderer;
} // namespace engine

// Per vertex: current = original + (target - original) × amount.
struct Job_Morph final : engine::JobBody {
    const glm::vec3* OriginalVertices = nullptr;
    const glm::vec3* TargetVertices = nullptr;
    glm::vec3* CurrentVertices = nullptr;
    float MorphAmount = 0.0f;
    void execute(int begin, int end) override;
};

class Slime_Vertex_Morph : public engine::Component {
public:
    engine::MeshRenderer* meshRenderer = nullptr;
    engine::MeshFilter* original = nullptr;
    engine::MeshFilter* target = nullptr;
    float morphAmount = 0.0f; // the job uses it as is; position and fade clamp it to 0..1
    glm::vec3 startPosition{0.0f};
    glm::vec3 finishPosition{0.0f};
    float finishAlpha = 0.0f;
    int count = 0;
    int batchSize = 64;

    // Targets, start and finish positions; called when created, again after the meshes change.
    void CreateTargetPositions();
    // One morph step (also run every frame).
    void Morph();
    const glm::vec3& CurrentVertex(int i) const { return currentVertices_[static_cast<std::size_t>(i)]; }
    const glm::vec3& TargetVertex(int i) const { return targetVertices_[static_cast<std::size_t>(i)]; }

protected:
    void start() override;
    void update() override;
    void on_destroy() override;

private:
    engine::NativeBuffer<glm::vec3> originalVertices_, targetVertices_, currentVertices_;
    std::vector<glm::vec3> arrayVertices_;
    Job_Morph job_;
    bool prepared_ = false;
};
