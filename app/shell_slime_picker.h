#pragma once
// Chooses the slime the shell shows (Global_Variables::Slime): the first of the player's slimes after
// every load, and again whenever the one shown leaves the list; the shell's own recipe while the player
// has none (also when the collection's selection leaves the variable empty). Picking before the list frees
// its old copies keeps the variable from pointing at a freed one.
#include "engine/scene/component.h"

class Definition_Slime;
class Global_Properties;

class ShellSlimePicker : public engine::Component {
public:
    Global_Properties* global = nullptr;
    Definition_Slime* fallback = nullptr; // the shell's built-in recipe

    ShellSlimePicker(Global_Properties* theGlobal, Definition_Slime* theFallback)
        : global(theGlobal), fallback(theFallback) {}

    // The first of the player's slimes, else the fallback, becomes the shown slime.
    void Pick();
    Definition_Slime* Shown() const;

protected:
    void on_create() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
