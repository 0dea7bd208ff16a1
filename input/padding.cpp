/*
 * Lists the four insets as asset fields and applies them to a rectangle.
 */
#include "input/padding.h"

#include "engine/assets/asset_fields.h"
#include "engine/ui/rect_transform.h"

void Padding::describe(engine::AssetFields<Padding>& f) {
    f.field("Top", &Padding::Top);
    f.field("Bottom", &Padding::Bottom);
    f.field("Left", &Padding::Left);
    f.field("Right", &Padding::Right);
}

void Padding::Apply(engine::RectTransform& rect) const {
    rect.set_anchors(glm::vec2(0.0f), glm::vec2(1.0f));
    rect.set_offset_min({Left, Bottom});
    // The max offset is measured from the parent's top right corner, so insets are negated: Right
    // 10 gives -10, moving inward.
    rect.set_offset_max({-Right, -Top});
}
