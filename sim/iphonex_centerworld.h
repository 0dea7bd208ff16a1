#pragma once
// The game area in world units: the fitted screen rectangle seen through the game camera, its
// height stretched for the 45° view of the sheet.
#include "core/singleton.h"
#include "engine/platform/screen.h"
#include "sim/game_cameras.h"

#include <glm/glm.hpp>

class iPhoneX_CenterWorld : public Singleton<iPhoneX_CenterWorld> {
public:
    GameCameras* cameras = nullptr;
    // The fitted rectangle in screen pixels; an empty one means the screen's safe area.
    engine::Rect screenFit;

    static const char* SingletonTypeName() { return "iPhoneX_CenterWorld"; }

    engine::Rect GetWorldCoordinates_Game() const;
    glm::vec2 GameSize() const;
    float Top() const;
    float Bottom() const;
    float Side_Top() const;
    float Side_Bottom() const;
    float Side_Left() const;
    float Side_Right() const;

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
