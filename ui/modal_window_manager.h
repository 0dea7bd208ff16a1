#pragma once
// One generic window at a time: displaying a content dismisses every open window first, then
// builds (or reuses) the content's window. A window lives until its content reports Dismissed.
#include "core/singleton.h"

#include <vector>

namespace engine {
class Prefab;
class SceneObject;
} // namespace engine
class GameEvent;
class ModalEvent;
class Modal_Window;
class Modal_Window_Content;

class Modal_Window_Manager : public Singleton<Modal_Window_Manager> {
public:
    engine::SceneObject* parent = nullptr;
    GameEvent* dismissAllModals = nullptr;
    const engine::Prefab* TemplateButton = nullptr;
    // The template of contents that name none.
    const engine::Prefab* TemplateWindow = nullptr;
    std::vector<Modal_Window*> activeWindows;
    std::vector<Modal_Window_Content*> contents;

    static const char* SingletonTypeName() { return "Modal_Window_Manager"; }

    // Subscribes to every content and to dismissAllModals; call once the fields are set.
    void Listen();
    void DismissAllModals();
    Modal_Window* CreateModalWindow(ModalEvent* modalEvent);
    void DestroyModalWindow(ModalEvent* modalEvent);
    Modal_Window* ModalWindow_ForModalEvent(const ModalEvent* modalEvent) const;
    Modal_Window_Content* Content_ForModalEvent(const ModalEvent* modalEvent) const;

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
