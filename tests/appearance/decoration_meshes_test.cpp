// The generated decoration models: finite everywhere, and the puffy shapes solid through their middle.
#include "appearance/decoration_meshes.h"
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Whether a triangle of the sub-mesh covers the point (x, y) seen along z.
bool Covers(const engine::Mesh& m, int part, glm::vec2 p) {
    const auto& pos = m.positions();
    const auto& tri = m.triangles(part);
    // Three indices make one triangle; the k + 2 bound keeps an incomplete last group from being
    // read.
    for (std::size_t k = 0; k + 2 < tri.size(); k += 3) {
        const glm::vec2 a(pos[tri[k]]), b(pos[tri[k + 1]]), c(pos[tri[k + 2]]);
        // Twice the signed area of o, d, q: positive when q lies left of the line from o to d,
        // zero when it is on it.
        auto side = [](glm::vec2 o, glm::vec2 d, glm::vec2 q) {
            return (d.x - o.x) * (q.y - o.y) - (d.y - o.y) * (q.x - o.x);
        };
        const float s1 = side(a, b, p), s2 = side(b, c, p), s3 = side(c, a, p);
        // Equal signs mean p is inside or on an edge, and accepting both signs makes the winding
        // irrelevant. For (0,0), (1,0), (0,1) and p (0.25, 0.25) the values are 0.25, 0.5 and
        // 0.25. A triangle seen edge-on gives three zeros for a point on its line, so the sum must
        // also be above zero.
        if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0))
            if (std::abs(s1) + std::abs(s2) + std::abs(s3) > 0.0f)
                return true;
    }
    return false;
}

TEST(DecorationMeshes, EveryModelIsFiniteAndThePuffyOnesAreSolidThroughTheMiddle) {
    for (const char* name : {"Bead", "Bead_Pearl", "Sprinkle", "JellyCube", "Star", "Heart"}) {
        SCOPED_TRACE(name);
        const auto mesh = Decoration_Meshes::Create(name);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->submesh_count(), 2);
        for (glm::vec3 p : mesh->positions())
            ASSERT_TRUE(Finite(p));
        for (glm::vec3 n : mesh->normals())
            ASSERT_TRUE(Finite(n));
    }
    for (const char* name : {"Star", "Heart"}) {
        SCOPED_TRACE(name);
        const auto mesh = Decoration_Meshes::Create(name);
        // Besides the centre, two off-centre points are tried, so one triangle at the origin is
        // not enough to pass.
        for (glm::vec2 p : {glm::vec2(0.0f), glm::vec2(0.1f, 0.05f), glm::vec2(-0.2f, 0.1f)})
            EXPECT_TRUE(Covers(*mesh, 0, p)) << p.x << ", " << p.y;
    }
    EXPECT_EQ(Decoration_Meshes::Create("Nothing"), nullptr);
}

} // namespace
