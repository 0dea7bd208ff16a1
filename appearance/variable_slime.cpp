/*
 * Keeps the current slime and raises the event on each set, even when the same slime is set again.
 */
#include "appearance/variable_slime.h"

#include "appearance/definition_slime.h"
#include "engine/assets/asset_fields.h"

void VariableSlime::describe(engine::AssetFields<VariableSlime>& f) {
    f.field("slime", &VariableSlime::slime);
}

void VariableSlime::on_loaded() {
    GameEvent::on_loaded();
    slime = {};
}

Definition_Slime* VariableSlime::Slime() const {
    return slime.get();
}

void VariableSlime::Slime(Definition_Slime* s) {
    // Stored before raising, so listeners that read Slime() get the new one.
    slime = s;
    Raise();
}

PLUMBIX_ASSET_CLASS(VariableSlime, GameEvent)
