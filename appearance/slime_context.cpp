/*
 * Keeps both pointers of a Slime_Context non-null by replacing null with a shared default object,
 * so Material() and Making() can dereference without a check.
 */
#include "appearance/slime_context.h"

#include "appearance/slime_making_steps.h"
#include "appearance/slime_recipe_material.h"

namespace {
// Built on first use and kept until the program ends, so contexts may hold its address.
const Slime_RecipeMaterial& BaseMaterial() {
    static const Slime_RecipeMaterial base;
    return base;
}
const Slime_MakingSteps& IdleMaking() {
    static const Slime_MakingSteps idle;
    return idle;
}
} // namespace

Slime_Context::Slime_Context(const Slime_RecipeMaterial* material, const Slime_MakingSteps* making)
    : material_(material ? material : &BaseMaterial()), making_(making ? making : &IdleMaking()) {}

// Passing null returns the context to the base material.
void Slime_Context::SetMaterial(const Slime_RecipeMaterial* material) {
    material_ = material ? material : &BaseMaterial();
}

void Slime_Context::SetMaking(const Slime_MakingSteps* making) {
    making_ = making ? making : &IdleMaking();
}

const Slime_Context& Slime_Context::Idle() {
    static const Slime_Context idle;
    return idle;
}
