/*
 * Builds a linked set of assets in memory, so that making tests can run without loading asset
 * files. The constructor creates the registry, steps, events and viewers in db and joins them
 * through global. A test then adds its mixers, colours and lists with the helpers, calls
 * StartManagers once to put the game states under managers, and moves time on with Frames. The
 * state lists gathered by the helpers are what StartManagers hands over, so extra steps belong
 * before that call. RecordingOutside stands in for the surrounding features and notes the calls
 * made to it.
 */
#pragma once
// A small making world: the registry with its states and variables, every named step with a game
// state of one step manager, an ingredient per ingredient step, the viewers and a slime template.
#include "appearance/definition_decoration.h"
#include "appearance/definition_material_color.h"
#include "appearance/definition_slime.h"
#include "appearance/definition_slime_color_type.h"
#include "appearance/definition_slime_material.h"
#include "appearance/variable_slime.h"
#include "core/game_event.h"
#include "core/game_state.h"
#include "core/game_state_manager.h"
#include "core/global_defaults.h"
#include "core/global_game_events.h"
#include "core/global_game_states.h"
#include "core/global_groups.h"
#include "core/global_lists.h"
#include "core/global_properties.h"
#include "core/global_variables.h"
#include "core/variable_values.h"
#include "data/variabledefinition_list.h"
#include "data/variabledefinition_viewer.h"
#include "engine/assets/asset_database.h"
#include "engine/scene/scene.h"
#include "making/definition_mixer.h"
#include "making/global_slime_sequence_steps.h"
#include "making/making_outside.h"
#include "making/sequence_step.h"
#include "making/slime_ingredient.h"

#include <map>
#include <string>
#include <vector>

// The reference members are bound to assets created in db as the struct is built, so db must stay
// the first member.
struct MakingWorld {
    engine::AssetDatabase db;
    engine::Scene scene;
    Global_Properties& global = db.add<Global_Properties>("Global_Properties");
    Global_GameStates& states = db.add<Global_GameStates>("GameStates");
    Global_GameEvents& events = db.add<Global_GameEvents>("GameEvents");
    Global_Variables& variables = db.add<Global_Variables>("Variables");
    Global_Defaults& defaults = db.add<Global_Defaults>("Defaults");
    Global_Slime_Sequence_Steps& steps = db.add<Global_Slime_Sequence_Steps>("Steps");
    Global_Viewers& viewers = db.add<Global_Viewers>("Viewers");
    VariableSlime& slimeVariable = db.add<VariableSlime>("Slime");
    VariableString& slimeName = db.add<VariableString>("String_Slime_Name");
    VariableString& giftMessage = db.add<VariableString>("String_GiftMessage");
    VariableFloat& mixRate = db.add<VariableFloat>("Float_Mix_Rate");
    Definition_Slime& templateSlime = db.add<Definition_Slime>("Template_Slime");
    // Must be declared before noStep, whose initialiser calls state() and so appends to this
    // vector; the other way round it would write to a vector not yet constructed.
    std::vector<GameState*> stepStates;
    // Being the first state created, No_Step is at the front of stepStates. It is the default of
    // the step manager and means that no step is active.
    GameState& noStep = state("No_Step");
    // Filled in the constructor with Create first and Sell second; StartManagers takes the front
    // one as the default.
    std::vector<GameState*> otherStates;
    // Finds a step by its member name, such as "Add_Clay_Bowl", without the "GS_" prefix that its
    // game state carries.
    std::map<std::string, Sequence_Step*> byName;

    MakingWorld() {
        global.GameStates = &states;
        global.GameEvents = &events;
        global.Variables = &variables;
        global.Defaults = &defaults;
        global.Steps = &steps;
        global.Viewers = &viewers;
        variables.Slime = &slimeVariable;
        variables.String_Slime_Name = &slimeName;
        variables.String_GiftMessage = &giftMessage;
        variables.Float_Mix_Rate = &mixRate;
        mixRate.value = 2.0f;
        defaults.Slime = &templateSlime;
        // The template slime gets its own link to the registry, in addition to the registry's link
        // to it through defaults.
        templateSlime.global = &global;
        // Loops over the addresses of the pointer members so that each can be filled in place. The
        // slot's address makes the asset name unique, but it differs from run to run, so tests
        // should reach these events through the members and not by name.
        for (auto* slot :
             {&events.Animation.Is_Finished, &events.Animation.Is_Started, &events.Animation.Idle,
              &events.Animation.AddIngredients_Bowl, &events.Animation.AddIngredients_Mixer,
              &events.Animation.Prepare_Bowl, &events.Animation.Prepare_Mixer})
            *slot = &db.add<GameEvent>("Animation_" + std::to_string(reinterpret_cast<std::uintptr_t>(slot)));
        for (auto* slot : {&steps.Back, &steps.Next, &steps.Start_Gift_Existing, &steps.Start_Gift_New,
                           &steps.Start_Gift_Selected, &steps.Start_Slime_Create, &steps.Start_Slime_Record})
            *slot =
                &db.add<GameEvent>("Steps_Event_" + std::to_string(reinterpret_cast<std::uintptr_t>(slot)));
// The member's name also becomes the asset name, so steps.Pick_Gift_Wrap is called
// "Pick_Gift_Wrap". That keeps the names usable for rules that look for "Pick" in a step's name.
#define MAKING_STEP(member) steps.member = &step<Sequence_Step>(#member)
#define MAKING_ADD(member) steps.member = &step<Sequence_Step_Ingredient>(#member)
        MAKING_STEP(Slime_Name);
        MAKING_STEP(Slime_Save);
        MAKING_STEP(Slime_Ship);
        MAKING_STEP(Pick_Gift_Ribbon);
        MAKING_STEP(Pick_Gift_Wrap);
        MAKING_STEP(Pick_Slime_Type);
        MAKING_STEP(Pick_Slime_Color_Type);
        MAKING_STEP(Pick_Slime_Color_Main);
        MAKING_STEP(Pick_Slime_Color_1);
        MAKING_STEP(Pick_Slime_Color_2);
        MAKING_STEP(Pick_Slime_Color_3);
        MAKING_STEP(Pick_Decorations_Colors);
        MAKING_STEP(Pick_Decorations_Material);
        MAKING_STEP(Pick_Decorations_Type);
        MAKING_STEP(Select_Mixer_Create);
        MAKING_STEP(Select_Mixer_Sell);
        MAKING_STEP(Select_Order);
        MAKING_STEP(Guess_Slime_Type);
        // Steps made from here on are ingredient steps, and step() gives each its own
        // Slime_Ingredient, such as "I_Add_Activator".
        MAKING_ADD(Add_Activator);
        MAKING_ADD(Add_Clay_Bowl);
        MAKING_ADD(Add_Clay_Mixer);
        MAKING_ADD(Add_Color_Main);
        MAKING_ADD(Add_Color_1);
        MAKING_ADD(Add_Color_2);
        MAKING_ADD(Add_Color_3);
        MAKING_ADD(Add_Decorations_Create);
        MAKING_ADD(Add_Decorations_Sell);
        MAKING_ADD(Add_Glitter);
        MAKING_ADD(Add_GlowInTheDark);
        MAKING_ADD(Add_Glue_Clear);
        MAKING_ADD(Add_Glue_School);
        MAKING_ADD(Add_Holographic);
        MAKING_ADD(Add_InstantSnow);
        MAKING_ADD(Add_Metallic);
        MAKING_ADD(Add_Oozy);
        MAKING_ADD(Add_ShaveFoam);
        MAKING_ADD(Add_Beads_Fishbowl);
        MAKING_ADD(Add_Beads_Foam);
#undef MAKING_STEP
#undef MAKING_ADD
        for (auto* slot : {&states.CreateOrSell_Create, &states.CreateOrSell_Sell})
            *slot = &other(slot == &states.CreateOrSell_Create ? "CreateOrSell_Create" : "CreateOrSell_Sell");
        // These four are added straight to db, not through state() or other(), because each pair
        // gets its own manager in StartManagers. In stepStates they would compete with the steps
        // for being the active state.
        states.Ingredients_CanAdd = &db.add<GameState>("Ingredients_CanAdd");
        states.Ingredients_CannotAdd = &db.add<GameState>("Ingredients_CannotAdd");
        states.Color_Bowl = &db.add<GameState>("Color_Bowl");
        states.Color_Mixer = &db.add<GameState>("Color_Mixer");
        for (auto* slot :
             {&viewers.Slime_Type, &viewers.Slime_Color_Type, &viewers.Slime_Color_1, &viewers.Slime_Color_2,
              &viewers.Slime_Color_3, &viewers.Decorations_Type, &viewers.Decorations_Material,
              &viewers.Decorations_Colors, &viewers.Selected_Decorations_Types, &viewers.Mixers,
              &viewers.Orders, &viewers.Slimes_Play, &viewers.Gift_Wrap, &viewers.Gift_Ribbon}) {
            *slot = &db.add<VariableDefinition_Viewer>(
                "Viewer_" + std::to_string(reinterpret_cast<std::uintptr_t>(slot)));
            // Each viewer starts with one section holding an empty list. Items() relies on that
            // section being there.
            auto& list = db.add<VariableDefinition_List>((*slot)->name + "_List");
            (*slot)->sections.push_back({false, false, &list});
        }
    }

    // The managers own the step states, the create-or-sell pair, the ingredient pair and the mixer
    // states; they enter their defaults after two frames.
    void StartManagers(std::vector<GameState*> mixerStates = {}) {
        // Starting in No_Step means ActiveStep() returns &noStep, not null, once the managers have
        // run.
        scene.create_object("StepManager").add_component<GameState_Manager>(stepStates, &noStep);
        scene.create_object("CreateOrSell")
            .add_component<GameState_Manager>(otherStates, otherStates.front());
        scene.create_object("Ingredients")
            .add_component<GameState_Manager>(
                std::vector<GameState*>{states.Ingredients_CanAdd, states.Ingredients_CannotAdd},
                states.Ingredients_CanAdd);
        scene.create_object("Colors").add_component<GameState_Manager>(
            std::vector<GameState*>{states.Color_Bowl, states.Color_Mixer}, states.Color_Bowl);
        // The mixer manager is optional: without states there is no front element to use as the
        // default, so none is created.
        if (!mixerStates.empty())
            scene.create_object("Mixers").add_component<GameState_Manager>(mixerStates, mixerStates.front());
        // Runs the two frames the managers need, so on return the defaults are active and a test
        // can enter other states.
        Frames(2);
    }
    // Advances the scene by n frames of dt seconds each; with the default step, 30 frames are half
    // a second. Zero or a negative n does nothing.
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            scene.run_frame(dt);
    }

    // Creates a state and also lists it for the step manager, so it becomes one of the
    // alternatives to No_Step.
    GameState& state(const std::string& name) {
        GameState& s = db.add<GameState>(name);
        stepStates.push_back(&s);
        return s;
    }
    // Same as state() but for the create-or-sell manager; the separate list lets a step and a
    // create-or-sell state be active at the same time.
    GameState& other(const std::string& name) {
        GameState& s = db.add<GameState>(name);
        otherStates.push_back(&s);
        return s;
    }
    // Makes a step of either kind together with its own game state. A repeated name would replace
    // the earlier entry in byName.
    template <class T> T& step(const std::string& name) {
        T& s = db.add<T>(name);
        s.GameState = &state("GS_" + name);
        byName[name] = &s;
        // Decided at compile time, so a plain step is created without any ingredient.
        if constexpr (std::is_same_v<T, Sequence_Step_Ingredient>)
            s.Ingredient = &db.add<Slime_Ingredient>("I_" + name);
        return s;
    }
    // The items keep the order given. The list holds plain pointers, so the steps have to outlive
    // it, as those made by step() in the same db do.
    Sequence_Step_List& list(const std::string& name, std::vector<Sequence_Item*> items) {
        auto& l = db.add<Sequence_Step_List>(name);
        l.steps = std::move(items);
        return l;
    }
    Definition_Material_Color& color(const std::string& name) {
        auto& c = db.add<Definition_Material_Color>(name);
        c.Name = name;
        return c;
    }
    Definition_Slime_Color_Type& colorType(const std::string& name,
                                           Definition_Slime_Color_Type::ColorType t) {
        auto& c = db.add<Definition_Slime_Color_Type>(name);
        c.Name = name;
        c.type = t;
        return c;
    }
    Definition_Slime_Material& slimeType(const std::string& name) {
        auto& m = db.add<Definition_Slime_Material>(name);
        m.Name = name;
        return m;
    }
    // Creates a mixer with its own states and events and appends it to the Mixers viewer, so the
    // order of calls is the order shown. Its GameState is in none of the lists above: to have it
    // managed, pass it to StartManagers in mixerStates.
    Definition_Mixer& mixer(const std::string& name, bool isMixer, int capacity = 1) {
        auto& m = db.add<Definition_Mixer>(name);
        m.Name = name;
        m.IsMixer = isMixer;
        m.Capacity = capacity;
        m.GameState = &db.add<GameState>("GS_" + name);
        m.Shape = &db.add<GameState>("Shape_" + name);
        m.Prepare = &db.add<GameEvent>("Prepare_" + name);
        m.AddIngredients = &db.add<GameEvent>("AddIngredients_" + name);
        Items(viewers.Mixers, {&m}, true);
        return m;
    }
    // The viewer shows these items (after the ones it has when adding).
    static void Items(VariableDefinition_Viewer* viewer, std::vector<Definition*> items,
                      bool adding = false) {
        // Only the viewer's first section is changed.
        VariableDefinition_List* list = viewer->sections.front().List;
        // Items(v, {a, b}) followed by Items(v, {c}, true) leaves a, b, c; without the flag, the
        // second call would leave just c.
        if (!adding)
            list->definitions.clear();
        for (Definition* d : items)
            list->AddDefinition(d, false);
        // The backing is rebuilt after the list has its final contents, so that the viewer
        // reflects the change.
        viewer->CreateBacking();
    }
    // Dereferences without a check, so the step must have its ingredient set, as those made by
    // step() do.
    Slime_Ingredient& ingredient(Sequence_Step_Ingredient* s) {
        return *s->Ingredient;
    }
    // Returns the first active step state in order of creation, or null when none is active.
    // Create-or-sell, colour and mixer states are not looked at.
    GameState* ActiveStep() const {
        for (GameState* s : stepStates)
            if (s->IsActive())
                return s;
        return nullptr;
    }
};

// Records what the director asks of the features around it.
struct RecordingOutside : Making_Outside {
    // Calls are kept in the order they arrive, so a test can check the sequence as well as the
    // content.
    std::vector<std::string> calls;
    // Filled by the test to choose the answers of the two queries below; while empty, both queries
    // answer false.
    std::vector<const Definition_Decoration*> colorable, finishable;
    void Back() override { calls.push_back("Back"); }
    // Records the window name alone; the slime passed along is ignored.
    void DisplayModal(std::string_view window, Definition_Slime*) override {
        calls.push_back(std::string(window));
    }
    void DismissGiftModals() override { calls.push_back("DismissGiftModals"); }
    // The count becomes part of the entry: an order of 3 slimes is recorded as "Order 3".
    void SetupOrderAchievement(int slimes) override { calls.push_back("Order " + std::to_string(slimes)); }
    // Compares pointers, so a different decoration with equal contents does not count as
    // colorable.
    bool DecorationColorsCanBeChanged(const Definition_Decoration* d) const override {
        return std::find(colorable.begin(), colorable.end(), d) != colorable.end();
    }
    bool DecorationMaterialCanBeChanged(const Definition_Decoration* d) const override {
        return std::find(finishable.begin(), finishable.end(), d) != finishable.end();
    }
};
