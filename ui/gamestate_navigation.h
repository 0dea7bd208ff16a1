#pragma once
// The screen navigation: a stack of screen states, root first. Push states slide in from the right
// over the current screen, tab states replace the whole stack at once, back slides the top screen
// out to the right; PushTo / PopTo jump to an authored stack.
#include "engine/assets/asset_class.h"

#include <string_view>
#include <vector>

class GameState;
class GameState_Navigation_Stack;
class Screen_Content_Manager;

class GameState_Navigation : public engine::Asset {
public:
    std::vector<GameState*> navigationStack;
    bool debug = false;
    Screen_Content_Manager* Manager = nullptr;

    static void describe(engine::AssetFields<GameState_Navigation>& f);
    void on_loaded() override { navigationStack.clear(); }

    GameState* Root() const { return navigationStack.empty() ? nullptr : navigationStack.front(); }
    GameState* Current() const { return navigationStack.empty() ? nullptr : navigationStack.back(); }
    GameState* Previous() const {
        return navigationStack.size() >= 2 ? navigationStack[navigationStack.size() - 2] : nullptr;
    }
    bool ShouldShowBackButton(const GameState* gameState) const { return gameState != Root(); }
    bool Contains(const GameState* gameState) const;

    void GameStateEntered(GameState* gameState);
    void BackButtonPressed();
    void PushTo(const GameState_Navigation_Stack* stack);
    void PopTo(const GameState_Navigation_Stack* stack);
    void DebugLog(std::string_view message) const;

private:
    void JumpTo(const GameState_Navigation_Stack* stack, bool push);
};
