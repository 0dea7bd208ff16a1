#pragma once
// The model of one bowl or mixer, its meshes generated once and shared by every copy: the making set's
// model and the small one in the mixer's grid cell. A bowl is a bowl; a mixer stands on a base with a
// knob, and its column carries a head with the motor's and the shaft's gears, the shaft and its tool,
// over its bowl. Parts are painted by two painters, "Paint_Bowl" (bowl, knob, gears) and "Paint_Mixer".
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Mesh;
class MeshRenderer;
class SceneObject;
} // namespace engine
class Definition_Mixer;
class Mixer_Painter;
class VariableDefinition_Viewer;
struct Slime_Material_Variation;

class Making_Mixer_Model {
public:
    struct Parts {
        Mixer_Painter* bowlPaint = nullptr;
        Mixer_Painter* mixerPaint = nullptr;
        engine::SceneObject* bowl = nullptr;
        engine::SceneObject* knob = nullptr; // the mixer's parts; absent on a bowl
        engine::SceneObject* gearMotor = nullptr;
        engine::SceneObject* gearShaft = nullptr;
        engine::SceneObject* shaft = nullptr;
        engine::SceneObject* dome = nullptr; // the slime inside the bowl, when asked for
        engine::MeshRenderer* domeRenderer = nullptr;
    };

    explicit Making_Mixer_Model(const Definition_Mixer& definition);
    ~Making_Mixer_Model();

    // Builds the parts under model with the material; the painters repaint from their viewers (bowl and
    // mixer colours; may be absent). With slime, the bowl holds the dome of the slime being made (painted
    // by others, not by the painters).
    Parts Build(engine::SceneObject& model, const Slime_Material_Variation* material,
                VariableDefinition_Viewer* bowlColors, VariableDefinition_Viewer* mixerColors,
                bool withSlime) const;

    // The model's extent about its origin (the bottom of its bowl or base, at its centre).
    glm::vec3 BoundsMin() const { return min_; }
    glm::vec3 BoundsMax() const { return max_; }

private:
    struct Piece;
    std::vector<std::unique_ptr<engine::Mesh>> meshes_;
    std::vector<Piece> pieces_; // in building order; a piece's parent comes before it
    std::unique_ptr<engine::Mesh> dome_;
    float domeFloor_ = 0.0f; // the dome's base above the bowl's bottom
    glm::vec3 min_{0.0f}, max_{0.0f};
};
