/*
 * Ties a widget to its variable through a listener that calls the virtual Apply.
 */
#include "ui/variable_widget.h"

#include "core/game_event_listener.h"
#include "engine/scene/scene_object.h"

void Variable_Widget::Subscribe() {
    listener = GameEvent_Listener::Create(scene_object(), variable_, [this] { Apply(); });
}

void Variable_Widget::Resubscribe(GameEvent* variable) {
    variable_ = variable;
    // Redirecting the existing listener keeps repeated calls from piling up subscriptions.
    if (listener)
        listener->ChangeEvent(variable);
    else
        Subscribe();
}
