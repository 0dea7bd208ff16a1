#pragma once
// The game area in world units: the fitted screen rectangle seen through the game camera, its
// height stretched for the 45° view of the sheet.
#include "core/singleton.h"
#include "engine/platform/screen.h"
#include "sim/game_cameras.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class RectTransform;
class SceneObject;
} // namespace engine
class GameEvent;

class iPhoneX_CenterWorld : public Singleton<iPhoneX_CenterWorld> {
public:
    GameCameras* cameras = nullptr;
    // The fitted rectangle in screen pixels; an empty one means the screen's safe area.
    engine::Rect screenFit;
    // The fitted interface rectangle; when set, the game area is its world corners seen through the
    // game camera (scaled by the ratio of the two cameras' orthographic sizes).
    engine::RectTransform* screenFitRect = nullptr;
    GameEvent* gameEvent_CenterWorld = nullptr;
    std::vector<engine::SceneObject*> objectsToCenter;

    // Reports missing references and centres on every gameEvent_CenterWorld; call once set.
    void Listen();
    // Puts every object of objectsToCenter at the centre of the game area (z 0).
    void CenterGame();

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
