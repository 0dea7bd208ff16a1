#pragma once
// Turns the frame's input points into finger strokes in the slime sheet's own frame, hands them to
// the vertex step, applies morphing when asked, and reports which fingers touch the slime.
#include "engine/scene/component.h"
#include "sim/my_input_point.h"
#include "sim/game_cameras.h"
#include "sim/mesh_data.h"
#include "appearance/slime_shape.h"

#include <functional>
#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace engine {
class SceneObject;
}
class Slime_Vertex;
struct Slime_Bump_Data;
struct Slime_Globals;

class Slime_Deformer : public engine::Component {
public:
    struct StretchVector {
        glm::vec3 Stretch{0.0f};
        glm::vec3 To{0.0f};
        StretchVector() = default;
        StretchVector(glm::vec3 start, glm::vec3 end) : Stretch(end - start), To(end) {}
    };

    // What the morphing step offers: how far to deform and the positions to morph towards.
    // Targets holds the positions unless a derived morpher keeps them elsewhere.
    struct Morpher {
        float DeformAmount = 0.0f;
        std::vector<glm::vec3> Targets;
        virtual ~Morpher() = default;
        virtual std::span<const glm::vec3> TargetPositions() const { return Targets; }
    };

    using InputPoints = std::vector<MyInputPoint>;
    // Called after each upload with the points that touch the slime and the replay's next points.
    using TouchSink = std::function<void(const std::vector<const MyInputPoint*>& touching, const InputPoints* next)>;

    Slime_Globals* global = nullptr;
    GameCameras* cameras = nullptr;
    TouchSink sounds;
    std::vector<StretchVector> stretchVectors;
    std::vector<const MyInputPoint*> touchingInputPoints;
    const InputPoints* inputPoints = nullptr; // valid for the frame they were deformed in
    const InputPoints* nextPoints = nullptr;
    engine::SceneObject* slimeObject = nullptr;
    Slime_Vertex* slimeVertex = nullptr;
    Mesh_Data Mesh;
    bool initialized = false;

    void CreateDeformer(engine::SceneObject& slimeObject);
    void Reset();
    void CalculateStretchTaper(float left, float right, float top, float bottom);
    // The recipe's material, reduced to what the vertex step reads.
    void ChangeSlime(Slime_Shape shape, const Slime_Bump_Data* bump, bool materialIsOozy);
    void ChangeClay(const Slime_Bump_Data* bump, bool materialIsOozy);
    void UpdateSlimeDeformer(const InputPoints* inputPoints, const InputPoints* nextPoints, const Morpher* morpher,
                             Slime_Shape shape);
    void UpdateClay(const InputPoints* inputPoints);
    const std::vector<const MyInputPoint*>& TouchingInputPoints(const InputPoints* inputPoints);
    void SlimeVertexJobCompleted();

    // The viewing direction in the slime's frame and the rotation by -e that takes world strokes
    // there, e being the slime's Euler angles minus the game camera's.
    glm::quat SheetRotation() const;
    void UpdateStretchVectors(const InputPoints* inputPoints, glm::vec3 forward, const glm::quat& toSheet);

protected:
    void on_create() override;
    void start() override;
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
