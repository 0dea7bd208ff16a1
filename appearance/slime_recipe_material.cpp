/*
 * Gives minimal answers to a slime view's material questions: a missing material or colour means
 * no tint, and the activator pour does nothing.
 */
#include "appearance/slime_recipe_material.h"

#include "appearance/definition_slime.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

void Slime_RecipeMaterial::ConfigureSlime(Definition_Slime& recipe, engine::MeshRenderer& renderer,
                                          Slime_Shape) const {
    engine::Material* material = renderer.material();
    if (material && recipe.Slime_Color1) material->set_color("_Color", recipe.Slime_Color1->Color);
}

void Slime_RecipeMaterial::AddActivator(Definition_Slime&, engine::MeshRenderer&, Slime_Shape) const {}

const Slime_Bump_Data* Slime_RecipeMaterial::BumpData(const Definition_Slime&) const { return nullptr; }

// A recipe without a material counts as not oozy. Slime_Recipe_Materials inherits this answer and
// the null bump data.
bool Slime_RecipeMaterial::IsOozy(const Definition_Slime& recipe) const {
    return recipe.Slime_Material && recipe.Slime_Material->IsOozy;
}

bool Slime_RecipeMaterial::HasShaveFoam(const Definition_Slime&) const { return false; }
