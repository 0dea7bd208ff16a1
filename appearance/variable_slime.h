#pragma once
// The current slime: the one being made, played, recorded or viewed. Empty at the start of a run.
// It holds a reference, never a copy.
#include "core/game_event.h"

class Definition_Slime;

class VariableSlime : public GameEvent {
public:
    Definition_Slime* slime = nullptr; // whatever was authored is dropped when loaded
    static void describe(engine::AssetFields<VariableSlime>& f);
    void on_loaded() override;
    Definition_Slime* Slime() const { return slime; }
    void Slime(Definition_Slime* s);
};
