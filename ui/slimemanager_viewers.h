#pragma once
// Managers binding viewers to the rest of the program: the two / three column switch of the slime
// grids, the reload of slime grids when cells switch between jars and bare slimes, and the current
// slime following the selection of the play and record viewers.
#include "engine/scene/component.h"

#include <vector>

class Global_Properties;
class VariableDefinition_Viewer;

class SlimeManager_ViewerColumns : public engine::Component {
public:
    Global_Properties* global = nullptr;
    std::vector<VariableDefinition_Viewer*> viewers;
    int columnsSize2 = 526;
    int columnsSize3 = 340;

    // Listens to Bool_ViewerColumnsIs2 and applies it now.
    void Listen();
    // Two columns of columnsSize2 when the variable is true, else three of columnsSize3.
    void Apply();

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

class SlimeManager_ViewerJars : public engine::Component {
public:
    Global_Properties* global = nullptr;
    std::vector<VariableDefinition_Viewer*> viewers;
    // Every switch between jar and bare slime cells reloads the viewers.
    void Listen();

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

class SlimeManager_Slime : public engine::Component {
public:
    Global_Properties* global = nullptr;
    // Keeps Variables.Slime equal to the selection of Slimes_Play (and of Slimes_Record when it
    // changes), and applies it now.
    void Listen();
    void TakeSelection();

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
