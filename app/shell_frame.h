#pragma once
// One frame of the shell, the same for the window, the headless run and the browser: the scripted
// touches of the frame, then the scene's frame. After the last frame of a counted run it calls
// onLast (before the picture is presented, so the frame can still be read back). The platform's
// loop (engine::FrameLoop, or the browser's frame callback) paces and pumps events around it.
#include <functional>

namespace engine {
class Camera;
class Scene;
} // namespace engine
class ScriptedTouches;

class ShellFrame {
public:
    // frames < 0: no count. script may be null (no scripted touches).
    ShellFrame(engine::Scene& scene, engine::Camera& camera, ScriptedTouches* script, long frames,
               std::function<void()> onLast);

    // Runs one frame of dt seconds; false once the counted frames have run (then nothing more runs).
    bool step(float dt);

    long frame() const { return frame_; }
    // onLast has been called.
    bool finished() const { return finished_; }

private:
    engine::Scene& scene_;
    engine::Camera& camera_;
    ScriptedTouches* script_;
    long frames_;
    std::function<void()> onLast_;
    long frame_ = 0;
    bool finished_ = false;
};
