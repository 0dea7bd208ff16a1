#pragma once
// Turns pointer input (touch points with the browser's identifiers, and the mouse) into the
// platform touch list, with the phases of SdlEventMapper: per frame (end_frame) each finger reports
// Began in the frame it went down, Moved when its position changed since the last frame,
// Stationary when held still, Ended in the frame after it lifted, Canceled when the platform took
// it away. Finger numbers are the lowest free at touch-down; the mouse is finger 0 when that is
// free. Positions come in CSS pixels with the origin at the upper left and leave as drawing-buffer
// pixels with the origin at the lower left.
#include "engine/platform/touches.h"

#include <span>
#include <vector>

namespace engine {

class PointerMapper {
public:
    static constexpr int Mouse = -1; // the mouse's pointer number

    PointerMapper();

    void set_view(float css_width, float css_height, int pixel_width, int pixel_height);

    void down(int pointer, glm::vec2 css);
    void move(int pointer, glm::vec2 css);
    void up(int pointer, glm::vec2 css);
    void cancel(int pointer);
    // Cancels every finger held now (the page was hidden or lost focus).
    void cancel_all();

    // This frame's touch list; also published through Touches::set.
    std::span<const Touch> end_frame();

    int held() const;

private:
    struct Finger {
        int pointer = 0;
        int id = 0;
        glm::vec2 position{0.0f};
        glm::vec2 reported{0.0f};
        bool began = true;
        bool lifted = false;
        bool canceled = false;
    };
    Finger* find(int pointer);
    int free_id(int preferred) const;
    glm::vec2 to_pixels(glm::vec2 css) const;

    float css_w_ = 1, css_h_ = 1;
    int pixel_w_ = 1, pixel_h_ = 1;
    std::vector<Finger> fingers_; // in touch-down order
    std::vector<Touch> frame_;
};

} // namespace engine
