#pragma once
// The play slime rig, built the same way by the shell, the tests and the benchmarks: a "Slime"
// object carrying the vertex step, the deformer and (optionally) the Slime, and its "SlimeObject"
// child with the procedural sheet and its renderer. The builder hands every component its
// collaborators; none of them looks a sibling up.
#include "appearance/slime_shape.h"
#include "sim/slime_procedural_mesh.h"

namespace engine {
class Material;
class MeshRenderer;
class Scene;
class SceneObject;
} // namespace engine
class Global_Properties;
class Slime;
class Slime_Context;
class Slime_DecorationsLink;
class Slime_Deformer;
class SlimeManager_Morpher;
class Slime_Vertex;
struct Slime_Globals;
struct SlimeStage;

struct SlimeRig {
    struct Options {
        Global_Properties* global = nullptr;
        const Slime_Context* context = nullptr; // null: the idle context
        Slime_Shape shape = Slime_Shape::Flat;
        bool addSlime = true; // false: AddSlime later, or a bare sheet
        int maxGridSize = 100;
        Slime_ProceduralMesh::Type type = Slime_ProceduralMesh::Type::Iso;
        engine::Material* material = nullptr; // the renderer's shared material
        Slime_Globals* globals = nullptr;     // for a rig without a Slime, which would own them
    };

    engine::SceneObject* root = nullptr;
    engine::SceneObject* sheet = nullptr;
    Slime_ProceduralMesh* procedural = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    Slime_Vertex* vertex = nullptr;
    Slime_Deformer* deformer = nullptr;
    Slime* slime = nullptr;
    SlimeManager_Morpher* morpher = nullptr; // the stage's, handed to a Ball slime

    static SlimeRig Build(engine::Scene& scene, const SlimeStage& stage, const Options& options);

    // Adds the Slime to the root and links it to the rig's components.
    Slime& AddSlime(Global_Properties* global, Slime_Shape shape, const Slime_Context* context = nullptr,
                    Slime_DecorationsLink* decorations = nullptr);
    // Builds the sheet and the deformer on it without a Slime (the Slime does it on Mesh_Create).
    void CreateSheet();
};
