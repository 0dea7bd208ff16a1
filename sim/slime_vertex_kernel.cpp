#include "sim/slime_vertex_kernel.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <emmintrin.h>
#include <immintrin.h>
#include <limits>

// Products and sums stay separate (as in the reference); only the exp polynomial and the stretch
// sums of a finger fuse (fmadd).
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#else
#pragma GCC optimize("fp-contract=off")
#endif

namespace {

namespace sse2 {
using V = __m128;
constexpr int W = 4;
inline V set1(float v) { return _mm_set1_ps(v); }
inline V loadu(const float* p) { return _mm_loadu_ps(p); }
inline void storeu(float* p, V v) { _mm_storeu_ps(p, v); }
inline V add(V a, V b) { return _mm_add_ps(a, b); }
inline V sub(V a, V b) { return _mm_sub_ps(a, b); }
inline V mul(V a, V b) { return _mm_mul_ps(a, b); }
inline V fmadd(V a, V b, V c) { return _mm_add_ps(_mm_mul_ps(a, b), c); }
inline V vsqrt(V a) { return _mm_sqrt_ps(a); }
inline V vmin(V a, V b) { return _mm_min_ps(a, b); }
inline V vmax(V a, V b) { return _mm_max_ps(a, b); }
inline V vabs(V a) { return _mm_andnot_ps(_mm_set1_ps(-0.0f), a); }
inline V lt(V a, V b) { return _mm_cmplt_ps(a, b); }
inline V le(V a, V b) { return _mm_cmple_ps(a, b); }
inline V gt(V a, V b) { return _mm_cmpgt_ps(a, b); }
inline V ge(V a, V b) { return _mm_cmpge_ps(a, b); }
inline V unord(V a, V b) { return _mm_cmpunord_ps(a, b); }
inline V blend(V a, V b, V mask) { return _mm_or_ps(_mm_and_ps(mask, b), _mm_andnot_ps(mask, a)); }
inline bool all(V mask) { return _mm_movemask_ps(mask) == 0xF; }
inline bool any(V mask) { return _mm_movemask_ps(mask) != 0; }
// 2^n from t = n + 127 + 1.5 × 2^23 (as a float): its low bits, moved into the exponent field.
inline V shifted_exponent(V t) { return _mm_castsi128_ps(_mm_slli_epi32(_mm_castps_si128(t), 23)); }
// Four vertices from structure-of-arrays to x, y, z triples at p (twelve floats).
inline void store_xyz(float* p, V x, V y, V z) {
    const V xy_lo = _mm_unpacklo_ps(x, y), xy_hi = _mm_unpackhi_ps(x, y);        // x0 y0 x1 y1, x2 y2 x3 y3
    const V t0 = _mm_shuffle_ps(xy_lo, _mm_shuffle_ps(z, x, 0x50), 0x84);        // x0 y0 z0 x1
    const V t1 = _mm_shuffle_ps(_mm_shuffle_ps(y, z, 0x55), xy_hi, 0x48);        // y1 z1 x2 y2
    const V t2 = _mm_shuffle_ps(_mm_shuffle_ps(z, x, 0xFA), _mm_shuffle_ps(y, z, 0xFF), 0x88); // z2 x3 y3 z3
    _mm_storeu_ps(p, t0), _mm_storeu_ps(p + 4, t1), _mm_storeu_ps(p + 8, t2);
}
#include "sim/slime_vertex_kernel.inc"
} // namespace sse2

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,fma"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,fma")
#endif
namespace avx2 {
using V = __m256;
constexpr int W = 8;
inline V set1(float v) { return _mm256_set1_ps(v); }
inline V loadu(const float* p) { return _mm256_loadu_ps(p); }
inline void storeu(float* p, V v) { _mm256_storeu_ps(p, v); }
inline V add(V a, V b) { return _mm256_add_ps(a, b); }
inline V sub(V a, V b) { return _mm256_sub_ps(a, b); }
inline V mul(V a, V b) { return _mm256_mul_ps(a, b); }
inline V fmadd(V a, V b, V c) { return _mm256_fmadd_ps(a, b, c); }
inline V vsqrt(V a) { return _mm256_sqrt_ps(a); }
inline V vmin(V a, V b) { return _mm256_min_ps(a, b); }
inline V vmax(V a, V b) { return _mm256_max_ps(a, b); }
inline V vabs(V a) { return _mm256_andnot_ps(_mm256_set1_ps(-0.0f), a); }
inline V lt(V a, V b) { return _mm256_cmp_ps(a, b, _CMP_LT_OQ); }
inline V le(V a, V b) { return _mm256_cmp_ps(a, b, _CMP_LE_OQ); }
inline V gt(V a, V b) { return _mm256_cmp_ps(a, b, _CMP_GT_OQ); }
inline V ge(V a, V b) { return _mm256_cmp_ps(a, b, _CMP_GE_OQ); }
inline V unord(V a, V b) { return _mm256_cmp_ps(a, b, _CMP_UNORD_Q); }
inline V blend(V a, V b, V mask) { return _mm256_blendv_ps(a, b, mask); }
inline bool all(V mask) { return _mm256_movemask_ps(mask) == 0xFF; }
inline bool any(V mask) { return _mm256_movemask_ps(mask) != 0; }
inline V shifted_exponent(V t) { return _mm256_castsi256_ps(_mm256_slli_epi32(_mm256_castps_si256(t), 23)); }
// Eight vertices from structure-of-arrays to x, y, z triples at p: the four-vertex shuffles run on
// both 128-bit halves, then the halves are put in order.
inline void store_xyz(float* p, V x, V y, V z) {
    const V xy_lo = _mm256_unpacklo_ps(x, y), xy_hi = _mm256_unpackhi_ps(x, y);
    const V t0 = _mm256_shuffle_ps(xy_lo, _mm256_shuffle_ps(z, x, 0x50), 0x84);
    const V t1 = _mm256_shuffle_ps(_mm256_shuffle_ps(y, z, 0x55), xy_hi, 0x48);
    const V t2 = _mm256_shuffle_ps(_mm256_shuffle_ps(z, x, 0xFA), _mm256_shuffle_ps(y, z, 0xFF), 0x88);
    _mm256_storeu_ps(p, _mm256_permute2f128_ps(t0, t1, 0x20));
    _mm256_storeu_ps(p + 8, _mm256_permute2f128_ps(t2, t0, 0x30));
    _mm256_storeu_ps(p + 16, _mm256_permute2f128_ps(t1, t2, 0x31));
}
#include "sim/slime_vertex_kernel.inc"
} // namespace avx2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

bool DetectAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

std::atomic<SlimeVertexKernel::Path>& ActivePathSlot() {
    static std::atomic<SlimeVertexKernel::Path> path{DetectAvx2() ? SlimeVertexKernel::Path::Avx2
                                                                  : SlimeVertexKernel::Path::Sse2};
    return path;
}

} // namespace

bool SlimeVertexKernel::Avx2Supported() {
    static const bool supported = DetectAvx2();
    return supported;
}

SlimeVertexKernel::Path SlimeVertexKernel::ActivePath() { return ActivePathSlot().load(std::memory_order_relaxed); }

SlimeVertexKernel::Path SlimeVertexKernel::SetPath(Path path) {
    if (path == Path::Avx2 && !Avx2Supported()) path = Path::Sse2;
    ActivePathSlot().store(path, std::memory_order_relaxed);
    return path;
}

void SlimeVertexKernel::Run(const JobSlime& job, const SlimeVertexLanes& lanes, glm::vec3* current,
                            bool* fingerWasTouched, int begin, int end) {
    if (begin >= end) return;
    if (ActivePath() == Path::Avx2)
        avx2::RunRange(job, lanes, current, fingerWasTouched, begin, end);
    else
        sse2::RunRange(job, lanes, current, fingerWasTouched, begin, end);
}

void SlimeVertexKernel::Exp2(std::span<const float> x, std::span<float> out) {
    int n = static_cast<int>(x.size() < out.size() ? x.size() : out.size());
    if (ActivePath() == Path::Avx2)
        avx2::Exp2Array(x.data(), out.data(), n);
    else
        sse2::Exp2Array(x.data(), out.data(), n);
}
