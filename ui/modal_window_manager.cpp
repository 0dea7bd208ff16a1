/*
 * Turns content events into windows. Listen subscribes to the contents: Display dismisses what is
 * open and then creates or reuses that content's window, and Dismissed removes and destroys it.
 * activeWindows is the record of live windows, and lookups match the content pointer a window
 * holds in ModalEvent.
 */
#include "ui/modal_window_manager.h"

#include "core/game_event_listener.h"
#include "core/scene_object_extension.h"
#include "engine/scene/prefab.h"
#include "ui/modal_event_listener.h"
#include "ui/modal_window.h"
#include "ui/modal_window_content.h"

#include <algorithm>

// Each call adds new subscriptions, so a second one would have events handled twice.
void Modal_Window_Manager::Listen() {
    activeWindows.clear();
    for (Modal_Window_Content* c : contents)
        ModalEvent_Listener::Create(scene_object(), c, [this](ModalEvent* e, ModalEvent::Type t) {
            if (t == ModalEvent::Type::Display) {
                // Runs before the creation, so the new window is not dismissed too. A window that
                // slides out stays listed until its Dismissed arrives, so displaying the same
                // content again in that time reuses it.
                DismissAllModals();
                CreateModalWindow(e);
            } else if (t == ModalEvent::Type::Dismissed) {
                DestroyModalWindow(e);
            }
        });
    if (dismissAllModals)
        GameEvent_Listener::Create(scene_object(), dismissAllModals, [this] { DismissAllModals(); });
}

void Modal_Window_Manager::DismissAllModals() {
    // A copy: a dismissal may destroy a window at once (no slide).
    const std::vector<Modal_Window*> open = activeWindows;
    // A copied pointer is only compared with the live list, and followed once the window is known
    // to be still there.
    for (Modal_Window* w : open)
        if (std::find(activeWindows.begin(), activeWindows.end(), w) != activeWindows.end())
            w->Dismiss();
}

// Gives null for an event outside contents, which makes CreateModalWindow do nothing.
Modal_Window_Content* Modal_Window_Manager::Content_ForModalEvent(const ModalEvent* modalEvent) const {
    for (Modal_Window_Content* c : contents)
        if (c && c == modalEvent)
            return c;
    return nullptr;
}

Modal_Window* Modal_Window_Manager::ModalWindow_ForModalEvent(const ModalEvent* modalEvent) const {
    for (Modal_Window* w : activeWindows)
        if (w->ModalEvent == modalEvent)
            return w;
    return nullptr;
}

Modal_Window* Modal_Window_Manager::CreateModalWindow(ModalEvent* modalEvent) {
    Modal_Window_Content* content = Content_ForModalEvent(modalEvent);
    if (!content)
        return nullptr;
    Modal_Window* window = ModalWindow_ForModalEvent(content);
    if (!window) {
        const engine::Prefab* t = content->Template ? content->Template : TemplateWindow;
        if (!t || !t->valid()) {
            SceneObjectExtension::MissingSomething(*this, "Template " + content->name);
            return nullptr;
        }
        engine::SceneObject& o = t->instantiate(scene(), parent);
        SceneObjectExtension::SetParent(o, parent);
        window = o.get_component<Modal_Window>();
        if (!window) {
            SceneObjectExtension::MissingSomething(*this, "Modal_Window " + content->name);
            o.destroy();
            return nullptr;
        }
        activeWindows.push_back(window);
    }
    // Needed before the setup, which makes its buttons from the manager's TemplateButton.
    window->manager = this;
    window->SetupWithContent(content);
    return window;
}

void Modal_Window_Manager::DestroyModalWindow(ModalEvent* modalEvent) {
    Modal_Window* w = ModalWindow_ForModalEvent(modalEvent);
    if (!w)
        return;
    // Taken off the list first, so no lookup returns a window that is being destroyed.
    std::erase(activeWindows, w);
    w->scene_object().destroy();
}
