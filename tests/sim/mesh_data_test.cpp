/*
 * Checks the life of a sheet's vertex data. MeshData copies a mesh, or bare position and normal
 * arrays, into a managed rest pose and two native buffer sets, Original and Current; Reset writes
 * the rest pose back over both sets, and Dispose releases everything. The last test stands apart
 * and pins down that shader property ids depend on the name alone.
 */
#include "sim/mesh_data.h"
#include "sim/mesh_propertyids.h"
#include "sim/shader_property_ids.h"

#include <gtest/gtest.h>

namespace {

// The winding 0, 2, 1 has edges (0, 1, 0) and (1, 0, 0), whose cross product is (0, 0, -1), so the
// quad's normals point towards negative z.
std::shared_ptr<engine::Mesh> Quad() {
    auto m = std::make_shared<engine::Mesh>();
    std::vector<glm::vec3> p = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    std::vector<glm::vec2> uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    std::vector<std::uint32_t> t = {0, 2, 1, 1, 2, 3};
    m->set_positions(p);
    m->set_uv(uv);
    m->set_triangles(t);
    m->recalculate_normals();
    return m;
}

// The sizes are compared first, so std::equal can't run past the end of a shorter buffer.
template <typename B, typename V>
bool Equal(const B& buffer, const std::vector<V>& v) {
    return buffer.size() == v.size() && std::equal(v.begin(), v.end(), buffer.begin());
}

TEST(MeshData, CopiesTheRestPoseAndResetRestoresIt) {
    auto mesh = Quad();
    MeshData data(mesh);
    EXPECT_EQ(data.VertexCount(), 4);
    EXPECT_EQ(data.Managed.Vertices, mesh->positions());
    EXPECT_EQ(data.Managed.Normals, mesh->normals());
    EXPECT_TRUE(data.Managed.HasUV);
    for (const NativeMeshData* n : {&data.Original, &data.Current}) {
        EXPECT_TRUE(Equal(n->Vertices, data.Managed.Vertices));
        EXPECT_TRUE(Equal(n->Normals, data.Managed.Normals));
        EXPECT_TRUE(Equal(n->UV, data.Managed.UV));
    }
    // The two sets need storage of their own: with a shared buffer, a write to Current would
    // change Original too.
    EXPECT_NE(data.Original.Vertices.data(), data.Current.Vertices.data());

    // Both sets are spoiled, in different elements, so a Reset that restored just one of them
    // would fail below.
    data.Original.Vertices[1] = glm::vec3(9);
    data.Current.Vertices[2] = glm::vec3(7);
    data.Current.Normals[0] = glm::vec3(3);
    data.Reset();
    for (const NativeMeshData* n : {&data.Original, &data.Current}) {
        EXPECT_TRUE(Equal(n->Vertices, data.Managed.Vertices));
        EXPECT_TRUE(Equal(n->Normals, data.Managed.Normals));
    }

    data.Dispose();
    EXPECT_EQ(mesh->vertex_count(), 0u); // cleared
    EXPECT_FALSE(data.Original.Vertices.created());
    EXPECT_TRUE(data.Managed.Vertices.empty());
}

TEST(MeshData, FromPositionsOnlyHasNoTexturesAndNoMesh) {
    std::vector<glm::vec3> v = {{0, 0, 0}, {1, 2, 3}};
    std::vector<glm::vec3> n = {{0, 0, -1}, {0, 0, -1}};
    MeshData data(v, n);
    EXPECT_FALSE(data.HasMesh());
    EXPECT_FALSE(data.Original.UV.created());
    EXPECT_FALSE(data.Current.UV.created());
    EXPECT_TRUE(Equal(data.Current.Vertices, v));
    data.Reset();
    // Reset must not create the buffer that was absent from the start.
    EXPECT_FALSE(data.Current.UV.created());
    data.Dispose();
    EXPECT_FALSE(data.Current.Vertices.created());

    // A mesh without texture coordinates leaves UV absent too.
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->set_positions(v);
    MeshData fromMesh(mesh);
    EXPECT_FALSE(fromMesh.Managed.HasUV);
    EXPECT_FALSE(fromMesh.Original.UV.created());
}

TEST(MeshData, PropertyIdsAreResolvedOnceByName) {
    Mesh_PropertyIds a, b;
    EXPECT_EQ(a.Color, b.Color);
    EXPECT_EQ(a.Texture, ShaderPropertyIds::PropertyId("_Texture"));
    EXPECT_EQ(a.Intensity, ShaderPropertyIds::PropertyId("_ColorIntensity"));
    std::vector<int> ids = {a.Color, a.Gloss, a.Rainbow, a.Metallic, a.Intensity, a.Transparency, a.Texture};
    // Sorting brings equal ids together, so unique returns the end only if all seven differ.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
}

} // namespace
