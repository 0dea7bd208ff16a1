/*
 * Fills a window from a content object and then shows it through its modal. SetupWithContent does
 * the whole job in order: subscription, texts, buttons, close button, item picture and finally
 * ShowModal. It can run again on the same window with another content, so the parts replace what
 * the last run left. Closing goes the other way: Dismiss raises the content's event, and the
 * window's own subscription answers by hiding the modal.
 */
#include "ui/modal_window.h"

#include "core/scene_object_extension.h"
#include "data/definition.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "ui/modal.h"
#include "ui/modal_event_listener.h"
#include "ui/modal_title_and_message.h"
#include "ui/modal_window_content.h"
#include "ui/modal_window_manager.h"
#include "input/mybutton_click_simple.h"
#include "ui/render_layers.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

// manager must be set before this call, or CreateButton makes nothing. A null content clears
// ModalEvent and changes nothing else.
void Modal_Window::SetupWithContent(Modal_Window_Content* content) {
    ModalEvent = content;
    if (!content)
        return;
    // A reused window keeps its one subscription.
    if (listener_)
        listener_->ChangeEvent(content);
    else
        listener_ =
            ModalEvent_Listener::Create(scene_object(), content, [this](::ModalEvent*, ::ModalEvent::Type t) {
                if (t == ::ModalEvent::Type::Dismiss && modal)
                    modal->HideModal(true);
            });
    if (titleAndMessage)
        titleAndMessage->Setup(content->Title, content->Message);
    CreateButtons(content->Actions, content->Cancel, content->ShowCancelButton);
    // Removes the picture of the previous item, even when the new content has none.
    if (definitionContainer)
        SceneObjectExtension::DestroyChildren(*definitionContainer);
    if (closeButton) {
        // Remembered before the action is replaced, so a later content without an alternate gets
        // the button's own one back.
        if (!closeAction_)
            closeAction_ = closeButton->buttonAction;
        closeButton->ChangeButtonAction(content->AlternateCloseButton ? content->AlternateCloseButton
                                                                      : closeAction_);
        closeButton->scene_object().set_active(content->ShowCloseButton);
    }
    if (definitionParent) {
        ::Definition* definition = content->Definition;
        if (definition) {
            if (definitionContainer) {
                definitionContainer->set_layer(RenderLayers::Modal);
                if (auto* rt = definitionParent->get_component<engine::RectTransform>())
                    rt->set_size_delta(
                        {std::trunc(content->ContentSize.x), std::trunc(content->ContentSize.y)});
                engine::SceneObject& made = definition->CreateSceneObject(*definitionContainer);
                const bool flat = made.get_component<engine::RectTransform>() != nullptr;
                const float s =
                    std::min(std::trunc(content->ContentSize.x), std::trunc(content->ContentSize.y)) * 0.5f;
                // A picture without a RectTransform is scaled to half the shorter side: a size of
                // 300.7 by 250.2 gives min(300, 250) * 0.5 = 125. One with a RectTransform keeps
                // scale 1.
                definitionContainer->transform().local_scale = flat ? glm::vec3(1.0f) : glm::vec3(s);
            }
            // The identity branch undoes the tilt an earlier item may have left.
            if (tiltContainer)
                tiltContainer->transform().local_rotation =
                    definition->ShouldTilt() ? glm::angleAxis(glm::radians(-30.0f), glm::vec3(1, 0, 0))
                                             : glm::quat(1, 0, 0, 0);
            definitionParent->set_active(true);
        } else {
            definitionParent->set_active(false);
        }
    }
    // Comes last, so the window is filled before it is shown.
    if (modal) {
        modal->modalEvent = content;
        modal->ShowModal(true, content);
    }
}

void Modal_Window::CreateButtons(const std::vector<ButtonAction*>& actions, ButtonAction* cancel,
                                 bool showCancel) {
    if (!buttonsParent)
        return;
    SceneObjectExtension::DestroyChildren(*buttonsParent);
    for (ButtonAction* a : actions)
        CreateButton(a);
    // Placed after the actions; a null cancel adds no button even when showCancel is set.
    if (showCancel)
        CreateButton(cancel);
}

void Modal_Window::CreateButton(ButtonAction* action) {
    if (!action || !buttonsParent || !manager || !manager->TemplateButton)
        return;
    engine::SceneObject& b = manager->TemplateButton->instantiate(scene(), buttonsParent);
    b.set_parent(buttonsParent, false);
    if (auto* click = b.get_component_in_children<MyButton_Click_Simple>(true))
        click->ChangeButtonAction(action);
}

void Modal_Window::Dismiss() {
    if (ModalEvent)
        ModalEvent->Dismiss();
}

bool Modal_Window::IsShowing() const {
    return modal && modal->IsShowing();
}
