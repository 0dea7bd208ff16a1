#include "sim/decoration_job_kernel.h"

#include "appearance/vector_math.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>

#if defined(__x86_64__) || defined(_M_X64)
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
inline V mask(bool b) { return std::bit_cast<float>(b ? 0xFFFFFFFFu : 0u); }
inline V lt(V a, V b) { return mask(a < b); }
inline V eq(V a, V b) { return mask(a == b); }
inline V and_(V a, V b) { return std::bit_cast<float>(std::bit_cast<std::uint32_t>(a) & std::bit_cast<std::uint32_t>(b)); }
inline V blend(V a, V b, V m) { return std::bit_cast<std::uint32_t>(m) ? b : a; }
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
inline V blend(V a, V b, V m) { return _mm_or_ps(_mm_and_ps(m, b), _mm_andnot_ps(m, a)); }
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
constexpr int W = 8;
inline V set1(float v) { return _mm256_set1_ps(v); }
inline V loadu(const float* p) { return _mm256_loadu_ps(p); }
inline void storeu(float* p, V v) { _mm256_storeu_ps(p, v); }
inline V add(V a, V b) { return _mm256_add_ps(a, b); }
inline V sub(V a, V b) { return _mm256_sub_ps(a, b); }
inline V mul(V a, V b) { return _mm256_mul_ps(a, b); }
inline V vdiv(V a, V b) { return _mm256_div_ps(a, b); }
inline V vsqrt(V a) { return _mm256_sqrt_ps(a); }
inline V lt(V a, V b) { return _mm256_cmp_ps(a, b, _CMP_LT_OQ); }
inline V eq(V a, V b) { return _mm256_cmp_ps(a, b, _CMP_EQ_OQ); }
inline V and_(V a, V b) { return _mm256_and_ps(a, b); }
inline V blend(V a, V b, V m) { return _mm256_blendv_ps(a, b, m); }
#include "sim/decoration_job_kernel.inc"
} // namespace avx2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

bool DetectAvx2() {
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
    static std::atomic<DecorationJobKernel::Path> path{BestPath()};
    return path;
}

} // namespace

bool DecorationJobKernel::Avx2Supported() {
#if PLUMBIX_DECORATION_X86
    static const bool supported = DetectAvx2();
    return supported;
#else
    return false;
#endif
}

DecorationJobKernel::Path DecorationJobKernel::ActivePath() { return ActivePathSlot().load(std::memory_order_relaxed); }

DecorationJobKernel::Path DecorationJobKernel::SetPath(Path path) {
#if PLUMBIX_DECORATION_X86
    if (path == Path::Avx2 && !Avx2Supported()) path = Path::Sse2;
#else
    path = Path::Scalar;
#endif
    ActivePathSlot().store(path, std::memory_order_relaxed);
    return path;
}

void DecorationJobKernel::Run(const DecorationJob& job, int begin, int end) {
    if (begin >= end) return;
    switch (ActivePath()) {
#if PLUMBIX_DECORATION_X86
    case Path::Avx2: avx2::RunRange(job, begin, end); return;
    case Path::Sse2: sse2::RunRange(job, begin, end); return;
#endif
    default: scalar::RunRange(job, begin, end); return;
    }
}
