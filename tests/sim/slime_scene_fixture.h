#pragma once
// A headless play scene on the authored registry: game camera, game area, the shared tuning, one
// Slime (vertex step and deformer on its object, the sheet on a child) and a recipe to show.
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
#include "sim/slime_vertex.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

struct SlimeSceneFixture {
    engine::AssetDatabase db;
    engine::Scene scene;
    GameCameras cameras;
    Global_Properties* global = nullptr;
    Definition_Material_Color* color = nullptr;
    Definition_Slime* recipe = nullptr;
    engine::Material material;
    Shared* shared = nullptr;
    engine::Camera* camera = nullptr;
    iPhoneX_CenterWorld* centerWorld = nullptr;
    engine::SceneObject* slimeRoot = nullptr;
    engine::SceneObject* slimeObject = nullptr;
    Slime_ProceduralMesh* procedural = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    Slime_Vertex* vertex = nullptr;
    Slime_Deformer* deformer = nullptr;
    Slime* slime = nullptr;

    // Every authored asset, read together as the game reads them.
    static std::vector<std::filesystem::path> AssetFiles() {
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator("assets"))
            if (e.path().extension() == ".json") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    // addSlime false: the Slime is added later (AddSlime), after components it looks up.
    explicit SlimeSceneFixture(int maxGridSize = 24, Slime_Shape shape = Slime_Shape::Flat, bool addSlime = true) {
        engine::Jobs::configure(engine::Jobs::Mode::Inline);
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

        auto& camObj = scene.create_object("Camera_Game");
        camObj.transform().local_position = {0.0f, 0.0f, -10.0f};
        camera = &camObj.add_component<engine::Camera>();
        camera->orthographic_size = 5.0f;
        cameras.Camera_Game = camera;
        cameras.Camera_UI = camera;

        shared = &scene.create_object("Shared").add_component<Shared>();
        shared->global = global;
        shared->UseAuthoredParameters(db);

        centerWorld = &scene.create_object("CenterWorld").add_component<iPhoneX_CenterWorld>();
        centerWorld->cameras = &cameras;

        slimeRoot = &scene.create_object("Slime");
        slimeObject = &scene.create_object("SlimeObject", slimeRoot);
        procedural = &slimeObject->add_component<Slime_ProceduralMesh>();
        procedural->MaxGridSize = maxGridSize;
        procedural->cameras = &cameras;
        procedural->CenterWorld = centerWorld;
        renderer = &slimeObject->add_component<engine::MeshRenderer>();
        renderer->set_shared_material(&material);
        vertex = &slimeRoot->add_component<Slime_Vertex>();
        vertex->shared = shared;
        deformer = &slimeRoot->add_component<Slime_Deformer>();
        deformer->cameras = &cameras;
        if (addSlime) AddSlime(shape);
    }

    Slime& AddSlime(Slime_Shape shape) {
        slime = &slimeRoot->add_component<Slime>(global, shape, slimeObject);
        return *slime;
    }

    VariableSlime& SlimeVariable() const { return *global->Variables->Slime; }
    void ShowRecipe(Definition_Slime* r) { SlimeVariable().Slime(r); }
    void RaiseMeshCreate() { global->GameEvents->Mesh_Create->Raise(); }
    const engine::Mesh* SheetMesh() const {
        auto* f = slimeObject->get_component<engine::MeshFilter>();
        return f ? f->shared_mesh() : nullptr;
    }
};
