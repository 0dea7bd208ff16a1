/*
 * Creates the camera, game area, Shared and morpher objects and hands them their collaborators.
 * The camera set has to exist before the game area takes its pointer. The returned struct holds
 * plain pointers to components that were added to the scene's objects.
 */
#include "sim/slime_stage.h"

#include "appearance/slime_context.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "sim/game_cameras.h"
#include "sim/iphonex_centerworld.h"
#include "sim/shared.h"
#include "sim/slimemanager_morpher.h"

SlimeStage SlimeStage::Build(engine::Scene& scene, const Options& options) {
    SlimeStage s;
    auto& camObj = scene.create_object("Camera_Game");
    camObj.transform().local_position = {0.0f, 0.0f, options.cameraZ};
    s.camera = &camObj.add_component<engine::Camera>();
    s.camera->orthographic = true;
    s.camera->orthographic_size = options.orthographicSize;
    if (options.background)
        s.camera->background = *options.background;
    s.cameras = &camObj.add_component<GameCameras>();
    s.cameras->Camera_Game = s.camera;
    // One camera serves both roles, game and UI.
    s.cameras->Camera_UI = s.camera;

    s.centerWorld = &scene.create_object("CenterWorld").add_component<iPhoneX_CenterWorld>();
    s.centerWorld->cameras = s.cameras;
    s.shared = &scene.create_object("Shared").add_component<Shared>();
    s.shared->global = options.global;
    // Without a context, Shared is left with the one it was constructed with.
    if (options.context)
        s.shared->context = options.context;
    s.morpher = &scene.create_object("Morpher").add_component<SlimeManager_Morpher>(options.global);
    return s;
}
