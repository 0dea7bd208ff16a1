/*
 * Gives tests a slime sheet that they can press and then measure. The constructor sets up the
 * screen, the parameter sets and the stage, builds the rig on it and creates the sheet. Step then
 * plays one scene frame with a list of strokes, and the results are read from the vertex
 * component, often at an index found with NearestVertex. Frames build on each other, so a held
 * press is the same stroke passed to Step again and again.
 */
#pragma once
// A headless slime rig without a Slime (SlimeRig): game camera, game area, sheet, vertex step and
// deformer, with hand-set parameter sets.
#include "engine/jobs/jobs.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "sim/iphonex_centerworld.h"
#include "engine/render/mesh_renderer.h"
#include "sim/shared.h"
#include "sim/slime_deformer.h"
#include "sim/slime_globals.h"
#include "sim/slime_procedural_mesh.h"
#include "sim/slime_rig.h"
#include "sim/slime_stage.h"
#include "sim/slime_vertex.h"

#include <glm/glm.hpp>
#include <vector>

struct SlimeFixture {
    // Declared before the scene: its components point at them until it is gone.
    Slime_Globals globals;
    Slime_Parameters_Gaussian hole, stretch, clayHole, clayStretch;
    engine::Scene scene;
    GameCameras* cameras = nullptr;
    Shared* shared = nullptr;
    engine::Camera* camera = nullptr;
    iPhoneX_CenterWorld* centerWorld = nullptr;
    Slime_ProceduralMesh* procedural = nullptr;
    Slime_Vertex* vertex = nullptr;
    Slime_Deformer* deformer = nullptr;
    engine::SceneObject* slimeObject = nullptr;

    explicit SlimeFixture(int maxGridSize = 24, Slime_ProceduralMesh::Type type = Slime_ProceduralMesh::Type::Iso) {
        // Job mode and screen are static settings that an earlier test may have changed, so each
        // fixture sets them anew.
        engine::Jobs::configure(engine::Jobs::Mode::Inline);
        engine::Screen::set_size(1080, 1920);
        engine::Screen::set_safe_area({});
        hole.Values = {0.45f, 1.0f, 1.5f, 0.0f, {0.1f, 1.0f}, {1.0f, 1.0f}, 1.0f, 1.0f};
        stretch.Values = {0.6f, 1.2f, 0.5f, 4.0f, {0.08f, 1.0f}, {1.0f, 1.0f}, 1.0f, 1.0f};
        clayHole.Values = {0.3f, 0.5f, 1.2f, 0.0f, {0.05f, 1.0f}, {30.0f, 1.0f}, 1.0f, 1.0f};
        clayStretch.Values = {0.5f, 0.8f, 0.5f, 4.0f, {0.05f, 1.0f}, {30.0f, 1.0f}, 1.0f, 1.0f};

        const SlimeStage stage = SlimeStage::Build(scene, {.cameraZ = 0.0f});
        cameras = stage.cameras;
        camera = stage.camera;
        centerWorld = stage.centerWorld;
        shared = stage.shared;
        // An entry without a game state is never the active one, but as the last in the list it is
        // what the selection falls back to.
        shared->gameStateParameters.push_back({nullptr, &hole, &stretch});
        shared->clayHole = &clayHole;
        shared->clayStretch = &clayStretch;
        shared->InnerLoopBatchCount = 64;

        SlimeRig rig = SlimeRig::Build(
            scene, stage, {.addSlime = false, .maxGridSize = maxGridSize, .type = type, .globals = &globals});
        slimeObject = rig.sheet;
        procedural = rig.procedural;
        vertex = rig.vertex;
        deformer = rig.deformer;
        rig.CreateSheet();
        vertex->ChangeSlimeMaterial(Slime_Shape::Ball, nullptr, false);
    }

    // One frame of the vertex step with the given strokes, completed and uploaded.
    void Step(const std::vector<Slime_Deformer::StretchVector>& strokes, Slime_Shape shape = Slime_Shape::MiniSlime,
              glm::vec3 forward = {0, 0, 1}, float dt = 1.0f / 60.0f) {
        // A test may hold more than one scene, so this one is made current before its frame runs.
        scene.make_current();
        // The hook holds the arguments by reference. That works because the frame runs before Step
        // returns, and the hook is removed straight after; left in place, it would run again in
        // the next frame with references to arguments that are gone.
        int id = scene.add_hook(engine::Scene::Hook::AfterUpdate,
                                [&] { vertex->CreateSlimeVertexJob(strokes, forward, shape); });
        scene.run_frame(dt);
        scene.remove_hook(id);
    }

    // A finger held still at p.
    static Slime_Deformer::StretchVector Press(glm::vec3 p) { return {p, p}; }

    // Searches the rest pose, not the deformed sheet, so the answer doesn't change while the slime
    // moves. The lowest index wins a tie, and the sheet must have at least one vertex for the
    // result to be usable.
    int NearestVertex(glm::vec3 p) const {
        const auto& rest = vertex->GetMeshData()->Managed.Vertices;
        int best = 0;
        for (int i = 1; i < static_cast<int>(rest.size()); ++i)
            if (glm::distance(rest[i], p) < glm::distance(rest[best], p)) best = i;
        return best;
    }
};
