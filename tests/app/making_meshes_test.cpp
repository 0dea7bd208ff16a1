// The making set's generated surfaces face out: every triangle is clockwise seen from the side its
// normals point to, the renderer's front face.
#include "engine/render/mesh.h"
#include "game/making_meshes.h"

#include <gtest/gtest.h>

namespace {

TEST(MakingMeshes, LathedSurfacesAreClockwiseSeenFromOutside) {
    using M = Making_Meshes;
    struct Case {
        const char* name;
        std::vector<glm::vec2> profile;
        int segments;
    };
    const Case cases[] = {
        {"puck", M::Puck(1.0f, 0.5f, 0.1f), 24},
        {"square puck", M::Puck(1.0f, 0.5f, 0.1f), 4},
        {"bowl", M::BowlProfile(1.9f, 1.3f, 0.12f), 32},
        {"dome", M::DomeProfile(1.9f, 1.3f, 0.12f), 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mesh = M::Lathe(c.profile, c.segments);
        const auto& p = mesh->positions();
        const auto& n = mesh->normals();
        const auto& t = mesh->triangles();
        int checked = 0, facingOut = 0;
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            const glm::vec3 cross = glm::cross(p[t[i + 1]] - p[t[i]], p[t[i + 2]] - p[t[i]]);
            if (glm::length(cross) < 1e-7f)
                continue; // degenerate at the axis
            ++checked;
            // Clockwise seen along the normal: the right-handed cross product points the other way.
            if (glm::dot(cross, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) < 0.0f)
                ++facingOut;
        }
        EXPECT_GT(checked, c.segments);
        EXPECT_EQ(facingOut, checked);
    }
}

} // namespace
