#pragma once
// The slime materials answering the slime body's material questions (Slime_RecipeMaterial): the
// recipe's slime type, colours and pour amounts configure the renderer (Slime_Material_Setup).
// Install() makes it the answering instance; the composition root calls it once at start.
#include "appearance/slime_recipe_material.h"

class Slime_Recipe_Materials : public Slime_RecipeMaterial {
public:
    void ConfigureSlime(Definition_Slime& recipe, engine::MeshRenderer& renderer, Slime_Shape shape) const override;
    void AddActivator(Definition_Slime& recipe, engine::MeshRenderer& renderer, Slime_Shape shape) const override;
    bool HasShaveFoam(const Definition_Slime& recipe) const override;

    static void Install();
};
