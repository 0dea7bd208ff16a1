/*
 * Turns the fitted screen rectangle into the game area in world units and moves the listed objects
 * to its centre. Listen subscribes CenterGame to the centring event; the edge and size accessors
 * only read. They all go back to GetWorldCoordinates_Game, which caches nothing, so a changed
 * camera size or rectangle shows in the next call. That method prefers the interface rectangle
 * with both cameras and otherwise works from screen pixels.
 */
#include "sim/iphonex_centerworld.h"

#include "core/game_event_listener.h"
#include "core/scene_object_extension.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

#include <cmath>

void iPhoneX_CenterWorld::Listen() {
    if (!gameEvent_CenterWorld)
        SceneObjectExtension::MissingSomething(*this, "GameEvent_CenterWorld");
    if (!cameras)
        SceneObjectExtension::MissingSomething(*this, "Game_Cameras");
    if (!screenFitRect)
        SceneObjectExtension::MissingSomething(*this, "ScreenFit");
    // The missing references reported above do not stop the method; only the event itself is
    // needed to subscribe.
    if (gameEvent_CenterWorld)
        GameEvent_Listener::Create(scene_object(), gameEvent_CenterWorld, [this] { CenterGame(); });
}

void iPhoneX_CenterWorld::CenterGame() {
    const engine::Rect r = GetWorldCoordinates_Game();
    for (engine::SceneObject* o : objectsToCenter)
        if (o)
            o->transform().set_position({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f});
}

engine::Rect iPhoneX_CenterWorld::GetWorldCoordinates_Game() const {
    if (screenFitRect && cameras && cameras->Camera_Game && cameras->Camera_UI) {
        const float ui = cameras->Camera_UI->orthographic_size;
        float k = cameras->Camera_Game->orthographic_size / ui;
        // An interface camera size of 0 makes the ratio infinite or not a number; 0 then collapses
        // the area to an empty rectangle at the origin.
        if (!std::isfinite(k))
            k = 0.0f;
        const auto c = screenFitRect->world_corners();
        engine::Rect r{k * c[0].x, k * c[0].y, k * c[2].x - k * c[0].x, k * c[2].y - k * c[0].y};
        // 0.70710677 is the cosine of 45°. Both edges are divided, not just the height, so the
        // stretch runs from y = 0: edges 1 and 3 become about 1.41 and 4.24.
        const float y0 = r.y / 0.70710677f, y1 = (r.y + r.height) / 0.70710677f;
        return {r.x, y0, r.width, y1 - y0};
    }
    engine::Rect fit = screenFit.width > 0 && screenFit.height > 0 ? screenFit : engine::Screen::safe_area();
    const engine::Camera* cam = cameras ? cameras->Camera_Game : nullptr;
    float ortho = cam ? cam->orthographic_size : 5.0f;
    float sw = static_cast<float>(engine::Screen::width()), sh = static_cast<float>(engine::Screen::height());
    // Pixels to world units of the game camera, measured from its axis.
    float k = ortho * 2.0f / sh;
    // On a screen 1000 pixels wide and 2000 high with orthographic size 5, k is 10 / 2000 = 0.005,
    // so pixel 0 lands at x = -2.5 and pixel 1000 at 2.5.
    float x0 = (fit.x - sw * 0.5f) * k, x1 = (fit.x + fit.width - sw * 0.5f) * k;
    float y0 = (fit.y - sh * 0.5f) * k, y1 = (fit.y + fit.height - sh * 0.5f) * k;
    y0 = y0 / 0.70710677f;
    y1 = y1 / 0.70710677f;
    return {x0, y0, x1 - x0, y1 - y0};
}

glm::vec2 iPhoneX_CenterWorld::GameSize() const {
    engine::Rect r = GetWorldCoordinates_Game();
    return {r.width, r.height};
}
float iPhoneX_CenterWorld::Top() const {
    engine::Rect r = GetWorldCoordinates_Game();
    return r.y + r.height;
}
float iPhoneX_CenterWorld::Bottom() const {
    return GetWorldCoordinates_Game().y;
}
float iPhoneX_CenterWorld::Side_Top() const {
    engine::Rect r = GetWorldCoordinates_Game();
    return r.height + r.y;
}
float iPhoneX_CenterWorld::Side_Bottom() const {
    return Bottom();
}
float iPhoneX_CenterWorld::Side_Left() const {
    // Half the width measured from x = 0, without r.x: a width of 5 gives -2.5 wherever the area
    // lies.
    return -GameSize().x / 2.0f;
}
float iPhoneX_CenterWorld::Side_Right() const {
    return GameSize().x / 2.0f;
}
