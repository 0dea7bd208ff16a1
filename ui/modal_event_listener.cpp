/*
 * Ties a component's lifetime to its place in an event's listener list. Setup and ChangeEvent both
 * leave the old event before joining the new one. The event calls OnReponse, which passes the
 * event and type on to response.
 */
#include "ui/modal_event_listener.h"

#include "core/scene_object_extension.h"
#include "engine/scene/scene_object.h"

ModalEvent_Listener* ModalEvent_Listener::Create(engine::SceneObject& go, ModalEvent* modalEvent,
                                                 Response response) {
    auto& l = go.add_component<ModalEvent_Listener>();
    if (!modalEvent) {
        // The component is still added and returned, so the caller gets a non-null but silent
        // listener.
        SceneObjectExtension::MissingSomething(l);
        return &l;
    }
    l.Setup(modalEvent, std::move(response));
    return &l;
}

void ModalEvent_Listener::Setup(ModalEvent* theModalEvent, Response theResponse) {
    unregister();
    modalEvent = theModalEvent;
    response = std::move(theResponse);
    if (modalEvent)
        modalEvent->RegisterListener(this);
}

void ModalEvent_Listener::ChangeEvent(ModalEvent* newEvent) {
    // response is kept, so only the source of the notifications changes.
    unregister();
    modalEvent = newEvent;
    if (modalEvent)
        modalEvent->RegisterListener(this);
}

void ModalEvent_Listener::OnReponse(ModalEvent::Type type) {
    response(modalEvent, type);
}

void ModalEvent_Listener::unregister() {
    if (modalEvent)
        modalEvent->UnregisterListener(this);
}

void ModalEvent_Listener::on_destroy() {
    unregister();
    modalEvent = nullptr;
}
