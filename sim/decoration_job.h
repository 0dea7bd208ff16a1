#pragma once
// The per-frame placement of decorations: for every filled slot, a world transform from the slot's
// vertex position and normal, the finger press and bump at that vertex, the push-in of a morph and
// the slot's random rotation.
//
// Execute(i) is the placement of one slot as written: the look rotation as a quaternion, two
// quaternion products, then the transform. ExecuteRange is the same placement over a range of
// slots, vectorised (DecorationJobKernel) over structure-of-arrays; it reads the rotation of each
// slot as the precomputed matrix RotationMatrix instead of Rotation and equals Execute within
// DecorationJobKernel::Tolerance. Both write only their slots' entries of the two outputs.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

struct DecorationJobData {
    float DecorationScale = 0.0f;
    float DepthAdjustment = 0.0f;
    float MorphAdjustment = 0.0f;
    bool DoNotRotate = false;
};

// The random rotation of each slot as nine structure-of-arrays lanes, m[c][r] at lane 3c + r.
struct DecorationRotationLanes {
    const float* m[9] = {};
};

struct DecorationJob {
    // The culling rectangle in world units (the sides of the screen-fit object, widened). Nested:
    // the interface layer has its own Padding of canvas insets.
    struct Padding {
        float Top = 0.0f;
        float Bottom = 0.0f;
        float Left = 0.0f;
        float Right = 0.0f;
    };

    const bool* DecorationIsEnabled = nullptr;
    const glm::quat* Rotation = nullptr;
    DecorationRotationLanes RotationMatrix;
    const glm::vec3* Vertices = nullptr;
    const glm::vec3* Normals = nullptr;
    const float* HoleValue[3] = {}; // the finger press per vertex, x, y, z lanes
    const float* Bump[3] = {};      // the bump offset per vertex, x, y, z lanes
    const DecorationJobData* JobData = nullptr;
    glm::quat ParentTransform_Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat DoNotRotate_Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 ParentTransform_Position{0.0f};
    glm::vec3 LocalScale{0.5f};
    glm::vec3 PushedInDirection{0.0f}; // already multiplied by the morph amount
    bool PushIn = false;
    glm::mat4 ParentMatrix{1.0f};
    Padding Bounds;
    float NormalAdjustment = 0.0f;
    bool DontCalculateIfNotInBounds = false;
    bool* DecorationIsInBounds = nullptr;
    glm::mat4* Matrices = nullptr;

    static constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};

    void Execute(int i) const;
    void ExecuteRange(int begin, int end) const;
};
