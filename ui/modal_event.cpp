/*
 * Passes a window's life-cycle steps to the registered listeners, synchronously, before the
 * raising call returns. Display, Dismiss, Displayed and Dismissed log their step and go through
 * Raise_Event, which walks the list that RegisterListener and UnregisterListener edit. Events and
 * listeners point at each other, so either side clears the link when it goes.
 */
#include "ui/modal_event.h"

#include "engine/assets/asset_fields.h"

#include "engine/assets/asset_class.h"
#include "engine/core/log.h"
#include "ui/modal_event_listener.h"

#include <algorithm>

void ModalEvent::describe(engine::AssetFields<ModalEvent>&) {}

void ModalEvent::on_loaded() {
    GenericAction::on_loaded();
    listeners.clear();
}

ModalEvent::~ModalEvent() {
    // A listener may outlive the event; without this, its own unregister would call into a
    // destroyed object.
    for (ModalEvent_Listener* l : listeners)
        l->modalEvent = nullptr;
}

void ModalEvent::Display(::Definition* definition) {
    // Stored first, so listeners can already read the item during WillDisplay.
    Definition = definition;
    DebugLog("Will Display");
    Raise_Event(Type::WillDisplay);
    DebugLog("Display");
    Raise_Event(Type::Display);
}

void ModalEvent::Dismiss() {
    DebugLog("Dismiss");
    Raise_Event(Type::Dismiss);
}

void ModalEvent::Displayed() {
    DebugLog("Displayed");
    Raise_Event(Type::Displayed);
}

void ModalEvent::Dismissed() {
    DebugLog("Dismissed");
    Raise_Event(Type::Dismissed);
}

void ModalEvent::Raise_Event(Type type) {
    const std::size_t n = listeners.size();
    for (std::size_t i = n; i-- > 0;) {
        // A response may unregister listeners: if three shrink to one during index 2, index 1 is
        // skipped and index 0 still runs.
        if (i >= listeners.size())
            continue;
        ModalEvent_Listener* l = listeners[i];
        DebugLog("Listener " + l->Description());
        l->OnReponse(type);
    }
}

void ModalEvent::RegisterListener(ModalEvent_Listener* listener) {
    if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
        engine::Log::error("TOO MANY LISTENERS " + listener->Description());
    listeners.push_back(listener);
}

void ModalEvent::UnregisterListener(ModalEvent_Listener* listener) {
    std::erase(listeners, listener);
}

PLUMBIX_ASSET_CLASS(ModalEvent, GenericAction)
