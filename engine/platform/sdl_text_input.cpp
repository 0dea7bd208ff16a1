/*
 * Maps one SDL event at a time to a TextInputEvent, keeping nothing between calls beyond the
 * optional clipboard hook. The caller passes each event to translate and reads out only when the
 * result is true; on false, out is left as it was.
 */
#include "engine/platform/sdl_text_input.h"

#include <SDL2/SDL.h>

namespace engine {

bool SdlTextInput::translate(const SDL_Event& event, TextInputEvent& out) const {
    using Key = TextInputEvent::Key;
    switch (event.type) {
    case SDL_TEXTINPUT:
        out = TextInputEvent::typed(event.text.text);
        return true;
    case SDL_TEXTEDITING:
        out = TextInputEvent::composing(event.edit.text, event.edit.start);
        return true;
#if SDL_VERSION_ATLEAST(2, 0, 22)
    case SDL_TEXTEDITING_EXT:
        out = TextInputEvent::composing(event.editExt.text ? event.editExt.text : "", event.editExt.start);
        return true;
#endif
    case SDL_KEYDOWN: {
        SDL_Keycode k = event.key.keysym.sym;
        Uint16 mod = event.key.keysym.mod;
        // Each mask covers the left and the right key. A plain V falls to the default case below
        // and gives false, its letter arriving separately as SDL_TEXTINPUT.
        if (k == SDLK_v && (mod & (KMOD_CTRL | KMOD_GUI))) {
            std::string text;
            if (clipboard) {
                text = clipboard();
            } else if (char* c = SDL_GetClipboardText()) {
                // SDL allocates this string, so it is copied and then released with SDL_free
                // rather than free or delete.
                text = c;
                SDL_free(c);
            }
            out = TextInputEvent::pasted(std::move(text));
            return true;
        }
        // Modifiers are not looked at from here on, so Shift+Left is reported as plain Left.
        Key key = Key::None;
        switch (k) {
        case SDLK_BACKSPACE:
            key = Key::Backspace;
            break;
        case SDLK_DELETE:
            key = Key::Delete;
            break;
        case SDLK_LEFT:
            key = Key::Left;
            break;
        case SDLK_RIGHT:
            key = Key::Right;
            break;
        case SDLK_HOME:
            key = Key::Home;
            break;
        case SDLK_END:
            key = Key::End;
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key = Key::Submit;
            break;
        case SDLK_ESCAPE:
            key = Key::Escape;
            break;
        default:
            return false;
        }
        out = TextInputEvent::pressed(key);
        return true;
    }
    default:
        return false;
    }
}

void SdlTextInput::set_active(bool active, int x, int y, int width, int height) {
    if (!active) {
        SDL_StopTextInput();
        return;
    }
    SDL_Rect r{x, y, width, height};
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
}

} // namespace engine
