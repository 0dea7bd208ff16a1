#pragma once
// Turns the platform's touch list into an ordered list of input points, once per frame. The type
// decides which touches are adopted: those that start on the world, on the user interface, or all.
#include "engine/scene/component.h"
#include "input/my_input_frame.h"
#include "sim/my_input_point.h"
#include "sim/game_cameras.h"

class VariableBool;

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Camera;
class SceneObject;
} // namespace engine

// Marks a user-interface canvas: touches that start on it or below it are on the interface.
class UiCanvas : public engine::Component {
protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

class MyInput : public engine::Component {
public:
    enum class DetectionType : std::int32_t { World = 0, Canvas = 1, Any = 2 };

    // The topmost user-interface element under a screen point, or none.
    using PointerQuery = std::function<engine::SceneObject*(glm::vec2 screenPosition)>;

    GameCameras* cameras = nullptr;
    PointerQuery pointerQuery; // handed by the scene's builder; empty: no interface is hit
    VariableBool* touchIsHappening = nullptr; // set after each update to whether any point is live
    std::vector<MyInputPoint> inputPoints;
    glm::vec3 worldPosition{0.0f};
    DetectionType Type = DetectionType::World;
    std::int64_t lastFrame = -1;
    MyInputFrame frame; // encoder and decoder of recorded frames

    // Refreshes the list from the platform touches, at most once per frame. Ended and cancelled
    // touches give their point one last update marked Ended, and it is removed at the next refresh;
    // a Began for a number in use starts that point afresh; touches at a non-finite position are
    // ignored (an ending one ends its point where it was).
    void UpdateInput();
    const std::vector<MyInputPoint>& InputPoints();
    const MyInputPoint* FirstInputPoint();
    const MyInputPoint* LastInputPoint();
    engine::Camera* Camera() const;

    // The frame's points as a recorded frame (after UpdateInput), and points decoded from one.
    std::string SaveFrame();
    void SaveFrame(std::string& out);
    std::vector<MyInputPoint> LoadFrame(std::string_view text) { return frame.LoadFrame(text); }
    bool LoadFrame(std::string_view text, std::vector<MyInputPoint>& out) { return frame.LoadFrame(text, out); }

    engine::SceneObject* TouchedSceneObject(const MyInputPoint& inputPoint) const;
    engine::SceneObject* TouchedSceneObject(glm::vec2 screenPosition) const;
    static bool SceneObjectIsInCanvas(const engine::SceneObject* object);

    // Whether a touch that starts on touched becomes a point of this input.
    bool Adopts(const engine::SceneObject* touched) const;
    void Create_InputPoint(int fingerID, const engine::SceneObject* touched);
    MyInputPoint* GetInput_Point(int fingerID);
    void Update_InputPoint(int fingerID, glm::vec2 screenPosition, bool ended);
    void RemoveInputPoint(int fingerID);
    void RemoveEndedTouches();

protected:
    void on_create() override;
    void on_enable() override;
    void start() override;
    void on_application_pause(bool paused) override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
