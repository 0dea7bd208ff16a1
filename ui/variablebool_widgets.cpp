/*
 * Maps a boolean variable onto object visibility, button state, toggle looks, camera switches and
 * viewer settings. Data flows one way on display: a raise reaches the listener, Apply reads the
 * value and writes it to the target. The two toggles also close the loop, as a click flips the
 * variable and the look is updated through Apply, not by the click handler itself. Except in the
 * activators, a missing variable leaves the target as it was.
 */
#include "ui/variablebool_widgets.h"

#include "data/variabledefinition_viewer.h"
#include "ui/superscrollview_gridlayout_settings.h"

#include "core/game_state.h"
#include "core/game_state_listener.h"
#include "core/scene_object_extension.h"
#include "core/variable_bool.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "input/generated_sprite.h"
#include "input/text_target.h"

namespace {
// A missing variable counts as false, so ActivateIfFalse shows the object and ActivateIfTrue hides
// it.
bool Shown(const VariableBool* v, VariableBool_Activator::Type type) {
    const bool value = v && v->Value();
    return type == VariableBool_Activator::Type::ActivateIfTrue ? value : !value;
}
} // namespace

VariableBool_Activator::VariableBool_Activator(VariableBool* v, Type t)
    : Variable_Widget(v), variableBool(v), type(t) {}

void VariableBool_Activator::Apply() {
    // This switches off the object that also carries the listener, so showing it again depends on
    // raises still arriving while it is inactive.
    scene_object().set_active(Shown(variableBool, type));
}

VariableBool_Activator_GameState::VariableBool_Activator_GameState(VariableBool* v, GameState* s,
                                                                   VariableBool_Activator::Type t)
    : Variable_Widget(v), variableBool(v), gameState(s), type(t) {}

void VariableBool_Activator_GameState::on_create() {
    Subscribe();
    // A second trigger beside the variable. The callback ignores which state event came, because
    // Apply works everything out again from the current state and value.
    stateListener = GameState_Listener::Create(scene_object(), gameState,
                                               [this](GameState*, GameState::EventType) { Apply(); });
}

void VariableBool_Activator_GameState::Apply() {
    const bool stateActive = gameState && gameState->IsActive();
    // With the state active, ActivateIfTrue and a false value, the object is hidden; with the
    // state inactive it is shown whatever the value. A null state counts as inactive.
    scene_object().set_active(!stateActive || Shown(variableBool, type));
}

VariableBool_Button_Interactable::VariableBool_Button_Interactable(VariableBool* v, engine::Button* b)
    : Variable_Widget(v), variableBool(v), button(b) {}

// Creation comes through here too, with the widget's own variable, so without one no listener is
// made. Activate follows at once, so the button matches the new variable without waiting for a
// raise.
void VariableBool_Button_Interactable::ChangeVariable(VariableBool* variable) {
    if (!variable)
        return;
    variableBool = variable;
    Resubscribe(variable);
    Activate();
}

void VariableBool_Button_Interactable::Activate() {
    if (button && variableBool)
        button->interactable = variableBool->Value();
}

VariableBool_Button_Toggle::VariableBool_Button_Toggle(engine::Button* b, engine::Image* i,
                                                       engine::Component* t, VariableBool* v, State theOn,
                                                       State theOff)
    : Variable_Widget(v), button(b), image(i), text(t), variableBool(v), on(std::move(theOn)),
      off(std::move(theOff)) {}

void VariableBool_Button_Toggle::on_create() {
    Subscribe();
    if (button) {
        // Drops every click callback on the button, including those of other components, so that a
        // press flips the value just once; a second flip would undo the first. Other click
        // handlers must be added after this has run.
        button->remove_all_on_click();
        button->add_on_click([this] { Toggle(); });
    }
}

// Changes only the variable. The sprite and label follow when its raise reaches Apply.
void VariableBool_Button_Toggle::Toggle() {
    if (variableBool)
        variableBool->Toggle();
}

void VariableBool_Button_Toggle::UpdateButton() {
    if (variableBool)
        ChangeState(variableBool->Value() ? on : off);
}

void VariableBool_Button_Toggle::ChangeState(const State& state) {
    if (image) {
        image->sprite = Generated_Sprite::Of(state.Sprite);
        // A state without a sprite hides the image's whole object, not just the image component,
        // and the next state that has one shows it again.
        image->scene_object().set_active(image->sprite != nullptr);
    }
    if (engine::TextLabel* label = TextTarget::Of(text))
        label->set_text(state.Label);
}

VariableBool_Button_Toggle_Simple::VariableBool_Button_Toggle_Simple(VariableBool* v, engine::Button* b,
                                                                     engine::Image* f, State theOn,
                                                                     State theOff, GameEvent* theSound)
    : Variable_Widget(v), variableBool(v), button(b), foreground(f), sound(theSound), on(theOn), off(theOff) {
}

void VariableBool_Button_Toggle_Simple::on_create() {
    Subscribe();
    if (button) {
        // Clears the button's earlier callbacks for the same reason as the other toggle: two flips
        // per press would cancel out.
        button->remove_all_on_click();
        button->add_on_click([this] { Toggle(); });
    }
}

void VariableBool_Button_Toggle_Simple::Toggle() {
    if (variableBool)
        variableBool->Toggle();
}

void VariableBool_Button_Toggle_Simple::UpdateButton() {
    if (variableBool)
        ChangeState(variableBool->Value() ? on : off);
}

void VariableBool_Button_Toggle_Simple::ChangeState(const State& state) {
    // The background goes to an image on the button's own object, looked up on each change and
    // skipped if there is none.
    if (button)
        if (auto* own = button->scene_object().get_component<engine::Image>())
            own->sprite = Generated_Sprite::Of(state.Background);
    if (foreground) {
        foreground->sprite = Generated_Sprite::Of(state.Foreground);
        // Disables only the image component when there is no sprite, so the foreground's object
        // stays active, unlike in VariableBool_Button_Toggle.
        foreground->set_enabled(foreground->sprite != nullptr);
    }
}

// Raised on the press itself, independent of the click callback, so it sounds even when no click
// follows or the variable is missing.
void VariableBool_Button_Toggle_Simple::on_pointer_down(engine::PointerEventData&) {
    if (sound)
        sound->Raise();
}

VariableBool_Camera_Antialiasing::VariableBool_Camera_Antialiasing(engine::Camera* c, VariableBool* v)
    : Variable_Widget(v), theCamera(c), variableBool(v) {}

// Without a camera or variable the current setting is left alone, rather than switched off.
void VariableBool_Camera_Antialiasing::Apply() {
    if (theCamera && variableBool)
        theCamera->allow_msaa = variableBool->Value();
}

VariableBool_Camera_HDR::VariableBool_Camera_HDR(engine::Camera* c, VariableBool* v)
    : Variable_Widget(v), theCamera(c), variableBool(v) {}

void VariableBool_Camera_HDR::Apply() {
    if (theCamera && variableBool)
        theCamera->allow_hdr = variableBool->Value();
}

VariableBool_ViewerSpin::VariableBool_ViewerSpin(VariableBool* v, std::vector<VariableDefinition_Viewer*> list)
    : Variable_Widget(v), variableBool(v), viewers(std::move(list)) {}

void VariableBool_ViewerSpin::Apply() {
    if (!variableBool)
        return;
    // Null entries are skipped. The settings are fetched from each viewer on every Apply, so no
    // reference to them is held between raises.
    for (VariableDefinition_Viewer* viewer : viewers)
        if (viewer)
            SuperScrollView_GridLayout_Settings::Of(*viewer).Spin = variableBool->Value();
}
