/*
 * Runs scripted touches before the scene's frame, so the scene sees them in that same frame.
 */
#include "shell_frame.h"

#include "scripted_touches.h"

#include "engine/scene/scene.h"

ShellFrame::ShellFrame(engine::Scene& scene, engine::Camera& camera, ScriptedTouches* script, long frames,
                       std::function<void()> onLast)
    : scene_(scene), camera_(camera), script_(script), frames_(frames), onLast_(std::move(onLast)) {}

bool ShellFrame::step(float dt) {
    if (frames_ >= 0 && frame_ >= frames_)
        return false;
    if (script_)
        script_->apply(static_cast<std::size_t>(frame_), camera_);
    scene_.run_frame(dt);
    ++frame_;
    // With frames_ at 3, the third call runs its frame, calls onLast and returns false.
    if (frame_ != frames_)
        return true;
    finished_ = true;
    if (onLast_)
        onLast_();
    return false;
}
