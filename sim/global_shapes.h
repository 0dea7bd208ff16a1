#pragma once
// The shapes the player can show the slime in, as game states, and the names under which a shape
// is stored in a saved video.
#include "engine/assets/asset_class.h"

#include <string>
#include <string_view>
#include <vector>

class GameState;

class Global_Shapes : public engine::Asset {
public:
    struct SlimeShape {
        std::string Name;
        ::GameState* GameState = nullptr;
        static void describe(engine::AssetFields<SlimeShape>& f);
    };

    GameState* Ball = nullptr;
    GameState* Flat = nullptr;
    GameState* Mixer = nullptr;
    GameState* Donut = nullptr;
    GameState* Star = nullptr;
    GameState* Jar = nullptr;
    std::vector<SlimeShape> Shapes;

    static void describe(engine::AssetFields<Global_Shapes>& f);

    // The Name of the first entry whose state is active, else of the first entry; empty without entries.
    std::string Video_StringForActiveShape() const;
    // Enters the state of every entry named exactly name.
    void Video_ActivateShape(std::string_view name) const;
    bool CurrentShapeIsFlat() const;
};
