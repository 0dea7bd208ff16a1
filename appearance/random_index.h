#pragma once
// Random choices of slots and items on the shared generator (engine::Random): integers in [a, b)
// and fractions in [0, 1] with both ends possible.
#include <glm/glm.hpp>
#include <span>
#include <utility>
#include <vector>

class RandomIndex {
public:
    // 0, 1, ..., num - 1.
    static std::vector<int> GetOrderedIndexes(int num);
    // Selection sampling: exactly min(count, size) items, input order kept, every subset equally
    // likely. Walks from the last item to the first, filling the result from its end.
    static std::vector<int> GetRandomlyDistributedItems_Count(std::span<const int> indexes, int count);
    // max(min, floor(size × percent)) items.
    static std::vector<int> GetRandomlyDistributedItems_Percent(std::span<const int> indexes, float percent, int min);
    // For i from 0 to n - 2: swap item i with the item at an integer in [i, n).
    template <typename T>
    static void Shuffle(std::span<T> ts) {
        const int n = static_cast<int>(ts.size());
        for (int i = 0; i + 1 < n; ++i) std::swap(ts[i], ts[Range(i, n)]);
    }
    template <typename T>
    static void Shuffle(std::vector<T>& ts) {
        Shuffle(std::span<T>(ts));
    }
    // The item at an integer in [0, n); the default value of T when empty.
    template <typename T>
    static T RandomItem(std::span<T const> items) {
        if (items.empty()) return T{};
        return items[Range(0, static_cast<int>(items.size()))];
    }
    // Whole degrees in [-360, 360), drawn for x, y, z in that order.
    static glm::vec3 RandomRotation();

private:
    static int Range(int min, int max);
};
