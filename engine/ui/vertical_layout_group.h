#pragma once
// Stacks the active children of its rectangle from the top down: each child is anchored to the
// top edge at its own height, spacing apart, inside the padding. Horizontally a child is
// stretched over the padded width (control_child_width) or keeps its width and is placed by
// alignment. With fit_height the rectangle itself takes the stacked height (with its current
// anchors), as a scroll list's content does. Laid out by the canvas every frame, or by layout().
#include "engine/scene/component.h"

namespace engine {

class VerticalLayoutGroup : public Component {
public:
    enum class Alignment { Left, Center, Right };

    float padding_left = 0, padding_right = 0, padding_top = 0, padding_bottom = 0;
    float spacing = 0;
    Alignment alignment = Alignment::Left;
    bool control_child_width = true;
    bool fit_height = false;

    void layout();
    // The stacked height of the last layout, padding included.
    float content_height() const { return content_height_; }

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    float content_height_ = 0;
};

} // namespace engine
