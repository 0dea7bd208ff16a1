/*
 * Resizes an image's rectangle and then scales it the opposite way, so the sliced sprite is laid
 * out at one size and shown at another. Setup finds the rectangles once, and late_update
 * recomputes both values from the current sprite and parent size.
 */
#include "ui/spritescaler.h"

#include "core/scene_object_extension.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"

#include <cmath>

void SpriteScaler::Setup() {
    if (initialized)
        return;
    imageRect = image ? image->scene_object().get_component<engine::RectTransform>() : nullptr;
    parentRect = imageRect ? imageRect->parent_rect() : nullptr;
    if (imageRect) {
        // Centred anchors and pivot keep the image in the middle of its parent while size and
        // scale change.
        imageRect->set_anchors(glm::vec2(0.5f), glm::vec2(0.5f));
        imageRect->set_pivot(glm::vec2(0.5f));
    }
    SceneObjectExtension::CheckIfMissing(*this, image, "image");
    SceneObjectExtension::CheckIfMissing(*this, imageRect, "imageRect");
    SceneObjectExtension::CheckIfMissing(*this, parentRect, "parentRect");
    initialized = true;
}

void SpriteScaler::late_update() {
    Setup();
    if (!image || !imageRect || !parentRect)
        return;
    glm::vec2 size = parentRect->size();
    float s = 1.0f;
    if (image->sprite) {
        // A parent without height (or a degenerate sprite) gives no scale: skip the frame.
        s = image->sprite->size().y * 100.0f / size.y;
        if (!std::isfinite(s) || s <= 0.0f)
            return;
        // A sprite 0.5 units high in a 200 by 100 parent gives s = 50 / 100 = 0.5: the rectangle
        // becomes 100 by 50, and the local scale of 2 brings it back to 200 by 100.
        size *= s;
    }
    scale = s;
    imageRect->transform().local_scale = glm::vec3(1.0f);
    imageRect->set_size_with_current_anchors(engine::RectTransform::Axis::Horizontal, size.x);
    imageRect->set_size_with_current_anchors(engine::RectTransform::Axis::Vertical, size.y);
    imageRect->transform().local_scale = glm::vec3(1.0f / scale, 1.0f / scale, 1.0f);
}
