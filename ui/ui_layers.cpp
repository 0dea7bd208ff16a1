/*
 * Names are compared exactly, including case; name must not be null.
 */
#include "ui/ui_layers.h"

#include <cstring>

int UI_Layers::NameToLayer(const char* name) {
    if (std::strcmp(name, "UI") == 0)
        return UI;
    if (std::strcmp(name, "Modal") == 0)
        return Modal;
    return -1;
}
