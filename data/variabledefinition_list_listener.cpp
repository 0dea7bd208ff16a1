/*
 * Ties a scene object to a definition list: Setup stores the list and the callback and registers,
 * and from then on the list calls response directly. Each side holds a raw pointer to the other,
 * so whichever goes first must clear it.
 */
#include "data/variabledefinition_list_listener.h"

#include "core/scene_object_extension.h"
#include "engine/scene/scene_object.h"

VariableDefinition_List_Listener* VariableDefinition_List_Listener::Create(engine::SceneObject& go,
                                                                           VariableDefinition_List* list,
                                                                           Response response) {
    auto& l = go.add_component<VariableDefinition_List_Listener>();
    l.Setup(list, std::move(response));
    return &l;
}

void VariableDefinition_List_Listener::Setup(VariableDefinition_List* theList, Response theResponse) {
    // Must run before list is replaced, since it leaves the old list; a repeated Setup thus moves
    // the subscription.
    unregister();
    list = theList;
    response = std::move(theResponse);
    if (!list) {
        SceneObjectExtension::MissingSomething(*this);
        return;
    }
    list->RegisterListener(this);
}

std::string VariableDefinition_List_Listener::Description() const {
    return name();
}

void VariableDefinition_List_Listener::unregister() {
    if (list)
        std::erase(list->list_Listeners, this);
}

void VariableDefinition_List_Listener::on_destroy() {
    unregister();
    list = nullptr;
}
