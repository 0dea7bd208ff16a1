#pragma once
// A link to an asset that may outlive it: the address and the serial of the asset taken. It reads
// as the asset while that very asset lives, and as nullptr once it is destroyed, even when another
// asset has since been made at the same address.
#include "engine/assets/asset.h"

#include <cstdint>
#include <type_traits>

namespace engine {

template <typename T> class AssetHandle {
public:
    AssetHandle() = default;
    // Takes the asset living at asset now (none when it is null or dead).
    AssetHandle(T* asset) // NOLINT(google-explicit-constructor): a pointer is taken where it is stored
        : ptr_(asset), serial_(Asset::live_serial(asset)) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*>
    AssetHandle(const AssetHandle<U>& other) // NOLINT(google-explicit-constructor)
        : ptr_(other.address()), serial_(other.serial()) {}

    // The asset while it lives, else nullptr.
    T* get() const { return serial_ != 0 && Asset::live_serial(ptr_) == serial_ ? ptr_ : nullptr; }
    operator T*() const { return get(); } // NOLINT(google-explicit-constructor)
    T* operator->() const { return get(); }
    bool alive() const { return get() != nullptr; }

    // The address it was taken from, alive or not: for identity only, never to be dereferenced.
    T* address() const { return ptr_; }
    std::uint64_t serial() const { return serial_; }

private:
    T* ptr_ = nullptr;
    std::uint64_t serial_ = 0;
};

template <typename T> struct is_asset_handle : std::false_type {};
template <typename T> struct is_asset_handle<AssetHandle<T>> : std::true_type {};

} // namespace engine
