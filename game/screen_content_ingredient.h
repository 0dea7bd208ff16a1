#pragma once
// The screen of an ingredient step: shown whenever the step's game state is entered; its progress bar
// and Next button are pointed at the step's ingredient when the screen is built. Its own game-state
// field must stay empty.
#include "ui/screen_content.h"

class Sequence_Step_Ingredient;

class Screen_Content_Ingredient : public Screen_Content {
public:
    Sequence_Step_Ingredient* step = nullptr;

    static void describe(engine::AssetFields<Screen_Content_Ingredient>& f);

    void on_loaded() override;
    GameState_Navigation_Screen* CreateScreen(engine::SceneObject* parent,
                                              Screen_Content_Manager* manager) override;
    ::GameState* GameState() const override;
};
