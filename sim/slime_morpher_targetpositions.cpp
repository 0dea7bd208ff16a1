/*
 * Builds the morph targets by mapping each sheet vertex onto a ball of the authored Radius, in
 * parallel batches.
 */
#include "sim/slime_morpher_targetpositions.h"

#include "engine/assets/asset_fields.h"
#include "engine/jobs/jobs.h"
#include "sim/slime_ball_mesh.h"

void Slime_Morpher_TargetPositions::describe(engine::AssetFields<Slime_Morpher_TargetPositions>& f) {
    using T = Slime_Morpher_TargetPositions;
    f.field("Radius", &T::Radius).field("Rings", &T::Rings).field("Segments", &T::Segments);
}

bool Slime_Morpher_TargetPositions::Create(std::span<const glm::vec3> sheet, int batchSize) {
    // Only the count is compared, so a sheet of equal size with moved vertices keeps its old
    // targets.
    if (Fits(sheet.size()))
        return false;
    TargetPositions.assign(sheet.size(), glm::vec3(0.0f));
    const Slime_BallMesh::Extent extent = Slime_BallMesh::SheetExtent(sheet);
    const float radius = Radius;
    // The array is sized beforehand and each index writes only its own element, so batches need no
    // locking.
    auto body = [&](int begin, int end) {
        for (int i = begin; i < end; ++i)
            TargetPositions[i] = Slime_BallMesh::Target(sheet[i], extent, radius);
    };
    engine::JobLambda<decltype(body)> job(body);
    engine::Jobs::run_parallel_for(job, static_cast<int>(sheet.size()), batchSize > 0 ? batchSize : 64);
    ++creations_;
    return true;
}

PLUMBIX_ASSET_CLASS(Slime_Morpher_TargetPositions, engine::Asset)
