#pragma once
// Turns SDL events into the platform touch list and application signals.
//
// Fingers of a touch screen and the mouse's left button (as finger 0 when that number is free)
// become touches. Per frame (end_frame) each finger reports one phase: Began in the frame it went
// down, Moved when its position changed since the last frame, Stationary when held still, Ended
// in the frame after it lifted (so a tap within one frame still shows Began, then Ended), and
// Canceled when the platform takes the input away (focus lost, minimised, sent to the
// background). Finger numbers are the lowest free at touch-down. Mouse events SDL synthesises
// from touches, and touches it synthesises from the mouse, are ignored, so nothing is reported
// twice. Positions are pixels with the origin at the lower left.
#include "engine/platform/touches.h"

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class SdlEventMapper {
public:
    enum class Signal { None, Quit, Pause, Resume, Resized };

    SdlEventMapper();

    // Window size in SDL's units and in drawable pixels (they differ on high-density screens).
    void set_window_size(int window_width, int window_height, int pixel_width, int pixel_height);

    // Reads one event; what it means for the application, if anything.
    Signal handle(const SDL_Event& event);

    // This frame's touch list; also published through Touches::set.
    std::span<const Touch> end_frame();

    // Cancels every finger held now (reported as Canceled at the next end_frame).
    void cancel_all();

    int pixel_width() const { return pixel_w_; }
    int pixel_height() const { return pixel_h_; }

private:
    enum class Source : std::uint8_t { Finger, Mouse };
    struct Finger {
        Source source = Source::Finger;
        std::int64_t device = 0;
        std::int64_t sdl_id = 0;
        int id = 0;
        glm::vec2 position{0.0f};
        glm::vec2 reported{0.0f};
        bool began = true;  // Began not yet reported
        bool lifted = false;
        bool canceled = false;
        bool done = false; // its last phase was reported
    };

    Finger* find(Source source, std::int64_t device, std::int64_t sdl_id);
    void press(Source source, std::int64_t device, std::int64_t sdl_id, glm::vec2 position);
    void move(Source source, std::int64_t device, std::int64_t sdl_id, glm::vec2 position);
    void lift(Source source, std::int64_t device, std::int64_t sdl_id, glm::vec2 position);
    int free_id(int preferred) const;
    glm::vec2 from_normalised(float x, float y) const;
    glm::vec2 from_window(int x, int y) const;

    int window_w_ = 1, window_h_ = 1, pixel_w_ = 1, pixel_h_ = 1;
    std::vector<Finger> fingers_; // in touch-down order
    std::vector<Touch> frame_;
};

} // namespace engine
