/*
 * Draws random picks and rotations from the shared generator. Integer draws go through Range,
 * which lets the header's templates work without including the engine's generator.
 */
#include "appearance/random_index.h"

#include "engine/core/random.h"

#include <algorithm>
#include <cmath>

int RandomIndex::Range(int min, int max) { return engine::Random::range(min, max); }

std::vector<int> RandomIndex::GetOrderedIndexes(int num) {
    // A negative num gives an empty list; cast directly, it would become a huge size.
    std::vector<int> out(static_cast<std::size_t>(std::max(0, num)));
    for (int i = 0; i < num; ++i) out[static_cast<std::size_t>(i)] = i;
    return out;
}

std::vector<int> RandomIndex::GetRandomlyDistributedItems_Count(std::span<const int> indexes, int count) {
    const int n = static_cast<int>(indexes.size());
    int wanted = std::clamp(count, 0, n);
    std::vector<int> out(static_cast<std::size_t>(wanted));
    for (int a = n; a > 0 && wanted > 0; --a) {
        const float fraction = engine::Random::value();
        // The chance is items still wanted over items left. Picking 2 of 4, the last item is kept
        // with chance 2/4, the next with 1/3 or 2/3. Once wanted equals a the ratio is 1 and every
        // draw passes, so the count is met.
        if (fraction <= static_cast<float>(wanted) / static_cast<float>(a)) {
            --wanted;
            out[static_cast<std::size_t>(wanted)] = indexes[static_cast<std::size_t>(a - 1)];
        }
    }
    return out;
}

std::vector<int> RandomIndex::GetRandomlyDistributedItems_Percent(std::span<const int> indexes, float percent,
                                                                   int min) {
    // Three items at 0.25 floor to 0 and a min of 1 raises that to 1; a min above the size is cut
    // back by the clamp in GetRandomlyDistributedItems_Count.
    const int count = std::max(min, static_cast<int>(std::floor(static_cast<float>(indexes.size()) * percent)));
    return GetRandomlyDistributedItems_Count(indexes, count);
}

glm::vec3 RandomIndex::RandomRotation() {
    const float x = static_cast<float>(Range(-360, 360));
    const float y = static_cast<float>(Range(-360, 360));
    const float z = static_cast<float>(Range(-360, 360));
    return {x, y, z};
}
