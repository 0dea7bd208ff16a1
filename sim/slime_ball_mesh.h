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
    // The sheet's extent in its plane, which the wrap is measured against.
    struct Extent {
        glm::vec2 Centre{0.0f};
        glm::vec2 Half{1.0f};
    };
    static Extent SheetExtent(std::span<const glm::vec3> sheet);
    // The ball point of one sheet vertex.
    static glm::vec3 Target(glm::vec3 sheetVertex, const Extent& extent, float radius);
    // One target per sheet vertex, in vertex order.
    static std::vector<glm::vec3> Targets(std::span<const glm::vec3> sheet, float radius);
};
