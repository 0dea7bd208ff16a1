#pragma once
// The ball the Ball slime's sheet is morphed into: a smooth sphere mesh, and the per-vertex target
// positions baked for a given sheet.
//
// Targets: the sheet (in its own z = 0 plane) is wrapped around the sphere from the front: its
// centre goes to the pole facing the camera (−z), a vertex at normalised sheet radius ρ (1 at the
// corners) to polar angle 0.97 π ρ, keeping its angle around the centre, so the rim closes up at
// the back. Every sheet vertex gets its own point of the ball, which the closest-by-direction
// match cannot give for a flat sheet (it only ever picks the ball's equator).
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <vector>

namespace engine {
class Mesh;
}

class Slime_BallMesh {
public:
    // A UV sphere of the radius with normals and texture coordinates.
    static std::shared_ptr<engine::Mesh> Create(float radius, int rings = 24, int segments = 48);
    // One target per sheet vertex, in vertex order.
    static std::vector<glm::vec3> Targets(std::span<const glm::vec3> sheet, float radius);
};
