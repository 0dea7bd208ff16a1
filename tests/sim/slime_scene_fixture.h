/*
 * Loads the registry, adds a test colour and recipe, builds the stage and the rig, and by default
 * adds the Slime last. The public pointers are shortcuts into the registry, stage and rig and own
 * nothing. A test then drives the Slime through the recipe variable and the mesh-create event and
 * reads the outcome from the sheet's mesh. Members are destroyed in reverse order, so the scene
 * goes before the context, the material and the registry.
 */
#pragma once
// A headless play scene on the authored registry: game camera, game area, the shared tuning, one
// Slime (vertex step and deformer on its object, the sheet on a child) and a recipe to show.
#include "appearance/slime_context.h"
#include "appearance/variable_slime.h"
#include "core/game_state_manager.h"
#include "core/global_game_events.h"
#include "core/global_properties.h"
#include "core/global_variables.h"
#include "core/variable_references.h"
#include "appearance/definition_slime.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/jobs/jobs.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "sim/iphonex_centerworld.h"
#include "sim/shared.h"
#include "sim/slime.h"
#include "sim/slime_deformer.h"
#include "sim/slime_procedural_mesh.h"
#include "sim/slime_rig.h"
#include "sim/slime_stage.h"
#include "sim/slime_vertex.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

struct SlimeSceneFixture {
    engine::AssetDatabase db;
    // Declared before the scene: its components point at them until it is gone.
    engine::Material material;
    Slime_Context context;
    engine::Scene scene;
    GameCameras* cameras = nullptr;
    Global_Properties* global = nullptr;
    Definition_Material_Color* color = nullptr;
    Definition_Slime* recipe = nullptr;
    Shared* shared = nullptr;
    engine::Camera* camera = nullptr;
    iPhoneX_CenterWorld* centerWorld = nullptr;
    engine::SceneObject* slimeRoot = nullptr;
    engine::SceneObject* slimeObject = nullptr;
    Slime_ProceduralMesh* procedural = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    Slime_Vertex* vertex = nullptr;
    Slime_Deformer* deformer = nullptr;
    // Null until AddSlime has run, so with addSlime false it must not be used before then.
    Slime* slime = nullptr;
    SlimeRig rig;

    // Every authored asset, read together as the game reads them.
    static std::vector<std::filesystem::path> AssetFiles() {
        // The path is relative, so the tests have to run from the directory that holds assets.
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator("assets"))
            if (e.path().extension() == ".json") files.push_back(e.path());
        // Directory iteration has no defined order; sorting keeps the load order independent of
        // the file system.
        std::sort(files.begin(), files.end());
        return files;
    }

    // addSlime false: the Slime is added later (AddSlime).
    explicit SlimeSceneFixture(int maxGridSize = 24, Slime_Shape shape = Slime_Shape::Flat, bool addSlime = true) {
        engine::Jobs::configure(engine::Jobs::Mode::Inline);
        // Set before the stage and rig exist, so both are built against a 1080 by 1920 portrait
        // screen.
        engine::Screen::set_size(1080, 1920);
        engine::Screen::set_safe_area({});
        db.load_files(AssetFiles());
        global = db.get<Global_Properties>("Global_Properties");

        color = &db.add<Definition_Material_Color>("Color_Test");
        color->Name = "Test Blue";
        color->Color = engine::Color(0.2f, 0.4f, 0.9f);
        recipe = &db.add<Definition_Slime>("Slime_Test");
        recipe->Name = "Test Slime";
        recipe->global = global;
        recipe->Slime_Color1 = color;
        recipe->Slime_Decoration_Groups.emplace_back(nullptr, nullptr, nullptr, 1234);

        const SlimeStage stage = SlimeStage::Build(scene, {.global = global, .context = &context});
        cameras = stage.cameras;
        camera = stage.camera;
        centerWorld = stage.centerWorld;
        shared = stage.shared;
        shared->UseAuthoredParameters(db);

        // The rig is told not to add a Slime, since AddSlime does that with the shape, context and
        // decorations the test asks for.
        rig = SlimeRig::Build(scene, stage, {.addSlime = false, .maxGridSize = maxGridSize, .material = &material});
        slimeRoot = rig.root;
        slimeObject = rig.sheet;
        procedural = rig.procedural;
        renderer = rig.renderer;
        vertex = rig.vertex;
        deformer = rig.deformer;
        if (addSlime) AddSlime(shape);
    }

    Slime& AddSlime(Slime_Shape shape, Slime_DecorationsLink* decorations = nullptr) {
        slime = &rig.AddSlime(global, shape, &context, decorations);
        return *slime;
    }

    VariableSlime& SlimeVariable() const { return *global->Variables->Slime; }
    // Null takes the recipe away; passing the recipe already shown still notifies the Slime.
    void ShowRecipe(Definition_Slime* r) { SlimeVariable().Slime(r); }
    void RaiseMeshCreate() { global->GameEvents->Mesh_Create->Raise(); }
    // Null while the sheet has no filter or the filter has no mesh, as before the first build.
    const engine::Mesh* SheetMesh() const {
        auto* f = slimeObject->get_component<engine::MeshFilter>();
        return f ? f->shared_mesh() : nullptr;
    }
};
