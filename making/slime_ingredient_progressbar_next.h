#pragma once
// The controls of an ingredient screen: the Next button usable once enough is poured and the
// progress bar of the amount (with a drag handle for adjustable ingredients).
#include "engine/scene/component.h"

class MyProgressBar;
class Slime_Ingredient;
class VariableFloat_Button_Interactable;

class Slime_Ingredient_ProgressBar_Next : public engine::Component {
public:
    Slime_Ingredient* ingredient = nullptr;
    VariableFloat_Button_Interactable* nextButton = nullptr;
    MyProgressBar* progressBar = nullptr;

    Slime_Ingredient_ProgressBar_Next(Slime_Ingredient* theIngredient,
                                      VariableFloat_Button_Interactable* theNext, MyProgressBar* theBar)
        : ingredient(theIngredient), nextButton(theNext), progressBar(theBar) {}

    // No ingredient changes nothing.
    void ChangeIngredient(Slime_Ingredient* newIngredient);

protected:
    void start() override { ChangeIngredient(ingredient); }
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
