/*
 * Refits the interface in two steps of a frame: update sets how the canvas scaler matches, then
 * late_update insets the rectangle, lays out the canvas and raises the events. Both ask UpdateDue,
 * but only late_update records the new values, so the first step does not hide the change from the
 * second.
 */
#include "ui/iphonex_safearea.h"

#include "core/game_event.h"
#include "core/game_event_listener.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

void iPhoneX_SafeArea::Listen() {
    // Clearing the flag only requests a fit; the work waits for the next update and late_update.
    if (screenSizeChanged)
        GameEvent_Listener::Create(scene_object(), screenSizeChanged, [this] { initialized = false; });
}

bool iPhoneX_SafeArea::UpdateDue() const {
    const engine::Rect s = engine::Screen::safe_area();
    return !initialized || s.x != lastSafeArea.x || s.y != lastSafeArea.y || s.width != lastSafeArea.width ||
           s.height != lastSafeArea.height || engine::Screen::height() != lastScreenHeight;
}

float iPhoneX_SafeArea::MatchFor(int width, int height) {
    if (width <= 0 || height <= 0)
        return 0.0f;
    // The casts avoid integer division. A 1536 by 2048 screen gives 1.33 and matches height; 1125
    // by 2436 gives 2.17 and matches width.
    return static_cast<float>(height) / static_cast<float>(width) < 1.7777778f ? 1.0f : 0.0f;
}

void iPhoneX_SafeArea::update() {
    if (UpdateDue() && canvasScaler)
        canvasScaler->match_width_or_height = MatchFor(engine::Screen::width(), engine::Screen::height());
}

void iPhoneX_SafeArea::late_update() {
    if (!UpdateDue())
        return;
    // Marked before the events go out, so a listener that causes the flag to be cleared gets
    // another fit instead of having its request overwritten.
    initialized = true;
    lastSafeArea = engine::Screen::safe_area();
    lastScreenHeight = engine::Screen::height();
    if (screenFit) {
        // The insets are screen pixels; the canvas measures in its own units.
        float scale = canvasScaler ? canvasScaler->scale_factor({static_cast<float>(engine::Screen::width()),
                                                                 static_cast<float>(lastScreenHeight)})
                                   : 1.0f;
        // Written as a negation so that NaN is caught along with zero and negative scales, before
        // the divisions below.
        if (!(scale > 0.0f))
            scale = 1.0f;
        // The top is measured down from the screen's upper edge. With y 102, height 2202 and a
        // 2436 pixel screen, bottom is 102 and top is 2304 - 2436 = -132; at scale 3 the offsets
        // are 34 and -44.
        const float bottom = static_cast<float>(static_cast<int>(lastSafeArea.y));
        const float top =
            static_cast<float>(static_cast<int>(lastSafeArea.y + lastSafeArea.height) - lastScreenHeight);
        screenFit->set_offset_min({0.0f, bottom / scale});
        screenFit->set_offset_max({0.0f, top / scale});
        // The canvas fits itself when it draws; the events below read the fitted corners now.
        for (engine::SceneObject* o = &screenFit->scene_object(); o; o = o->parent())
            if (auto* canvas = o->get_component<engine::Canvas>()) {
                canvas->fit();
                canvas->layout();
                break;
            }
    }
    if (mainGame)
        mainGame->transform().local_scale = glm::vec3(1.0f);
    for (GameEvent* e : postScaleEvents)
        if (e)
            e->Raise();
}
