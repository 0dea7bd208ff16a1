/*
 * Spreads points over a disc or sphere, finds the nearest of a set of points and builds rotations
 * from a viewing direction. Both spreads turn by the golden angle, about 137.5 degrees, from one
 * point to the next, so points do not line up in spokes.
 */
#include "appearance/vector_math.h"

#include <cmath>
#include <numbers>

namespace {
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }
} // namespace

std::vector<glm::vec2> VectorMath::PointsOnCircle(int n, float radius) {
    std::vector<glm::vec2> points;
    if (n <= 0) return points;
    points.reserve(static_cast<std::size_t>(n));
    // The general formula would put a lone point on the rim; it belongs in the centre.
    if (n == 1) {
        points.emplace_back(0.0f, 0.0f);
        return points;
    }
    // The last b points form the rim. For n = 10, b is 6, so points 5 to 10 lie at full radius and
    // 1 to 4 inside; for n from 2 to 4 all are on the rim.
    const int b = RoundHalfEven(2.0f * std::sqrt(static_cast<float>(n)));
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    const float rim = std::sqrt(static_cast<float>(n) - 0.5f);
    for (int k = 1; k <= n; ++k) {
        // The square root gives each inner point about the same area instead of crowding the
        // centre.
        const float distance = k > n - b ? 1.0f : std::sqrt(static_cast<float>(k) - 0.5f) / rim;
        const float angle = twoPi * static_cast<float>(k) / 2.6180341f;
        points.emplace_back(glm::vec2(distance * std::cos(angle), distance * std::sin(angle)) * radius);
    }
    return points;
}

std::vector<glm::vec3> VectorMath::PointsOnCircle_XY(int n, float radius, float z) {
    std::vector<glm::vec3> out;
    for (glm::vec2 p : PointsOnCircle(n, radius)) out.emplace_back(p.x, p.y, z);
    return out;
}

std::vector<glm::vec3> VectorMath::PointsOnCircle_XZ(int n, float radius, float y) {
    std::vector<glm::vec3> out;
    for (glm::vec2 p : PointsOnCircle(n, radius)) out.emplace_back(p.x, y, p.y);
    return out;
}

std::vector<glm::vec3> VectorMath::PointsOnSphere(int n, float radius) {
    std::vector<glm::vec3> points;
    if (n <= 0) return points;
    points.reserve(static_cast<std::size_t>(n));
    if (n == 1) {
        points.emplace_back(0.0f);
        return points;
    }
    for (int i = 0; i < n; ++i) {
        // Heights are the middles of n equal bands, so the poles are not hit: n = 4 gives -0.75,
        // -0.25, 0.25 and 0.75.
        const float y = static_cast<float>(2 * i + 1) / static_cast<float>(n) - 1.0f;
        const float r = std::sqrt(1.0f - y * y);
        const float angle = static_cast<float>(i) * 2.3999631f;
        points.emplace_back(glm::vec3(r * std::cos(angle), y, r * std::sin(angle)) * radius);
    }
    return points;
}

int VectorMath::Closest_Vertex_Index(glm::vec3 vertex, std::span<const glm::vec3> targets, bool normalized) {
    int best = -1;
    float bestDistance = 0.0f;
    for (std::size_t k = 0; k < targets.size(); ++k) {
        glm::vec3 c = targets[k];
        // Only the targets are normalized, so the caller should pass a unit vertex. A zero-length
        // target is left as it is to avoid dividing by 0.
        if (normalized) {
            const float len = glm::length(c);
            if (len > 0.0f) c /= len;
        }
        const float d = glm::distance(c, vertex);
        // The strict comparison keeps the first of equally near targets; an empty span leaves -1.
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(k);
            bestDistance = d;
        }
    }
    return best;
}

glm::vec3 VectorMath::Closest_Vertex(glm::vec3 vertex, std::span<const glm::vec3> targets, bool normalized) {
    const int k = Closest_Vertex_Index(vertex, targets, normalized);
    // Returns the target as stored, even when lengths were ignored for the search, or the vertex
    // itself if there are no targets.
    return k < 0 ? vertex : targets[static_cast<std::size_t>(k)];
}

glm::mat3 VectorMath::LookBasis(glm::vec3 forward, glm::vec3 up) {
    // forward must not be zero, but it need not have unit length.
    const glm::vec3 f = forward / std::sqrt(glm::dot(forward, forward));
    glm::vec3 r = glm::cross(up, f);
    const float rr = glm::dot(r, r);
    // When up is nearly parallel to forward the cross product is too short to give a direction, so
    // the x axis stands in.
    r = rr < ParallelLimit ? glm::vec3(1.0f, 0.0f, 0.0f) : r / std::sqrt(rr);
    const glm::vec3 u = glm::cross(f, r);
    return glm::mat3(r, u, f);
}

glm::quat VectorMath::LookRotation(glm::vec3 forward, glm::vec3 up) {
    return glm::quat_cast(LookBasis(forward, up));
}
