/*
 * Links one component to one event, with the event's list pointing here and gameEvent pointing
 * back. Create adds the component and Setup subscribes it; a raise then arrives at OnEventRaised,
 * which runs the response.
 */
#include "core/game_event_listener.h"

#include "core/game_event.h"
#include "core/scene_object_extension.h"
#include "engine/scene/scene_object.h"

#include <vector>

GameEvent_Listener* GameEvent_Listener::Create(engine::SceneObject& go, GameEvent* gameEvent,
                                               std::function<void()> response) {
    auto& l = go.add_component<GameEvent_Listener>();
    l.Setup(gameEvent, std::move(response));
    return &l;
}

void GameEvent_Listener::Setup(GameEvent* theGameEvent, std::function<void()> theResponse) {
    // Must come before gameEvent is overwritten, since unregister finds the old list through that
    // pointer.
    unregister(); // set up again: the old subscription goes
    gameEvent = theGameEvent;
    response = std::move(theResponse);
    if (!gameEvent) {
        SceneObjectExtension::MissingSomething(*this);
        return;
    }
    gameEvent->RegisterListener(this);
}

// The response is kept, so only the source of the calls changes. Null simply detaches the
// listener, without the report that Setup makes.
void GameEvent_Listener::ChangeEvent(GameEvent* newEvent) {
    unregister();
    gameEvent = newEvent;
    if (gameEvent)
        gameEvent->RegisterListener(this);
}

void GameEvent_Listener::OnEventRaised() {
    if (response)
        response();
}

std::string GameEvent_Listener::Description() const {
    return name();
}

void GameEvent_Listener::unregister() {
    // Every registration goes, also a duplicate one.
    if (gameEvent)
        std::erase(gameEvent->listeners, this);
}

void GameEvent_Listener::on_destroy() {
    unregister();
    // With the pointer cleared, a later unregister does nothing.
    gameEvent = nullptr;
}
