/*
 * Plays a fixed script of ten circling fingers on a square sheet through SlimeVertexKernel and
 * folds the final state into one 64-bit hash. The caller's runner decides how each frame's
 * vertices are split into ranges, so equal hashes show that the split made no difference to the
 * bits. Inline is the plain runner, taking the ranges in order on the calling thread.
 */
#include "kernel_play.h"

#include "sim/slime_vertex_kernel.h"

#include <bit>
#include <cmath>
#include <vector>

namespace kernel_play {
namespace {

constexpr int Grid = 47; // 2209 vertices: partial tiles and blocks at every batch size
constexpr int Frames = 150;
constexpr int FingerSlots = 10;

struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void byte(std::uint8_t b) { h = (h ^ b) * 1099511628211ull; }
    void word(std::uint32_t w) {
        // Shifting takes the low byte first whatever the machine's byte order.
        for (int i = 0; i < 4; ++i) byte(static_cast<std::uint8_t>(w >> (8 * i)));
    }
    // NaNs may differ in sign and payload, so all count as one pattern; 0 and -0 still hash
    // differently.
    void f(float v) { word(std::isnan(v) ? 0x7FC00000u : std::bit_cast<std::uint32_t>(v)); }
};

} // namespace

// The last range is cut to fit: 2209 in batches of 1000 gives 0-1000, 1000-2000 and 2000-2209. The
// batch must be above zero or the loop never advances.
void Inline(int count, int batch, const std::function<void(int, int)>& body) {
    for (int b = 0; b < count; b += batch) body(b, b + batch < count ? b + batch : count);
}

std::uint64_t Run(const Runner& runner, int batch) {
    const int n = Grid * Grid;
    std::vector<float> rest(static_cast<std::size_t>(n) * SlimeVertexLanes::RestCount, 0.0f);
    std::vector<float> lanes(static_cast<std::size_t>(n) * SlimeVertexLanes::ArrayCount, 0.0f);
    SlimeVertexLanes l;
    for (int a = 0; a < SlimeVertexLanes::RestCount; ++a) l.rest[a] = rest.data() + static_cast<std::size_t>(n) * a;
    for (int a = 0; a < SlimeVertexLanes::ArrayCount; ++a) l.a[a] = lanes.data() + static_cast<std::size_t>(n) * a;
    std::vector<float> taper(n);
    for (int y = 0; y < Grid; ++y)
        for (int x = 0; x < Grid; ++x) {
            const int i = y * Grid + x;
            // Dividing by Grid - 1 makes both edges exact: u runs from 0 to 1 and px from -2.5 to
            // 2.5.
            const float u = static_cast<float>(x) / (Grid - 1), v = static_cast<float>(y) / (Grid - 1);
            const float px = (u - 0.5f) * 5.0f, py = (v - 0.5f) * 5.0f;
            float* r = rest.data();
            r[n * SlimeVertexLanes::RestX + i] = px, r[n * SlimeVertexLanes::RestY + i] = py;
            r[n * SlimeVertexLanes::NormalZ + i] = -1.0f;
            r[n * SlimeVertexLanes::U + i] = u, r[n * SlimeVertexLanes::V + i] = v;
            l.a[SlimeVertexLanes::DepthX][i] = px, l.a[SlimeVertexLanes::DepthY][i] = py;
            taper[i] = 0.1f + 0.3f * u * v;
        }

    constexpr int Texels = 16;
    std::vector<float> heights(Texels * Texels);
    for (int t = 0; t < Texels * Texels; ++t) heights[t] = 0.5f * std::sin(0.37f * static_cast<float>(t));
    const glm::vec2 directions[2] = {{0.05f, 0.02f}, {-0.03f, 0.04f}};

    JobSlime job;
    job.HeightLevels = heights.data();
    job.Oozy_Directions = directions;
    job.Oozy_DirectionCount = 2;
    job.Oozy = 0.05f;
    job.Size = {Texels, Texels, Texels * Texels};
    job.ParametersHole.Width = 0.5f, job.ParametersHole.Depth = 0.6f, job.ParametersHole.FallOff = 2.0f;
    job.ParametersHole.Move.Rate = 0.3f, job.ParametersHole.Relax.Rate = 0.05f;
    job.ParametersStretch.Width = 0.4f, job.ParametersStretch.Depth = 0.5f, job.ParametersStretch.FallOff = 0.8f;
    job.ParametersStretch.Move.Rate = 0.25f, job.ParametersStretch.Relax.Rate = 0.04f;
    job.Taper = taper.data();
    job.ShouldDeform_Hole = job.ShouldDeform_Stretch = job.ShouldBump = true;

    Finger fingers[FingerSlots];
    glm::vec3 last[FingerSlots];
    job.Fingers = fingers;
    job.FingerCount = FingerSlots;
    std::vector<glm::vec3> current(n);
    // Counts the frames in which each flag was set; 150 frames fit in a byte without wrapping.
    std::vector<std::uint8_t> touched(SlimeVertexKernel::MaxFingers, 0);
    bool flags[SlimeVertexKernel::MaxFingers] = {};

    for (int frame = 0; frame < Frames; ++frame) {
        job.Time = static_cast<float>(frame) / 60.0f;
        job.InputForward = frame < Frames / 2 ? glm::vec3(0, 0, 1) : glm::normalize(glm::vec3(0.2f, 0.1f, 1.0f));
        // Finger 9 is the last to lift, at 36 + 105 = frame 141, so the final nine frames have no
        // finger down.
        for (int j = 0; j < FingerSlots; ++j) {
            // Finger j is down in frames [4j, 4j + 60 + 5j); odd fingers hold still after a while.
            const bool down = frame >= 4 * j && frame < 4 * j + 60 + 5 * j;
            // When t drops to 0 an odd finger returns to its starting angle in one long stroke,
            // then rests there. Finger 1 goes from angle 2.5 in frame 34 back to 1 in frame 35.
            const float t = static_cast<float>(frame - 4 * j) * (j % 2 == 1 && frame > 4 * j + 30 ? 0.0f : 1.0f);
            const float radius = 0.4f + 0.15f * static_cast<float>(j), angle = 0.05f * t + static_cast<float>(j);
            const glm::vec3 at(radius * std::cos(angle), radius * std::sin(angle), 0.0f);
            fingers[j].IsEnabled = down;
            // The first frame of a press has no stroke. Since last is written even while the
            // finger is up, it is set before it is ever read.
            fingers[j].InputStretch = down && frame > 4 * j ? at - last[j] : glm::vec3(0.0f);
            fingers[j].InputTo = at;
            last[j] = at;
        }
        // Cleared once per frame, outside the body, because all ranges share the flags and a later
        // range must not wipe an earlier one's.
        for (bool& f : flags) f = false;
        // The runner must finish every range before it returns: the flags are read next, and the
        // fingers then change.
        runner(n, batch, [&](int begin, int end) {
            SlimeVertexKernel::Run(job, l, current.data(), flags, begin, end);
        });
        for (int j = 0; j < SlimeVertexKernel::MaxFingers; ++j) touched[j] = static_cast<std::uint8_t>(touched[j] + flags[j]);
    }

    Hasher h;
    for (const glm::vec3& p : current) h.f(p.x), h.f(p.y), h.f(p.z);
    // Hashing the lanes too catches a difference in state that hasn't reached the positions.
    for (float v : lanes) h.f(v);
    for (std::uint8_t t : touched) h.byte(t);
    return h.h;
}

} // namespace kernel_play
