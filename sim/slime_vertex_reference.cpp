/*
 * Computes one frame of the sheet's deformation: height-map bump, holes pressed along the forward
 * axis and stretches dragged along finger strokes. Each vertex starts from its own records of the
 * frame before, adds the enabled fingers to the targets, eases the values towards them and lets
 * the targets relax towards zero. The Depth written at the end is what the next frame measures
 * finger distances from, so the state must be sized first and kept between frames.
 */
#include "sim/slime_vertex_reference.h"

#include <algorithm>
#include <cmath>

// Puts every record back to rest. Run takes its vertex count from CurrentVertices, and Execute
// indexes FingerWasTouched by finger, so maxFingers must be at least the job's FingerCount.
void SlimeVertexState_Reference::Resize(int count, int maxFingers) {
    Holes.assign(count, {});
    Stretches.assign(count, {});
    Bump.assign(count, glm::vec3(0.0f));
    Depth.assign(count, glm::vec3(0.0f));
    CurrentVertices.assign(count, glm::vec3(0.0f));
    FingerWasTouched.assign(maxFingers, 0);
}

void Slime_Vertex_Reference::Execute(const JobSlime& job, SlimeVertexState_Reference& state, int i) {
    const glm::vec3 f = job.InputForward;
    const Slime_Parameters_Gaussian_Values& h = job.ParametersHole;
    const Slime_Parameters_Gaussian_Values& s = job.ParametersStretch;

    // When bumping is off the last Bump stays in the state and is still added to the vertex below.
    if (job.ShouldBump) {
        float sum = 0.0f;
        for (int m = 0; m < job.Oozy_DirectionCount; ++m) {
            int k = slime_kernel::TexelIndex(job, job.UV[i], job.Oozy_Directions[m]);
            const engine::Color& c = job.HeightMap[k];
            // Grey 0.5 is neutral, darker sinks and lighter rises. The samples are summed, not
            // averaged: greys of 0.75 and 0.5 give 0.25.
            sum += (c.r + c.g + c.b) / 3.0f - 0.5f;
        }
        state.Bump[i] = job.OriginalNormals[i] * (sum * job.Oozy * job.BumpVertex);
    }

    Hole hole = state.Holes[i];
    Stretch stretch = state.Stretches[i];
    // With either switch on, both records ease and relax, so a hole still closes while only
    // stretching is enabled. With both off they stay frozen.
    if (job.ShouldDeform_Hole || job.ShouldDeform_Stretch) {
        const glm::vec3 hv = hole.Value, ht = hole.Target;
        const float hf = hole.Falloff;
        const glm::vec3 sv = stretch.Value, st = stretch.Target;
        glm::vec3 HT = ht, ST = st;
        float SF = stretch.Falloff;
        for (int j = 0; j < job.FingerCount; ++j) {
            const Finger& finger = job.Fingers[j];
            if (!finger.IsEnabled) continue;
            float d = glm::distance(finger.InputTo, state.Depth[i]);
            if (d < slime_kernel::TouchDistance) state.FingerWasTouched[j] = 1;
            // A gain that is not finite counts as 0; a width of 0 or less has no effect.
            if (job.ShouldDeform_Hole && h.Width > 0.0f) {
                float e1 = std::exp(d * d / (h.Width * (h.Width * -2.0f)));
                float w2 = h.Width * h.FallOff;
                float e2 = std::exp(-(d * d) / (w2 * (w2 * 2.0f)));
                float I0 = glm::dot(ht, f);
                // Equals e2 * (Width * Depth * e1 - I0), the pull from the current depth towards
                // the finger's Gaussian. With Width 1, Depth 2, d 0 and I0 0.5 it is 1.5, taking
                // the target from 0.5 to 2. I0 comes from the target at the start of the frame, so
                // fingers do not see each other's push.
                float K = (I0 + e2 * (h.Width * h.Depth * e1 - I0)) - I0;
                if (!std::isfinite(K)) K = 0.0f;
                HT.x += f.x * K;
                HT.y += f.y * K;
                float candidate = HT.z + f.z * K;
                if (std::isnan(candidate)) candidate = HT.z;
                // A finger can only raise z, never lower it, while x and y take the gain with
                // either sign.
                if (HT.z <= candidate) HT.z = candidate;
            }
            if (job.ShouldDeform_Stretch && s.Width > 0.0f) {
                // SF grows with every stroke and is added to the distance, so pulls weaken as
                // strokes add up, and the order of the fingers matters here.
                float a = s.Width * s.Depth * std::exp((SF + d) * (SF + d) / (s.Width * (s.Width * -2.0f)));
                if (!std::isfinite(a)) a = 0.0f;
                glm::vec3 v = finger.InputStretch * a;
                // A Taper of 1 holds the vertex still, yet SF below still grows by the full
                // stroke.
                ST += v * (1.0f - job.Taper[i]);
                SF += s.FallOff * glm::length(v);
            }
        }
        // The value eases towards the target before that target relaxes: from 0 towards 1 at a
        // move rate of 0.25 gives 0.25, then a relax rate of 0.1 leaves the target at 0.9.
        hole.Value = hv + (HT - hv) * h.Move.Rate;
        hole.Target = HT - h.Relax.Rate * HT;
        hole.Falloff = hf - hf * h.Relax.Rate;
        stretch.Value = sv + (ST - sv) * s.Move.Rate;
        stretch.Target = ST - s.Relax.Rate * ST;
        stretch.Falloff = SF - SF * s.Relax.Rate;
        state.Holes[i] = hole;
        state.Stretches[i] = stretch;
    }

    const glm::vec3 o = job.OriginalVertices[i];
    const glm::vec3 b = state.Bump[i];
    state.CurrentVertices[i] = o + hole.Value + stretch.Value + b;
    // Takes the forward part out of the vertex, so that finger distances are measured in the sheet
    // plane however deep the hole is. This relies on InputForward having length 1.
    state.Depth[i] = state.CurrentVertices[i] - f * glm::dot(o + hole.Value + b, f);
}

void Slime_Vertex_Reference::Run(const JobSlime& job, SlimeVertexState_Reference& state) {
    // Execute only ever sets these flags, so they are cleared once per frame, before the first
    // vertex.
    std::fill(state.FingerWasTouched.begin(), state.FingerWasTouched.end(), 0);
    const int count = static_cast<int>(state.CurrentVertices.size());
    for (int i = 0; i < count; ++i) Execute(job, state, i);
}
