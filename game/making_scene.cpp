/*
 * Assembles the making flow in one constructor: state managers first, then the set with its clips,
 * then the managers and the bowl slime, and last the listeners and the screen templates.
 * Afterwards the step states drive it: their listeners choose between showing the set and showing
 * the play slime, while the director is given Game_Making_Outside for navigation and windows.
 * Clips, meshes and mixer models belong to this class; the component pointers it keeps refer to
 * objects of the scene. Without sequence steps the constructor stops early and ready() stays
 * false.
 */
#include "making_scene.h"

#include "appearance/definition_slime.h"
#include "appearance/slime_context.h"
#include "core/game_event.h"
#include "core/game_event_listener.h"
#include "core/game_state.h"
#include "core/game_state_listener.h"
#include "core/game_state_manager.h"
#include "core/global_game_states.h"
#include "core/global_groups.h"
#include "core/global_properties.h"
#include "data/variabledefinition_viewer.h"
#include "engine/anim/animation_library.h"
#include "engine/anim/animator.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_owned.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "game/making_mixer_model.h"
#include "game/making_save.h"
#include "game/making_screens.h"
#include "game/slimemanager_morpher_track.h"
#include "input/my_input.h"
#include "making/definition_mixer.h"
#include "making/global_slime_sequence_steps.h"
#include "making/sequence_step.h"
#include "making/slime_ingredient_scales.h"
#include "making/slimemanager_animations.h"
#include "making/slimemanager_ingredients.h"
#include "making/slimemanager_make.h"
#include "making/slimemanager_mixer.h"
#include "sim/global_shapes.h"
#include "sim/slimemanager_morpher.h"
#include "ui/gamestate_navigation.h"
#include "ui/modal_event.h"
#include "ui/modal_window_content.h"

#include <algorithm>

void Game_Making_Outside::Back() {
    if (navigation)
        navigation->BackButtonPressed();
}

void Game_Making_Outside::DisplayModal(std::string_view window, Definition_Slime* slime) {
    const Global_Modals* modals = global ? global->Modals : nullptr;
    if (!modals)
        return;
    // Only these two names are known; another name gives null and shows nothing.
    Modal_Window_Content* content = window == "Slime_Completed" ? modals->Slime_Completed
                                    : window == "Order_IsMade"  ? modals->Order_IsMade
                                                                : nullptr;
    if (content)
        content->Display(slime);
}

void Game_Making_Outside::DismissGiftModals() {
    const Global_Modals* modals = global ? global->Modals : nullptr;
    if (!modals)
        return;
    // Each window is tested by itself, so a missing one does not keep the others open.
    for (Modal_Window_Content* content :
         {modals->Gift_Type, modals->Playing_SendGift, modals->Slime_Selected})
        if (content)
            content->Dismiss();
}

namespace {
// Drops null states before making the manager, so callers can pass optional globals as they are.
// With no state left, no object is created. The initial state is passed on as given, null
// included.
void AddManager(engine::Scene& scene, const char* name, std::vector<GameState*> states, GameState* initial) {
    std::erase(states, nullptr);
    if (!states.empty())
        scene.create_object(name).add_component<GameState_Manager>(std::move(states), initial);
}
} // namespace

Making_Scene::Making_Scene(engine::Scene& scene, engine::AssetDatabase& assets, Global_Properties* global,
                           MyInput* input, engine::SoundPlayer* sounds, Slime_Context* context,
                           GameState_Navigation* navigation, engine::FontLibrary* fonts)
    : context_(context) {
    // A null global ends in the same early return as steps of another type, which is why the code
    // below uses global without testing it again.
    steps_ = global ? dynamic_cast<Global_Slime_Sequence_Steps*>(global->Steps) : nullptr;
    if (!steps_) {
        engine::Log::error("MISSING SOMETHING Global_Slime_Sequence_Steps");
        return;
    }
    outside_.global = global;
    outside_.navigation = navigation;

    // The step states exclude each other. Those with a screen are the interface's screen states already;
    // the others (and the idle state, at first) are managed here.
    std::vector<GameState*> stepStates;
    // Several steps may share one state. Keeping only its first occurrence gives that state one
    // place in a manager and one listener below.
    for (Sequence_Step* step : assets.all<Sequence_Step>())
        if (step->GameState &&
            std::find(stepStates.begin(), stepStates.end(), step->GameState) == stepStates.end())
            stepStates.push_back(step->GameState);
    // The idle state leads the list, so front() passes it as the initial one. If the asset is not
    // found the entry is null, and AddManager removes it.
    std::vector<GameState*> ownStates{assets.get<GameState>("GS_Making_Idle")};
    for (GameState* state : stepStates)
        if (!state->manager)
            ownStates.push_back(state);
    AddManager(scene, "Making_Steps", ownStates, ownStates.front());
    std::vector<GameState*> mixerStates;
    // The viewer's order decides here: the first mixer's state is passed as the initial one.
    if (global->Viewers && global->Viewers->Mixers)
        for (Definition* d : global->Viewers->Mixers->Definitions())
            if (auto* m = dynamic_cast<Definition_Mixer*>(d))
                mixerStates.push_back(m->GameState);
    AddManager(scene, "Making_Mixers", mixerStates, mixerStates.empty() ? nullptr : mixerStates.front());
    if (const Global_GameStates* s = global->GameStates) {
        AddManager(scene, "Making_Pouring", {s->Ingredients_CanAdd, s->Ingredients_CannotAdd},
                   s->Ingredients_CanAdd);
        AddManager(scene, "Making_CreateOrSell", {s->CreateOrSell_Create, s->CreateOrSell_Sell},
                   s->CreateOrSell_Create);
        AddManager(scene, "Making_Colors", {s->Color_Bowl, s->Color_Mixer}, s->Color_Bowl);
    }

    // The slime's shapes, unless the scene already runs them.
    if (const Global_Shapes* shapes = global->Shapes; shapes && shapes->Mixer && !shapes->Mixer->manager) {
        // The Mixer shape speaks for the whole group: once it has a manager, the shapes count as
        // managed and get no second one.
        std::vector<GameState*> shapeStates;
        for (const auto& entry : shapes->Shapes)
            shapeStates.push_back(entry.GameState);
        AddManager(scene, "Making_Shapes", shapeStates, shapes->Flat ? shapes->Flat : nullptr);
    }

    // The library is filled before the set is built, because Build takes a pointer to it; clips_
    // keeps it alive after the constructor ends.
    clips_ = std::make_unique<engine::AnimationLibrary>();
    clips_->load_file(engine::AssetDatabase::default_assets_folder() / "making" / "anim" / "making.anim");
    set_ = Making_Set::Build(scene, assets, global, clips_.get(), sounds, meshes_, models_);

    auto& flow = scene.create_object("Making", set_.root);
    // The director gets the address of a member, so this object must not move or go away while the
    // director can still call it.
    director_ = &flow.add_component<SlimeManager_Make>(global, &outside_);
    mixer_ = &flow.add_component<SlimeManager_Mixer>(global, input, sounds);
    mixer_->mixers = set_.models;
    ingredients_ = &flow.add_component<SlimeManager_Ingredients>(global, mixer_);
    animations_ = &set_.root->add_component<SlimeManager_Animations>(global, set_.animator);
    set_.root->add_component<SlimeManager_Animations_Mixer>(mixer_, set_.animator);
    set_.root->add_component<SlimeManager_Animations_Sounds>(sounds, set_.animator);
    // The clips' morph track drives the slime stage's shared morpher.
    SlimeManager_Morpher_Track::Create(*set_.root, set_.animator,
                                       scene.find_component<SlimeManager_Morpher>(true));
    // Comes after the animation components and the morpher track are attached to the root, so the
    // animator binds with them in place.
    if (set_.animator)
        set_.animator->rebind();
    auto& scaler = flow.add_component<SlimeManager_Ingredients_Scaler>(
        assets.get<Slime_Ingredient_Scales>("Ingredient_Scales"));
    scaler.Mixers = set_.mixers;
    scaler.IngredientsParent = set_.ingredientsParent;
    scaler.Ingredients = set_.ingredients;
    scaler.Turntable = set_.turntable;
    scaler.Bowl = set_.bowl;
    save_ = &flow.add_component<Making_Save>(global, &assets);
    // The slime being made, in the bowl.
    bowl_ = &flow.add_component<Making_Bowl_Slime>();
    bowl_->global = global;
    bowl_->steps = steps_;
    bowl_->director = director_;
    bowl_->mixer = mixer_;
    bowl_->look = assets.get<Making_Pour_Look>("Pour_Look");
    bowl_->models = set_.inBowl;
    // The set shows only while a step is shown, in place of the play slime.
    set_.root->set_active(false);
    // The list is captured by value because the local vector is gone when a state changes. All the
    // states are asked, not just the one that fired: if step A turns off while step B is already
    // on, making stays true and the set does not vanish between them.
    for (GameState* state : stepStates)
        GameState_Listener::Create(*set_.root, state, [this, stepStates](GameState*, GameState::EventType) {
            const bool making = std::any_of(stepStates.begin(), stepStates.end(),
                                            [](const GameState* s) { return s->IsActive(); });
            set_.root->set_active(making);
            if (hidden_)
                hidden_->set_active(!making);
            bowl_->CollectIngredients();
        });
    // The header's Next button walks the sequence.
    if (GameEvent* next = assets.get<GameEvent>("Navigation_Next"); next && steps_->Next)
        GameEvent_Listener::Create(flow, next, [this] { steps_->Next->Raise(); });
    // The pour bar's drag handle follows the fingers that start on the interface.
    if (!scene.find("Input - UI")) {
        // The object's name is the guard: a scene that already has an "Input - UI" gets no second
        // one. The new input borrows the main input's cameras.
        auto& uiInput = scene.create_object("Input - UI").add_component<MyInput>();
        uiInput.cameras = input ? input->cameras : nullptr;
        uiInput.Type = MyInput::DetectionType::Canvas;
        // The query answers with the object of the graphic hit at a point, or null where the
        // interface has none. It holds the event system by plain pointer, so that system has to
        // outlive the input.
        if (auto* events = scene.find_component<engine::EventSystem>(true))
            uiInput.pointerQuery = [events](glm::vec2 p) -> engine::SceneObject* {
                engine::Graphic* g = events->raycast(p);
                return g ? &g->scene_object() : nullptr;
            };
    }
    screens_ = engine::keep_in_scene(scene, "Making Screens",
                                     std::make_unique<Making_Screens>(scene, assets, global, fonts, sounds));
    // Announced last, when the flow is fully built; the early return above leaves the context as
    // it was.
    if (context_)
        context_->SetMaking(steps_);
}

// Only stores the object. Its visibility changes at the next event of a step state, not at this
// call.
void Making_Scene::HideWhileMaking(engine::SceneObject* object) {
    hidden_ = object;
}

// Withdraws the steps only if the context still holds these. When a second flow has set its own
// steps before the first is destroyed, the second's remain.
Making_Scene::~Making_Scene() {
    if (context_ && &context_->Making() == steps_)
        context_->SetMaking(nullptr);
}
