#pragma once
// A generic window built from a Modal_Window_Content: title and message, an optional picture of the
// item, a row of buttons and a close button.
#include "engine/scene/component.h"

#include <vector>

namespace engine {
class SceneObject;
}
class ButtonAction;
class Modal;
class ModalEvent;
class ModalEvent_Listener;
class Modal_TitleAndMessage;
class Modal_Window_Content;
class Modal_Window_Manager;
class MyButton_Click_Simple;

class Modal_Window : public engine::Component {
public:
    Modal* modal = nullptr;
    Modal_TitleAndMessage* titleAndMessage = nullptr;
    engine::SceneObject* definitionParent = nullptr;
    engine::SceneObject* definitionContainer = nullptr;
    engine::SceneObject* tiltContainer = nullptr;
    engine::SceneObject* buttonsParent = nullptr;
    MyButton_Click_Simple* closeButton = nullptr;
    Modal_Window_Content* ModalEvent = nullptr;
    Modal_Window_Manager* manager = nullptr; // the manager whose TemplateButton makes the buttons

    void SetupWithContent(Modal_Window_Content* content);
    void CreateButtons(const std::vector<ButtonAction*>& actions, ButtonAction* cancel, bool showCancel);
    void CreateButton(ButtonAction* action);
    void Dismiss();
    bool IsShowing() const;

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    ModalEvent_Listener* listener_ = nullptr;
    ButtonAction* closeAction_ = nullptr; // the close button's own action
};
