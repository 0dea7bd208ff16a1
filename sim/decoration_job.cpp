/*
 * Places one slot in three stages: local position, culling against the world rectangle, then
 * rotation and matrix. A disabled slot leaves both of its outputs as they were.
 */
#include "sim/decoration_job.h"

#include "sim/decoration_job_kernel.h"
#include "appearance/vector_math.h"

#include <glm/gtc/matrix_transform.hpp>

void DecorationJob::Execute(int i) const {
    if (!DecorationIsEnabled[i]) return;
    const glm::vec3 n = Normals[i];
    const glm::vec3 v = Vertices[i];
    const glm::vec3 b(Bump[0][i], Bump[1][i], Bump[2][i]);
    const float h = glm::length(glm::vec3(HoleValue[0][i], HoleValue[1][i], HoleValue[2][i]));
    const DecorationJobData& data = JobData[i];

    // A press lowers the offset along the normal: NormalAdjustment 0.75, DepthAdjustment 2 and h
    // 0.25 give 0.25.
    const float a = NormalAdjustment - data.DepthAdjustment * h;
    glm::vec3 p = v + a * n - 0.5f * b;
    if (PushIn) p = p - p * (data.MorphAdjustment * PushedInDirection);
    const glm::vec3 w = glm::vec3(ParentMatrix * glm::vec4(p, 1.0f));

    const bool inBounds = Bounds.Left < w.x && w.x < Bounds.Right && Bounds.Bottom < w.y && w.y < Bounds.Top;
    DecorationIsInBounds[i] = inBounds;
    // The matrix keeps its earlier value here, so it is current only where the slot is in bounds.
    if (!inBounds && DontCalculateIfNotInBounds) return;

    glm::quat r;
    if (data.DoNotRotate)
        r = DoNotRotate_Rotation;
    else if (n == glm::vec3(0.0f))
        r = ParentTransform_Rotation * Rotation[i];
    else
        r = ParentTransform_Rotation * VectorMath::LookRotation(n, Up) * Rotation[i];

    // Applied to a point, the scale acts first, then the rotation, then the translation.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), w);
    m = m * glm::mat4_cast(r);
    Matrices[i] = glm::scale(m, LocalScale * data.DecorationScale);
}

void DecorationJob::ExecuteRange(int begin, int end) const { DecorationJobKernel::Run(*this, begin, end); }
