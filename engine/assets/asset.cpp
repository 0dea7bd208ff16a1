/*
 * Gives each Asset object a serial when it is constructed and keeps a mutex-guarded table from
 * address to serial, so that a stored address can be tested without being dereferenced. The
 * constructors enter the object, the destructor removes it, and live_serial looks it up.
 */
#include "engine/assets/asset.h"

#include <mutex>
#include <unordered_map>

namespace engine {

namespace {

struct LiveAssets {
    std::mutex mutex;
    std::unordered_map<const Asset*, std::uint64_t> serials; // address -> serial of the asset there
    std::uint64_t last = 0;
};

LiveAssets& live() {
    static LiveAssets l;
    return l;
}

std::uint64_t enter(const Asset* asset) {
    LiveAssets& l = live();
    std::lock_guard lock(l.mutex);
    // Incremented before use, so the first serial is 1 and 0 stays free to mean "no asset".
    const std::uint64_t serial = ++l.last;
    l.serials[asset] = serial;
    return serial;
}

} // namespace

Asset::Asset() : serial_(enter(this)) {}

Asset::Asset(const Asset& other)
    : name(other.name), class_(other.class_), runtime_copy_(other.runtime_copy_), serial_(enter(this)) {}

Asset& Asset::operator=(const Asset& other) {
    name = other.name;
    class_ = other.class_;
    runtime_copy_ = other.runtime_copy_;
    return *this;
}

Asset::~Asset() {
    LiveAssets& l = live();
    std::lock_guard lock(l.mutex);
    l.serials.erase(this);
}

std::uint64_t Asset::live_serial(const Asset* address) {
    if (!address)
        return 0;
    LiveAssets& l = live();
    std::lock_guard lock(l.mutex);
    auto it = l.serials.find(address);
    return it == l.serials.end() ? 0 : it->second;
}

} // namespace engine
