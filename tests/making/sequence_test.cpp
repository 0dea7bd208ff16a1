/*
 * Checks how lists of making steps are flattened, walked and acted on. The Engine fixture drives a
 * bare Sequence_Manager through three callbacks: leave the current step, ask whether a candidate
 * may be entered, and enter it. The Director fixture drives SlimeManager_Make, which answers those
 * questions from the current slime, the selected mixer and the kind of sequence, and writes the
 * viewers' picks into the slime on leaving a step. The current step follows the active game state,
 * so entering a step has to enter its state, and entering w.noStep leaves no current step.
 */
#include "making/sequence_manager.h"
#include "making/slimemanager_make.h"
#include "making_world.h"

#include "core/game_event_listener.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace {

using Type = Definition_Slime_Color_Type::ColorType;

TEST(SequenceSteps, NestedListsWithAbsentEntriesFlattenInOrder) {
    MakingWorld w;
    // Null entries are dropped at each level, and nested lists are expanded in place, so the
    // result reads as one sequence of plain steps. Slime_Name is three lists down from the outer
    // one.
    auto& inner = w.list("Inner", {w.steps.Pick_Slime_Color_1, nullptr, w.steps.Add_Color_1});
    auto& deeper = w.list("Deeper", {w.steps.Slime_Name});
    auto& middle = w.list("Middle", {&inner, nullptr, &deeper});
    auto& outer = w.list("Outer", {w.steps.Pick_Slime_Type, nullptr, &middle, w.steps.Slime_Save});
    const std::vector<Sequence_Step*> expected{w.steps.Pick_Slime_Type, w.steps.Pick_Slime_Color_1,
                                               w.steps.Add_Color_1, w.steps.Slime_Name, w.steps.Slime_Save};
    EXPECT_EQ(outer.Steps(), expected);

    // A list that holds itself is reported, not walked for ever.
    auto& loop = w.list("Loop", {w.steps.Slime_Name});
    // The list now contains itself. Steps() gives up at a depth limit, logs the problem and still
    // returns the steps it has gathered.
    loop.steps.push_back(&loop);
    engine::LogCapture log;
    EXPECT_FALSE(loop.Steps().empty());
    EXPECT_TRUE(log.contains("SEQUENCE NESTED TOO DEEPLY"));
}

// A bare engine over five steps; the callbacks record and refuse what the test says.
struct Engine : ::testing::Test {
    // Must stay the first member: the step pointers and the sequence below are initialised from
    // it.
    MakingWorld w;
    Sequence_Manager manager;
    // Read afresh each time a candidate is examined, so a test fills it before the walk it should
    // affect.
    std::vector<Sequence_Step*> refused;
    std::vector<std::string> heard;
    Sequence_Step* a = w.steps.Pick_Slime_Type;
    Sequence_Step* b = w.steps.Pick_Slime_Color_Type;
    Sequence_Step* c = w.steps.Pick_Slime_Color_1;
    Sequence_Step* d = w.steps.Pick_Slime_Color_2;
    Sequence_Step* e = w.steps.Pick_Slime_Color_3;
    Sequence_Step_List& sequence = w.list("Sequence", {a, b, c, d, e});

    void SetUp() override { w.StartManagers(); }
    void Start() {
        manager.Start(
            &sequence, [this](Sequence_Step* s) { heard.push_back("exit " + s->name); },
            [this](Sequence_Step* s) {
                // A step may be entered unless the test has listed it in refused.
                return std::find(refused.begin(), refused.end(), s) == refused.end();
            },
            [this](Sequence_Step* s) {
                heard.push_back("enter " + s->name);
                // This makes s the current step. Without it the manager would go on from the state
                // that was active before.
                s->EnterGameState();
            });
    }
};

TEST_F(Engine, MovingOverThreeRefusedStepsTellsTheCurrentStepFourTimes) {
    refused = {b, c, d};
    Start();
    ASSERT_EQ(manager.CurrentStep(), a);
    // Drops what Start itself recorded, the entry into a, so the list holds the results of Next
    // alone.
    heard.clear();
    manager.Next();
    EXPECT_EQ(manager.CurrentStep(), e);
    // Next examines b, c, d and e in turn and calls the exit callback before each question. Three
    // refusals and one acceptance make four exits from the same step, followed by a single entry.
    // An exit handler must therefore bear being run repeatedly.
    const std::vector<std::string> expected{"exit Pick_Slime_Type", "exit Pick_Slime_Type",
                                            "exit Pick_Slime_Type", "exit Pick_Slime_Type",
                                            "enter Pick_Slime_Color_3"};
    EXPECT_EQ(heard, expected);
}

TEST_F(Engine, NextAtTheLastAcceptableStepChangesNothing) {
    refused = {e};
    Start();
    // The three calls lead from a through b and c to d, the last step before the refused one.
    manager.Next();
    manager.Next();
    manager.Next();
    ASSERT_EQ(manager.CurrentStep(), d);
    heard.clear();
    manager.Next(); // only e follows, and it is refused
    EXPECT_EQ(manager.CurrentStep(), d);
    // The exit callback is heard although the step is not left in the end: e was examined,
    // refused, and nothing follows it.
    EXPECT_EQ(heard, std::vector<std::string>{"exit Pick_Slime_Color_2"});
}

TEST_F(Engine, WithoutACurrentStepNextDoesNothingAndStepAfterHandlesTheEnds) {
    Start();
    // Takes the active state away from the sequence, so there is no step for Next to leave and no
    // callback runs.
    w.noStep.Enter();
    heard.clear();
    manager.Next();
    EXPECT_TRUE(heard.empty());
    // Null is the answer in all three cases without a successor: the last step, a step outside the
    // sequence, and null itself.
    EXPECT_EQ(manager.StepAfterStep(e), nullptr);
    EXPECT_EQ(manager.StepAfterStep(w.steps.Slime_Name), nullptr);
    EXPECT_EQ(manager.StepAfterStep(nullptr), nullptr);
    EXPECT_EQ(manager.StepAfterStep(b), c);
}

// The director over a world whose managers are running.
struct Director : ::testing::Test {
    MakingWorld w;
    RecordingOutside outside;
    SlimeManager_Make* make = nullptr;
    Definition_Material_Color& white = w.color("White");
    Definition_Material_Color& red = w.color("Red");
    Definition_Slime_Material& plain = w.slimeType("Plain");
    Definition_Mixer* bowl = nullptr;
    Definition_Mixer* blender = nullptr;

    void SetUp() override {
        bowl = &w.mixer("Bowl", false);
        blender = &w.mixer("Blender", true, 3);
        w.StartManagers({bowl->GameState, blender->GameState});
        // Created once both mixers exist and the world's managers are running. Calls that leave
        // the making flow are recorded in outside, where the tests read them back as strings.
        make = &w.scene.create_object("Make").add_component<SlimeManager_Make>(&w.global, &outside);
        w.templateSlime.Slime_Material = &plain;
        // Red in all three places, because white counts as nothing to pour and would make colour
        // steps be refused.
        w.templateSlime.Slime_Color1 = &red;
        w.templateSlime.Slime_Color2 = &red;
        w.templateSlime.Slime_Color3 = &red;
    }
    // Makes a new slime from the template and hands back the one that is now current. Tests can
    // change it freely, since the template is a separate object.
    Definition_Slime& Slime() {
        make->CreateNewSlime();
        return *make->CurrentSlime();
    }
};

TEST_F(Director, WithoutACurrentSlimeNothingIsEntered) {
    auto& seq = w.list("Create", {w.steps.Pick_Slime_Type, w.steps.Slime_Name});
    w.steps.Sequence_Slime_Create = &seq;
    // Without a current slime there is nothing to judge a step by, so even Slime_Name, which is
    // otherwise accepted, is refused and the sequence enters no step.
    w.slimeVariable.Slime(nullptr);
    make->StartSequence(&seq);
    EXPECT_EQ(w.ActiveStep(), &w.noStep);
    EXPECT_FALSE(make->CanEnterStep(w.steps.Slime_Name));
}

TEST_F(Director, CanEnterStepRules) {
    auto& solid = w.colorType("Solid", Type::Solid);
    auto& changing = w.colorType("Changing", Type::ColorChanging);
    auto& two = w.colorType("Two", Type::TwoColor);
    auto& three = w.colorType("Three", Type::ThreeColor);
    auto& clay = w.slimeType("Clay");
    clay.HasClay = true;
    auto& clear = w.slimeType("Clear");
    clear.Glue = Definition_Slime_Material::GlueType::Clear;
    clear.IsOozy = true;
    clear.HasBeads_Foam = true;
    auto& none = w.db.add<Definition_Decoration>("No_Decoration");
    auto& stars = w.db.add<Definition_Decoration>("Stars");
    // The none decoration goes first in the viewer. A slime whose groups hold nothing else is
    // treated as having no decorations, even with two such groups.
    MakingWorld::Items(w.viewers.Decorations_Type, {&none, &stars});
    // Stars are listed as colourable and nothing is said of their material, so the colour pick is
    // open to them and the material pick is closed.
    outside.colorable = {&stars};
    auto& s = w.steps;

    struct Case {
        const char* what;
        Definition_Slime_Color_Type* type;
        Definition_Material_Color *c1, *c2, *c3;
        Definition_Slime_Material* material;
        Definition_Mixer* mixer;
        std::vector<Definition_Decoration*> decorations;
        Sequence_Step* step;
        bool expected;
    };
    // Each row changes one thing against a neighbour. Solid and colour-changing rows check the
    // main colour and colour 2; two and three colours use the numbered ones and have no main
    // colour. A white colour is normally not poured, but colour 2 of a colour-changing slime is
    // poured even when white. Clay needs a selected mixer, whose kind decides between the bowl
    // step and the mixer step.
    const std::vector<Case> cases{
        // clang-format off
        {"solid, white colour 1 skips the main colour", &solid, &white, &red, &red, &plain, nullptr, {}, s.Add_Color_Main, false},
        {"solid, red colour 1 pours the main colour", &solid, &red, &red, &red, &plain, nullptr, {}, s.Add_Color_Main, true},
        {"solid never pours colour 1", &solid, &red, &red, &red, &plain, nullptr, {}, s.Add_Color_1, false},
        {"solid never picks colour 2", &solid, &red, &red, &red, &plain, nullptr, {}, s.Pick_Slime_Color_2, false},
        {"colour-changing, white colour 2 still pours", &changing, &red, &white, &red, &plain, nullptr, {}, s.Add_Color_2, true},
        {"two-colour, white colour 2 is skipped", &two, &red, &white, &red, &plain, nullptr, {}, s.Add_Color_2, false},
        {"two-colour pours a red colour 2", &two, &red, &red, &red, &plain, nullptr, {}, s.Add_Color_2, true},
        {"two-colour has no main colour", &two, &red, &red, &red, &plain, nullptr, {}, s.Pick_Slime_Color_Main, false},
        {"two-colour has no colour 3", &two, &red, &red, &red, &plain, nullptr, {}, s.Add_Color_3, false},
        {"three-colour pours colour 3", &three, &red, &red, &red, &plain, nullptr, {}, s.Add_Color_3, true},
        {"three-colour, white colour 3 is skipped", &three, &red, &red, &white, &plain, nullptr, {}, s.Add_Color_3, false},
        {"three-colour has no main colour", &three, &red, &red, &red, &plain, nullptr, {}, s.Add_Color_Main, false},
        {"clay in a bowl is kneaded there", &solid, &red, &red, &red, &clay, bowl, {}, s.Add_Clay_Bowl, true},
        {"clay in a bowl skips the mixer step", &solid, &red, &red, &red, &clay, bowl, {}, s.Add_Clay_Mixer, false},
        {"clay in a mixer", &solid, &red, &red, &red, &clay, blender, {}, s.Add_Clay_Mixer, true},
        {"clay in a mixer skips the bowl step", &solid, &red, &red, &red, &clay, blender, {}, s.Add_Clay_Bowl, false},
        {"clay with no mixer: no bowl step", &solid, &red, &red, &red, &clay, nullptr, {}, s.Add_Clay_Bowl, false},
        {"clay with no mixer: no mixer step", &solid, &red, &red, &red, &clay, nullptr, {}, s.Add_Clay_Mixer, false},
        {"no clay, no clay step", &solid, &red, &red, &red, &plain, bowl, {}, s.Add_Clay_Bowl, false},
        {"school glue for a plain slime", &solid, &red, &red, &red, &plain, nullptr, {}, s.Add_Glue_School, true},
        {"no clear glue for a plain slime", &solid, &red, &red, &red, &plain, nullptr, {}, s.Add_Glue_Clear, false},
        {"clear glue", &solid, &red, &red, &red, &clear, nullptr, {}, s.Add_Glue_Clear, true},
        {"oozy flag", &solid, &red, &red, &red, &clear, nullptr, {}, s.Add_Oozy, true},
        {"foam beads flag", &solid, &red, &red, &red, &clear, nullptr, {}, s.Add_Beads_Foam, true},
        {"no fishbowl beads", &solid, &red, &red, &red, &clear, nullptr, {}, s.Add_Beads_Fishbowl, false},
        {"no glitter", &solid, &red, &red, &red, &plain, nullptr, {}, s.Add_Glitter, false},
        {"no decorations: no decorations to add", &solid, &red, &red, &red, &plain, nullptr, {}, s.Add_Decorations_Create, false},
        {"only the none type: no decorations to add", &solid, &red, &red, &red, &plain, nullptr, {&none, &none}, s.Add_Decorations_Create, false},
        {"only the none type: nothing to sell", &solid, &red, &red, &red, &plain, nullptr, {&none}, s.Add_Decorations_Sell, false},
        {"only the none type: no colours", &solid, &red, &red, &red, &plain, nullptr, {&none}, s.Pick_Decorations_Colors, false},
        {"only the none type: no material", &solid, &red, &red, &red, &plain, nullptr, {&none}, s.Pick_Decorations_Material, false},
        {"stars are added", &solid, &red, &red, &red, &plain, nullptr, {&none, &stars}, s.Add_Decorations_Create, true},
        {"stars' colours can change", &solid, &red, &red, &red, &plain, nullptr, {&stars}, s.Pick_Decorations_Colors, true},
        {"stars' material cannot", &solid, &red, &red, &red, &plain, nullptr, {&stars}, s.Pick_Decorations_Material, false},
        {"any other step", &solid, &red, &red, &red, &plain, nullptr, {}, s.Slime_Name, true},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new slime for each row, so decoration groups added for one row are not still there in
        // the next.
        Definition_Slime& slime = Slime();
        slime.Slime_Color_Type = c.type;
        slime.Slime_Color1 = c.c1;
        slime.Slime_Color2 = c.c2;
        slime.Slime_Color3 = c.c3;
        slime.Slime_Material = c.material;
        for (Definition_Decoration* d : c.decorations)
            slime.Slime_Decoration_Groups.emplace_back(d, nullptr, nullptr, 1);
        // The selection lives in the world and outlasts a row. It is cleared first so that a null
        // mixer really means that none is selected.
        w.viewers.Mixers->ClearSelected();
        if (c.mixer)
            w.viewers.Mixers->Select(c.mixer);
        EXPECT_EQ(make->CanEnterStep(c.step), c.expected);
    }
}

TEST_F(Director, TheSellSequenceSkipsPickStepsButPoursItsIngredients) {
    auto& solid = w.colorType("Solid", Type::Solid);
    // Solid with the template's red gives a main colour to pour, and the plain material asks for
    // school glue, so both add steps in the list are accepted.
    w.templateSlime.Slime_Color_Type = &solid;
    auto& s = w.steps;
    auto& sell = w.list("Sell", {s.Select_Mixer_Sell, s.Pick_Slime_Type, s.Pick_Slime_Color_Main,
                                 s.Add_Glue_School, s.Add_Color_Main, s.Pick_Decorations_Type, s.Slime_Ship});
    s.Sequence_Slime_Sell = &sell;
    Slime();
    // Selling reuses a slime that is already designed, so its Pick steps are refused while
    // Select_Mixer_Sell, which also asks for a choice, is entered.
    make->Start_Slime_Sell();
    EXPECT_TRUE(w.states.CreateOrSell_Sell->IsActive());
    std::vector<Sequence_Step*> walked;
    // The walk ends when Next no longer moves, which happens at Slime_Ship on the fourth pass. The
    // limit of six keeps a faulty walk from running for ever.
    for (int i = 0; i < 6 && w.ActiveStep() != &w.noStep; ++i) {
        walked.push_back(make->sequenceManager.CurrentStep());
        make->Next();
        if (walked.back() == make->sequenceManager.CurrentStep())
            break;
    }
    const std::vector<Sequence_Step*> expected{s.Select_Mixer_Sell, s.Add_Glue_School, s.Add_Color_Main,
                                               s.Slime_Ship};
    EXPECT_EQ(walked, expected);
    // The mixer step is left once per candidate examined (two refused picks, then the glue).
    EXPECT_EQ(outside.calls, (std::vector<std::string>{"Order 1", "Order 1", "Order 1", "Order_IsMade"}));
}

TEST_F(Director, LeavingPickingStepsWritesThePicksAndRefusedStepsRewriteThem) {
    auto& solid = w.colorType("Solid", Type::Solid);
    auto& two = w.colorType("Two", Type::TwoColor);
    auto& glossy = w.slimeType("Glossy");
    auto& blue = w.color("Blue");
    MakingWorld::Items(w.viewers.Slime_Type, {&plain, &glossy});
    MakingWorld::Items(w.viewers.Slime_Color_Type, {&solid, &two});
    MakingWorld::Items(w.viewers.Slime_Color_1, {&red, &blue});
    auto& s = w.steps;
    auto& create = w.list("Create", {s.Pick_Slime_Type, s.Pick_Slime_Color_Type, s.Pick_Slime_Color_Main,
                                     s.Pick_Slime_Color_1, s.Slime_Name});
    s.Sequence_Slime_Create = &create;
    // The slime starts out solid, so the main colour step is open and the colour 1 step is
    // refused.
    w.templateSlime.Slime_Color_Type = &solid;

    int raises = 0;
    make->Start_Slime_Create();
    Definition_Slime* slime = make->CurrentSlime();
    ASSERT_NE(slime, nullptr);
    // The current slime is the manager's own made slime, a different object from the template; the
    // checks below rely on that when they compare the two.
    EXPECT_EQ(slime, make->MadeSlime());
    EXPECT_NE(slime, &w.templateSlime);
    EXPECT_EQ(w.slimeName.Value(), "");
    EXPECT_EQ(w.viewers.Slime_Type->Selected_Definition(), &plain);
    EXPECT_TRUE(w.states.CreateOrSell_Create->IsActive());

    w.viewers.Slime_Type->Select(&glossy);
    // The selection is written into the slime when Next leaves the picking step. The template
    // keeps its plain material.
    make->Next();
    EXPECT_EQ(slime->Slime_Material, &glossy);
    EXPECT_EQ(w.templateSlime.Slime_Material, &plain);
    w.viewers.Slime_Color_Type->Select(&solid);
    make->Next();
    EXPECT_EQ(make->sequenceManager.CurrentStep(), s.Pick_Slime_Color_Main);
    // Entering the main colour cleared the colour viewers.
    EXPECT_TRUE(w.viewers.Slime_Color_1->selected.empty());
    // The main colour is chosen in the colour 1 viewer and stored as Slime_Color1; there is no
    // separate field for it.
    w.viewers.Slime_Color_1->Select(&blue);
    // Attached just before the last Next, so changes raised by the earlier steps are not counted.
    GameEvent_Listener::Create(w.scene.create_object("Counter"), &w.slimeVariable, [&] { ++raises; });
    // Over the refused colour-1 pick to the name: the main colour is left once per candidate examined,
    // and each time writes colour 1 again.
    make->Next();
    EXPECT_EQ(make->sequenceManager.CurrentStep(), s.Slime_Name);
    EXPECT_EQ(slime->Slime_Color1, &blue);
    // Two candidates are examined, the refused colour 1 pick and then the name. Each runs the exit
    // of the main colour step, which writes the colour and raises the slime variable once.
    EXPECT_EQ(raises, 2);
}

TEST_F(Director, EnteringStepsPreparesTheirScreens) {
    auto& stars = w.db.add<Definition_Decoration>("Stars");
    auto& none = w.db.add<Definition_Decoration>("None");
    MakingWorld::Items(w.viewers.Decorations_Type, {&none, &stars});
    auto& starsGroup = w.db.add<Definition_Decoration_Group>("StarsGroup");
    starsGroup.Decoration = &stars;
    auto& otherGroup = w.db.add<Definition_Decoration_Group>("OtherGroup");
    otherGroup.Decoration = &none;
    // The stars group is second on purpose: selecting the first item would not pass the check
    // below.
    MakingWorld::Items(w.viewers.Selected_Decorations_Types, {&otherGroup, &starsGroup});
    auto& s = w.steps;
    Definition_Slime& slime = Slime();
    // The last argument is the share already added, 0.7. Together with the 0.6 on the ingredient
    // it gives the step two amounts to reset.
    slime.Slime_Decoration_Groups.emplace_back(&stars, nullptr, nullptr, 1, 0.7f);
    w.ingredient(s.Add_Decorations_Create).Value(0.6f);

    // Called directly, without a running sequence, to test what entry does on its own. It empties
    // both amounts and selects the group whose decoration the slime uses.
    make->EnterStep(s.Add_Decorations_Create);
    EXPECT_EQ(slime.Slime_Decoration_Groups[0].PercentAdded, 0.0f);
    EXPECT_EQ(w.ingredient(s.Add_Decorations_Create).Value(), 0.0f);
    EXPECT_EQ(w.viewers.Selected_Decorations_Types->selected, std::vector<Definition*>{&starsGroup});
    EXPECT_TRUE(s.Add_Decorations_Create->IsActive());

    make->EnterStep(s.Slime_Save);
    EXPECT_EQ(outside.calls.back(), "Slime_Completed");

    MakingWorld::Items(w.viewers.Gift_Ribbon, {&none});
    make->EnterStep(s.Pick_Gift_Wrap);
    // The wrap viewer was given no items; its selection comes from the slime's first colour, the
    // template's red.
    EXPECT_EQ(w.viewers.Gift_Wrap->Selected_Definition(), slime.Slime_Color1);
    EXPECT_EQ(w.viewers.Gift_Ribbon->Selected_Definition(), &none); // no decoration colour: the first item
}

TEST_F(Director, MixerCapacityIsTheActiveMixersOrOne) {
    Slime();
    w.noStep.Enter();
    // With no step and no active mixer the capacity falls back to 1. Entering the blender's state
    // is enough to change it to the blender's 3, without a selection in the viewer.
    bowl->GameState->Exit();
    EXPECT_EQ(make->MixerCapacity(), 1);
    blender->GameState->Enter();
    EXPECT_EQ(make->MixerCapacity(), 3);
}

TEST_F(Director, StartHandlersRunFromTheirEvents) {
    auto& s = w.steps;
    s.Sequence_Gift_New = &w.list("GiftNew", {s.Pick_Gift_Wrap});
    s.Sequence_Slime_Record = &w.list("Record", {s.Slime_Name});
    // Stands for a slime that exists before recording starts. It is selected in the play viewer,
    // which is where the record handler finds it.
    auto& saved = w.db.add<Definition_Slime>("Saved");
    MakingWorld::Items(w.viewers.Slimes_Play, {&saved});
    w.viewers.Slimes_Play->Select(&saved);
    // Given some text first, so that the empty message after a new gift shows it was cleared.
    w.giftMessage.Value("hello");

    // Raised as an event rather than called as a method, so the test also covers the manager's
    // subscription.
    s.Start_Gift_New->Raise();
    EXPECT_EQ(make->CurrentSlime(), make->MadeSlime());
    EXPECT_EQ(w.giftMessage.Value(), "");
    // The first entry in the record: open gift windows are dismissed before anything else is asked
    // of outside.
    EXPECT_EQ(outside.calls.front(), "DismissGiftModals");
    EXPECT_TRUE(s.Pick_Gift_Wrap->IsActive());

    s.Start_Slime_Record->Raise();
    // Recording works on the selected slime itself, not on a new one as the gift sequence does.
    EXPECT_EQ(make->CurrentSlime(), &saved);
    EXPECT_TRUE(s.Slime_Name->IsActive());

    // Back is passed on to outside, whatever sequence is running at that moment.
    s.Back->Raise();
    EXPECT_EQ(outside.calls.back(), "Back");
}

} // namespace
