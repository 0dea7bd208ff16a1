#pragma once
// What every slime rig stands on: the game camera with the camera set, the game area and the shared
// tuning and the shared morpher, built in that order as the first objects of the scene (so they are destroyed last).
#include "engine/core/color.h"

#include <optional>

namespace engine {
class Camera;
class Scene;
} // namespace engine
class GameCameras;
class Global_Properties;
class Shared;
class SlimeManager_Morpher;
class Slime_Context;
class iPhoneX_CenterWorld;

struct SlimeStage {
    struct Options {
        Global_Properties* global = nullptr;
        const Slime_Context* context = nullptr; // null: the idle context
        float orthographicSize = 5.0f;
        float cameraZ = -10.0f;
        std::optional<engine::Color> background{};
    };

    engine::Camera* camera = nullptr;
    GameCameras* cameras = nullptr;
    iPhoneX_CenterWorld* centerWorld = nullptr;
    Shared* shared = nullptr; // its parameter sets are the caller's to choose
    SlimeManager_Morpher* morpher = nullptr; // shared by the Ball slimes; its ball is the caller's to choose

    static SlimeStage Build(engine::Scene& scene, const Options& options);
};
