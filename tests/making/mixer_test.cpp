/*
 * Runs the pouring half of slime making frame by frame and checks what a held finger does to
 * ingredient amounts, sounds and game states. The Pouring fixture puts SlimeManager_Mixer and
 * SlimeManager_Ingredients on one object, sharing one world, one input and one sound player. Its
 * tests enter a step and a can-add state, set a touch, advance frames, then read the results.
 * Frames run at 60 to the second and a full pour takes two seconds, so one frame adds 1/120. The
 * tests after the fixture cover a mixer's text, coins and painted colours, and the geometry of the
 * progress bar.
 */
#include "core/game_event_listener.h"
#include "core/remote_parameter.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_player.h"
#include "engine/core/clock.h"
#include "engine/platform/touches.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "input/my_input.h"
#include "making/mixer_painter.h"
#include "making/my_progress_bar.h"
#include "making/slime_ingredient_progressbar_next.h"
#include "making/slimemanager_ingredients.h"
#include "making/slimemanager_mixer.h"
#include "making/variablefloat_button_interactable.h"
#include "making_world.h"
#include "services/remote_values_local.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Five ingredient steps of a create sequence (glue first) with the pouring managers over them.
struct Pouring : ::testing::Test {
    MakingWorld w;
    engine::FakeClock clock;
    // Built from clock, so clock must stay declared above it: members are initialised in the order
    // they are declared.
    engine::SoundPlayer sounds{std::make_unique<engine::RecordingAudioBackend>(clock)};
    Definition_Mixer* bowl = nullptr;
    Definition_Mixer* blender = nullptr;
    SlimeManager_Mixer* mixer = nullptr;
    SlimeManager_Ingredients* ingredients = nullptr;
    MyInput* input = nullptr;
    std::vector<Sequence_Step_Ingredient*> five;
    // Raised by listeners on the bowl's events alone; what the blender raises is not counted here.
    int prepares = 0, adds = 0;

    void SetUp() override {
        for (const char* name : {"Pour", "Sprinkle", "Shave Foam", "Decorations", "Mixer"}) {
            engine::SoundClip clip;
            clip.name = name;
            // A looping clip does not run out during a test, so when is_playing turns false
            // something has stopped the sound.
            clip.loop = true;
            clip.samples.assign(4410, 0.1f);
            sounds.add(clip);
        }
        auto& s = w.steps;
        // Kept in the same order as in the create list below, because the expected vectors are
        // compared with Amounts() by position. five[2] is Add_Glitter, with two steps before it
        // and two after.
        five = {s.Add_Glue_School, s.Add_Color_Main, s.Add_Glitter, s.Add_Decorations_Create,
                s.Add_Activator};
        s.Sequence_Slime_Create =
            &w.list("Create", {s.Pick_Slime_Type, s.Add_Clay_Bowl, s.Add_Glue_School, s.Add_Color_Main,
                               s.Add_Glitter, s.Add_Decorations_Create, s.Add_Activator, s.Slime_Name});
        // Water is heard as the clip "Pour" and Sprinkle as the clip "Sprinkle". Other ingredients
        // get no sound here, so a test that needs one sets it itself.
        w.ingredient(s.Add_Glue_School).Sound = SoundType::Water;
        w.ingredient(s.Add_Glitter).Sound = SoundType::Sprinkle;
        bowl = &w.mixer("Bowl", false);
        blender = &w.mixer("Blender", true, 3);
        // Touches are shared by the whole process, not owned by the fixture. They are cleared here
        // and again in TearDown so that a finger held by one test cannot pour in the next.
        engine::Touches::clear();
        auto& go = w.scene.create_object("Making");
        input = &go.add_component<MyInput>();
        input->Type = MyInput::DetectionType::Any;
        mixer = &go.add_component<SlimeManager_Mixer>(&w.global, input, &sounds);
        // Takes the mixer manager's pointer, so that component has to be created first.
        ingredients = &go.add_component<SlimeManager_Ingredients>(&w.global, mixer);
        GameEvent_Listener::Create(go, bowl->Prepare, [this] { ++prepares; });
        GameEvent_Listener::Create(go, bowl->AddIngredients, [this] { ++adds; });
        w.StartManagers({bowl->GameState, blender->GameState});
    }
    void TearDown() override { engine::Touches::clear(); }
    // A finger that has just come down (each frame it is seen afresh, which pours the same).
    void Hold() { engine::Touches::set({{1, engine::TouchPhase::Began, {100, 100}}}); }
    Slime_Ingredient& I(Sequence_Step_Ingredient* s) { return w.ingredient(s); }
    // Reads the five amounts at once, so a step change can be checked for its effect on the steps
    // around it as well as on the entered one.
    std::vector<float> Amounts() {
        std::vector<float> out;
        for (auto* s : five)
            out.push_back(I(s).Value());
        return out;
    }
    // Enters a non-glue step with pouring allowed.
    void EnterPourable(Sequence_Step_Ingredient* s) {
        s->EnterGameState();
        // Entered by hand, which stands in for the end of the preparing animation that a glue step
        // waits for before it allows pouring.
        w.states.Ingredients_CanAdd->Enter();
    }
};

TEST_F(Pouring, HoldingAFingerFillsAtTheMixRateThenTheSoundStops) {
    EnterPourable(w.steps.Add_Color_Main); // mixing rate 2 s
    I(w.steps.Add_Color_Main).Sound = SoundType::Water;
    Hold();
    // 60 frames at 1/120 each give 0.5. The check allows a small error because the amount is a sum
    // of many float frame times.
    w.Frames(60); // one second
    EXPECT_NEAR(I(w.steps.Add_Color_Main).Value(), 0.5f, 1e-3f);
    EXPECT_TRUE(sounds.is_playing("Pour"));
    EXPECT_FALSE(sounds.is_playing("Sprinkle"));
    // 122 frames in all, two more than exact arithmetic needs. The amount stops at exactly 1, so
    // it can be compared without a tolerance, and the sound ends although the finger is still
    // down.
    w.Frames(62); // the second second, and a frame or two for the sums of frame times
    EXPECT_EQ(I(w.steps.Add_Color_Main).Value(), 1.0f);
    EXPECT_FALSE(sounds.is_playing("Pour"));
}

TEST_F(Pouring, NoTouchPoursNothingAndStopsEveryPourSound) {
    EnterPourable(w.steps.Add_Glitter);
    Hold();
    w.Frames(10);
    ASSERT_TRUE(sounds.is_playing("Sprinkle"));
    engine::Touches::clear();
    // Read after the touch is cleared and before more frames run, so any later difference would
    // have been poured without a finger.
    const float before = I(w.steps.Add_Glitter).Value();
    w.Frames(30);
    EXPECT_EQ(I(w.steps.Add_Glitter).Value(), before);
    // The "Mixer" clip is not in this list because it follows the motor being switched on, not the
    // touch.
    for (const char* name : {"Pour", "Sprinkle", "Shave Foam", "Decorations"})
        EXPECT_FALSE(sounds.is_playing(name)) << name;
}

TEST_F(Pouring, ClayInABowlIsNeverPoured) {
    auto& s = w.steps;
    EnterPourable(s.Add_Clay_Bowl);
    Hold();
    // A pourable ingredient would reach 30/120 = 0.25 in this time, with the same finger and the
    // same can-add state.
    w.Frames(30);
    EXPECT_EQ(I(s.Add_Clay_Bowl).Value(), 0.0f);
}

TEST_F(Pouring, StepChangesForceTheAmountsOfIngredientsThatCannotBeLeftEarly) {
    // 0.4 differs from both forced values, so an amount that a step change failed to touch would
    // show up.
    for (auto* s : five)
        I(s).Value(0.4f);
    EnterPourable(five[2]);
    // Steps before the entered one are forced to 1, as if they had been finished; the entered step
    // and those after it go to 0. No frames run in between, so nothing here comes from pouring.
    EXPECT_EQ(Amounts(), (std::vector<float>{1, 1, 0, 0, 0}));
    w.steps.Slime_Name->EnterGameState(); // leaving the ingredient steps
    // Slime_Name comes after all five in the create list, so even the last two, which were never
    // entered, are filled.
    EXPECT_EQ(Amounts(), (std::vector<float>{1, 1, 1, 1, 1}));
}

TEST_F(Pouring, AnEarlyExitIngredientKeepsItsAmountAndEnablesNextAtItsMinimum) {
    Slime_Ingredient& glitter = I(w.steps.Add_Glitter);
    // This flag exempts the glitter from the forcing shown in the test above: its amount survives
    // later step changes, and Next opens at MinimumRequired instead of at 1.
    glitter.CanExitEarly = true;
    glitter.IsAdjustable = true;
    glitter.MinimumRequired = 0.3f;
    glitter.Value(0.0f);
    EnterPourable(w.steps.Add_Glitter);

    auto& screen = w.scene.create_object("Screen");
    auto& buttonObject = w.scene.create_object("Next", &screen);
    auto& button = buttonObject.add_component<engine::Button>();
    auto& next = buttonObject.add_component<VariableFloat_Button_Interactable>(&button);
    auto& barObject = w.scene.create_object("Bar", &screen);
    auto& bar = barObject.add_component<MyProgressBar>();
    auto& controls = screen.add_component<Slime_Ingredient_ProgressBar_Next>(&glitter, &next, &bar);
    // Binds the button and the bar to the glitter's amount. With 0 poured and 0.3 required, Next
    // starts disabled.
    controls.ChangeIngredient(&glitter);
    EXPECT_FALSE(button.interactable);
    EXPECT_TRUE(bar.slider);

    Hold();
    w.Frames(17); // 17/120 ≈ 0.142
    EXPECT_FALSE(button.interactable);
    // 37 frames in all. 36 would give 0.3 on paper and leave the result to float rounding, so one
    // more is run.
    w.Frames(20); // ≈ 0.308
    EXPECT_TRUE(button.interactable);
    // The finger is lifted before the amount is read, so the step changes below are the only thing
    // left that could alter it.
    engine::Touches::clear();
    const float poured = glitter.Value();
    w.steps.Add_Decorations_Create->EnterGameState();
    w.steps.Slime_Name->EnterGameState();
    EXPECT_EQ(glitter.Value(), poured);

    // Re-bound to a full-only ingredient, Next waits for 1; the old variable no longer drives it.
    controls.ChangeIngredient(&I(w.steps.Add_Activator));
    I(w.steps.Add_Activator).Value(0.9f);
    EXPECT_FALSE(button.interactable);
    // The glitter is now full, but the button must still wait for the activator, which stands at
    // 0.9.
    glitter.Value(1.0f);
    EXPECT_FALSE(button.interactable);
    I(w.steps.Add_Activator).Value(1.0f);
    EXPECT_TRUE(button.interactable);
    // Null is ignored: the controls stay bound to the ingredient they had.
    controls.ChangeIngredient(nullptr);
    EXPECT_EQ(controls.ingredient, &I(w.steps.Add_Activator));
}

TEST_F(Pouring, TheGlueStepPoursOnlyAfterThePreparingAnimationHasEnded) {
    // Entering glue closes pouring, shows the bowl's shape and raises Prepare once. AddIngredients
    // has to wait for the animation's end event.
    w.steps.Add_Glue_School->EnterGameState();
    EXPECT_TRUE(w.states.Ingredients_CannotAdd->IsActive());
    EXPECT_TRUE(bowl->Shape->IsActive());
    EXPECT_EQ(prepares, 1);
    EXPECT_EQ(adds, 0);
    Hold();
    w.Frames(30);
    EXPECT_EQ(I(w.steps.Add_Glue_School).Value(), 0.0f);
    // The end of the animation swaps the cannot-add state for can-add and raises AddIngredients,
    // after which the same held finger begins to pour.
    w.events.Animation.Is_Finished->Raise();
    EXPECT_TRUE(w.states.Ingredients_CanAdd->IsActive());
    EXPECT_EQ(adds, 1);
    w.Frames(30);
    // 30 frames give about 0.25, so 0.2 leaves room for rounding or a late first frame.
    EXPECT_GT(I(w.steps.Add_Glue_School).Value(), 0.2f);

    // An animation ending outside the glue steps allows nothing new.
    EnterPourable(w.steps.Add_Color_Main);
    const int addsBefore = adds;
    // EnterPourable left can-add active, so it is replaced here; otherwise a wrongly handled event
    // would change nothing that the check could see.
    w.states.Ingredients_CannotAdd->Enter();
    w.events.Animation.Is_Finished->Raise();
    EXPECT_TRUE(w.states.Ingredients_CannotAdd->IsActive());
    EXPECT_EQ(adds, addsBefore);
}

TEST_F(Pouring, TheMixerMotorSoundsWhileOnInAMixerDuringIngredientSteps) {
    blender->GameState->Enter();
    EnterPourable(w.steps.Add_Color_Main);
    mixer->TurnOn();
    EXPECT_TRUE(sounds.is_playing("Mixer"));
    mixer->TurnOff();
    EXPECT_FALSE(sounds.is_playing("Mixer"));
    // Switched on again so that the glue step has a running motor to stop.
    mixer->TurnOn();
    w.steps.Add_Glue_School->EnterGameState(); // the glue step switches the motor off
    EXPECT_FALSE(mixer->mixerIsOn);
    EXPECT_FALSE(sounds.is_playing("Mixer"));
    bowl->GameState->Enter();
    EnterPourable(w.steps.Add_Color_Main);
    // The step and the call are the same as for the blender, so the active mixer alone makes the
    // difference.
    mixer->TurnOn();
    EXPECT_FALSE(sounds.is_playing("Mixer")); // a bowl has no motor
}

TEST_F(Pouring, CurrentMixerWithNoActiveMixerSelectsTheFirst) {
    bowl->GameState->Exit();
    // Assigned directly, because Select would also enter the blender's state. The viewer now has a
    // choice while no mixer is active, and CurrentMixer overrules it with the first mixer and
    // corrects the viewer.
    w.viewers.Mixers->selected = {blender};
    EXPECT_EQ(ingredients->CurrentMixer(), bowl);
    EXPECT_EQ(w.viewers.Mixers->Selected_Definition(), bowl);
    // Once a mixer's state is active it decides the answer, and the other manager's CurrentMixer
    // agrees.
    blender->GameState->Enter();
    EXPECT_EQ(mixer->CurrentMixer(), blender);
}

TEST_F(Pouring, ChoosingAMixerEntersItsStateAndFocusPicksTheColourState) {
    w.viewers.Mixers->Select(blender);
    EXPECT_TRUE(blender->GameState->IsActive());
    w.viewers.Mixers->RaiseFocused(blender);
    EXPECT_TRUE(w.states.Color_Mixer->IsActive());
    // Focus goes by the item named in the call: the bowl colour state is entered although the
    // blender was the last one selected.
    w.viewers.Mixers->RaiseFocused(bowl);
    EXPECT_TRUE(w.states.Color_Bowl->IsActive());
}

TEST(Mixer, DescriptionAndCoinsFollowTheRemoteValue) {
    engine::AssetDatabase db;
    auto& perSlime = db.add<Remote_Parameter_Long>("Coins_Earned_Per_Slime");
    perSlime.defaultValue = 5;
    Remote_Values_Local remote;
    auto& mixer = db.add<Definition_Mixer>("Mixer");
    mixer.Coins_Earned_Per_Slime = &perSlime;
    mixer.Capacity = 3;
    // Capacity times coins per slime: 3 x 5 = 15. With the remote source attached below it becomes
    // 3 x 10 = 30.
    EXPECT_EQ(mixer.CoinsEarned(), 15); // the authored default until a value arrives
    perSlime.source = &remote;
    remote.SetLong("Coins_Earned_Per_Slime", 10);
    EXPECT_EQ(mixer.CoinsEarned(), 30);
    // The "s" follows the noun when Capacity is above 1 and is dropped at 1. The coins in the text
    // are the computed total, not the amount per slime.
    EXPECT_EQ(mixer.Description(), "出售 3 个粘液s (赚 30 金币)");
    mixer.Capacity = 1;
    EXPECT_EQ(mixer.Description(), "出售 1 个粘液 (赚 10 金币)");
}

// A mixer's catalogue object paints its bowl and mixer parts in the mixer's own colours, ignoring the
// colour pickers; only in the mixers viewer do they repaint from the picked colours.
TEST(Mixer, CatalogueObjectPaintsItsOwnColoursUntilShownInTheMixersViewer) {
    MakingWorld w;
    Definition_Material_Color& cyan = w.color("Cyan");
    Definition_Material_Color& generic = w.color("Generic");
    Definition_Material_Color& pickedBowl = w.color("Picked_Bowl");
    Definition_Material_Color& pickedMixer = w.color("Picked_Mixer");
    w.defaults.GenericDefinition_Color = &generic;
    auto colors = [&](const std::string& name, Definition_Material_Color& picked) {
        auto& viewer = w.db.add<VariableDefinition_Viewer>(name);
        viewer.sections.push_back({false, false, &w.db.add<VariableDefinition_List>(name + "_List")});
        // The picked colour is the second item and is selected explicitly, so it cannot be
        // mistaken for a default first choice or for the mixer's own cyan.
        MakingWorld::Items(&viewer, {&cyan, &picked});
        viewer.Select(&picked);
        return &viewer;
    };
    VariableDefinition_Viewer* bowlColors = colors("Bowl_Colors", pickedBowl);
    VariableDefinition_Viewer* mixerColors = colors("Mixer_Colors", pickedMixer);
    // Painters named for the bowl, nested, and for the rest of the machine.
    const engine::Prefab model("Model", [&](engine::SceneObject& root) {
        // The bowl's painter sits one level deeper than the others, so painters must be searched
        // for through all descendants. "Knob_Paint" does not name the bowl and therefore counts as
        // part of the machine.
        auto& inner = root.scene().create_object("Parts", &root);
        inner.scene().create_object("Paint_Bowl", &inner).add_component<Mixer_Painter>().viewer = bowlColors;
        root.scene().create_object("Paint_Mixer", &root).add_component<Mixer_Painter>().viewer = mixerColors;
        root.scene().create_object("Knob_Paint", &root).add_component<Mixer_Painter>().viewer = mixerColors;
    });
    Definition_Mixer& mixer = w.mixer("Blender", true);
    mixer.global = &w.global;
    mixer.Template = &model;
    mixer.DefaultColor_Bowl = &cyan; // DefaultColor_Mixer absent: the generic default colour

    auto& parent = w.scene.create_object("Cell");
    engine::SceneObject& object = mixer.CreateSceneObject(parent);
    std::vector<Mixer_Painter*> painters;
    object.get_components_in_children<Mixer_Painter>(painters);
    ASSERT_EQ(painters.size(), 3u);
    auto painted = [&] {
        std::vector<std::pair<const Definition_Material_Color*, bool>> out;
        for (Mixer_Painter* p : painters)
            out.emplace_back(p->color, p->ignoreViewer);
        return out;
    };
    using Painted = std::vector<std::pair<const Definition_Material_Color*, bool>>;
    // Listed in the order the painters are found: the nested bowl painter first, then the two
    // machine painters. True means the painter ignores its viewer's picked colour.
    const Painted own{{&cyan, true}, {&generic, true}, {&generic, true}};
    EXPECT_EQ(painted(), own);
    mixer.WillAddToViewer(w.viewers.Slime_Color_1, nullptr, &object);
    EXPECT_EQ(painted(), own) << "another viewer leaves the mixer's own colours";
    mixer.WillAddToViewer(w.viewers.Mixers, nullptr, &object);
    EXPECT_EQ(painted(), (Painted{{&pickedBowl, false}, {&pickedMixer, false}, {&pickedMixer, false}}));
}

TEST(ProgressBar, AmountAndHandleRoundTripClampedForBothFillTypes) {
    engine::Scene scene;
    auto& go = scene.create_object("Bar");
    auto& rect = go.add_component<engine::RectTransform>();
    // The height matters as well as the width. Peek keeps a fill of at least the height, 40, so
    // its fill is 40 + value x 160; the handle sits half a height behind the end, and 0.5 gives
    // 120 and 100. NoPeek is value x 200 for both.
    rect.set_size_delta({200.0f, 40.0f});
    auto& bar = go.add_component<MyProgressBar>();
    bar.rectMain = &rect;
    struct Case {
        MyProgressBar::FillType type;
        float value, fill, handle;
    };
    using F = MyProgressBar::FillType;
    const Case cases[] = {
        {F::Peek, 0.0f, 40.0f, 20.0f}, {F::Peek, 0.5f, 120.0f, 100.0f},  {F::Peek, 1.0f, 200.0f, 180.0f},
        {F::NoPeek, 0.0f, 0.0f, 0.0f}, {F::NoPeek, 0.25f, 50.0f, 50.0f}, {F::NoPeek, 1.0f, 200.0f, 200.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " " << c.value);
        bar.type = c.type;
        EXPECT_FLOAT_EQ(bar.FillSizeFromValue(c.value), c.fill);
        EXPECT_FLOAT_EQ(bar.HandlePositionFromValue(c.value), c.handle);
        // The inverse must undo the same offset: for Peek, (100 - 20) / 160 = 0.5.
        EXPECT_NEAR(bar.ValueFromHandlePosition(c.handle), c.value, 1e-6f);
    }
    for (F type : {F::Peek, F::NoPeek}) {
        bar.type = type;
        // Positions beyond either end clamp to 0 and 1, and values outside 0 to 1 give the same
        // sizes as the nearest end.
        EXPECT_EQ(bar.ValueFromHandlePosition(-50.0f), 0.0f);
        EXPECT_EQ(bar.ValueFromHandlePosition(500.0f), 1.0f);
        EXPECT_EQ(bar.FillSizeFromValue(2.0f), 200.0f);
        EXPECT_EQ(bar.HandlePositionFromValue(-1.0f), type == F::Peek ? 20.0f : 0.0f);
    }
}

} // namespace
