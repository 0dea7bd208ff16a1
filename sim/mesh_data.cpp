/*
 * Copies mesh vertices into the pose buffers and restores or frees them. A MeshData reads its
 * source once into Managed and fills Original and Current from that copy, so Reset can bring back
 * the rest pose without touching the mesh. Mesh_Data is the simpler variant, which reads the live
 * mesh again on each Update_Data. Both hold the mesh weakly and must lock it before use.
 */
#include "sim/mesh_data.h"

#include "engine/scene/scene_object.h"
#include "engine/render/mesh_renderer.h"

#include <cstring>

ManagedMeshData::ManagedMeshData(const engine::Mesh& mesh)
    : Vertices(mesh.positions()), Normals(mesh.normals()), UV(mesh.uv()), HasUV(!mesh.uv().empty()) {
    // Pads missing normals with zero, or drops surplus ones, so that index i is valid in both
    // arrays: 4 vertices with 3 normals get a fourth normal of (0, 0, 0).
    Normals.resize(Vertices.size(), glm::vec3(0.0f));
    if (HasUV) UV.resize(Vertices.size(), glm::vec2(0.0f));
}

ManagedMeshData::ManagedMeshData(std::span<const glm::vec3> vertices, std::span<const glm::vec3> normals)
    : Vertices(vertices.begin(), vertices.end()), Normals(normals.begin(), normals.end()) {
    Normals.resize(Vertices.size(), glm::vec3(0.0f));
}

void ManagedMeshData::Dispose() {
    Vertices.clear();
    Normals.clear();
    UV.clear();
    HasUV = false;
}

NativeMeshData::NativeMeshData(const ManagedMeshData& managed)
    : Vertices(managed.Vertices.data(), managed.Vertices.size()),
      Normals(managed.Normals.data(), managed.Normals.size()) {
    if (managed.HasUV) UV = engine::NativeBuffer<glm::vec2>(managed.UV.data(), managed.UV.size());
}

namespace {

template <typename T>
void assign(engine::NativeBuffer<T>& buffer, const std::vector<T>& source) {
    // Equal sizes reuse the existing storage. An empty source matching an empty buffer also lands
    // here and copies nothing.
    if (buffer.size() == source.size() && (buffer.created() || source.empty())) {
        if (!source.empty()) std::memcpy(static_cast<void*>(buffer.data()), source.data(), source.size() * sizeof(T));
    } else {
        buffer = engine::NativeBuffer<T>(source.data(), source.size());
    }
}

} // namespace

void NativeMeshData::Assign(const ManagedMeshData& managed) {
    assign(Vertices, managed.Vertices);
    assign(Normals, managed.Normals);
    if (managed.HasUV)
        assign(UV, managed.UV);
    else
        UV.release();
}

void NativeMeshData::Dispose() {
    Vertices.release();
    Normals.release();
    UV.release();
}

// Managed is declared before Original and Current, so it is filled before they copy it; reordering
// the members would break that. A null mesh gives empty poses.
MeshData::MeshData(const std::shared_ptr<engine::Mesh>& mesh)
    : Mesh(mesh), Managed(mesh ? ManagedMeshData(*mesh) : ManagedMeshData()), Original(Managed), Current(Managed) {}

MeshData::MeshData(std::span<const glm::vec3> vertices, std::span<const glm::vec3> normals)
    : Managed(vertices, normals), Original(Managed), Current(Managed) {}

void MeshData::Reset() {
    Original.Assign(Managed);
    Current.Assign(Managed);
}

void MeshData::Dispose() {
    Original.Dispose();
    Current.Dispose();
    // Clearing has to come before the reset below, which drops the only reference to the mesh held
    // here.
    if (auto m = Mesh.lock()) m->clear();
    Mesh.reset();
    Managed.Dispose();
}

Mesh_Data::Mesh_Data(engine::SceneObject& object) {
    if (auto* filter = object.get_component<engine::MeshFilter>()) {
        // Called for its effect: a shared mesh is replaced by the object's own copy, which
        // observe_mesh then returns.
        filter->mesh();
        Mesh = filter->observe_mesh();
    }
    if (auto m = Mesh.lock()) m->mark_dynamic();
    Update_Data();
}

void Mesh_Data::Update_Data() {
    auto m = Mesh.lock();
    // Once the mesh is gone, the last snapshot stays as it was.
    if (!m) return;
    Normals.assign(m->normals().begin(), m->normals().end());
    Vertices.assign(m->positions().begin(), m->positions().end());
    VertexCount = static_cast<int>(Vertices.size());
}

void Mesh_Data::Dispose() {
    if (auto m = Mesh.lock()) m->clear();
    Mesh.reset();
}
