/*
 * Passes each configure or activator request on to Slime_Material_Setup, together with pour
 * amounts derived from the context's making steps. It keeps only a reference to the context, which
 * must therefore outlive it.
 */
#include "appearance/slime_recipe_materials.h"

#include "appearance/definition_slime_material.h"
#include "appearance/slime_material_setup.h"
#include "appearance/definition_slime.h"
#include "appearance/slime_context.h"

void Slime_Recipe_Materials::ConfigureSlime(Definition_Slime& recipe, engine::MeshRenderer& renderer,
                                            Slime_Shape shape) const {
    // Derived anew on each call, not cached, so later changes in the making steps are picked up.
    const auto pour = Slime_Material_Pour::FromMakingSteps(context_.Making());
    Slime_Material_Setup::ConfigureSlime(recipe, pour, renderer, shape);
}

void Slime_Recipe_Materials::AddActivator(Definition_Slime& recipe, engine::MeshRenderer& renderer,
                                          Slime_Shape shape) const {
    const auto pour = Slime_Material_Pour::FromMakingSteps(context_.Making());
    Slime_Material_Setup::AddActivator(recipe, pour, renderer, shape);
}

bool Slime_Recipe_Materials::HasShaveFoam(const Definition_Slime& recipe) const {
    return recipe.Slime_Material && recipe.Slime_Material->HasShaveFoam;
}
