#pragma once
// The decorations of a slime as the slime component drives them: laid out again on every recipe
// change (with the shared generator seeded by the recipe) and updated every simulated frame. The
// decoration component derives from this; a slime without one has no decorations.
#include "engine/scene/component.h"
#include "sim/slime_deformer.h"
#include "appearance/slime_shape.h"

namespace engine {
class Camera;
class SceneObject;
} // namespace engine
class Definition_Mixer;
class Definition_Slime;
class Mesh_Data;
class Slime_Vertex;

class Slime_DecorationsLink : public engine::Component {
public:
    virtual void ChangeDecorations_Mixer(Definition_Slime& recipe, Definition_Mixer* mixer) = 0;
    virtual void ChangeDecorations_Slime(Definition_Slime& recipe, const Mesh_Data& mesh, Slime_Shape shape,
                                         Slime_Vertex* slimeVertex, Definition_Mixer* mixer) = 0;
    // For Ball and Flat this also completes the frame's vertex job.
    virtual void UpdateDecorations(engine::SceneObject* slimeObject, engine::Camera* camera, bool pushIn,
                                   float percentToShow, bool frontOnly, const Slime_Deformer::Morpher* morpher) = 0;
};
