/*
 * Keeps one shared list of colliders, joined on creation and left on destruction. Ray tests for a
 * box, a sphere and a flat rectangle run in local space. Each writes t only when it hits, counted
 * in lengths of the given direction.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

std::vector<Collider*>& registry() {
    static std::vector<Collider*> colliders;
    return colliders;
}

} // namespace

const std::vector<Collider*>& Collider::all() { return registry(); }

void Collider::on_create() { registry().push_back(this); }

void Collider::on_destroy() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

bool BoxCollider::intersect_local(const glm::vec3& origin, const glm::vec3& direction, float& t) const {
    glm::vec3 lo = center - size * 0.5f, hi = center + size * 0.5f;
    float t0 = -std::numeric_limits<float>::infinity(), t1 = std::numeric_limits<float>::infinity();
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to this slab would divide by zero below, giving NaN for an origin on a
        // face.
        if (direction[a] == 0.0f) {
            if (origin[a] < lo[a] || origin[a] > hi[a]) return false;
            continue;
        }
        float n = (lo[a] - origin[a]) / direction[a];
        float f = (hi[a] - origin[a]) / direction[a];
        if (n > f) std::swap(n, f);
        // The latest entry and earliest exit bound the overlap: entries 1 and 3 with exits 2 and 5
        // give 3 > 2, a miss.
        t0 = std::max(t0, n);
        t1 = std::min(t1, f);
        if (t0 > t1) return false;
    }
    if (t0 < 0.0f) return false; // behind, or starting inside
    t = t0;
    return true;
}

bool SphereCollider::intersect_local(const glm::vec3& origin, const glm::vec3& direction, float& t) const {
    glm::vec3 oc = origin - center;
    float a = glm::dot(direction, direction);
    float b = glm::dot(oc, direction);
    float c = glm::dot(oc, oc) - radius * radius;
    if (a == 0.0f || c < 0.0f) return false; // degenerate ray, or starting inside
    // Solves a*t^2 + 2*b*t + c = 0, so the usual 2 and 4 cancel: a = 1, b = -2, c = 3.75 gives
    // 0.25 and a hit at 1.5.
    float disc = b * b - a * c;
    if (disc < 0.0f) return false;
    float hit = (-b - std::sqrt(disc)) / a;
    if (hit < 0.0f) return false;
    t = hit;
    return true;
}

bool PlaneCollider::intersect_local(const glm::vec3& origin, const glm::vec3& direction, float& t) const {
    if (direction.z == 0.0f) return false;
    float hit = -origin.z / direction.z;
    // Negated so that NaN is rejected too.
    if (!(hit >= 0.0f)) return false;
    glm::vec3 p = origin + direction * hit;
    if (std::abs(p.x - center.x) > size.x * 0.5f || std::abs(p.y - center.y) > size.y * 0.5f) return false;
    t = hit;
    return true;
}

} // namespace engine
