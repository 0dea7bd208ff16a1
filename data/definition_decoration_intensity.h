#pragma once
// Glow and flatness factors read by the slime materials (Global_Variables::Intensity).
#include "core/game_event.h"

class Definition_Decoration_Intensity : public GameEvent {
public:
    float Flat = 1.0f;
    float Glow_Amount = 1.5f;
    float Glow_Slime = 1.5f;
    float Glow_Decorations = 1.5f;
    static void describe(engine::AssetFields<Definition_Decoration_Intensity>& f);
};
