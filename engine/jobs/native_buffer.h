/*
 * Owns one raw block of memory, with a null pointer and size zero as its empty state. A buffer
 * that was released or moved from returns to that state and can be allocated again or destroyed.
 * Element access is unchecked, and pointers, spans and iterators into the block end with allocate
 * or release.
 */
#pragma once
// A long-lived, zero-filled, cache-line aligned buffer that parallel jobs read and write.
// Allocated once; not copyable, movable.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

namespace engine {

template <typename T>
class NativeBuffer {
    // Elements are set by memset and memcpy and freed without destructors.
    static_assert(std::is_trivially_copyable_v<T>, "NativeBuffer holds plain data");

public:
    static constexpr std::size_t Alignment = 64;

    NativeBuffer() = default;
    explicit NativeBuffer(std::size_t count) { allocate(count); }
    NativeBuffer(const T* source, std::size_t count) {
        allocate(count);
        // memcpy needs valid pointers even for zero bytes, so an empty source is skipped.
        if (count) std::memcpy(data_, source, count * sizeof(T));
    }
    ~NativeBuffer() { release(); }

    NativeBuffer(const NativeBuffer&) = delete;
    NativeBuffer& operator=(const NativeBuffer&) = delete;
    NativeBuffer(NativeBuffer&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    NativeBuffer& operator=(NativeBuffer&& other) noexcept {
        if (this != &other) {
            release();
            data_ = std::exchange(other.data_, nullptr);
            size_ = std::exchange(other.size_, 0);
        }
        return *this;
    }

    // Frees the old storage and allocates count zero-filled elements.
    void allocate(std::size_t count) {
        // Freed first, so the old and new blocks never coexist; if the allocation throws, the
        // buffer stays empty.
        release();
        if (count == 0) return;
        // Rounded up because aligned_alloc expects a multiple of the alignment: 100 bytes become
        // 128.
        std::size_t bytes = (count * sizeof(T) + Alignment - 1) / Alignment * Alignment;
        data_ = static_cast<T*>(std::aligned_alloc(Alignment, bytes));
        if (!data_) throw std::bad_alloc();
        std::memset(static_cast<void*>(data_), 0, bytes);
        size_ = count;
    }
    void release() {
        // free accepts null, so releasing twice does no harm.
        std::free(data_);
        data_ = nullptr;
        size_ = 0;
    }

    bool created() const { return data_ != nullptr; }
    std::size_t size() const { return size_; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    std::span<T> span() { return {data_, size_}; }
    std::span<const T> span() const { return {data_, size_}; }

private:
    T* data_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace engine
