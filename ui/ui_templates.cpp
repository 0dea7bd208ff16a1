/*
 * Registrations share one list, searched from its end so that later templates hide earlier
 * namesakes. It holds bare pointers, so the prefabs must outlive their registration.
 */
#include "ui/ui_templates.h"

#include "engine/scene/prefab.h"

#include <algorithm>

UI_Templates::Registration::Registration(std::vector<const engine::Prefab*> templates)
    : templates_(std::move(templates)) {
    registered_.insert(registered_.end(), templates_.begin(), templates_.end());
}

UI_Templates::Registration::~Registration() {
    for (const engine::Prefab* p : templates_) {
        // Removes the latest entry of a template listed twice, leaving the earlier one findable.
        auto it = std::find(registered_.rbegin(), registered_.rend(), p);
        if (it != registered_.rend())
            registered_.erase(std::next(it).base());
    }
}

const engine::Prefab* UI_Templates::Find(std::string_view name) {
    for (auto it = registered_.rbegin(); it != registered_.rend(); ++it)
        if ((*it)->name() == name)
            return *it;
    return nullptr;
}
