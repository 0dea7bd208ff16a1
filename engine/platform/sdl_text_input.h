#pragma once
// Turns SDL's text, editing (composition) and key events into TextInputEvents, and switches the
// platform's text input (on-screen keyboard, input method) on and off.
#include "engine/text/text_input_event.h"

#include <SDL2/SDL_events.h>

#include <functional>
#include <string>

namespace engine {

class SdlTextInput {
public:
    // Ctrl+V (Cmd+V) pastes what this returns; SDL's clipboard by default.
    std::function<std::string()> clipboard;

    // True, with out filled, when the event concerns text input.
    bool translate(const SDL_Event& event, TextInputEvent& out) const;

    // Starts or stops text input; the rectangle (window pixels) is where the input method's
    // candidate list should appear.
    static void set_active(bool active, int x = 0, int y = 0, int width = 0, int height = 0);
};

} // namespace engine
