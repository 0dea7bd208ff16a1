#pragma once
// What a button does and how it looks: fire an action, enter a game state or toggle a boolean
// variable; the look while active and while its state or variable is off.
#include "core/generic_action.h"
#include "engine/core/color.h"

#include <string>

class GameState;
class MyButton_Click_Simple;
class VariableBool;
namespace engine {
class Sprite;
}

struct ButtonAction_State {
    const engine::Sprite* Foreground = nullptr; // set in code
    const engine::Sprite* Background = nullptr; // set in code
    engine::Color Color{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color Background_Pressed{0.75f, 0.75f, 0.75f, 1.0f};
    engine::Color Foreground_Pressed{0.5f, 0.5f, 0.5f, 1.0f};
    static void describe(engine::AssetFields<ButtonAction_State>& f);
};

class ButtonAction : public GenericAction {
public:
    enum class ButtonType : std::int32_t { Simple = 0, GameState = 1, VariableBool = 2 };

    std::string Subtitle;
    bool flip = false;
    GenericAction* genericAction = nullptr;
    ButtonType type = ButtonType::Simple;
    ButtonAction_State image;
    ButtonAction_State inactive;
    bool ShowTitle = true;
    MyButton_Click_Simple* Button = nullptr;

    static void describe(engine::AssetFields<ButtonAction>& f);
    // Reports a name without "BA - " ("NAMING ERROR - ").
    void on_loaded() override;

    bool ShowInactive() const { return type == ButtonType::GameState || type == ButtonType::VariableBool; }
    ::GameState* GameState() const;
    ::VariableBool* VariableBool() const;
    const ButtonAction_State& State() const;
    void ButtonClicked();
    std::string ButtonTitleText() const;
};
