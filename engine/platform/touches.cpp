/*
 * Keeps one process-wide touch list in a fixed array and a count. get returns a view of that
 * array, so the next set overwrites what an older view shows.
 */
#include "engine/platform/touches.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {
std::array<Touch, Touches::MaxTouches> g_touches;
int g_count = 0;
} // namespace

void Touches::set(std::span<const Touch> touches) {
    // Forty touches are cut to the first 32, which keeps the copy inside the array.
    g_count = static_cast<int>(std::min<std::size_t>(touches.size(), MaxTouches));
    std::copy_n(touches.begin(), g_count, g_touches.begin());
}

void Touches::set(std::initializer_list<Touch> touches) { set(std::span<const Touch>(touches.begin(), touches.size())); }

void Touches::clear() { g_count = 0; }

std::span<const Touch> Touches::get() { return {g_touches.data(), static_cast<std::size_t>(g_count)}; }

int Touches::count() { return g_count; }

} // namespace engine
