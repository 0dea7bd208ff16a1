#pragma once
// One on-screen slime. Builds the sheet and the deformer when the game asks for the mesh, follows
// the current recipe (material, deformation parameters, decorations) and runs one simulation
// step each time the play loop hands it the frame's input points.
//
// The vertex step, the deformer and the decorations are handed over by the rig's builder (Link),
// in whatever order they were added; the sheet's render object (slimeObject, with its MeshRenderer
// and usually a Slime_ProceduralMesh) is a separate object, hidden while there is no recipe.
#include "engine/scene/component.h"
#include "sim/my_input_point.h"
#include "sim/slime_deformer.h"
#include "sim/slime_globals.h"
#include "appearance/slime_context.h"
#include "appearance/slime_shape.h"

#include <vector>

namespace engine {
class Material;
class MeshRenderer;
class SceneObject;
} // namespace engine
class Definition_Mixer;
class Definition_Slime;
class GameEvent_Listener;
class Global_Properties;
class Slime_DecorationsLink;
class SlimeManager_Morpher;
class Slime_ProceduralMesh;
class Slime_Vertex;

class Slime : public engine::Component {
public:
    using InputPoints = std::vector<MyInputPoint>;

    Global_Properties* global = nullptr;
    Slime_Shape shape = Slime_Shape::Ball;
    engine::SceneObject* slimeObject = nullptr;
    Definition_Mixer* mixer = nullptr;
    GameCameras* cameras = nullptr; // for the decoration pass; the deformer's when not set
    Slime_DecorationsLink* slimeDecorations = nullptr;
    Slime_Deformer* slimeDeformer = nullptr;
    engine::MeshRenderer* meshRenderer = nullptr;
    Slime_ProceduralMesh* proceduralMesh = nullptr;
    Slime_Vertex* slimeVertex = nullptr;
    GameEvent_Listener* listener_Slime = nullptr;
    const Slime_Context* context; // material answers and the making sequence
    bool initialized = false;
    bool checkedOrthographicSize = false;
    bool materialChanged = false;
    bool canCreateMesh = false;
    SlimeManager_Morpher* morpher = nullptr; // the shared morpher, Ball only
    // The registry values the vertex step and the deformer read, refreshed before each use.
    Slime_Globals globals;

    // The components the slime drives; any may be missing.
    struct Links {
        Slime_Vertex* vertex = nullptr;
        Slime_Deformer* deformer = nullptr;
        Slime_DecorationsLink* decorations = nullptr;
        SlimeManager_Morpher* morpher = nullptr; // taken by a Ball only
    };

    Slime(Global_Properties* theGlobal, Slime_Shape theShape, engine::SceneObject* theSlimeObject,
          Definition_Mixer* theMixer = nullptr, const Slime_Context* theContext = nullptr)
        : global(theGlobal), shape(theShape), slimeObject(theSlimeObject), mixer(theMixer),
          context(theContext ? theContext : &Slime_Context::Idle()) {}

    // Hands over the components; an enabled slime shows the recipe on them at once.
    void Link(const Links& links);

    bool ShouldUpdate() const;
    void Mesh_Create();
    void CreateMesh();
    void Change_Slime();
    void ResetShape();
    void AddActivator();
    // One simulation frame; called by the play loop only. nextPoints may be null.
    void UpdateSlime(const InputPoints* inputPoints, const InputPoints* nextPoints);
    Slime_Deformer* SlimeDeformer() const { return slimeDeformer; }
    engine::SceneObject* SlimeObject() const { return slimeObject; }

    // The current recipe, or none.
    Definition_Slime* Recipe() const;
    // Lays the recipe's decorations out again with the shared generator seeded by the recipe's
    // seed; the generator's state is restored afterwards.
    void Change_Slime_Decorations();
    void UpdateSlimeDecorations();
    // Copies the registry's flags and values into globals.
    void RefreshGlobals();

protected:
    void on_create() override;
    void on_enable() override;
    void start() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    void WriteVertexOffsetAmount(float amount);
    engine::Material* sharedMaterial_ = nullptr; // the renderer's material before any copy was made
};
