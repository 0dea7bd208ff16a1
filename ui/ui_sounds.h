#pragma once
// The sound player the interface plays its sounds on ("Button" when a button is pressed). The
// shell installs its player for as long as a registration lives; without one nothing plays.
#include <string_view>

namespace engine {
class SoundPlayer;
}

class UI_Sounds {
public:
    class Registration {
    public:
        explicit Registration(engine::SoundPlayer* player);
        ~Registration();
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        engine::SoundPlayer* previous_;
    };
    static void Play(std::string_view name);
    static engine::SoundPlayer* Player() { return player_; }

private:
    static inline engine::SoundPlayer* player_ = nullptr;
};
