#pragma once
// A clickable element: its graphic (the object's own by default) is tinted pressed_color while a
// finger holds it, and a click calls the click listeners in the order they were added.
// Listeners are removed by the id add_on_click returns; one may remove itself while called.
#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

#include <functional>
#include <vector>

namespace engine {

class Graphic;

class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
public:
    bool interactable = true;
    Graphic* target_graphic = nullptr; // null: the Graphic on this object
    Color pressed_color = Color(0.78f, 0.78f, 0.78f, 1.0f);

    int add_on_click(std::function<void()> fn);
    void remove_on_click(int id);
    void remove_all_on_click();
    std::size_t listener_count() const;

    bool pressed() const { return pressed_; }
    // Calls the listeners as a click does.
    void click();

    void on_pointer_down(PointerEventData& e) override;
    void on_pointer_up(PointerEventData& e) override;
    void on_pointer_click(PointerEventData& e) override;

protected:
    void on_disable() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    Graphic* graphic() const;
    void set_pressed(bool pressed);
    struct Listener {
        int id;
        std::function<void()> fn;
    };
    std::vector<Listener> listeners_;
    bool clicking_() const { return depth_ > 0; }
    int next_id_ = 1;
    int depth_ = 0; // nested clicks running
    bool pressed_ = false;
};

} // namespace engine
