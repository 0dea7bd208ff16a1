/*
 * Runs the slime vertex step and its 2^x helper on whichever instruction set is selected. Each
 * namespace defines the same small set of operations over its own type V of W floats and then
 * includes the same kernel source, which is thus compiled once per instruction set. Run and Exp2
 * read the active path from one atomic slot and switch to the matching namespace. The slot starts
 * at the widest path that build and processor support, and SetPath stores only supported ones, so
 * AVX2 code is not entered on a processor without it.
 */
#include "sim/slime_vertex_kernel.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__aarch64__)
#include <arm_neon.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

// Products and sums stay separate, as in the reference: the build compiles this file with
// -ffp-contract=off, so that no path fuses a multiply-add and every path gives the same bits.
namespace {

// One lane per vertex: the fall-back, and the definition the vector paths must equal bit for bit.
namespace scalar {
using V = float;
// W is the number of vertices that one V holds. The helpers have to be declared before the include
// below, because the shared kernel source is compiled against them.
constexpr int W = 1;
inline V set1(float v) { return v; }
inline V loadu(const float* p) { return *p; }
inline void storeu(float* p, V v) { *p = v; }
inline V add(V a, V b) { return a + b; }
inline V sub(V a, V b) { return a - b; }
inline V mul(V a, V b) { return a * b; }
inline V vsqrt(V a) { return std::sqrt(a); }
// As maxps: the second operand when either is not a number.
inline V vmax(V a, V b) { return a > b ? a : b; }
// lt, le, gt and ge are false when an operand is NaN, and the vector versions clear the lane
// likewise; unord is the test that detects a NaN.
inline bool lt(V a, V b) { return a < b; }
inline bool le(V a, V b) { return a <= b; }
inline bool gt(V a, V b) { return a > b; }
inline bool ge(V a, V b) { return a >= b; }
inline bool unord(V a, V b) { return std::isnan(a) || std::isnan(b); }
// Takes b where the mask is set and a elsewhere; the vector versions keep this argument order even
// where their intrinsic expects another.
inline V blend(V a, V b, bool mask) { return mask ? b : a; }
inline bool all(bool mask) { return mask; }
inline bool any(bool mask) { return mask; }
// t lies where floats are one apart, so its low bits hold the integer n + 127. The shift drops the
// upper bits and puts that integer into the exponent field: n = 3 gives 130, and 130 << 23 is the
// bit pattern of 8.0. n must stay within -126 to 127, or the result is no longer 2^n.
inline V shifted_exponent(V t) { return std::bit_cast<float>(std::bit_cast<std::uint32_t>(t) << 23); }
inline void store_xyz(float* p, V x, V y, V z) { p[0] = x, p[1] = y, p[2] = z; }
#include "sim/slime_vertex_kernel.inc"
} // namespace scalar

#if defined(__x86_64__)
namespace sse2 {
using V = __m128;
constexpr int W = 4;
inline V set1(float v) { return _mm_set1_ps(v); }
inline V loadu(const float* p) { return _mm_loadu_ps(p); }
inline void storeu(float* p, V v) { _mm_storeu_ps(p, v); }
inline V add(V a, V b) { return _mm_add_ps(a, b); }
inline V sub(V a, V b) { return _mm_sub_ps(a, b); }
inline V mul(V a, V b) { return _mm_mul_ps(a, b); }
inline V vsqrt(V a) { return _mm_sqrt_ps(a); }
inline V vmax(V a, V b) { return _mm_max_ps(a, b); }
inline V lt(V a, V b) { return _mm_cmplt_ps(a, b); }
inline V le(V a, V b) { return _mm_cmple_ps(a, b); }
inline V gt(V a, V b) { return _mm_cmpgt_ps(a, b); }
inline V ge(V a, V b) { return _mm_cmpge_ps(a, b); }
inline V unord(V a, V b) { return _mm_cmpunord_ps(a, b); }
// The choice is made bit by bit: mask & b, or ~mask & a. This needs mask lanes that are all ones
// or all zeros, as the comparisons produce.
inline V blend(V a, V b, V mask) { return _mm_or_ps(_mm_and_ps(mask, b), _mm_andnot_ps(mask, a)); }
// movemask gathers one sign bit per lane, so four set lanes read as 0xF.
inline bool all(V mask) { return _mm_movemask_ps(mask) == 0xF; }
inline bool any(V mask) { return _mm_movemask_ps(mask) != 0; }
// 2^n from t = n + 127 + 1.5 × 2^23 (as a float): its low bits, moved into the exponent field.
inline V shifted_exponent(V t) { return _mm_castsi128_ps(_mm_slli_epi32(_mm_castps_si128(t), 23)); }
// Four vertices from structure-of-arrays to x, y, z triples at p (twelve floats).
inline void store_xyz(float* p, V x, V y, V z) {
    const V xy_lo = _mm_unpacklo_ps(x, y), xy_hi = _mm_unpackhi_ps(x, y);        // x0 y0 x1 y1, x2 y2 x3 y3
    // _mm_shuffle_ps takes its two low results from the first operand and its two high ones from
    // the second, so an inner shuffle must first bring z0 and x1 together: 0x50 gives z0 z0 x1 x1,
    // and 0x84 then picks x0 y0 from xy_lo and lanes 0 and 2 of that pair.
    const V t0 = _mm_shuffle_ps(xy_lo, _mm_shuffle_ps(z, x, 0x50), 0x84);        // x0 y0 z0 x1
    const V t1 = _mm_shuffle_ps(_mm_shuffle_ps(y, z, 0x55), xy_hi, 0x48);        // y1 z1 x2 y2
    const V t2 = _mm_shuffle_ps(_mm_shuffle_ps(z, x, 0xFA), _mm_shuffle_ps(y, z, 0xFF), 0x88); // z2 x3 y3 z3
    // The three stores cover exactly twelve floats, so the vertex after the batch, which may
    // belong to another thread's range, is not touched.
    _mm_storeu_ps(p, t0), _mm_storeu_ps(p + 4, t1), _mm_storeu_ps(p + 8, t2);
}
#include "sim/slime_vertex_kernel.inc"
} // namespace sse2

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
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
inline V vsqrt(V a) { return _mm256_sqrt_ps(a); }
inline V vmax(V a, V b) { return _mm256_max_ps(a, b); }
// The ordered predicates (OQ) clear the lane when an operand is NaN, which matches the scalar
// operators.
inline V lt(V a, V b) { return _mm256_cmp_ps(a, b, _CMP_LT_OQ); }
inline V le(V a, V b) { return _mm256_cmp_ps(a, b, _CMP_LE_OQ); }
inline V gt(V a, V b) { return _mm256_cmp_ps(a, b, _CMP_GT_OQ); }
inline V ge(V a, V b) { return _mm256_cmp_ps(a, b, _CMP_GE_OQ); }
inline V unord(V a, V b) { return _mm256_cmp_ps(a, b, _CMP_UNORD_Q); }
// blendv looks only at the top bit of each mask lane, which is enough because comparisons set or
// clear whole lanes.
inline V blend(V a, V b, V mask) { return _mm256_blendv_ps(a, b, mask); }
inline bool all(V mask) { return _mm256_movemask_ps(mask) == 0xFF; }
inline bool any(V mask) { return _mm256_movemask_ps(mask) != 0; }
inline V shifted_exponent(V t) { return _mm256_castsi256_ps(_mm256_slli_epi32(_mm256_castps_si256(t), 23)); }
// Eight vertices from structure-of-arrays to x, y, z triples at p: the four-vertex shuffles run on
// both 128-bit halves, then the halves are put in order.
inline void store_xyz(float* p, V x, V y, V z) {
    // The unpacks work within each 128-bit half: xy_lo holds x0 y0 x1 y1 in the low half and x4 y4
    // x5 y5 in the high half.
    const V xy_lo = _mm256_unpacklo_ps(x, y), xy_hi = _mm256_unpackhi_ps(x, y);
    const V t0 = _mm256_shuffle_ps(xy_lo, _mm256_shuffle_ps(z, x, 0x50), 0x84);
    const V t1 = _mm256_shuffle_ps(_mm256_shuffle_ps(y, z, 0x55), xy_hi, 0x48);
    const V t2 = _mm256_shuffle_ps(_mm256_shuffle_ps(z, x, 0xFA), _mm256_shuffle_ps(y, z, 0xFF), 0x88);
    // The low halves now hold vertices 0 to 3 and the high halves 4 to 7. Memory order is
    // therefore the low halves of t0, t1, t2 and then their high halves, which the selectors 0x20,
    // 0x30 and 0x31 join two at a time.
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
#endif // __x86_64__

#if defined(__aarch64__)
namespace neon {
using V = float32x4_t;
using M = uint32x4_t;
constexpr int W = 4;
inline V set1(float v) { return vdupq_n_f32(v); }
inline V loadu(const float* p) { return vld1q_f32(p); }
inline void storeu(float* p, V v) { vst1q_f32(p, v); }
inline V add(V a, V b) { return vaddq_f32(a, b); }
inline V sub(V a, V b) { return vsubq_f32(a, b); }
inline V mul(V a, V b) { return vmulq_f32(a, b); }
inline V vsqrt(V a) { return vsqrtq_f32(a); }
// Comparisons yield unsigned integer lanes here, so masks have their own type M instead of V.
inline M lt(V a, V b) { return vcltq_f32(a, b); }
inline M le(V a, V b) { return vcleq_f32(a, b); }
inline M gt(V a, V b) { return vcgtq_f32(a, b); }
inline M ge(V a, V b) { return vcgeq_f32(a, b); }
// A value equals itself unless it is NaN, so the lane is set when either operand fails that test.
inline M unord(V a, V b) { return vmvnq_u32(vandq_u32(vceqq_f32(a, a), vceqq_f32(b, b))); }
inline V blend(V a, V b, M mask) { return vbslq_f32(mask, b, a); }
// As maxps (vmaxq_f32 would return not-a-number for either operand).
inline V vmax(V a, V b) { return vbslq_f32(vcgtq_f32(a, b), a, b); }
// Mask lanes are all ones or zero, so a non-zero minimum means that every lane is set; any uses
// the maximum in the same way.
inline bool all(M mask) { return vminvq_u32(mask) != 0; }
inline bool any(M mask) { return vmaxvq_u32(mask) != 0; }
inline V shifted_exponent(V t) { return vreinterpretq_f32_u32(vshlq_n_u32(vreinterpretq_u32_f32(t), 23)); }
// vst3q_f32 interleaves its three registers while storing, so no shuffles are needed.
inline void store_xyz(float* p, V x, V y, V z) { vst3q_f32(p, (float32x4x3_t{{x, y, z}})); }
#include "sim/slime_vertex_kernel.inc"
} // namespace neon
#endif

#if defined(__wasm_simd128__)
namespace simd128 {
using V = v128_t;
constexpr int W = 4;
inline V set1(float v) { return wasm_f32x4_splat(v); }
inline V loadu(const float* p) { return wasm_v128_load(p); }
inline void storeu(float* p, V v) { wasm_v128_store(p, v); }
inline V add(V a, V b) { return wasm_f32x4_add(a, b); }
inline V sub(V a, V b) { return wasm_f32x4_sub(a, b); }
inline V mul(V a, V b) { return wasm_f32x4_mul(a, b); }
inline V vsqrt(V a) { return wasm_f32x4_sqrt(a); }
inline V lt(V a, V b) { return wasm_f32x4_lt(a, b); }
inline V le(V a, V b) { return wasm_f32x4_le(a, b); }
inline V gt(V a, V b) { return wasm_f32x4_gt(a, b); }
inline V ge(V a, V b) { return wasm_f32x4_ge(a, b); }
inline V unord(V a, V b) { return wasm_v128_not(wasm_v128_and(wasm_f32x4_eq(a, a), wasm_f32x4_eq(b, b))); }
// bitselect takes its first operand where the mask is set, hence b before a.
inline V blend(V a, V b, V mask) { return wasm_v128_bitselect(b, a, mask); }
// As maxps (f32x4.max would return not-a-number for either operand).
inline V vmax(V a, V b) { return wasm_v128_bitselect(a, b, wasm_f32x4_gt(a, b)); }
inline bool all(V mask) { return wasm_i32x4_all_true(mask); }
inline bool any(V mask) { return wasm_v128_any_true(mask); }
inline V shifted_exponent(V t) { return wasm_i32x4_shl(t, 23); }
inline void store_xyz(float* p, V x, V y, V z) {
    // Indices 0 to 3 name lanes of the first operand and 4 to 7 those of the second, so 0, 4, 1, 5
    // gives x0 y0 x1 y1.
    const V xy_lo = wasm_i32x4_shuffle(x, y, 0, 4, 1, 5), xy_hi = wasm_i32x4_shuffle(x, y, 2, 6, 3, 7);
    wasm_v128_store(p, wasm_i32x4_shuffle(xy_lo, z, 0, 1, 4, 2));                             // x0 y0 z0 x1
    wasm_v128_store(p + 4, wasm_i32x4_shuffle(wasm_i32x4_shuffle(y, z, 1, 5, 1, 5), xy_hi, 0, 1, 4, 5)); // y1 z1 x2 y2
    wasm_v128_store(p + 8, wasm_i32x4_shuffle(wasm_i32x4_shuffle(z, x, 2, 7, 2, 7),
                                              wasm_i32x4_shuffle(y, z, 3, 7, 3, 7), 0, 1, 4, 5)); // z2 x3 y3 z3
}
#include "sim/slime_vertex_kernel.inc"
} // namespace simd128
#endif

using Path = SlimeVertexKernel::Path;

#if defined(__x86_64__)
bool DetectAvx2() {
    // The init call fills in the processor data that __builtin_cpu_supports reads, so it comes
    // first.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#endif

bool PathSupported(Path path) {
    switch (path) {
    case Path::Scalar: return true;
#if defined(__x86_64__)
    case Path::Sse2: return true;
    case Path::Avx2: {
        // A function-local static, so the processor is queried once and concurrent first calls are
        // synchronised.
        static const bool supported = DetectAvx2();
        return supported;
    }
#endif
#if defined(__aarch64__)
    case Path::Neon: return true;
#endif
#if defined(__wasm_simd128__)
    case Path::Simd128: return true;
#endif
    // Paths of other architectures have no case in this build and end here, so any path can be
    // asked about on any platform.
    default: return false;
    }
}

Path WidestPath() {
    // The order matters on x86-64, where both AVX2 and SSE2 can be supported and the wider one
    // must be tried first.
    for (Path p : {Path::Avx2, Path::Sse2, Path::Neon, Path::Simd128})
        if (PathSupported(p)) return p;
    return Path::Scalar;
}

std::atomic<Path>& ActivePathSlot() {
    // Initialised on first use, so it is ready even when called during the construction of other
    // static objects.
    static std::atomic<Path> path{WidestPath()};
    return path;
}

} // namespace

bool SlimeVertexKernel::Avx2Supported() { return PathSupported(Path::Avx2); }

bool SlimeVertexKernel::Supported(Path path) { return PathSupported(path); }

SlimeVertexKernel::Path SlimeVertexKernel::DefaultPath() { return WidestPath(); }

std::vector<SlimeVertexKernel::Path> SlimeVertexKernel::SupportedPaths() {
    std::vector<Path> paths;
    for (Path p : {Path::Scalar, Path::Sse2, Path::Avx2, Path::Neon, Path::Simd128})
        if (PathSupported(p)) paths.push_back(p);
    return paths;
}

const char* SlimeVertexKernel::Name(Path path) {
    switch (path) {
    case Path::Scalar: return "scalar";
    case Path::Sse2: return "sse2";
    case Path::Avx2: return "avx2";
    case Path::Neon: return "neon";
    case Path::Simd128: return "simd128";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

SlimeVertexKernel::Path SlimeVertexKernel::ActivePath() { return ActivePathSlot().load(std::memory_order_relaxed); }

SlimeVertexKernel::Path SlimeVertexKernel::SetPath(Path path) {
    // Keeps the slot limited to paths that are compiled in and that the processor can run, which
    // Run and Exp2 rely on.
    if (!PathSupported(path)) path = WidestPath();
    // Relaxed order is enough because no other data is published through the slot.
    ActivePathSlot().store(path, std::memory_order_relaxed);
    return path;
}

void SlimeVertexKernel::Run(const JobSlime& job, const SlimeVertexLanes& lanes, glm::vec3* current,
                            bool* fingerWasTouched, int begin, int end) {
    if (begin >= end) return;
    // The path is read once per call, so a range already running finishes on the path it started
    // with, and a SetPath affects later calls.
    switch (ActivePath()) {
#if defined(__x86_64__)
    case Path::Avx2: return avx2::RunRange(job, lanes, current, fingerWasTouched, begin, end);
    case Path::Sse2: return sse2::RunRange(job, lanes, current, fingerWasTouched, begin, end);
#endif
#if defined(__aarch64__)
    case Path::Neon: return neon::RunRange(job, lanes, current, fingerWasTouched, begin, end);
#endif
#if defined(__wasm_simd128__)
    case Path::Simd128: return simd128::RunRange(job, lanes, current, fingerWasTouched, begin, end);
#endif
    default: return scalar::RunRange(job, lanes, current, fingerWasTouched, begin, end);
    }
}

void SlimeVertexKernel::Exp2(std::span<const float> x, std::span<float> out) {
    // The shorter length counts: 10 inputs with room for 8 results give n = 8.
    int n = static_cast<int>(x.size() < out.size() ? x.size() : out.size());
    switch (ActivePath()) {
#if defined(__x86_64__)
    case Path::Avx2: return avx2::Exp2Array(x.data(), out.data(), n);
    case Path::Sse2: return sse2::Exp2Array(x.data(), out.data(), n);
#endif
#if defined(__aarch64__)
    case Path::Neon: return neon::Exp2Array(x.data(), out.data(), n);
#endif
#if defined(__wasm_simd128__)
    case Path::Simd128: return simd128::Exp2Array(x.data(), out.data(), n);
#endif
    default: return scalar::Exp2Array(x.data(), out.data(), n);
    }
}
