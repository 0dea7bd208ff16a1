/*
 * Compiles the same kernel text three times, each inside a namespace that supplies a vector type
 * V, a lane count W and a small set of operations under the same names. Run then dispatches a
 * range to the RunRange of the active path. That path is process-wide state, chosen from the
 * processor on first use and replaceable through SetPath. An operation added for the kernel text
 * therefore needs a version in each namespace, with the same result per lane.
 */
#include "sim/decoration_job_kernel.h"

#include "appearance/vector_math.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <glm/gtc/quaternion.hpp>

#if defined(__x86_64__) || defined(_M_X64)
// SSE2 belongs to the x86-64 baseline, so only AVX2 needs a check at run time.
#define PLUMBIX_DECORATION_X86 1
#include <immintrin.h>
#endif

// Products and sums stay separate, as in DecorationJob::Execute.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#else
#pragma GCC optimize("fp-contract=off")
#endif

namespace {

constexpr int BlockSlots = DecorationJobKernel::BlockSlots;

namespace scalar {
using V = float;
constexpr int W = 1;
inline V set1(float v) { return v; }
inline V loadu(const float* p) { return *p; }
inline void storeu(float* p, V v) { *p = v; }
inline V add(V a, V b) { return a + b; }
inline V sub(V a, V b) { return a - b; }
inline V mul(V a, V b) { return a * b; }
inline V vdiv(V a, V b) { return a / b; }
inline V vsqrt(V a) { return std::sqrt(a); }
// All ones is a NaN pattern as a float, so a mask has to be tested by its bits; comparing it with
// eq would give false.
inline V mask(bool b) { return std::bit_cast<float>(b ? 0xFFFFFFFFu : 0u); }
inline V lt(V a, V b) { return mask(a < b); }
inline V eq(V a, V b) { return mask(a == b); }
inline V and_(V a, V b) { return std::bit_cast<float>(std::bit_cast<std::uint32_t>(a) & std::bit_cast<std::uint32_t>(b)); }
inline V blend(V a, V b, V m) { return std::bit_cast<std::uint32_t>(m) ? b : a; }
inline unsigned bits(V m) { return std::bit_cast<std::uint32_t>(m) ? 1u : 0u; }
inline void load3(const float* p, V& x, V& y, V& z) { x = p[0], y = p[1], z = p[2]; }
inline void load4(const void* p, V& a, V& b, V& c, V& d) {
    float r[4];
    std::memcpy(r, p, sizeof r);
    a = r[0], b = r[1], c = r[2], d = r[3];
}
// Suits a bool at the start of a 32-bit field, like DoNotRotate in DecorationJobData: the padding
// bytes after it may hold anything, so they must not count.
inline V low_byte_set(V a) { return mask((std::bit_cast<std::uint32_t>(a) & 0xFFu) != 0); }
// With one lane there is one destination, and the four values land in it side by side.
inline void store4(float* const* dst, int offset, V a, V b, V c, V d) {
    float* q = dst[0] + offset;
    q[0] = a, q[1] = b, q[2] = c, q[3] = d;
}
#include "sim/decoration_job_kernel.inc"
} // namespace scalar

#if PLUMBIX_DECORATION_X86
namespace sse2 {
using V = __m128;
constexpr int W = 4;
inline V set1(float v) { return _mm_set1_ps(v); }
inline V loadu(const float* p) { return _mm_loadu_ps(p); }
inline void storeu(float* p, V v) { _mm_storeu_ps(p, v); }
inline V add(V a, V b) { return _mm_add_ps(a, b); }
inline V sub(V a, V b) { return _mm_sub_ps(a, b); }
inline V mul(V a, V b) { return _mm_mul_ps(a, b); }
inline V vdiv(V a, V b) { return _mm_div_ps(a, b); }
inline V vsqrt(V a) { return _mm_sqrt_ps(a); }
inline V lt(V a, V b) { return _mm_cmplt_ps(a, b); }
inline V eq(V a, V b) { return _mm_cmpeq_ps(a, b); }
inline V and_(V a, V b) { return _mm_and_ps(a, b); }
// Selects bit by bit, so m must be all ones or all zeros in each lane; a partial mask would mix
// the bits of a and b.
inline V blend(V a, V b, V m) { return _mm_or_ps(_mm_and_ps(m, b), _mm_andnot_ps(m, a)); }
// Gathers the sign bit of each lane, lane 0 lowest: a mask set in lanes 0 and 2 gives 5.
inline unsigned bits(V m) { return static_cast<unsigned>(_mm_movemask_ps(m)); }
// x0 y0 z0 x1 | y1 z1 x2 y2 | z2 x3 y3 z3 → x, y, z of four points.
inline void load3(const float* p, V& x, V& y, V& z) {
    // Reads exactly 12 floats, so four whole points must be present at p.
    const V a = _mm_loadu_ps(p), b = _mm_loadu_ps(p + 4), c = _mm_loadu_ps(p + 8);
    const V xy = _mm_shuffle_ps(b, c, _MM_SHUFFLE(2, 1, 3, 2)); // x2 y2 x3 y3
    const V yz = _mm_shuffle_ps(a, b, _MM_SHUFFLE(1, 0, 2, 1)); // y0 z0 y1 z1
    // _MM_SHUFFLE names the highest result lane first, and the lower two lanes come from the first
    // operand. Here that takes lanes 0 and 3 of a, then 0 and 2 of xy: x0 x1 x2 x3.
    x = _mm_shuffle_ps(a, xy, _MM_SHUFFLE(2, 0, 3, 0));
    y = _mm_shuffle_ps(yz, xy, _MM_SHUFFLE(3, 1, 2, 0));
    z = _mm_shuffle_ps(yz, c, _MM_SHUFFLE(3, 0, 3, 1));
}
// Four records of four 32-bit fields → one vector per field.
inline void load4(const void* p, V& a, V& b, V& c, V& d) {
    const float* f = static_cast<const float*>(p);
    a = _mm_loadu_ps(f), b = _mm_loadu_ps(f + 4), c = _mm_loadu_ps(f + 8), d = _mm_loadu_ps(f + 12);
    _MM_TRANSPOSE4_PS(a, b, c, d);
}
inline V low_byte_set(V a) {
    // SSE2 has no not-equal compare for integers, so the test for zero is inverted by the xor with
    // all ones.
    const __m128i low = _mm_and_si128(_mm_castps_si128(a), _mm_set1_epi32(0xFF));
    return _mm_castsi128_ps(_mm_xor_si128(_mm_cmpeq_epi32(low, _mm_setzero_si128()), _mm_set1_epi32(-1)));
}
// Lane j of a, b, c, d → dst[j][offset .. offset + 3].
inline void store4(float* const* dst, int offset, V a, V b, V c, V d) {
    // Turns one vector per component into one row per lane, so each destination gets its four
    // floats in a single store.
    _MM_TRANSPOSE4_PS(a, b, c, d);
    _mm_storeu_ps(dst[0] + offset, a), _mm_storeu_ps(dst[1] + offset, b);
    _mm_storeu_ps(dst[2] + offset, c), _mm_storeu_ps(dst[3] + offset, d);
}
#include "sim/decoration_job_kernel.inc"
} // namespace sse2

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace avx2 {
using V = __m256;
// These functions are built for AVX2 whatever the rest of the file targets, so they may run only
// on a processor that supports it.
constexpr int W = 8;
inline V set1(float v) { return _mm256_set1_ps(v); }
inline V loadu(const float* p) { return _mm256_loadu_ps(p); }
inline void storeu(float* p, V v) { _mm256_storeu_ps(p, v); }
inline V add(V a, V b) { return _mm256_add_ps(a, b); }
inline V sub(V a, V b) { return _mm256_sub_ps(a, b); }
inline V mul(V a, V b) { return _mm256_mul_ps(a, b); }
inline V vdiv(V a, V b) { return _mm256_div_ps(a, b); }
inline V vsqrt(V a) { return _mm256_sqrt_ps(a); }
// Ordered compare: a NaN operand gives false, as the scalar operator does.
inline V lt(V a, V b) { return _mm256_cmp_ps(a, b, _CMP_LT_OQ); }
inline V eq(V a, V b) { return _mm256_cmp_ps(a, b, _CMP_EQ_OQ); }
inline V and_(V a, V b) { return _mm256_and_ps(a, b); }
// Looks only at the top bit of each lane, which agrees with the other paths as long as masks are
// full.
inline V blend(V a, V b, V m) { return _mm256_blendv_ps(a, b, m); }
inline unsigned bits(V m) { return static_cast<unsigned>(_mm256_movemask_ps(m)); }
// The four-point deinterleave of SSE2 in both halves (points 0..3 and 4..7).
inline void load3(const float* p, V& x, V& y, V& z) {
    // AVX shuffles stay within each 128-bit half, so points 4 to 7, which start at float 12, go
    // into the upper halves. In all 24 floats are read.
    const V a = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(p)), _mm_loadu_ps(p + 12), 1);
    const V b = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(p + 4)), _mm_loadu_ps(p + 16), 1);
    const V c = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(p + 8)), _mm_loadu_ps(p + 20), 1);
    const V xy = _mm256_shuffle_ps(b, c, _MM_SHUFFLE(2, 1, 3, 2));
    const V yz = _mm256_shuffle_ps(a, b, _MM_SHUFFLE(1, 0, 2, 1));
    x = _mm256_shuffle_ps(a, xy, _MM_SHUFFLE(2, 0, 3, 0));
    y = _mm256_shuffle_ps(yz, xy, _MM_SHUFFLE(3, 1, 2, 0));
    z = _mm256_shuffle_ps(yz, c, _MM_SHUFFLE(3, 0, 3, 1));
}
// _MM_TRANSPOSE4_PS in each half: afterwards a holds lanes 0 and 4, b 1 and 5, c 2 and 6, d 3 and 7.
inline void transpose4(V& a, V& b, V& c, V& d) {
    // In the lower half t0 is a0 b0 a1 b1 and t2 is c0 d0 c1 d1; joining their low pairs gives a0
    // b0 c0 d0.
    const V t0 = _mm256_unpacklo_ps(a, b), t1 = _mm256_unpackhi_ps(a, b);
    const V t2 = _mm256_unpacklo_ps(c, d), t3 = _mm256_unpackhi_ps(c, d);
    a = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0));
    b = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2));
    c = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0));
    d = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(3, 2, 3, 2));
}
inline void load4(const void* p, V& a, V& b, V& c, V& d) {
    const float* f = static_cast<const float*>(p);
    auto pair = [f](int lo, int hi) {
        return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(f + 4 * lo)), _mm_loadu_ps(f + 4 * hi), 1);
    };
    // Records four apart share a vector, because the transpose works per half. Each output then
    // holds its field in record order 0 to 7.
    a = pair(0, 4), b = pair(1, 5), c = pair(2, 6), d = pair(3, 7);
    transpose4(a, b, c, d);
}
inline V low_byte_set(V a) {
    const __m256i low = _mm256_and_si256(_mm256_castps_si256(a), _mm256_set1_epi32(0xFF));
    return _mm256_castsi256_ps(_mm256_xor_si256(_mm256_cmpeq_epi32(low, _mm256_setzero_si256()), _mm256_set1_epi32(-1)));
}
inline void store4(float* const* dst, int offset, V a, V b, V c, V d) {
    transpose4(a, b, c, d);
    // After the transpose one vector carries the rows of two lanes four apart, hence the pairing
    // of dst[0] with dst[4].
    _mm_storeu_ps(dst[0] + offset, _mm256_castps256_ps128(a)), _mm_storeu_ps(dst[4] + offset, _mm256_extractf128_ps(a, 1));
    _mm_storeu_ps(dst[1] + offset, _mm256_castps256_ps128(b)), _mm_storeu_ps(dst[5] + offset, _mm256_extractf128_ps(b, 1));
    _mm_storeu_ps(dst[2] + offset, _mm256_castps256_ps128(c)), _mm_storeu_ps(dst[6] + offset, _mm256_extractf128_ps(c, 1));
    _mm_storeu_ps(dst[3] + offset, _mm256_castps256_ps128(d)), _mm_storeu_ps(dst[7] + offset, _mm256_extractf128_ps(d, 1));
}
#include "sim/decoration_job_kernel.inc"
} // namespace avx2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

bool DetectAvx2() {
    // Has to precede the query, since the processor data may not be filled in yet when a static
    // constructor leads here.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#endif

DecorationJobKernel::Path BestPath() {
#if PLUMBIX_DECORATION_X86
    return DetectAvx2() ? DecorationJobKernel::Path::Avx2 : DecorationJobKernel::Path::Sse2;
#else
    return DecorationJobKernel::Path::Scalar;
#endif
}

std::atomic<DecorationJobKernel::Path>& ActivePathSlot() {
    // A local static is initialised once, even with several threads arriving together, so
    // detection is complete before a path is read or replaced.
    static std::atomic<DecorationJobKernel::Path> path{BestPath()};
    return path;
}

} // namespace

bool DecorationJobKernel::Avx2Supported() {
#if PLUMBIX_DECORATION_X86
    // Cached apart from the active path, so lowering the path with SetPath does not change what is
    // reported as supported.
    static const bool supported = DetectAvx2();
    return supported;
#else
    return false;
#endif
}

// Relaxed order is enough because the path is a lone value that publishes no other data.
DecorationJobKernel::Path DecorationJobKernel::ActivePath() { return ActivePathSlot().load(std::memory_order_relaxed); }

DecorationJobKernel::Path DecorationJobKernel::SetPath(Path path) {
#if PLUMBIX_DECORATION_X86
    // An Avx2 request on a processor without it becomes Sse2; the caller learns this from the
    // return value.
    if (path == Path::Avx2 && !Avx2Supported()) path = Path::Sse2;
#else
    // Other platforms have just the scalar path, so the request is ignored.
    path = Path::Scalar;
#endif
    ActivePathSlot().store(path, std::memory_order_relaxed);
    return path;
}

void DecorationJobKernel::Run(const DecorationJob& job, int begin, int end) {
    if (begin >= end) return;
    // The path is read once per call, so a SetPath from another thread affects later ranges and
    // never splits this one.
    switch (ActivePath()) {
#if PLUMBIX_DECORATION_X86
    case Path::Avx2: avx2::RunRange(job, begin, end); return;
    case Path::Sse2: sse2::RunRange(job, begin, end); return;
#endif
    default: scalar::RunRange(job, begin, end); return;
    }
}
