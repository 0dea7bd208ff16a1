#pragma once
// The shared camera set: the orthographic world camera, the user-interface camera and the jar
// screenshot camera.
namespace engine {
class Camera;
}

struct GameCameras {
    engine::Camera* Camera_Game = nullptr;
    engine::Camera* Camera_UI = nullptr;
    engine::Camera* Camera_ScreenshotJar = nullptr;
};
