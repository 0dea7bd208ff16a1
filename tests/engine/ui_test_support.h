#pragma once
// A scene with a UI camera and a canvas on which one canvas unit is one screen pixel, with the
// canvas's lower-left corner at the screen's; helpers to add rectangles and images.
#include "engine/platform/screen.h"
#include "engine/platform/touches.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include <string>

namespace ui_test {

constexpr int kWidth = 1080, kHeight = 1920;

struct UiScene {
    engine::Scene scene;
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* root = nullptr;
    engine::EventSystem* events = nullptr;

    UiScene() {
        engine::Screen::set_size(kWidth, kHeight);
        engine::Touches::clear();
        scene.make_current();
        auto& cam = scene.create_object("UI Camera");
        cam.transform().local_position = glm::vec3(0, 0, -10);
        camera = &cam.add_component<engine::Camera>();
        camera->orthographic_size = kHeight * 0.5f;
        auto& c = scene.create_object("Canvas");
        root = &c.add_component<engine::RectTransform>();
        canvas = &c.add_component<engine::Canvas>();
        canvas->camera = camera;
        events = &scene.create_object("Event System").add_component<engine::EventSystem>();
        canvas->fit();
    }
    ~UiScene() { engine::Touches::clear(); }

    // A rectangle whose lower-left corner is (x, y) from its parent's lower-left corner.
    engine::RectTransform& rect(engine::SceneObject& parent, const std::string& name, float x, float y,
                                float w, float h) {
        auto& o = scene.create_object(name, &parent);
        auto& r = o.add_component<engine::RectTransform>();
        r.set_anchors(glm::vec2(0), glm::vec2(0));
        r.set_pivot(glm::vec2(0));
        r.set_size_delta({w, h});
        r.set_anchored_position({x, y});
        return r;
    }
    engine::Image& image(engine::SceneObject& parent, const std::string& name, float x, float y, float w,
                         float h) {
        return rect(parent, name, x, y, w, h).scene_object().add_component<engine::Image>();
    }
    engine::SceneObject& top() { return root->scene_object(); }

    void frame(std::initializer_list<engine::Touch> touches, float dt = 1.0f / 60.0f) {
        engine::Touches::set(touches);
        scene.run_frame(dt);
    }
    void frame(float dt = 1.0f / 60.0f) {
        engine::Touches::clear();
        scene.run_frame(dt);
    }
};

} // namespace ui_test
