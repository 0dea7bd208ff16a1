#pragma once
// DecorationJob::ExecuteRange: the placement of a range of slots in blocks of BlockSlots. Each
// block gathers its filled slots into structure-of-arrays, computes positions and culling for all
// of them, then rotations and matrices only for those that need one. Paths: portable scalar code
// (one lane); on x86-64 SSE2 and, when the processor has it (chosen at run time), AVX2. Every path
// does the same operations per lane, without contraction, so all give identical results, and a
// slot's result never depends on the block or thread that computed it.
//
// Against DecorationJob::Execute: positions and culling are bit-identical (same operations in the
// same order); rotation and scale entries differ by rounding only (matrices instead of
// quaternions), within Tolerance.
#include "sim/decoration_job.h"

class DecorationJobKernel {
public:
    enum class Path { Scalar, Sse2, Avx2 };
    static constexpr int BlockSlots = 64;
    // Largest difference of a rotation-and-scale entry from Execute, relative to the slot's scale
    // (LocalScale × DecorationScale); translations are equal.
    static constexpr float Tolerance = 2e-6f;

    static void Run(const DecorationJob& job, int begin, int end);

    static bool Avx2Supported();
    static Path ActivePath();
    // Selects a path (one the processor supports); returns the one in force.
    static Path SetPath(Path path);
};
