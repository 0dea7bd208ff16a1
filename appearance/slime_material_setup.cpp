/*
 * Selects the material that draws a slime and writes the recipe's colour, glow and ingredient
 * amounts onto the renderer's own copy of it. ConfigureSlime assigns the shared material and then
 * calls AddActivator, which can also be repeated alone while amounts change. Amounts arrive in two
 * ways: IngredientValue counts only while pouring into a ball or the mixer, whereas amount reads
 * the ingredient at any time. The methods keep no state between calls except cached property ids
 * and a default tuning object.
 */
#include "appearance/slime_material_setup.h"

#include "appearance/definition_material_color.h"
#include "appearance/definition_slime_color_type.h"
#include "appearance/definition_slime_material.h"
#include "appearance/slime_color_values.h"
#include "core/global_properties.h"
#include "core/global_variables.h"
#include "core/variable_values.h"
#include "data/definition_decoration_intensity.h"
#include "appearance/definition_slime.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "appearance/slime_making_steps.h"

#include <cmath>
#include <string>

namespace {

// Property ids, looked up once: AddActivator runs every frame of a pour.
struct Ids {
    int ColorIntensity = engine::ShaderProperty::id("_ColorIntensity");
    int Color = engine::ShaderProperty::id("_Color");
    int Activator = engine::ShaderProperty::id("_Activator");
    int ActivatorOozy = engine::ShaderProperty::id("_ActivatorOozy");
    int ActivatorAdditiveTexture = engine::ShaderProperty::id("_ActivatorAdditiveTexture");
    int ActivatorClay = engine::ShaderProperty::id("_ActivatorClay");
    int ActivatorGloss = engine::ShaderProperty::id("_ActivatorGloss");
    int ActivatorIridescent = engine::ShaderProperty::id("_ActivatorIridescent");
    int ActivatorGlitter = engine::ShaderProperty::id("_ActivatorGlitter");
    int ActivatorMetallic = engine::ShaderProperty::id("_ActivatorMetallic");
    int ActivatorNormalMap = engine::ShaderProperty::id("_ActivatorNormalMap");
    int ActivatorTransparency = engine::ShaderProperty::id("_ActivatorTransparency");
};

const Ids& ids() {
    // A function-local static delays the lookups until first use, so they do not run during static
    // initialisation of the program.
    static const Ids i;
    return i;
}

// Stands in for a missing tuning asset, so the glow formulas need no null checks.
const Definition_Decoration_Intensity& tuning(const Definition_Decoration_Intensity* intensity) {
    static const Definition_Decoration_Intensity defaults;
    return intensity ? *intensity : defaults;
}

// Blend weight in 0..1; a not-a-number amount counts as nothing poured.
float weight(float t) { return std::isnan(t) ? 0.0f : (t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t)); }
// The weight is clamped, so an amount of 1.3 gives b and -0.2 gives a; the result never
// overshoots.
float lerp(float a, float b, float t) { return a + (b - a) * weight(t); }
// Alpha is kept from the first colour, because MainColor uses that channel for the rainbow weight
// and blends it separately.
engine::Color lerp_rgb(const engine::Color& a, const engine::Color& b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), a.a};
}

// An absent ingredient counts as fully poured, so a finished slime shows its effects at full
// strength.
float amount(const VariableFloat* ingredient) { return ingredient ? ingredient->Value() : 1.0f; }

// Slime materials need not share the same properties; a property this one lacks is passed over.
void set_if_present(engine::Material& material, int id, float value) {
    if (material.properties().has(id)) material.set_float(id, value);
}

// Null both when the recipe has no colour type and when the object is of another class; color_kind
// then reports Solid.
const Definition_Slime_Color_Type* color_type(const Definition_Slime& slime) {
    return dynamic_cast<const Definition_Slime_Color_Type*>(slime.Slime_Color_Type);
}

Definition_Slime_Color_Type::ColorType color_kind(const Definition_Slime& slime) {
    const Definition_Slime_Color_Type* type = color_type(slime);
    return type ? type->type : Definition_Slime_Color_Type::ColorType::Solid;
}

// A recipe colour's RGB; white when absent.
engine::Color rgb(const Definition_Material_Color* color) {
    return color ? color->Color : engine::Color::white();
}
float rainbow(const Definition_Material_Color* color) { return color ? color->RainbowValue() : 0.0f; }

} // namespace

Slime_Material_Pour Slime_Material_Pour::FromMakingSteps(const Slime_MakingSteps& steps) {
    using Step = Slime_MakingSteps::Step;
    Slime_Material_Pour pour;
    pour.IsAddingIngredients = steps.IsAddingIngredients();
    // An ingredient that is not a VariableFloat becomes null here and is later read as full.
    pour.Add_Clay_Bowl = dynamic_cast<const VariableFloat*>(steps.Ingredient(Step::Add_Clay_Bowl));
    // Only the bowl can be selected on this path. Otherwise the vessel stays None, and
    // AddActivator leaves the clay amount untouched.
    if (steps.IsActive(Step::Add_Clay_Bowl)) pour.SelectedMixer = Vessel::Bowl;
    return pour;
}

bool Slime_Material_Setup::ShouldUseRainbowMaterial(const Definition_Slime& slime) {
    return Definition_Slime_Material::ShouldUseRainbowMaterial(slime);
}

engine::Material* Slime_Material_Setup::MaterialForSlime(const Definition_Slime& slime, bool activator,
                                                         Slime_Shape shape) {
    return slime.Slime_Material ? slime.Slime_Material->MaterialForSlime(slime, activator, shape) : nullptr;
}

bool Slime_Material_Setup::ShouldUseActivator(const Slime_Material_Pour& pour, Slime_Shape shape) {
    return (shape == Slime_Shape::Ball || shape == Slime_Shape::Mixer) && pour.IsAddingIngredients;
}

float Slime_Material_Setup::IngredientValue(const Slime_Material_Pour& pour, const VariableFloat* stepIngredient,
                                            Slime_Shape shape) {
    // Outside a pour, or on another shape, the stored ingredient amount is ignored, so a
    // half-poured 0.5 does not fade a flat slime drawn at the same time.
    return ShouldUseActivator(pour, shape) ? amount(stepIngredient) : 1.0f;
}

void Slime_Material_Setup::SetProperty(engine::MeshRenderer& renderer, std::string_view property, float value) {
    // The shared material is checked first, so a renderer is not given a copy it does not need.
    const int id = engine::ShaderProperty::id(property);
    const engine::Material* current = renderer.shared_material();
    if (current && current->properties().has(id)) renderer.material()->set_float(id, value);
}

void Slime_Material_Setup::SetProperty(engine::MeshRenderer& renderer, std::string_view property,
                                       const VariableFloat* ingredient) {
    SetProperty(renderer, property, amount(ingredient));
}

bool Slime_Material_Setup::ConfigureSlime(const Definition_Slime& slime, const Slime_Material_Pour& pour,
                                          engine::MeshRenderer& renderer, Slime_Shape shape) {
    const Definition_Slime_Material* type = slime.Slime_Material;
    if (!type) return false;
    // The same test gates the activator material here and the amounts in IngredientValue, so both
    // switch over together.
    const auto choice = type->ChooseMaterial(color_kind(slime), ShouldUseRainbowMaterial(slime),
                                             ShouldUseActivator(pour, shape), shape);
    // Checked before the renderer is touched, so a failed call leaves its earlier material in
    // place.
    if (!choice.material) {
        engine::Log::error(std::string("MISSING SOMETHING <color=magenta>") + choice.slot + "</color> " + type->name);
        return false;
    }
    // Must come before AddActivator: assigning the shared material drops the renderer's private
    // copy, and values written earlier would go with it.
    renderer.set_shared_material(choice.material);
    AddActivator(slime, pour, renderer, shape);
    return true;
}

engine::Color Slime_Material_Setup::MainColor(const Definition_Slime& slime, const Slime_Material_Pour& pour,
                                              Slime_Shape shape) {
    using C = Definition_Slime_Color_Type::ColorType;
    const engine::Color white = engine::Color::white();
    // Kept as it is for kinds other than Solid and ColorChanging, whose colours are set through
    // UpdateMaterialTextures instead.
    engine::Color c(1.0f, 1.0f, 1.0f, 0.0f);
    const C kind = color_kind(slime);
    if (kind == C::Solid) {
        const float v = IngredientValue(pour, pour.Add_Color_Main, shape);
        // Half poured, a channel of 0.2 gives 1 + (0.2 - 1) × 0.5 = 0.6. At 0 the slime is white
        // and at 1 it has the full recipe colour.
        c = lerp_rgb(white, rgb(slime.Slime_Color1), v);
        c.a = lerp(0.0f, rainbow(slime.Slime_Color1), v);
    } else if (kind == C::ColorChanging) {
        const float a = IngredientValue(pour, pour.Add_Color_1, shape);
        const float b = IngredientValue(pour, pour.Add_Color_2, shape);
        // The second colour is laid over the result of the first, so the order matters. With the
        // first fully poured at red 0.2 and the second at red 1.0 and a quarter poured, red is 0.2
        // + 0.8 × 0.25 = 0.4. Once the second is full, nothing of the first remains.
        c = lerp_rgb(lerp_rgb(white, rgb(slime.Slime_Color1), a), rgb(slime.Slime_Color2), b);
        // Follows the same two stages as the RGB blend, so the rainbow weight changes in step with
        // the visible colour.
        c.a = lerp(lerp(0.0f, rainbow(slime.Slime_Color1), a), rainbow(slime.Slime_Color2), b);
    }
    return c;
}

void Slime_Material_Setup::AddActivator(const Definition_Slime& slime, const Slime_Material_Pour& pour,
                                        engine::MeshRenderer& renderer, Slime_Shape shape) {
    const Definition_Slime_Material* type = slime.Slime_Material;
    if (!type) return;
    // Asks for the renderer's private copy, so these amounts do not spread to other renderers
    // drawing with the same shared material.
    engine::Material* material = renderer.material();
    if (!material) return;
    const Ids& id = ids();

    float intensity = 1.0f;
    // Glow grows with its ingredient: a target of 3 at half poured gives 1 + (3 - 1) × 0.5 = 2.
    // When nothing is being poured the weight is 1 and the full glow applies.
    if (type->IsGlowInTheDark)
        intensity = lerp(1.0f, Calculate_GlowIntensity_Slime(slime, shape),
                         IngredientValue(pour, pour.Add_GlowInTheDark, shape));
    // Written even for types that do not glow, which resets the property to 1 on a copy that held
    // another value.
    set_if_present(*material, id.ColorIntensity, intensity);
    const engine::Color c = MainColor(slime, pour, shape);
    set_if_present(*material, id.Activator, IngredientValue(pour, pour.Add_Activator, shape));
    set_if_present(*material, id.ActivatorOozy, IngredientValue(pour, pour.Add_Oozy, shape));
    // Read straight from the type's ingredient, without the pouring and shape test used above; the
    // gloss to transparency amounts below work the same way.
    set_if_present(*material, id.ActivatorAdditiveTexture, amount(type->Ingredient_AdditiveTexture));
    if (type->HasClay) {
        // Without a selected mixer item the clay amount stays as it is.
        if (pour.SelectedMixer == Slime_Material_Pour::Vessel::Mixer)
            set_if_present(*material, id.ActivatorClay, amount(pour.Add_Clay_Mixer));
        else if (pour.SelectedMixer == Slime_Material_Pour::Vessel::Bowl)
            set_if_present(*material, id.ActivatorClay, amount(pour.Add_Clay_Bowl));
    }
    set_if_present(*material, id.ActivatorGloss, amount(type->Ingredient_Gloss));
    set_if_present(*material, id.ActivatorIridescent, amount(type->Ingredient_Iridescent));
    set_if_present(*material, id.ActivatorGlitter, amount(type->Ingredient_Glitter));
    set_if_present(*material, id.ActivatorMetallic, amount(type->Ingredient_Metallic));
    set_if_present(*material, id.ActivatorNormalMap, amount(type->Ingredient_NormalMap));
    set_if_present(*material, id.ActivatorTransparency, amount(type->Ingredient_Transparency));
    material->set_color(id.Color, c);
    // Comes last and receives the finished main colour. Without a usable colour type there is
    // nothing to apply, and the slime stays with the plain colour set above.
    if (const Definition_Slime_Color_Type* colors = color_type(slime)) {
        const Slime_Color_Values values(slime.Slime_Color1, slime.Slime_Color2, slime.Slime_Color3);
        colors->UpdateMaterialTextures(*material, values, shape, c);
    }
}

const Definition_Decoration_Intensity* Slime_Material_Setup::Intensity(const Definition_Slime& slime) {
    // Each link may be absent, and a null result makes the callers use the default tuning.
    return slime.global && slime.global->Variables ? slime.global->Variables->Intensity : nullptr;
}

float Slime_Material_Setup::Correction(const Definition_Decoration_Intensity* intensity, Slime_Shape shape) {
    const Definition_Decoration_Intensity& t = tuning(intensity);
    // With Glow_Amount 1.5 and Flat 0.5, the flat shape gets 0.75 and the other shapes 1.5.
    return shape == Slime_Shape::Flat ? t.Glow_Amount * t.Flat : t.Glow_Amount;
}

float Slime_Material_Setup::Calculate_GlowIntensity_Slime(const Definition_Slime& slime, Slime_Shape shape) {
    if (!slime.Slime_IsGlowInTheDark()) return 1.0f;
    const Definition_Decoration_Intensity* intensity = Intensity(slime);
    // Both factors use the same tuning pointer, so they come from one asset or both from the
    // defaults. With Glow_Slime 2 and a correction of 0.75 the result is 1.5.
    return tuning(intensity).Glow_Slime * Correction(intensity, shape);
}

float Slime_Material_Setup::Calculate_GlowIntensity_Decorations(const Definition_Slime& slime, Slime_Shape shape,
                                                                const Slime_Decoration_Group& group) {
    // The group's own glow decides, not the slime's, so glowing decorations keep their boost in a
    // slime that does not glow.
    if (!Definition_Slime::DecorationGroup_IsGlowInTheDark(group)) return 1.0f;
    const Definition_Decoration_Intensity* intensity = Intensity(slime);
    return tuning(intensity).Glow_Decorations * Correction(intensity, shape);
}
