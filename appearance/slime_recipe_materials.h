#pragma once
// The slime materials answering the slime body's material questions (Slime_RecipeMaterial): the
// recipe's slime type, colours and pour amounts (from the context's making sequence) configure the
// renderer (Slime_Material_Setup). The composition root makes it its context's material.
#include "appearance/slime_recipe_material.h"

class Slime_Context;

class Slime_Recipe_Materials : public Slime_RecipeMaterial {
public:
    explicit Slime_Recipe_Materials(const Slime_Context& context) : context_(context) {}

    void ConfigureSlime(Definition_Slime& recipe, engine::MeshRenderer& renderer, Slime_Shape shape) const override;
    void AddActivator(Definition_Slime& recipe, engine::MeshRenderer& renderer, Slime_Shape shape) const override;
    bool HasShaveFoam(const Definition_Slime& recipe) const override;

private:
    const Slime_Context& context_;
};
