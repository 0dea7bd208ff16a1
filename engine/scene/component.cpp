/*
 * Answers a component's questions through its owning object and passes routine and destroy
 * requests on to the scene, so owner_ must be set before these calls.
 */
#include "engine/scene/component.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
const std::string& Component::name() const { return owner_->name(); }

bool Component::is_active_and_enabled() const {
    return enabled_ && !destroying_ && owner_->active_in_hierarchy();
}

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // A root has no parent that could hold it inactive, so it passes true.
    owner_->refresh_enabled_state(owner_->parent() ? owner_->parent()->active_in_hierarchy() : true);
}

void Component::start_routine(Routine routine) { scene().start_routine(*this, std::move(routine)); }
void Component::stop_all_routines() { scene().stop_routines(this); }
void Component::destroy() { scene().request_destroy(this); }

} // namespace engine
