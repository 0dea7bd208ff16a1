#pragma once
// Keeps the made slime when the player confirms the finished slime: the recipe takes the typed name,
// and a copy of it joins the player's slimes (whose change writes the save file); then the collection
// tab shows, or the play screen with the saved slime.
#include "engine/scene/component.h"

namespace engine {
class AssetDatabase;
}
class Definition_Slime;
class GameState_Navigation_Stack;
class Global_Properties;

class Making_Save : public engine::Component {
public:
    Making_Save(Global_Properties* theGlobal, engine::AssetDatabase* theAssets)
        : global(theGlobal), assets(theAssets) {}

    Global_Properties* global = nullptr;
    engine::AssetDatabase* assets = nullptr;

    // The saved copy, or nothing without a current slime.
    Definition_Slime* SaveCurrentSlime();

protected:
    void on_create() override;
    // Jumps there when the navigation shows a screen.
    void GoTo(const GameState_Navigation_Stack* stack);
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
