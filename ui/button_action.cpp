/*
 * Derives a button's look, title and click effect from the action it refers to. GameState() and
 * VariableBool() return that action when both the type and its real class match, and State() uses
 * them to choose between the two looks.
 */
#include "ui/button_action.h"

#include "engine/assets/asset_fields.h"

#include "core/game_state.h"
#include "core/variable_bool.h"
#include "engine/core/log.h"

void ButtonAction_State::describe(engine::AssetFields<ButtonAction_State>& f) {
    f.field("Color", &ButtonAction_State::Color);
    f.field("Background_Pressed", &ButtonAction_State::Background_Pressed);
    f.field("Foreground_Pressed", &ButtonAction_State::Foreground_Pressed);
}

void ButtonAction::describe(engine::AssetFields<ButtonAction>& f) {
    f.field("Subtitle", &ButtonAction::Subtitle);
    f.field("flip", &ButtonAction::flip);
    f.field("genericAction", &ButtonAction::genericAction);
    f.field("type", &ButtonAction::type);
    f.field("image", &ButtonAction::image);
    f.field("inactive", &ButtonAction::inactive);
    f.field("ShowTitle", &ButtonAction::ShowTitle);
}

void ButtonAction::on_loaded() {
    GenericAction::on_loaded();
    // The marker may stand anywhere in the name, and a missing one is logged without stopping the
    // load.
    if (name.find("BA - ") == std::string::npos)
        engine::Log::error("NAMING ERROR - " + name);
}

GameState* ButtonAction::GameState() const {
    return type == ButtonType::GameState ? dynamic_cast<::GameState*>(genericAction) : nullptr;
}

VariableBool* ButtonAction::VariableBool() const {
    return type == ButtonType::VariableBool ? dynamic_cast<::VariableBool*>(genericAction) : nullptr;
}

const ButtonAction_State& ButtonAction::State() const {
    // The leading :: is needed because inside the class the plain name means the member function.
    if (const ::GameState* s = GameState(); s && !s->IsActive())
        return inactive;
    if (const ::VariableBool* b = VariableBool(); b && !b->Value())
        return inactive;
    // Also reached by simple buttons and when the action is null or of another class.
    return image;
}

void ButtonAction::ButtonClicked() {
    DebugLog("Button Clicked");
    // Goes by the action's real class, not by type, so a boolean variable toggles even on a Simple
    // button.
    if (::VariableBool* b = dynamic_cast<::VariableBool*>(genericAction))
        b->Toggle();
    else if (genericAction)
        genericAction->Fire();
}

std::string ButtonAction::ButtonTitleText() const {
    if (Subtitle.empty())
        return Name;
    const std::string& first = flip ? Subtitle : Name;
    const std::string& second = flip ? Name : Subtitle;
    return first + "\n<size=40>" + second + "</size>";
}

PLUMBIX_ASSET_CLASS(ButtonAction, GenericAction)
