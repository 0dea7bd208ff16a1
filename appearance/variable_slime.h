#pragma once
// The current slime: the one being made, played, recorded or viewed. Empty at the start of a run.
// It holds a reference, never a copy, and reads as none once that slime is destroyed (an owned
// slime deleted from the player's list).
#include "core/game_event.h"
#include "engine/assets/asset_handle.h"

class Definition_Slime;

class VariableSlime : public GameEvent {
public:
    engine::AssetHandle<Definition_Slime> slime; // whatever was authored is dropped when loaded
    static void describe(engine::AssetFields<VariableSlime>& f);
    void on_loaded() override;
    Definition_Slime* Slime() const;
    void Slime(Definition_Slime* s);
};
