#pragma once
// The asset that stands for one window (or screen) and carries its life-cycle notifications.
// Display and Dismiss are requests; Displayed and Dismissed report that the slide has ended.
#include "core/generic_action.h"

#include <vector>

class Definition;
class ModalEvent_Listener;

class ModalEvent : public GenericAction {
public:
    enum class Type { WillDisplay = 0, Display = 1, Dismiss = 2, Displayed = 3, Dismissed = 4 };

    // The item the window is about; set by Display, may be nothing.
    ::Definition* Definition = nullptr;
    std::vector<ModalEvent_Listener*> listeners;

    static void describe(engine::AssetFields<ModalEvent>& f);
    void on_loaded() override;
    ~ModalEvent() override;

    void Display(::Definition* definition = nullptr);
    void Dismiss();
    void Displayed();
    void Dismissed();
    // Listeners from the last registered to the first; the count is read once.
    void Raise_Event(Type type);
    // A listener registered twice is reported ("TOO MANY LISTENERS ") and added again.
    void RegisterListener(ModalEvent_Listener* listener);
    void UnregisterListener(ModalEvent_Listener* listener);
    void TestDisplay() { Raise_Event(Type::Display); }
    void TestDismiss() { Raise_Event(Type::Dismiss); }
};
