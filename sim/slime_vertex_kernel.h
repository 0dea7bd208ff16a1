#pragma once
// The vertex step, vectorised: the kernel of Slime_Vertex_Reference over whole batches of vertices
// whose state and deform-from pose are held as structure-of-arrays (the AoS pointers of JobSlime
// other than Taper are not read). One source serves every instruction set: SSE2 on every x86-64,
// AVX2 when the processor has it (chosen at run time), NEON on 64-bit ARM, 128-bit SIMD in wasm,
// and a scalar fall-back everywhere; all give the same bits, so a play replays alike on any of them.
//
// It equals the reference within a small tolerance: exp is 2^(x log2 e) with log2 e folded into
// the frame's constant factors and 2^ a polynomial (relative error below 2e-7; 1.2e-38 instead of
// a subnormal), exponents take d² as computed rather than sqrt(d²) squared and multiply by
// reciprocals, a stroke's gain is folded as (stroke × Width × Depth) × exp and its length as
// |Width × Depth| × |stroke| × exp, and a finger's gaussian terms are skipped for a vertex whose
// exponent is below NegligibleExponent (their contribution is below e^-24 ≈ 3.8e-11 of the
// gaussian's peak).
// Everything else is computed in the reference's order, without contraction, so frames without
// fingers are bit-identical.
// The result of a vertex depends only on the batch grid, never on the thread that runs it.
#include "sim/slime_vertex_types.h"

#include <cstdint>
#include <span>
#include <vector>

struct SlimeVertexLanes {
    enum Array {
        HoleValueX, HoleValueY, HoleValueZ, HoleTargetX, HoleTargetY, HoleTargetZ, HoleFalloff,
        StretchValueX, StretchValueY, StretchValueZ, StretchTargetX, StretchTargetY, StretchTargetZ, StretchFalloff,
        BumpX, BumpY, BumpZ, DepthX, DepthY, DepthZ,
        ArrayCount
    };
    float* a[ArrayCount] = {};

    // The deform-from pose (MeshData.Original) as structure-of-arrays.
    enum Rest { RestX, RestY, RestZ, NormalX, NormalY, NormalZ, U, V, RestCount };
    const float* rest[RestCount] = {};
};

class SlimeVertexKernel {
public:
    enum class Path { Scalar, Sse2, Avx2, Neon, Simd128 };

    static constexpr int MaxFingers = 64;
    static constexpr float NegligibleExponent = -24.0f;

    // The vertices [begin, end): reads the job, updates the lanes and current positions, and sets
    // fingerWasTouched[j] (atomically) for every finger j that some vertex lay within 0.1 of.
    static void Run(const JobSlime& job, const SlimeVertexLanes& lanes, glm::vec3* current, bool* fingerWasTouched,
                    int begin, int end);

    static bool Avx2Supported();
    static bool Supported(Path path);
    // The paths this build and processor can run, the scalar one first.
    static std::vector<Path> SupportedPaths();
    // The widest supported path, in force until SetPath.
    static Path DefaultPath();
    static const char* Name(Path path);
    static Path ActivePath();
    // Selects a path (an unsupported one selects DefaultPath()); returns the one in force.
    static Path SetPath(Path path);

    // The vector 2^x of the active path, element by element, for x < 127.5.
    static void Exp2(std::span<const float> x, std::span<float> out);
};
