#pragma once
// The collection's answers to the player: a slime pressed in the play viewer opens the selected-slime
// window for it (with its name in String_Slime_Name), and the window's play action dismisses it and
// enters the play screen, where the current slime is the selection. While one of the making states
// is active (the making flow runs over the collection's screen) the grid is put away, and the
// fingers reach the making set.
#include "engine/scene/component.h"

#include <vector>

class GameState;
class Global_Properties;

class Collection_Flow : public engine::Component {
public:
    Global_Properties* global = nullptr;
    std::vector<GameState*> makingStates;

    explicit Collection_Flow(Global_Properties* theGlobal = nullptr) : global(theGlobal) {}

    // Listens to makingStates; call once they are set.
    void ListenToMaking();
    bool MakingIsActive() const;

protected:
    void on_create() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
