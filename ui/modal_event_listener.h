#pragma once
// Subscription of a scene object to a ModalEvent: the response hears (event, type). Registers when
// created, unregisters when destroyed.
#include "core/multicast.h"
#include "engine/scene/component.h"
#include "ui/modal_event.h"

#include <functional>
#include <string>

namespace engine {
class SceneObject;
}

class ModalEvent_Listener : public engine::Component {
public:
    using Response = std::function<void(ModalEvent*, ModalEvent::Type)>;

    ModalEvent* modalEvent = nullptr;
    Multicast<ModalEvent*, ModalEvent::Type> response;

    // A missing event is reported and the listener hears nothing.
    static ModalEvent_Listener* Create(engine::SceneObject& go, ModalEvent* modalEvent, Response response);
    void Setup(ModalEvent* theModalEvent, Response theResponse);
    void ChangeEvent(ModalEvent* newEvent);
    void OnReponse(ModalEvent::Type type);
    std::string Description() const { return name(); }

protected:
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    void unregister();
};
