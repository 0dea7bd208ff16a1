/*
 * Gives GPU-mirrored objects their ids, keeps a live count per kind, and reports each destruction
 * to the registered listeners.
 */
#include "engine/render/gpu_resource.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {
std::uint64_t g_next_id = 1;
// One counter per GpuResourceKind, indexed by its value, so a new kind needs a larger array.
std::atomic<long> g_live[3];
std::atomic<long>& live_slot(GpuResourceKind kind) { return g_live[static_cast<int>(kind)]; }
std::vector<GpuResourceListener*>& listeners() {
    static std::vector<GpuResourceListener*> l;
    return l;
}
} // namespace

GpuResource::GpuResource(GpuResourceKind kind) : kind_(kind), id_(g_next_id++) { ++live_slot(kind_); }
GpuResource::GpuResource(const GpuResource& other) : kind_(other.kind_), id_(g_next_id++) { ++live_slot(kind_); }

long GpuResource::live(GpuResourceKind kind) { return live_slot(kind).load(); }

GpuResource::~GpuResource() {
    --live_slot(kind_);
    // The derived part is already destroyed here, so listeners get the kind and id rather than the
    // object.
    for (auto* l : listeners()) l->on_resource_released(kind_, id_);
}

void GpuResource::add_listener(GpuResourceListener* listener) {
    auto& l = listeners();
    if (std::find(l.begin(), l.end(), listener) == l.end()) l.push_back(listener);
}

void GpuResource::remove_listener(GpuResourceListener* listener) {
    auto& l = listeners();
    l.erase(std::remove(l.begin(), l.end(), listener), l.end());
}

} // namespace engine
