#pragma once
// The positions the Ball slime's sheet is morphed towards, one per sheet vertex in vertex order, and
// the ball they lie on. The sheet's vertex count follows the game area, so the targets are made
// again (Create) whenever a sheet of another size is built; the ball is authored.
#include "engine/assets/asset_class.h"

#include <glm/glm.hpp>
#include <span>
#include <vector>

class Slime_Morpher_TargetPositions : public engine::Asset {
public:
    float Radius = 2.5f; // of the ball, in the sheet's units
    int Rings = 24;      // of the ball mesh
    int Segments = 48;
    std::vector<glm::vec3> TargetPositions; // made at run time, never saved

    static void describe(engine::AssetFields<Slime_Morpher_TargetPositions>& f);

    bool Fits(std::size_t vertexCount) const {
        return vertexCount > 0 && TargetPositions.size() == vertexCount;
    }
    // The sheet wrapped onto the ball (Slime_BallMesh::Targets), computed in parallel batches.
    // False, keeping the targets, when they already fit the sheet.
    bool Create(std::span<const glm::vec3> sheet, int batchSize = 64);
    int Creations() const { return creations_; }

private:
    int creations_ = 0;
};
