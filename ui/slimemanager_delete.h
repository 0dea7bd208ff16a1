#pragma once
// The delete confirmations of the player's gifts, slimes and videos: a start event opens the
// window (all, or the viewer's selected item), its confirm event deletes and closes it.
#include "engine/scene/component.h"

class Global_Properties;
class Modal_Window_Content;
class Modal_Window_Manager;
class VariableDefinition_List;
class VariableDefinition_Viewer;

class SlimeManager_Delete : public engine::Component {
public:
    Global_Properties* global = nullptr;
    // Closes every window before one opens; none: the scene's window manager.
    Modal_Window_Manager* windows = nullptr;

    explicit SlimeManager_Delete(Global_Properties* theGlobal = nullptr) : global(theGlobal) {}

    void StartDeleteAll(Modal_Window_Content* window);
    void ConfirmDeleteAll(Modal_Window_Content* window, VariableDefinition_List* list);
    void StartDeleteSelected(Modal_Window_Content* window, VariableDefinition_Viewer* viewer);
    void ConfirmDeleteSelected(Modal_Window_Content* window, VariableDefinition_List* list);

protected:
    void on_create() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    void DismissAll();
};
