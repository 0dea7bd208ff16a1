#include "game/diagnostics_morphharness.h"

#include "core/game_event_listener.h"
#include "core/global_game_events.h"
#include "core/global_properties.h"
#include "core/scene_object_extension.h"
#include "engine/scene/scene_object.h"
#include "making/slimemanager_animations.h"
#include "sim/slimemanager_morpher.h"

void Diagnostics_MorphHarness::on_create() {
    SceneObjectExtension::CheckIfMissing(*this, global, "global");
    SceneObjectExtension::CheckIfMissing(*this, animations, "animations");
    SceneObjectExtension::CheckIfMissing(*this, morpher, "morpher");
    // The clips' action also runs when they start, so their end is heard as the registry's event.
    if (global && global->GameEvents)
        GameEvent_Listener::Create(scene_object(), global->GameEvents->Animation.Is_Finished,
                                   [this] { ending_ = playing_ && !starting_; });
}

void Diagnostics_MorphHarness::Play() {
    if (playing_ || !global || !animations || !morpher)
        return;
    playing_ = true;
    setWasActive_ = makingSet && makingSet->active_self();
    if (makingSet)
        makingSet->set_active(true);
    global->ForceMorph = true;
    morpher->StartMorphing();
    // A set shown just now starts its clips from idle in the next frame, before its updates.
    starting_ = true;
}

void Diagnostics_MorphHarness::update() {
    if (ending_) {
        Stop();
    } else if (starting_) {
        starting_ = false;
        if (playing_)
            animations->SetTrigger("Put In Box", nullptr);
    }
}

void Diagnostics_MorphHarness::Stop() {
    if (!playing_)
        return;
    playing_ = false;
    starting_ = false;
    ending_ = false;
    global->ForceMorph = false;
    morpher->CheckIfStopMorphing();
    if (makingSet)
        makingSet->set_active(setWasActive_);
}
