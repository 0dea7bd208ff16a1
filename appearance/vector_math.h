#pragma once
// Point sets for decoration slots, the closest-vertex search of morph targets and the look
// rotation of decorations.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>
#include <vector>

class VectorMath {
public:
    // An evenly spread disc (sunflower arrangement); the outermost round(2√n) points on the rim.
    static std::vector<glm::vec2> PointsOnCircle(int n, float radius);
    static std::vector<glm::vec3> PointsOnCircle_XY(int n, float radius, float z);
    static std::vector<glm::vec3> PointsOnCircle_XZ(int n, float radius, float y);
    // A Fibonacci sphere; one point is the centre.
    static std::vector<glm::vec3> PointsOnSphere(int n, float radius);

    // Index of the candidate closest to vertex, the first one on ties; normalized compares the
    // candidates scaled to unit length (vertex as given). -1 without candidates.
    static int Closest_Vertex_Index(glm::vec3 vertex, std::span<const glm::vec3> targetVertices, bool normalized);
    // The candidate as stored; vertex itself without candidates.
    static glm::vec3 Closest_Vertex(glm::vec3 vertex, std::span<const glm::vec3> targetVertices, bool normalized);

    // The rotation whose z axis is forward and whose y axis leans to up, as the columns
    // (right, up', forward) with right = unit(up × forward) and up' = forward × right. When forward
    // is parallel to up, right is the x axis. forward must not be zero.
    static glm::mat3 LookBasis(glm::vec3 forward, glm::vec3 up);
    static glm::quat LookRotation(glm::vec3 forward, glm::vec3 up);

    // Parallel right vectors below this squared length fall back to the x axis.
    static constexpr float ParallelLimit = 1e-12f;
};
