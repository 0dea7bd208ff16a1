#include "sim/iphonex_centerworld.h"

#include "engine/render/camera.h"

engine::Rect iPhoneX_CenterWorld::GetWorldCoordinates_Game() const {
    engine::Rect fit = screenFit.width > 0 && screenFit.height > 0 ? screenFit : engine::Screen::safe_area();
    const engine::Camera* cam = cameras ? cameras->Camera_Game : nullptr;
    float ortho = cam ? cam->orthographic_size : 5.0f;
    float sw = static_cast<float>(engine::Screen::width()), sh = static_cast<float>(engine::Screen::height());
    // Pixels to world units of the game camera, measured from its axis.
    float k = ortho * 2.0f / sh;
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
float iPhoneX_CenterWorld::Bottom() const { return GetWorldCoordinates_Game().y; }
float iPhoneX_CenterWorld::Side_Top() const {
    engine::Rect r = GetWorldCoordinates_Game();
    return r.height + r.y;
}
float iPhoneX_CenterWorld::Side_Bottom() const { return Bottom(); }
float iPhoneX_CenterWorld::Side_Left() const { return -GameSize().x / 2.0f; }
float iPhoneX_CenterWorld::Side_Right() const { return GameSize().x / 2.0f; }
