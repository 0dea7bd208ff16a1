/*
 * Blends each vertex of one mesh towards a matching point on another and writes the result back
 * every frame. Creation pairs the vertices, fills three buffers of equal size and records where
 * the object starts and should end. Each update then hands raw pointers into those buffers to a
 * parallel job, waits for it and copies the output into the vector the mesh takes. The same amount
 * also drives the object's position and the material's transparency. No step runs until a pairing
 * has succeeded.
 */
#include "sim/slime_vertex_morph.h"

#include "appearance/vector_math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

void Job_Morph::execute(int begin, int end) {
    // Each index writes only its own element, so batches can run side by side without locks. The
    // amount is not clamped: from 2 to 4 at 1.5 gives 5, past the target.
    for (int i = begin; i < end; ++i) {
        const glm::vec3 o = OriginalVertices[i], t = TargetVertices[i];
        CurrentVertices[i] = glm::vec3(o.x + (t.x - o.x) * MorphAmount, o.y + (t.y - o.y) * MorphAmount,
                                       o.z + (t.z - o.z) * MorphAmount);
    }
}

void Slime_Vertex_Morph::start() { CreateTargetPositions(); }

void Slime_Vertex_Morph::on_destroy() {
    originalVertices_.release();
    targetVertices_.release();
    currentVertices_.release();
}

void Slime_Vertex_Morph::CreateTargetPositions() {
    // Cleared first, so a call that returns early leaves Morph idle instead of running on the
    // buffers of an earlier pairing.
    prepared_ = false;
    if (!original || !target || !original->shared_mesh() || !target->shared_mesh()) return;
    engine::Transform& self = original->scene_object().transform();
    startPosition = self.local_position;
    const engine::Transform& other = target->scene_object().transform();
    const glm::vec3 world = other.transform_point(glm::vec3(0.0f));
    // local_position is relative to the parent, so the target's world position has to be brought
    // into the parent's space before the two can be interpolated.
    const glm::vec3 inOriginal = self.parent() ? self.parent()->inverse_transform_point(world) : world;
    finishPosition = inOriginal;
    const std::vector<glm::vec3>& from = original->shared_mesh()->positions();
    const std::vector<glm::vec3>& to = target->shared_mesh()->positions();
    count = static_cast<int>(from.size());
    arrayVertices_.assign(from.size(), glm::vec3(0.0f));
    originalVertices_.allocate(from.size());
    targetVertices_.allocate(from.size());
    currentVertices_.allocate(from.size());
    for (int i = 0; i < count; ++i) {
        targetVertices_[static_cast<std::size_t>(i)] = VectorMath::Closest_Vertex(from[static_cast<std::size_t>(i)], to, true);
        originalVertices_[static_cast<std::size_t>(i)] = currentVertices_[static_cast<std::size_t>(i)] = from[static_cast<std::size_t>(i)];
    }
    prepared_ = true;
}

void Slime_Vertex_Morph::update() { Morph(); }

void Slime_Vertex_Morph::Morph() {
    if (!prepared_ || count == 0) return;
    // Fetched anew each step, because CreateTargetPositions may have allocated the buffers again
    // since the last one.
    job_.OriginalVertices = originalVertices_.data();
    job_.TargetVertices = targetVertices_.data();
    job_.CurrentVertices = currentVertices_.data();
    job_.MorphAmount = morphAmount;
    // Waiting here is what makes the copy below valid: until the job completes, its batches may
    // still be writing currentVertices_.
    engine::Jobs::schedule_parallel_for(job_, count, batchSize).complete();
    std::copy(currentVertices_.begin(), currentVertices_.end(), arrayVertices_.begin());
    if (engine::Mesh* mesh = original->mesh()) {
        mesh->set_positions(arrayVertices_);
        mesh->recalculate_normals();
    }
    const float t = std::clamp(morphAmount, 0.0f, 1.0f);
    original->scene_object().transform().local_position = startPosition + (finishPosition - startPosition) * t;
    // Runs from 1 at amount 0 to finishAlpha at amount 1: with finishAlpha 0 and amount 0.25 it is
    // 1 + (0 - 1) * 0.25 = 0.75.
    if (meshRenderer)
        if (engine::Material* m = meshRenderer->material()) m->set_float("_Transparency", 1.0f + (finishAlpha - 1.0f) * t);
}
