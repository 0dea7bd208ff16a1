#pragma once
// Components that write a variable from the game states that are active: at start and on every
// Enter of a listed state, each active entry in order writes its value and raises the variable
// (the last active entry wins; the variable is raised once per active entry).
#include "engine/core/color.h"
#include "engine/scene/component.h"

#include <vector>

namespace engine {
class Asset;
class Material;
} // namespace engine
class GameState;
class VariableColor;
class VariableMaterial;
class VariableSprite;

struct GameStateColor {
    ::GameState* GameState = nullptr;
    engine::Color Color = engine::Color::white();
};
struct GameStateMaterial {
    ::GameState* GameState = nullptr;
    engine::Material* Material = nullptr;
};
struct GameStateSprite {
    ::GameState* GameState = nullptr;
    engine::Asset* Sprite = nullptr;
};

class Variable_GameStates_Base : public engine::Component {
public:
    virtual void Apply() = 0;

protected:
    // Listens to every listed state; reports a missing variable.
    void Listen(const void* variable, const std::vector<GameState*>& states);
    void start() override { Apply(); }
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

class VariableColor_GameStates : public Variable_GameStates_Base {
public:
    VariableColor* variableColor;
    std::vector<GameStateColor> gameStateColors;
    VariableColor_GameStates(VariableColor* v, std::vector<GameStateColor> entries)
        : variableColor(v), gameStateColors(std::move(entries)) {}
    void Apply() override;

protected:
    void on_create() override;
};

class VariableMaterial_GameStates : public Variable_GameStates_Base {
public:
    VariableMaterial* variableMaterial;
    std::vector<GameStateMaterial> gameStateMaterials;
    VariableMaterial_GameStates(VariableMaterial* v, std::vector<GameStateMaterial> entries)
        : variableMaterial(v), gameStateMaterials(std::move(entries)) {}
    void Apply() override;

protected:
    void on_create() override;
};

class VariableSprite_GameStates : public Variable_GameStates_Base {
public:
    VariableSprite* variableSprite;
    std::vector<GameStateSprite> gameStateSprites;
    VariableSprite_GameStates(VariableSprite* v, std::vector<GameStateSprite> entries)
        : variableSprite(v), gameStateSprites(std::move(entries)) {}
    void Apply() override;

protected:
    void on_create() override;
};
