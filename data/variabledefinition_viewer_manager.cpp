/*
 * Connects each viewer to changes in its lists and sorts the viewers by name.
 */
#include "data/variabledefinition_viewer_manager.h"

#include "data/variabledefinition_viewer.h"

#include <algorithm>

void VariableDefinition_Viewer_Manager::Listen() {
    for (VariableDefinition_Viewer* v : viewers)
        if (v)
            v->CreateListeners(scene_object());
}

void VariableDefinition_Viewer_Manager::Alphabetize() {
    std::sort(viewers.begin(), viewers.end(),
              [](const VariableDefinition_Viewer* a, const VariableDefinition_Viewer* b) {
                  // Null viewers sort last, and two nulls compare as equal, which std::sort needs.
                  return a && b ? a->CompareTo(*b) < 0 : a != nullptr;
              });
}
