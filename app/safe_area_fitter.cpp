/*
 * Converts the screen's safe area from pixels to canvas units and writes it as the rectangle's
 * offsets, only when they change.
 */
#include "safe_area_fitter.h"

#include "engine/platform/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

void SafeAreaFitter::update() {
    auto* rect = scene_object().get_component<engine::RectTransform>();
    if (!rect || !canvas)
        return;
    const float scale = canvas->scale_factor() > 0.0f ? canvas->scale_factor() : 1.0f;
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    const engine::Rect safe = engine::Screen::safe_area();
    const glm::vec2 min(safe.x / scale, safe.y / scale);
    // Far-edge offsets point inwards and are negative: height 1000, safe.y 20, safe height 940 and
    // scale 2 give -20.
    const glm::vec2 max(-(w - safe.x - safe.width) / scale, -(h - safe.y - safe.height) / scale);
    if (rect->offset_min() != min)
        rect->set_offset_min(min);
    if (rect->offset_max() != max)
        rect->set_offset_max(max);
}
