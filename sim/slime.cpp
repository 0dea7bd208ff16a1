/*
 * Runs one slime from its events down to each frame's deformation. on_create subscribes to the
 * game events, Link attaches the vertex, deformer, decoration and morph parts, CreateMesh builds
 * the mesh once, and Change_Slime applies the recipe's material, colours and decorations.
 * UpdateSlime then deforms the sheet and places the decorations on it. The parts share state
 * through globals, which RefreshGlobals fills from the game's variables before they run. Until the
 * mesh is built, the object is active and a recipe is set, updates do nothing.
 */
#include "sim/slime.h"

#include "appearance/variable_slime.h"
#include "core/game_event_listener.h"
#include "core/game_state.h"
#include "core/global_game_events.h"
#include "core/global_game_states.h"
#include "core/global_properties.h"
#include "core/global_variables.h"
#include "core/scene_object_extension.h"
#include "core/variable_bool.h"
#include "core/variable_references.h"
#include "core/variable_values.h"
#include "appearance/definition_slime.h"
#include "engine/core/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "sim/slime_decorations_link.h"
#include "appearance/slime_context.h"
#include "appearance/slime_making_steps.h"
#include "sim/slime_procedural_mesh.h"
#include "appearance/slime_recipe_material.h"
#include "sim/slime_vertex.h"
#include "sim/slimemanager_morpher.h"
#include "sim/shared.h"

namespace {

Global_Variables* Variables(const Global_Properties* g) { return g ? g->Variables : nullptr; }

} // namespace

void Slime::on_create() {
    engine::SceneObject& self = scene_object();
    if (slimeObject) {
        meshRenderer = slimeObject->get_component<engine::MeshRenderer>();
        proceduralMesh = slimeObject->get_component<Slime_ProceduralMesh>();
    }
    SceneObjectExtension::CheckIfMissing(*this, global, "global");
    SceneObjectExtension::CheckIfMissing(*this, slimeObject, "slimeObject");
    SceneObjectExtension::CheckIfMissing(*this, meshRenderer, "meshRenderer");
    // Keeps the material from before any recipe was applied; Change_Slime returns to it before
    // configuring the next one.
    if (meshRenderer) sharedMaterial_ = meshRenderer->shared_material();

    // Without global none of the listeners below is created, the ingredient ones included.
    if (!global) return;
    if (global->GameEvents) {
        GameEvent_Listener::Create(self, global->GameEvents->Mesh_Create, [this] { Mesh_Create(); });
        GameEvent_Listener::Create(self, global->GameEvents->Slime.ResetShape, [this] { ResetShape(); });
    }
    if (Global_Variables* v = Variables(global))
        GameEvent_Listener::Create(self, v->Slime, [this] { Change_Slime(); });
    for (GameEvent* ingredient : context->Making().ActivatorIngredients())
        GameEvent_Listener::Create(self, ingredient, [this] { AddActivator(); });
}

void Slime::Link(const Links& links) {
    slimeVertex = links.vertex;
    slimeDeformer = links.deformer;
    slimeDecorations = links.decorations;
    // Only the ball shape morphs; for other shapes the pointer is null and the morph steps are
    // skipped.
    morpher = shape == Slime_Shape::Ball ? links.morpher : nullptr;
    if (morpher) morpher->deformer = slimeDeformer;
    // A globals pointer set elsewhere is respected. Otherwise the part holds the address of this
    // component's member, so the component must outlive that use.
    if (slimeVertex && !slimeVertex->global) slimeVertex->global = &globals;
    if (slimeDeformer && !slimeDeformer->global) slimeDeformer->global = &globals;
    // Linking does not trigger on_enable again, so a slime that is already enabled catches up
    // here.
    if (is_active_and_enabled()) {
        CreateMesh();
        Change_Slime();
    }
}

void Slime::start() { SceneObjectExtension::CheckIfMissing(*this, slimeDeformer, "slimeDeformer"); }

void Slime::on_enable() {
    CreateMesh();
    Change_Slime();
}

Definition_Slime* Slime::Recipe() const {
    Global_Variables* v = Variables(global);
    return v && v->Slime ? v->Slime->Slime() : nullptr;
}

// Also guarantees a recipe: callers dereference Recipe() after this has returned true.
bool Slime::ShouldUpdate() const {
    return initialized && scene_object().active_in_hierarchy() && Recipe() != nullptr;
}

void Slime::Mesh_Create() {
    // Remembered even while the object is inactive, so that on_enable can build the mesh later.
    canCreateMesh = true;
    if (scene_object().active_in_hierarchy()) CreateMesh();
}

void Slime::CreateMesh() {
    if (initialized || !canCreateMesh) return;
    // The procedural mesh is built before the deformer is created on the same object, and the
    // taper follows because it is calculated on the created deformer from the mesh's border.
    if (proceduralMesh) proceduralMesh->CreateMesh();
    if (slimeObject && !meshRenderer) meshRenderer = slimeObject->get_component<engine::MeshRenderer>();
    if (slimeDeformer && slimeObject) {
        slimeDeformer->CreateDeformer(*slimeObject);
        if (proceduralMesh) {
            const Slime_ProceduralMesh::Border b = proceduralMesh->StretchBorder();
            slimeDeformer->CalculateStretchTaper(b.Left, b.Right, b.Top, b.Bottom);
        }
    }
    if (morpher) {
        const Shared* shared = slimeVertex ? slimeVertex->shared : nullptr;
        // Uses the batch size of the vertex step's Shared, or 64, the default there, when none is
        // linked.
        morpher->CreateTargetPositions(shared ? shared->InnerLoopBatchCount : 64);
    }
    // Must be set before Change_Slime, whose ShouldUpdate test would otherwise return before
    // applying the recipe.
    initialized = true;
    Change_Slime();
}

// Takes one snapshot per update, so the parts see the same values throughout. Missing references
// turn the morph and hero flags off.
void Slime::RefreshGlobals() {
    const Slime_MakingSteps& steps = context->Making();
    globals.ShouldMorph = global && global->ShouldMorph();
    globals.ForceMorph = global && global->ForceMorph;
    const GameState* hero = global && global->GameStates ? global->GameStates->Game_Hero : nullptr;
    globals.GameHeroActive = hero && hero->IsActive();
    globals.IsAddingIngredients = steps.IsAddingIngredients();
    globals.AddClayBowlActive = steps.IsActive(Slime_MakingSteps::Step::Add_Clay_Bowl);
    const Global_Variables* v = Variables(global);
    // A missing variable counts as true, so deformation is off only when the variable exists and
    // says so. The offset amount likewise defaults to 1.
    globals.Bool_ShouldDeform_Hole = !v || !v->Bool_ShouldDeform_Hole || v->Bool_ShouldDeform_Hole->Value();
    globals.Bool_ShouldDeform_Stretch = !v || !v->Bool_ShouldDeform_Stretch || v->Bool_ShouldDeform_Stretch->Value();
    globals.Float_Vertex_Offset_Amount =
        v && v->Float_Vertex_Offset_Amount ? v->Float_Vertex_Offset_Amount->Value() : 1.0f;
}

// Writes the snapshot and the game variable together; with the snapshot alone, the next
// RefreshGlobals would bring the old amount back.
void Slime::WriteVertexOffsetAmount(float amount) {
    globals.Float_Vertex_Offset_Amount = amount;
    Global_Variables* v = Variables(global);
    if (v && v->Float_Vertex_Offset_Amount) v->Float_Vertex_Offset_Amount->Value(amount);
}

void Slime::Change_Slime() {
    Definition_Slime* recipe = Recipe();
    // Hiding an object that carries this component would switch the component off with it.
    const bool canHide = slimeObject && slimeObject != &scene_object() && !scene_object().is_descendant_of(slimeObject);
    if (!recipe) {
        if (canHide) slimeObject->set_active(false);
    } else {
        if (canHide) slimeObject->set_active(true);
        // The recipe is itself an event. One listener is kept and moved to the new recipe, so
        // changes to the former one no longer arrive here. This happens before the ShouldUpdate
        // test, so the subscription holds even while there is no mesh.
        if (!listener_Slime)
            listener_Slime = GameEvent_Listener::Create(scene_object(), recipe, [this] { Change_Slime(); });
        else if (listener_Slime->gameEvent != recipe)
            listener_Slime->ChangeEvent(recipe);
    }
    if (!ShouldUpdate()) return;

    RefreshGlobals();
    // The amount is 0 while ingredients are being added and 1 otherwise, overwriting whatever the
    // deformer last left there.
    WriteVertexOffsetAmount(globals.IsAddingIngredients ? 0.0f : 1.0f);

    const Slime_RecipeMaterial& material = context->Material();
    if (meshRenderer) {
        // The copy made at the last change goes; the recipe configures a fresh one.
        if (materialChanged) meshRenderer->set_shared_material(sharedMaterial_);
        material.ConfigureSlime(*recipe, *meshRenderer, shape);
        materialChanged = true;
    }
    if (slimeDeformer) slimeDeformer->ChangeSlime(shape, material.BumpData(*recipe), material.IsOozy(*recipe));
    if (slimeVertex) slimeVertex->ChangeSlimeColors(recipe->Slime_Color_Type, recipe->ColorValues());
    // Comes after the deformer and the vertex step have taken the recipe, since the layout is
    // handed both.
    Change_Slime_Decorations();
}

void Slime::Change_Slime_Decorations() {
    Definition_Slime* recipe = Recipe();
    if (!slimeDecorations || !recipe) return;
    // Seeded by the recipe, so its layout is the same every time; the generator then continues
    // as if nothing had been drawn.
    const engine::Random::State saved = engine::Random::state();
    engine::Random::init_state(recipe->RandomSeed());
    // The mixer layout needs no deformer; the other shapes are laid out on the deformer's mesh and
    // are skipped without one.
    if (shape == Slime_Shape::Mixer)
        slimeDecorations->ChangeDecorations_Mixer(*recipe, mixer);
    else if (slimeDeformer)
        slimeDecorations->ChangeDecorations_Slime(*recipe, slimeDeformer->Mesh, shape, slimeVertex, mixer);
    engine::Random::set_state(saved);
}

void Slime::ResetShape() {
    // The shape is reset first, so that Change_Slime lays the decorations out on the reset mesh.
    if (slimeDeformer) slimeDeformer->Reset();
    Change_Slime();
}

void Slime::AddActivator() {
    Definition_Slime* recipe = Recipe();
    if (ShouldUpdate() && meshRenderer) context->Material().AddActivator(*recipe, *meshRenderer, shape);
}

void Slime::UpdateSlime(const InputPoints* inputPoints, const InputPoints* nextPoints) {
    if (!ShouldUpdate()) return;
    // Checked on the first update that passes the test above, and not again.
    if (!checkedOrthographicSize) {
        checkedOrthographicSize = true;
        if (proceduralMesh) proceduralMesh->CheckIfOrthographicSizeChanged();
    }
    RefreshGlobals();
    // The deformer can change the amount through its pointer to globals. If it goes from 1 to 0.4,
    // the difference is written to the game variable below, or the next refresh would read 1
    // again; an unchanged amount causes no write.
    const float offsetBefore = globals.Float_Vertex_Offset_Amount;
    if (slimeDeformer) slimeDeformer->UpdateSlimeDeformer(inputPoints, nextPoints, morpher, shape);
    if (globals.Float_Vertex_Offset_Amount != offsetBefore) WriteVertexOffsetAmount(globals.Float_Vertex_Offset_Amount);
    // Runs after the deformer, so the decorations follow this frame's pose and not the previous
    // one.
    UpdateSlimeDecorations();
}

void Slime::UpdateSlimeDecorations() {
    if (!slimeDecorations) return;
    const Slime_MakingSteps& steps = context->Making();
    using Step = Slime_MakingSteps::Step;
    // Morphing and the mixer push decorations in; the opposite value is passed as a separate
    // argument below.
    const bool pushIn = (global && global->ShouldMorph()) || shape == Slime_Shape::Mixer;
    float percentToShow = 1.0f;
    // In the create step or under a forced morph the layout is rebuilt on each update and shown in
    // full.
    if (steps.IsActive(Step::Add_Decorations_Create) || (global && global->ForceMorph)) {
        Change_Slime_Decorations();
        percentToShow = 1.0f;
    } else {
        // Otherwise the sell step's ingredient value sets the share: 0.3 is passed on as 0.3.
        percentToShow = steps.IngredientValue(Step::Add_Decorations_Sell);
    }
    // The sell step rebuilds the layout too, but leaves the share chosen above unchanged.
    if (steps.IsActive(Step::Add_Decorations_Sell)) Change_Slime_Decorations();
    // The slime's own cameras come first, then the deformer's; with neither, a null camera is
    // passed on.
    GameCameras* cams = cameras ? cameras : (slimeDeformer ? slimeDeformer->cameras : nullptr);
    slimeDecorations->UpdateDecorations(slimeObject, cams ? cams->Camera_Game : nullptr, pushIn, percentToShow,
                                        !pushIn, morpher);
}
