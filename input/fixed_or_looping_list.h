#pragma once
// A bounded list: Fixed refuses new items once it holds max, Looping drops its oldest item.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class FixedOrLoopingList {
public:
    enum class Type : std::int32_t { Fixed = 0, Looping = 1 };

    // Trims the list to max first (max < 1 empties it); an unknown type adds nothing.
    template <typename T>
    static void AddItem(std::vector<T>& items, T item, Type type, int max) {
        const std::size_t limit = max > 0 ? static_cast<std::size_t>(max) : 0;
        if (items.size() > limit) items.erase(items.begin() + static_cast<std::ptrdiff_t>(limit), items.end());
        if (type == Type::Looping) {
            if (limit > 0 && items.size() == limit) items.erase(items.begin());
        } else if (type != Type::Fixed) {
            return;
        }
        if (items.size() < limit) items.push_back(std::move(item));
    }

    template <typename T>
    static bool IsFull(const std::vector<T>& items, Type type, int max) {
        return type == Type::Fixed && max >= 0 && items.size() == static_cast<std::size_t>(max);
    }
};
