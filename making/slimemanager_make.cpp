/*
 * Turns start events and order selections into running step sequences over one shared current
 * slime, held in the global Slime variable. A start handler first settles which slime is current,
 * then hands the sequence to the sequence manager, which calls back to ask whether a step may be
 * entered, to enter it and to leave it. Leaving a picking step copies the viewer's selection into
 * the current slime, and later entry checks read that recipe to skip steps it does not need. The
 * slime must be set before a sequence starts, because without one no step can be entered.
 */
#include "making/slimemanager_make.h"

#include "appearance/definition_decoration.h"
#include "appearance/definition_material_color.h"
#include "appearance/definition_slime.h"
#include "appearance/definition_slime_color_type.h"
#include "appearance/definition_slime_material.h"
#include "appearance/variable_slime.h"
#include "core/game_event_listener.h"
#include "core/game_state.h"
#include "core/global_defaults.h"
#include "core/global_game_states.h"
#include "core/global_groups.h"
#include "core/global_lists.h"
#include "core/global_properties.h"
#include "core/global_variables.h"
#include "core/scene_object_extension.h"
#include "core/variable_values.h"
#include "data/variabledefinition_list.h"
#include "data/variabledefinition_viewer.h"
#include "data/variabledefinition_viewer_listener.h"
#include "making/definition_mixer.h"
#include "making/global_slime_sequence_steps.h"
#include "making/making_outside.h"
#include "making/sequence_step.h"
#include "making/slime_ingredient.h"

#include <string>

namespace {
// Compares by definition name, so renaming that colour would change which colour steps are
// skipped. A missing colour does not count as white.
bool IsWhite(const Definition_Material_Color* color) {
    return color && color->name == "White";
}
} // namespace

SlimeManager_Make::SlimeManager_Make(Global_Properties* theGlobal, Making_Outside* theOutside)
    : global(theGlobal), outside(theOutside) {
    viewers = global ? global->Viewers : nullptr;
    steps = global ? dynamic_cast<Global_Slime_Sequence_Steps*>(global->Steps) : nullptr;
}

void SlimeManager_Make::on_create() {
    SceneObjectExtension::CheckIfMissing(*this, global, "global");
    SceneObjectExtension::CheckIfMissing(*this, steps, "Steps");
    SceneObjectExtension::CheckIfMissing(*this, viewers, "viewers");
    if (debug)
        SceneObjectExtension::Log(*this, "Debug Enabled");
    if (!steps)
        return;
    // The sell handler is not in this table: OrderSelected calls it, after setting the order's
    // slime. Events that are null are passed over.
    auto& go = scene_object();
    const std::pair<GameEvent*, void (SlimeManager_Make::*)()> handlers[] = {
        {steps->Start_Gift_New, &SlimeManager_Make::Start_Gift_New},
        {steps->Start_Gift_Existing, &SlimeManager_Make::Start_Gift_Existing},
        {steps->Start_Gift_Selected, &SlimeManager_Make::Start_Gift_Selected},
        {steps->Start_Slime_Create, &SlimeManager_Make::Start_Slime_Create},
        {steps->Start_Slime_Record, &SlimeManager_Make::Start_Slime_Record},
        {steps->Back, &SlimeManager_Make::Back},
        {steps->Next, &SlimeManager_Make::Next},
    };
    for (const auto& [event, handler] : handlers)
        if (event)
            GameEvent_Listener::Create(go, event, [this, h = handler] { (this->*h)(); });
    if (viewers && viewers->Orders)
        VariableDefinition_Viewer_Listener::Create(
            go, viewers->Orders,
            [this](VariableDefinition_Viewer*, Definition* d, VariableDefinition_Viewer::EventType type) {
                if (type == VariableDefinition_Viewer::EventType::Selected)
                    OrderSelected(d);
            });
}

void SlimeManager_Make::on_destroy() {
    // The current slime must not outlive the copy it points at.
    if (made_ && CurrentSlime() == made_.get())
        SetCurrentSlime(nullptr);
}

Definition_Slime* SlimeManager_Make::CurrentSlime() const {
    return global && global->Variables && global->Variables->Slime ? global->Variables->Slime->Slime()
                                                                   : nullptr;
}

// Stores only a pointer, and does nothing when the Slime variable is absent. Null is allowed and
// means that no step can be entered.
void SlimeManager_Make::SetCurrentSlime(Definition_Slime* slime) {
    if (global && global->Variables && global->Variables->Slime)
        global->Variables->Slime->Slime(slime);
}

// ---- Handlers

void SlimeManager_Make::Start_Slime_Create() {
    // Must come before StartSequence, whose entry checks read the new recipe. Without a template
    // the earlier current slime stays in place.
    CreateNewSlime();
    StartSequence(steps ? steps->Sequence_Slime_Create : nullptr);
}

void SlimeManager_Make::Start_Slime_Record() {
    Select_Slime_If_Needed();
    StartSequence(steps ? steps->Sequence_Slime_Record : nullptr);
}

void SlimeManager_Make::Start_Gift_New() {
    CreateNewSlime();
    Start_Gift_Generic(steps ? steps->Sequence_Gift_New : nullptr);
}

void SlimeManager_Make::Start_Gift_Existing() {
    Select_Slime_If_Needed();
    Start_Gift_Generic(steps ? steps->Sequence_Gift_Existing : nullptr);
}

// Keeps whatever slime is current, unlike the other two gift starts, which replace it first.
void SlimeManager_Make::Start_Gift_Selected() {
    Start_Gift_Generic(steps ? steps->Sequence_Gift_Selected : nullptr);
}

void SlimeManager_Make::Start_Slime_Sell() {
    StartSequence(steps ? steps->Sequence_Slime_Sell : nullptr);
}

// Common part of the three gift starts: open gift modals are dismissed and the previous message is
// emptied before the first step is entered.
void SlimeManager_Make::Start_Gift_Generic(Sequence_Step_List* sequence) {
    if (outside)
        outside->DismissGiftModals();
    if (global && global->Variables && global->Variables->String_GiftMessage)
        global->Variables->String_GiftMessage->Value("");
    StartSequence(sequence);
}

// The order's slime may be null, for instance when outside is absent; the sell sequence is still
// started, but CanEnterStep then refuses its steps.
void SlimeManager_Make::OrderSelected(Definition* order) {
    Definition_Slime* slime = outside ? outside->OrderSlime(order) : nullptr;
    SetCurrentSlime(slime);
    if (outside)
        outside->ShowOrder(order, slime);
    Start_Slime_Sell();
}

void SlimeManager_Make::Back() {
    if (outside)
        outside->Back();
}

void SlimeManager_Make::Next() {
    sequenceManager.Next();
}

// A null sequence is reported and leaves both the game state and the running sequence as they
// were.
void SlimeManager_Make::StartSequence(Sequence_Step_List* sequence) {
    if (!sequence) {
        SceneObjectExtension::MissingSomething(*this, "sequence");
        return;
    }
    if (global && global->GameStates) {
        // Only the sell sequence gets the sell state; creating, recording and all gift sequences
        // share the create state. It is entered before the manager starts, so the first step
        // already finds the right one.
        GameState* state = steps && sequence == steps->Sequence_Slime_Sell
                               ? global->GameStates->CreateOrSell_Sell
                               : global->GameStates->CreateOrSell_Create;
        if (state)
            state->Enter();
    }
    sequenceManager.Start(
        sequence, [this](Sequence_Step* s) { WillExitStep(s); },
        [this](Sequence_Step* s) { return CanEnterStep(s); }, [this](Sequence_Step* s) { EnterStep(s); });
}

void SlimeManager_Make::CreateNewSlime() {
    auto* templateSlime =
        global && global->Defaults ? dynamic_cast<Definition_Slime*>(global->Defaults->Slime) : nullptr;
    if (!templateSlime) {
        SceneObjectExtension::MissingSomething(*this, "Slime template");
        return;
    }
    // Keeps the old copy alive until this function returns. Assigning to made_ directly would free
    // it while the Slime variable still pointed at it.
    std::unique_ptr<Definition_Slime> previous = std::move(made_);
    made_ = std::make_unique<Definition_Slime>(*templateSlime);
    SetCurrentSlime(made_.get());
    // global needs no check from here on, as the template could only be found through it.
    if (global->Variables && global->Variables->String_Slime_Name)
        global->Variables->String_Slime_Name->Value("");
    // Returns the viewers to their starting choices, so picks made for the previous slime do not
    // carry over into the new one. Decoration colours are only cleared, with no first entry
    // chosen.
    if (viewers) {
        for (VariableDefinition_Viewer* v :
             {viewers->Slime_Type, viewers->Slime_Color_1, viewers->Slime_Color_2, viewers->Slime_Color_3,
              viewers->Decorations_Material, viewers->Decorations_Type})
            if (v)
                v->ClearSelected_And_Select_FirstDefinition();
        if (viewers->Decorations_Colors)
            viewers->Decorations_Colors->ClearSelected();
    }
    if (global->Lists && global->Lists->Selected_Decorations_Types)
        global->Lists->Selected_Decorations_Types->Clear(false, true);
}

// Acts on every call: the current slime is replaced by the selection in Slimes_Play, and becomes
// null when nothing is selected or the selection is not a slime.
void SlimeManager_Make::Select_Slime_If_Needed() {
    Definition* selected =
        viewers && viewers->Slimes_Play ? viewers->Slimes_Play->Selected_Definition() : nullptr;
    SetCurrentSlime(dynamic_cast<Definition_Slime*>(selected));
}

// Capacity of the first mixer definition whose game state is active. With none active, or no
// viewer, the answer is 1.
int SlimeManager_Make::MixerCapacity() const {
    if (viewers && viewers->Mixers)
        for (Definition* d : viewers->Mixers->Definitions())
            if (auto* mixer = dynamic_cast<Definition_Mixer*>(d);
                mixer && mixer->GameState && mixer->GameState->IsActive())
                return mixer->Capacity;
    return 1;
}

// The first entry of the Decorations_Type viewer stands for no decoration. Groups holding only
// that entry give true, while one group of another type is enough for false. No slime or no groups
// also gives true.
bool SlimeManager_Make::Decoration_TypeIsNone() const {
    const Definition_Slime* slime = CurrentSlime();
    if (!slime || slime->Slime_Decoration_Groups.empty())
        return true;
    const Definition* none =
        viewers && viewers->Decorations_Type ? viewers->Decorations_Type->FirstDefinition() : nullptr;
    for (const Slime_Decoration_Group& group : slime->Slime_Decoration_Groups)
        if (group.Type != none)
            return false;
    return true;
}

// Translates a decoration into the viewer's own entries, which are groups that refer to
// decorations. The loop does not stop at a match, so if several groups share the decoration each
// is selected in turn.
void SlimeManager_Make::SelectDecoration(const Definition_Decoration* decoration) {
    VariableDefinition_Viewer* viewer = viewers ? viewers->Selected_Decorations_Types : nullptr;
    if (!viewer)
        return;
    for (Definition* d : viewer->Definitions())
        if (auto* group = dynamic_cast<Definition_Decoration_Group*>(d);
            group && group->Decoration == decoration)
            viewer->Select(group);
}

// ---- May a step be entered

bool SlimeManager_Make::CanEnterStep(Sequence_Step* step) {
    Log("Can Enter Step ", step);
    if (!step || !steps)
        return false;
    const Sequence_Step_List* running = sequenceManager.Sequence();
    // While selling, any step with "Pick" anywhere in its name is skipped. Leaving such a step
    // would overwrite the order's recipe with viewer selections.
    if (running && running == steps->Sequence_Slime_Sell && step->name.find("Pick") != std::string::npos)
        return false;
    // The three checks below use the current slime without testing it, so this must stay ahead of
    // them.
    if (!CurrentSlime())
        return false;
    bool decided = false;
    const bool typeAnswer = CanEnterSlimeTypeStep(step, decided);
    if (decided)
        return typeAnswer;
    if (!CanEnterPickOrAddColorStep(step))
        return false;
    const bool decorationAnswer = CanEnterDecorationStep(step, decided);
    if (decided)
        return decorationAnswer;
    Log("True", nullptr);
    return true;
}

// Requires a current slime. Sets decided to true only for steps listed in the table; for others
// the returned false means nothing.
bool SlimeManager_Make::CanEnterSlimeTypeStep(Sequence_Step* step, bool& decided) const {
    const Definition_Slime_Material* type = CurrentSlime()->Slime_Material;
    // Uses the most recently added selection. With no mixer selected, neither clay step can be
    // entered.
    const Definition_Mixer* mixer =
        viewers && viewers->Mixers && !viewers->Mixers->selected.empty()
            ? dynamic_cast<const Definition_Mixer*>(viewers->Mixers->selected.back())
            : nullptr;
    using M = Definition_Slime_Material;
    // A slime without a material answers false to each flag, so all the steps in the table are
    // then skipped.
    const auto has = [type](bool M::*flag) { return type && type->*flag; };
    // The two clay steps exclude each other. For a material with clay and a selected definition
    // whose IsMixer is false, Add_Clay_Bowl is allowed and Add_Clay_Mixer refused.
    const std::pair<const Sequence_Step*, bool> table[] = {
        {steps->Add_Clay_Bowl, has(&M::HasClay) && mixer && !mixer->IsMixer},
        {steps->Add_Clay_Mixer, has(&M::HasClay) && mixer && mixer->IsMixer},
        {steps->Add_Glue_Clear, type && type->GlueIsClear()},
        {steps->Add_Glue_School, type && type->GlueIsSchool()},
        {steps->Add_GlowInTheDark, has(&M::IsGlowInTheDark)},
        {steps->Add_ShaveFoam, has(&M::HasShaveFoam)},
        {steps->Add_Beads_Fishbowl, has(&M::HasBeads_Fishbowl)},
        {steps->Add_Beads_Foam, has(&M::HasBeads_Foam)},
        {steps->Add_Metallic, has(&M::HasMetallicPowder)},
        {steps->Add_Holographic, has(&M::HasHolographicPowder)},
        {steps->Add_Glitter, has(&M::HasGlitter)},
        {steps->Add_Oozy, has(&M::IsOozy)},
        {steps->Add_InstantSnow, has(&M::HasInstantSnow)},
    };
    for (const auto& [s, answer] : table)
        if (s && s == step) {
            decided = true;
            return answer;
        }
    decided = false;
    return false;
}

// Returns false only for colour steps the recipe has no use for; a step that has nothing to do
// with colour gets true.
bool SlimeManager_Make::CanEnterPickOrAddColorStep(Sequence_Step* step) const {
    const Definition_Slime* slime = CurrentSlime();
    const Definition_Slime_Color_Type* colorType = slime->Slime_Color_Type;
    const auto is = [step](std::initializer_list<const Sequence_Step*> list) {
        for (const Sequence_Step* s : list)
            if (s && s == step)
                return true;
        return false;
    };
    // White needs no adding. The main colour and the first colour are stored in the same field, so
    // one test covers both steps.
    if (is({steps->Add_Color_1, steps->Add_Color_Main}) && IsWhite(slime->Slime_Color1))
        return false;
    // A white second colour is still added for a colour-changing type. This returns at once, so
    // the colour count rules below are not consulted for it.
    if (is({steps->Add_Color_2}) && IsWhite(slime->Slime_Color2))
        return colorType && colorType->IsType_ColorChanging();
    if (is({steps->Add_Color_3}) && IsWhite(slime->Slime_Color3))
        return false;
    if (!colorType)
        return true;
    // The count decides between the main step and the numbered ones. One colour leaves only main,
    // two leave 1 and 2, three leave 1, 2 and 3. With two colours, for example, Add_Color_2 passes
    // here while Add_Color_3 and Add_Color_Main are refused.
    if (colorType->HasExactlyOneColor() &&
        is({steps->Add_Color_1, steps->Add_Color_2, steps->Add_Color_3, steps->Pick_Slime_Color_1,
            steps->Pick_Slime_Color_2, steps->Pick_Slime_Color_3}))
        return false;
    if (colorType->HasExactlyTwoColors() && is({steps->Add_Color_Main, steps->Add_Color_3,
                                                steps->Pick_Slime_Color_Main, steps->Pick_Slime_Color_3}))
        return false;
    if (colorType->HasExactlyThreeColors() && is({steps->Add_Color_Main, steps->Pick_Slime_Color_Main}))
        return false;
    return true;
}

bool SlimeManager_Make::CanEnterDecorationStep(Sequence_Step* step, bool& decided) const {
    // Assumes the step belongs here and takes it back at the end, so each early return counts as
    // final.
    decided = true;
    const bool hasDecorations = !Decoration_TypeIsNone();
    const Definition_Slime* slime = CurrentSlime();
    // One group that allows the change is enough. Without outside nobody can answer, so both
    // picking steps are skipped.
    const auto anyGroup = [&](bool (Making_Outside::*can)(const Definition_Decoration*) const) {
        if (!outside)
            return false;
        for (const Slime_Decoration_Group& g : slime->Slime_Decoration_Groups)
            if ((outside->*can)(g.Type))
                return true;
        return false;
    };
    if (step == steps->Pick_Decorations_Material)
        return hasDecorations && anyGroup(&Making_Outside::DecorationMaterialCanBeChanged);
    if (step == steps->Pick_Decorations_Colors)
        return hasDecorations && anyGroup(&Making_Outside::DecorationColorsCanBeChanged);
    if (step == steps->Add_Decorations_Create || step == steps->Add_Decorations_Sell)
        return hasDecorations;
    decided = false;
    return false;
}

// ---- Entering and leaving

void SlimeManager_Make::EnterStep(Sequence_Step* step) {
    Log("Enter Step ", step);
    Definition_Slime* slime = CurrentSlime();
    if (!step || !slime || !steps)
        return;
    if (step == steps->Pick_Gift_Wrap)
        SelectGiftWrapAndRibbonColorsFromSlime();
    // The first colour step, in either form, clears all three colour viewers, so the later colour
    // steps also begin without a selection.
    if (viewers && (step == steps->Pick_Slime_Color_1 || step == steps->Pick_Slime_Color_Main))
        for (VariableDefinition_Viewer* v :
             {viewers->Slime_Color_1, viewers->Slime_Color_2, viewers->Slime_Color_3})
            if (v) {
                v->ClearSelected();
                v->ForceReload();
            }
    if (step == steps->Slime_Save && outside)
        outside->DisplayModal("Slime_Completed", slime);
    if (step == steps->Slime_Ship && outside)
        outside->DisplayModal("Order_IsMade", slime);
    // Adding starts from nothing: each group's share and the step's ingredient go back to 0, and
    // the first group becomes the selected one.
    if (step == steps->Add_Decorations_Create) {
        for (Slime_Decoration_Group& g : slime->Slime_Decoration_Groups)
            g.PercentAdded = 0.0f;
        if (steps->Add_Decorations_Create->Ingredient)
            steps->Add_Decorations_Create->Ingredient->Value(0.0f);
        if (!slime->Slime_Decoration_Groups.empty())
            SelectDecoration(slime->Slime_Decoration_Groups.front().Type);
    }
    // Selects the first group that allows the change. CanEnterDecorationStep has asked the same
    // question, so on an admitted step there is normally one to find.
    const auto selectFirstGroupWhere = [&](bool (Making_Outside::*can)(const Definition_Decoration*) const) {
        if (!outside)
            return;
        for (const Slime_Decoration_Group& g : slime->Slime_Decoration_Groups)
            if ((outside->*can)(g.Type)) {
                SelectDecoration(g.Type);
                return;
            }
    };
    if (step == steps->Pick_Decorations_Colors)
        selectFirstGroupWhere(&Making_Outside::DecorationColorsCanBeChanged);
    if (step == steps->Pick_Decorations_Material)
        selectFirstGroupWhere(&Making_Outside::DecorationMaterialCanBeChanged);
    // Reloaded after the selection above, so the list is rebuilt with the right group already
    // chosen.
    if ((step == steps->Pick_Decorations_Colors || step == steps->Pick_Decorations_Material ||
         step == steps->Pick_Decorations_Type) &&
        viewers && viewers->Selected_Decorations_Types)
        viewers->Selected_Decorations_Types->ForceReload();
    // Must stay last, so that whatever reacts to the state finds the preparation done.
    step->EnterGameState();
}

// The wrap takes the slime's first colour and the ribbon its first decoration colour. An
// undecorated slime gives the ribbon the viewer's first entry instead.
void SlimeManager_Make::SelectGiftWrapAndRibbonColorsFromSlime() {
    Definition_Slime* slime = CurrentSlime();
    if (!viewers || !slime)
        return;
    if (viewers->Gift_Wrap)
        viewers->Gift_Wrap->Select(slime->Slime_Color1);
    if (viewers->Gift_Ribbon) {
        if (Definition_Material_Color* c = slime->FirstDecorationColor())
            viewers->Gift_Ribbon->Select(c);
        else
            viewers->Gift_Ribbon->ClearSelected_And_Select_FirstDefinition();
    }
}

// The only place where the picks reach the recipe. It has to run before the next step is judged,
// since CanEnterStep reads the material, colour type and colours written here.
void SlimeManager_Make::WillExitStep(Sequence_Step* step) {
    Log("Will Exit Step ", step);
    Definition_Slime* slime = CurrentSlime();
    if (!step || !slime || !steps)
        return;
    // Stands before the viewers check because MixerCapacity copes without viewers and falls back
    // to 1.
    if (step == steps->Select_Mixer_Sell && outside)
        outside->SetupOrderAchievement(MixerCapacity());
    if (!viewers)
        return;
    // A missing viewer gives null, and so does the cast when the selection has another type; the
    // Change_ call then receives null.
    const auto selected = [](VariableDefinition_Viewer* v) { return v ? v->Selected_Definition() : nullptr; };
    if (step == steps->Pick_Slime_Type)
        slime->Change_Type(dynamic_cast<Definition_Slime_Material*>(selected(viewers->Slime_Type)));
    if (step == steps->Pick_Slime_Color_Type)
        slime->Change_Color_Type(
            dynamic_cast<Definition_Slime_Color_Type*>(selected(viewers->Slime_Color_Type)));
    // Main and first colour are both picked in the Slime_Color_1 viewer and written to the same
    // colour.
    if (step == steps->Pick_Slime_Color_1 || step == steps->Pick_Slime_Color_Main)
        slime->Change_Color1(dynamic_cast<Definition_Material_Color*>(selected(viewers->Slime_Color_1)));
    if (step == steps->Pick_Slime_Color_2)
        slime->Change_Color2(dynamic_cast<Definition_Material_Color*>(selected(viewers->Slime_Color_2)));
    if (step == steps->Pick_Slime_Color_3)
        slime->Change_Color3(dynamic_cast<Definition_Material_Color*>(selected(viewers->Slime_Color_3)));
    // The current slime is replaced only if the selected order yields one; otherwise the earlier
    // slime stays.
    if (step == steps->Select_Order && outside)
        if (Definition_Slime* orderSlime = outside->OrderSlime(selected(viewers->Orders)))
            SetCurrentSlime(orderSlime);
}

// Silent unless debug is set. The step may be null, in which case the message is logged alone.
void SlimeManager_Make::Log(std::string_view message, const Sequence_Step* step) const {
    if (!debug)
        return;
    std::string line(message);
    if (step)
        line += step->name;
    SceneObjectExtension::Log(*this, line);
}
