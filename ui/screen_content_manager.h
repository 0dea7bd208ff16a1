#pragma once
// Creates screens from their contents when their states are entered and destroys them when their
// exit slide has ended; a screen re-entered while it slides out is reused.
#include "engine/scene/component.h"

#include <vector>

namespace engine {
class Prefab;
class SceneObject;
} // namespace engine
class GameState;
class GameState_Navigation;
class GameState_Navigation_Screen;
class Screen_Content;

class Screen_Content_Manager : public engine::Component {
public:
    std::vector<Screen_Content*> screenContents;
    GameState_Navigation* Navigation = nullptr;
    engine::SceneObject* parent = nullptr;
    std::vector<GameState_Navigation_Screen*> activeScreens;
    const engine::Prefab* TemplateScrollView = nullptr;
    // The screen template of contents that name none.
    const engine::Prefab* TemplateScreen = nullptr;

    Screen_Content_Manager(GameState_Navigation* navigation, std::vector<Screen_Content*> contents,
                           engine::SceneObject* theParent);

    Screen_Content* Content(const GameState* gameState) const;
    GameState_Navigation_Screen* ExistingScreen(const GameState* gameState) const;
    GameState_Navigation_Screen* CreateScreen(GameState* gameState);
    void DestroyScreen(const GameState* gameState);
    void EnterImmediately(GameState* gameState);
    void EnterFromLeft(GameState* gameState);
    void EnterFromRight(GameState* gameState);
    void ExitToLeft(GameState* gameState);
    void ExitToRight(GameState* gameState);
    void ExitImmediately(GameState* gameState);
    void Alphabetize();

protected:
    void on_create() override;
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
