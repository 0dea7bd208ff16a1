/*
 * Each registration remembers the player it replaced and restores it, so nested ones must end in
 * reverse order.
 */
#include "ui/ui_sounds.h"

#include "engine/audio/sound_player.h"

UI_Sounds::Registration::Registration(engine::SoundPlayer* player) : previous_(player_) {
    player_ = player;
}
UI_Sounds::Registration::~Registration() {
    player_ = previous_;
}

void UI_Sounds::Play(std::string_view name) {
    if (player_)
        player_->play(name);
}
