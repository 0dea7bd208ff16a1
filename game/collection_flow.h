#pragma once
// The collection's answers to the player: a slime pressed in the play viewer opens the selected-slime
// window for it (with its name in String_Slime_Name), and the window's play action dismisses it and
// enters the play screen, where the current slime is the selection.
#include "engine/scene/component.h"

class Global_Properties;

class Collection_Flow : public engine::Component {
public:
    Global_Properties* global = nullptr;

    explicit Collection_Flow(Global_Properties* theGlobal = nullptr) : global(theGlobal) {}

protected:
    void on_create() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
