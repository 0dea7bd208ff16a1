/*
 * Builds an ingredient step's screen on top of the common one, then connects its pour controls to
 * the header's Next button and the step's ingredient; the step also supplies the game state.
 */
#include "screen_content_ingredient.h"

#include "engine/assets/asset_fields.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "making/sequence_step.h"
#include "making/slime_ingredient_progressbar_next.h"
#include "making/variablefloat_button_interactable.h"
#include "ui/gamestate_navigation_screen.h"
#include "ui/navigation_buttons.h"

void Screen_Content_Ingredient::describe(engine::AssetFields<Screen_Content_Ingredient>& f) {
    f.field("step", &Screen_Content_Ingredient::step);
}

void Screen_Content_Ingredient::on_loaded() {
    Screen_Content::on_loaded();
    // An authored state would have no effect, as GameState() below answers from the step; it is
    // only logged.
    if (gameState)
        engine::Log::error("GAMESTATE SHOULD BE NULL " + name);
}

::GameState* Screen_Content_Ingredient::GameState() const {
    return step ? step->GameState : nullptr;
}

GameState_Navigation_Screen* Screen_Content_Ingredient::CreateScreen(engine::SceneObject* parent,
                                                                     Screen_Content_Manager* manager) {
    GameState_Navigation_Screen* screen = Screen_Content::CreateScreen(parent, manager);
    // Without a step the plain screen is returned, its controls untouched.
    if (!screen || !step)
        return screen;
    auto* controls =
        screen->scene_object().get_component_in_children<Slime_Ingredient_ProgressBar_Next>(true);
    // A template without pour controls is accepted as it is.
    if (!controls)
        return screen;
    // The header's Next button is the one that waits for the pour.
    if (controls->nextButton && !controls->nextButton->button && screen->header && screen->header->nextButton)
        controls->nextButton->button = screen->header->nextButton->get_component<engine::Button>();
    // Runs after the button is attached, so the controls are complete when they receive the
    // ingredient.
    controls->ChangeIngredient(step->Ingredient);
    return screen;
}

PLUMBIX_ASSET_CLASS(Screen_Content_Ingredient, Screen_Content)
