#pragma once
// A scripted play of the vertex kernel alone, with no scene: a flat sheet with a rippling bump,
// ten fingers pressing, dragging in circles, holding still and lifting over 150 frames, the view
// tilting half way. Each frame runs through a caller's runner (inline, a thread pool, …) over
// batches; the result is a hash of every buffer the kernel writes. Every instruction-set path,
// batch size and worker count must give the pinned hash.
#include <cstdint>
#include <functional>

namespace kernel_play {

// Runs body over [0, count) in batches of batch indices, in any order or in parallel.
using Runner = std::function<void(int count, int batch, const std::function<void(int, int)>& body)>;

// FNV-1a over the positions, lanes and touched flags after the last frame (every not-a-number
// hashed alike, since instruction sets differ in the sign of the ones they make).
std::uint64_t Run(const Runner& runner, int batch);

// The hash of the play, as the scalar path computes it.
inline constexpr std::uint64_t PinnedHash = 0xd8b85f026fa20eecull;

// Runs the batches in order on this thread.
void Inline(int count, int batch, const std::function<void(int, int)>& body);

} // namespace kernel_play
