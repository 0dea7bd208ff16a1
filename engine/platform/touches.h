#pragma once
// The platform's touch list for the current frame: one entry per finger, in the platform's order.
// The platform layer (or a test) sets it once per frame; readers take it as it stands.
#include <glm/glm.hpp>

#include <initializer_list>
#include <span>

namespace engine {

// Numbering as the platforms report it.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int finger_id = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f}; // screen pixels, origin at the lower left
};

class Touches {
public:
    static constexpr int MaxTouches = 32; // further touches of one frame are dropped

    static void set(std::span<const Touch> touches);
    static void set(std::initializer_list<Touch> touches);
    static void clear();
    static std::span<const Touch> get();
    static int count();
};

} // namespace engine
