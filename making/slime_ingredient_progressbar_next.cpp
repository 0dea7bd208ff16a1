/*
 * Binds the Next button and the progress bar to the same ingredient, so both follow one amount.
 */
#include "making/slime_ingredient_progressbar_next.h"

#include "making/my_progress_bar.h"
#include "making/slime_ingredient.h"
#include "making/variablefloat_button_interactable.h"

void Slime_Ingredient_ProgressBar_Next::ChangeIngredient(Slime_Ingredient* newIngredient) {
    if (!newIngredient)
        return;
    ingredient = newIngredient;
    // The required amount is worked out now; changing CanExitEarly or MinimumRequired later needs
    // another call.
    if (nextButton)
        nextButton->ChangeVariable(ingredient, ingredient->RequiredForNext());
    if (progressBar)
        progressBar->ChangeVariable(ingredient, ingredient->IsAdjustable);
}
