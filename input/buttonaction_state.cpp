/*
 * Ties the sprites and colours of one button look to the key names under which asset data stores
 * them.
 */
#include "input/buttonaction_state.h"

#include "engine/assets/asset_fields.h"

void ButtonAction_State::describe(engine::AssetFields<ButtonAction_State>& f) {
    using S = ButtonAction_State;
    f.field("Foreground", &S::Foreground);
    f.field("Background", &S::Background);
    f.field("Color", &S::Color);
    f.field("Background_Pressed", &S::Background_Pressed);
    f.field("Foreground_Pressed", &S::Foreground_Pressed);
}
