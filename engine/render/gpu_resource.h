#pragma once
// Base of objects that backends mirror on the GPU (meshes, textures, render targets): a unique id
// per instance (copies get a new one) and a release notice to every backend when it dies.
#include <cstdint>
#include <vector>

namespace engine {

enum class GpuResourceKind { Mesh, Texture, RenderTarget };

// Implemented by backends that keep GPU copies keyed by resource id.
class GpuResourceListener {
public:
    virtual ~GpuResourceListener() = default;
    virtual void on_resource_released(GpuResourceKind kind, std::uint64_t id) = 0;
};

class GpuResource {
public:
    std::uint64_t resource_id() const { return id_; }
    GpuResourceKind resource_kind() const { return kind_; }

    // Instances alive now, of one kind (leak checks).
    static long live(GpuResourceKind kind);

    static void add_listener(GpuResourceListener* listener);
    static void remove_listener(GpuResourceListener* listener);

protected:
    explicit GpuResource(GpuResourceKind kind);
    GpuResource(const GpuResource& other);
    GpuResource& operator=(const GpuResource&) { return *this; } // keeps its own id
    ~GpuResource();

private:
    GpuResourceKind kind_;
    std::uint64_t id_;
};

} // namespace engine
