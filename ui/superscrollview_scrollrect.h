#pragma once
// The drag-scrolling rectangle of a SuperScrollView: the engine's scroll rect (inertia, elastic
// bounds, velocity, normalised position, value-changed notification), whose begin-drag, drag and
// end-drag reach the scrolling only while user dragging is enabled.
#include "engine/ui/scroll_rect.h"

class SuperScrollView_ScrollRect : public engine::ScrollRect {
public:
    bool userDraggingIsEnabled() const { return user_dragging_enabled; }
    void EnableUserDragging(bool enable) { user_dragging_enabled = enable; }
};
