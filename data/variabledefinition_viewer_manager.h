#pragma once
// Holds every viewer of the program and keeps each one's backing list following its section lists.
#include "core/singleton.h"

#include <vector>

class VariableDefinition_Viewer;

class VariableDefinition_Viewer_Manager : public Singleton<VariableDefinition_Viewer_Manager> {
public:
    std::vector<VariableDefinition_Viewer*> viewers;

    static const char* SingletonTypeName() { return "VariableDefinition_Viewer_Manager"; }

    // Subscribes every viewer to its section lists, on this object; call once viewers is set.
    void Listen();
    // Sorts viewers by asset name.
    void Alphabetize();

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
