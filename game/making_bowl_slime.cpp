/*
 * Turns the poured amounts of a recipe's ingredients into the slime seen in the bowl.
 * CollectIngredients sorts the ingredients into lists, and update averages those lists into a
 * fill, an activator value and a share of colour. These drive the dome's scale and one property
 * block shared by the shown models, while the mixer's sound flags start and stop the pour
 * particles. The lists are not refreshed by update, so CollectIngredients has to run again after
 * the steps change.
 */
#include "making_bowl_slime.h"

#include "appearance/definition_material_color.h"
#include "appearance/definition_slime.h"
#include "appearance/definition_slime_material.h"
#include "appearance/variable_slime.h"
#include "core/global_properties.h"
#include "core/global_variables.h"
#include "engine/assets/asset_fields.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "making/global_slime_sequence_steps.h"
#include "making/sequence_step.h"
#include "making/slime_ingredient.h"
#include "making/slimemanager_make.h"
#include "making/slimemanager_mixer.h"

#include <algorithm>
#include <cmath>

void Making_Pour_Look::describe(engine::AssetFields<Making_Pour_Look>& f) {
    using L = Making_Pour_Look;
    f.field("Rate", &L::Rate);
    f.field("Lifetime", &L::Lifetime);
    f.field("SpeedMin", &L::SpeedMin);
    f.field("SpeedMax", &L::SpeedMax);
    f.field("Gravity", &L::Gravity);
    f.field("SizeStart", &L::SizeStart);
    f.field("SizeEnd", &L::SizeEnd);
    f.field("FillGrowth", &L::FillGrowth);
    f.field("Neutral", &L::Neutral);
}

// The lists are cleared before the early return, so without steps or director they stay empty and
// their means are 1. A colour ingredient lands in two lists: it counts towards the fill (or the
// activator) as well as the colour.
void Making_Bowl_Slime::CollectIngredients() {
    ingredients_.clear();
    activators_.clear();
    colours_.clear();
    if (!steps || !director)
        return;
    for (Sequence_Step_Ingredient* step : steps->CachedIngredientSteps()) {
        Slime_Ingredient* ingredient = step ? step->Ingredient : nullptr;
        if (!ingredient || ingredient->Sound == SoundType::Decoration || !director->CanEnterStep(step))
            continue;
        (ingredient->IsActivator ? activators_ : ingredients_).push_back(ingredient);
        if (step == steps->Add_Color_Main || step == steps->Add_Color_1 || step == steps->Add_Color_2 ||
            step == steps->Add_Color_3)
            colours_.push_back(ingredient);
    }
}

namespace {
// Each value is clamped before averaging, so an overpoured ingredient can't make up for a missing
// one: 1.5 and 0.5 give (1 + 0.5) / 2 = 0.75. The result 1 for an empty list also means that a
// recipe without colour steps shows its full colour at once.
float Mean(const std::vector<Slime_Ingredient*>& all) {
    if (all.empty())
        return 1.0f;
    float sum = 0.0f;
    for (const Slime_Ingredient* i : all)
        sum += std::clamp(i->Value(), 0.0f, 1.0f);
    return sum / static_cast<float>(all.size());
}
} // namespace

float Making_Bowl_Slime::Fill() const {
    return Mean(ingredients_);
}

float Making_Bowl_Slime::Activator() const {
    return Mean(activators_);
}

void Making_Bowl_Slime::update() {
    const Definition_Slime* recipe =
        global && global->Variables && global->Variables->Slime ? global->Variables->Slime->Slime() : nullptr;
    const Definition_Material_Color* color = recipe ? recipe->Slime_Color1 : nullptr;
    engine::Material* material =
        recipe && recipe->Slime_Material ? recipe->Slime_Material->Material_Simple : nullptr;
    const float fill = Fill();
    const float growth = look ? look->FillGrowth : 0.0f;

    // Pouring: a pour sound of the mixer plays.
    const bool pouring = mixer && (mixer->soundIsPlaying_Pour || mixer->soundIsPlaying_Sprinkle ||
                                   mixer->soundIsPlaying_ShaveFoam || mixer->soundIsPlaying_Decorations);
    const Sequence_Step* step = director ? director->sequenceManager.CurrentStep() : nullptr;
    // The test for a null step matters: without it, no current step would match a colour step that
    // is itself unset.
    const bool colourStep = steps && step &&
                            (step == steps->Add_Color_Main || step == steps->Add_Color_1 ||
                             step == steps->Add_Color_2 || step == steps->Add_Color_3);

    // The glue is white until the colour is poured in.
    const float coloured = Mean(colours_);
    const engine::Color colour = color ? color->Color : engine::Color::white();
    // Blends from the neutral colour to the recipe's by the poured share: a green of 0.97 going to
    // 0.2 is 0.585 at half. Alpha is no opacity here; it carries the rainbow value to the shader.
    engine::Color tint = look ? look->Neutral : engine::Color::white();
    tint.r += (colour.r - tint.r) * coloured;
    tint.g += (colour.g - tint.g) * coloured;
    tint.b += (colour.b - tint.b) * coloured;
    tint.a = color ? color->RainbowValue() * coloured : 0.0f;
    block_.set_color("_Color", tint);
    block_.set_float("_Activator", Activator());
    for (Model& m : models) {
        if (!m.model || !m.model->active_in_hierarchy())
            continue;
        if (m.dome) {
            m.dome->set_active(fill > 0.01f);
            // At half fill with a growth of 0.35 the dome is 1 - 0.35 * 0.5 = 0.825 of its full
            // width and half its height. The height is kept at 0.01 or more so the scale never
            // collapses to zero.
            const float wide = 1.0f - growth * (1.0f - fill);
            m.dome->transform().local_scale = glm::vec3(wide, std::max(fill, 0.01f), wide);
        }
        if (m.renderer) {
            if (material && m.renderer->shared_material() != material)
                m.renderer->set_shared_material(material);
            m.renderer->set_property_block(block_);
        }
        if (m.pour && look) {
            // The colour is chosen only when emission starts, so a step that changes during one
            // unbroken pour keeps the old colour. Particles stay opaque for 80% of their life,
            // then fade out.
            if (pouring && !m.pour->is_emitting()) {
                engine::Color c = colourStep && color ? color->Color : look->Neutral;
                c.a = 1.0f;
                engine::Color end = c;
                end.a = 0.0f;
                m.pour->settings.color_over_life = {{0.0f, c}, {0.8f, c}, {1.0f, end}};
                m.pour->play();
            } else if (!pouring && m.pour->is_emitting()) {
                m.pour->stop();
            }
        }
    }
}

PLUMBIX_ASSET_CLASS(Making_Pour_Look, engine::Asset)
