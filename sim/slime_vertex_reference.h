#pragma once
// The vertex step written out plainly, one vertex at a time, on records: the baseline that the
// fast kernel is measured and checked against.
#include "sim/slime_vertex_types.h"

#include <vector>

struct SlimeVertexState_Reference {
    std::vector<Hole> Holes;
    std::vector<Stretch> Stretches;
    std::vector<glm::vec3> Bump;
    std::vector<glm::vec3> Depth;
    std::vector<glm::vec3> CurrentVertices;
    std::vector<std::uint8_t> FingerWasTouched;

    void Resize(int count, int maxFingers);
};

class Slime_Vertex_Reference {
public:
    // The kernel for vertex i.
    static void Execute(const JobSlime& job, SlimeVertexState_Reference& state, int i);
    // Every vertex of a frame (after clearing FingerWasTouched).
    static void Run(const JobSlime& job, SlimeVertexState_Reference& state);
};
