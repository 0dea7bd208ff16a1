#pragma once
// Pose buffers of a slime sheet. Managed: the rest pose read once from the mesh. Original: the pose
// the simulation deforms from (only morphing overwrites it). Current: the deformed pose, written
// by the vertex step and uploaded to the mesh. Vertex i of every array is the same mesh vertex.
#include "engine/jobs/native_buffer.h"
#include "engine/render/mesh.h"

#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <vector>

namespace engine {
class SceneObject;
}

class ManagedMeshData {
public:
    std::vector<glm::vec3> Vertices;
    std::vector<glm::vec3> Normals;
    std::vector<glm::vec2> UV;
    bool HasUV = false; // false: built from positions and normals only

    ManagedMeshData() = default;
    explicit ManagedMeshData(const engine::Mesh& mesh);
    ManagedMeshData(std::span<const glm::vec3> vertices, std::span<const glm::vec3> normals);
    void Dispose();
};

class NativeMeshData {
public:
    engine::NativeBuffer<glm::vec3> Vertices;
    engine::NativeBuffer<glm::vec3> Normals;
    engine::NativeBuffer<glm::vec2> UV; // not created when the source has none

    NativeMeshData() = default;
    explicit NativeMeshData(const ManagedMeshData& managed);
    // Becomes a copy of managed, in place when the sizes already match (no allocation).
    void Assign(const ManagedMeshData& managed);
    void Dispose();
};

class MeshData {
public:
    // The mesh the deformed pose is uploaded to; observed, owned by its holder.
    std::weak_ptr<engine::Mesh> Mesh;
    ManagedMeshData Managed;
    NativeMeshData Original;
    NativeMeshData Current;

    explicit MeshData(const std::shared_ptr<engine::Mesh>& mesh);
    MeshData(std::span<const glm::vec3> vertices, std::span<const glm::vec3> normals);
    MeshData(const MeshData&) = delete;
    MeshData& operator=(const MeshData&) = delete;

    int VertexCount() const { return static_cast<int>(Managed.Vertices.size()); }
    bool HasMesh() const { return !Mesh.expired(); }

    // Original and Current become the rest pose again (copied in place: morphing resets every frame).
    void Reset();
    // Releases the pose buffers, clears the mesh (if any) and empties the rest pose.
    void Dispose();
};

// A light snapshot of a scene object's mesh, read by the decoration layout.
class Mesh_Data {
public:
    std::weak_ptr<engine::Mesh> Mesh;
    std::vector<glm::vec3> Normals;
    std::vector<glm::vec3> Vertices;
    int VertexCount = 0;

    Mesh_Data() = default;
    // Takes the object's own mesh (engine::MeshFilter::mesh(), copying a shared one), marks it
    // dynamic, then Update_Data().
    explicit Mesh_Data(engine::SceneObject& object);
    void Update_Data();
    void Dispose();
    std::shared_ptr<engine::Mesh> MeshPtr() const { return Mesh.lock(); }
};
