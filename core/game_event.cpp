/*
 * Delivers a raised event to its listeners by walking their list from the back. The list and each
 * listener's gameEvent pointer refer to each other, so both ends have to be undone when either
 * goes away. Responses run inside the walk and may change the list.
 */
#include "core/game_event.h"

#include "core/game_event_listener.h"
#include "engine/assets/asset_fields.h"
#include "engine/core/log.h"

#include <algorithm>

GameEvent::~GameEvent() {
    // Run-time copies die before the scene: their listeners must not reach back.
    for (GameEvent_Listener* l : listeners)
        if (l && l->gameEvent == this)
            l->gameEvent = nullptr;
}

void GameEvent::on_loaded() {
    GenericAction::on_loaded();
    listeners.clear();
}

void GameEvent::Raise() {
    // The qualified call is needed: a plain Fire() would dispatch to GameEvent::Fire, which calls
    // Raise again without end.
    GenericAction::Fire();
    DebugLog("Raise");
    const std::size_t n = listeners.size();
    for (std::size_t i = n; i-- > 0;) {
        // A response that takes out its own single registration shifts only entries already
        // called, so the walk goes on correctly. If so many go that i is past the end, the index
        // is skipped until it fits again.
        if (i >= listeners.size())
            continue; // listeners taken out by earlier responses
        GameEvent_Listener* l = listeners[i];
        if (debug)
            DebugLog("Listener " + l->Description());
        if (l->response)
            l->OnEventRaised();
    }
}

void GameEvent::RegisterListener(GameEvent_Listener* listener) {
    if (!listener)
        return;
    if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
        engine::Log::error("TOO MANY LISTENERS " + listener->Description());
    listeners.push_back(listener);
}

void GameEvent::UnregisterListener(GameEvent_Listener* listener) {
    auto it = std::find(listeners.begin(), listeners.end(), listener);
    if (it != listeners.end())
        listeners.erase(it);
}

PLUMBIX_ASSET_CLASS(GameEvent, GenericAction)
