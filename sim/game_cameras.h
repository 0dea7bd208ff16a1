#pragma once
// The shared camera set: the orthographic world camera, the user-interface camera and the jar
// screenshot camera. It sits on the scene (SlimeStage puts it on the game camera's object), so the
// components that point at it never outlive it.
#include "engine/scene/component.h"

namespace engine {
class Camera;
}

class GameCameras : public engine::Component {
public:
    engine::Camera* Camera_Game = nullptr;
    engine::Camera* Camera_UI = nullptr;
    engine::Camera* Camera_ScreenshotJar = nullptr;

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
