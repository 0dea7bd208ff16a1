/*
 * Decides what a click on a button does and which look, title and text alignment the button shows.
 * The type field chooses whether genericAction is read as a game state or a variable, and State()
 * uses that reading to pick between the two looks. A click goes by the real class of genericAction
 * instead. Fields come from asset data through describe(), after which on_loaded() checks the
 * asset's name.
 */
#include "input/buttonaction.h"

#include "core/analytics.h"
#include "core/game_state.h"
#include "core/scene_object_extension.h"
#include "core/variable_bool.h"
#include "engine/assets/asset_fields.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_settings.h"
#include "input/mybutton_click_simple.h"

void ButtonAction::describe(engine::AssetFields<ButtonAction>& f) {
    using B = ButtonAction;
    // One list serves title, image and template, so all three accept the same alignment names.
    const std::vector<std::pair<std::string, Alignment>> alignments{
        {"Left", Alignment::Left}, {"Right", Alignment::Right}, {"Center", Alignment::Center}};
    f.field("Subtitle", &B::Subtitle);
    f.field("flip", &B::flip);
    f.field("genericAction", &B::genericAction);
    f.enumeration("type", &B::type,
                  {{"Simple", ButtonType::Simple},
                   {"GameState", ButtonType::GameState},
                   {"VariableBool", ButtonType::VariableBool}});
    f.field("image", &B::image);
    f.field("inactive", &B::inactive);
    f.field("tiltAngle", &B::tiltAngle);
    f.field("tiltScale", &B::tiltScale);
    f.enumeration("AlignmentTitle", &B::AlignmentTitle, alignments);
    f.enumeration("AlignmentImage", &B::AlignmentImage, alignments);
    f.enumeration("AlignmentTemplate", &B::AlignmentTemplate, alignments);
    f.field("PaddingText", &B::PaddingText);
    f.field("PaddingImage", &B::PaddingImage);
    f.field("PaddingTemplate", &B::PaddingTemplate);
    f.field("ShowImage", &B::ShowImage);
    f.field("ShowTemplate", &B::ShowTemplate);
    f.field("ShowTitle", &B::ShowTitle);
    f.field("AnimateSquishy", &B::AnimateSquishy);
    f.field("AnimateGlint", &B::AnimateGlint);
}

void ButtonAction::on_loaded() {
    GenericAction::on_loaded();
    // The marker may stand anywhere in the name. A name without it is reported, but loading goes
    // on.
    if (name.find("BA - ") == std::string::npos)
        engine::Log::error("NAMING ERROR - " + name);
    Analytics::CheckIfValidEventName(name, false);
}

// Gives null when type says otherwise, when genericAction is null or when it is of another class.
// The leading :: is needed because the method hides the class of the same name.
GameState* ButtonAction::GameState() const {
    return type == ButtonType::GameState ? dynamic_cast<::GameState*>(genericAction) : nullptr;
}

VariableBool* ButtonAction::VariableBool() const {
    return type == ButtonType::VariableBool ? dynamic_cast<::VariableBool*>(genericAction) : nullptr;
}

// Falls back to image whenever neither accessor yields an object, so a Simple action is shown as
// active. The result refers to a member and lives only as long as this action.
const ButtonAction_State& ButtonAction::State() const {
    if (const ::GameState* s = GameState(); s && !s->IsActive())
        return inactive;
    if (const ::VariableBool* v = VariableBool(); v && !v->Value())
        return inactive;
    return image;
}

void ButtonAction::ButtonClicked() {
    DebugLog("Button Clicked");
    Analytics::Log(this, name);
    // A variable is toggled in place of being fired, so this test has to come before the general
    // one. With no genericAction the click is only logged.
    if (auto* v = dynamic_cast<::VariableBool*>(genericAction))
        v->Toggle();
    else if (genericAction)
        genericAction->Fire();
}

std::string ButtonAction::ButtonTitleText() const {
    if (Subtitle.empty())
        return Name;
    // With Name "Play" and Subtitle "Level 2" the first line is "Play" and the second "Level 2" at
    // size 40; flip swaps the texts, while the size tag stays on the second line.
    const std::string& first = flip ? Subtitle : Name;
    const std::string& second = flip ? Name : Subtitle;
    return first + "\n<size=40>" + second + "</size>";
}

int ButtonAction::TextAlignment() const {
    using namespace engine::TextAlign;
    switch (AlignmentTitle) {
    case Alignment::Left:
        return Midline | Left;
    case Alignment::Right:
        return Midline | Right;
    // Center lands here, as does a value outside the enumeration.
    default:
        return Midline | Center;
    }
}

void ButtonAction::Setup_TiltAndSpin(engine::SceneObject* tilt, engine::SceneObject* spin) const {
    if (spin) {
        // The old children go first, so a repeated call replaces the shown object and does not
        // stack a second one.
        SceneObjectExtension::DestroyChildren(*spin);
        SceneObjectExtension::CreateSceneObject(spin->scene(), Template, spin);
    }
    if (tilt) {
        tilt->transform().set_local_euler_angles({tiltAngle, 0.0f, 0.0f});
        tilt->transform().local_scale = glm::vec3(tiltScale);
    }
}

void ButtonAction::UpdateButton() {
    if (Button)
        Button->ChangeButtonAction(this);
}

PLUMBIX_ASSET_CLASS(ButtonAction, GenericAction)
