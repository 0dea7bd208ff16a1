#include "engine/render/gpu_resource.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {
std::uint64_t g_next_id = 1;
std::atomic<std::size_t> g_live[3];
std::vector<GpuResourceListener*>& listeners() {
    static std::vector<GpuResourceListener*> l;
    return l;
}
} // namespace

GpuResource::GpuResource(GpuResourceKind kind) : kind_(kind), id_(g_next_id++) {
    g_live[static_cast<int>(kind_)].fetch_add(1, std::memory_order_relaxed);
}
GpuResource::GpuResource(const GpuResource& other) : GpuResource(other.kind_) {}

GpuResource::~GpuResource() {
    g_live[static_cast<int>(kind_)].fetch_sub(1, std::memory_order_relaxed);
    for (auto* l : listeners()) l->on_resource_released(kind_, id_);
}

std::size_t GpuResource::live_count(GpuResourceKind kind) {
    return g_live[static_cast<int>(kind)].load(std::memory_order_relaxed);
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
