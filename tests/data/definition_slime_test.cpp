// The slime recipe: saving it as names with the markers, loading it back through the viewers, the
// recipe changes and the queries.
#include "data/definition_cell.h"
#include "appearance/definition_slime.h"
#include "data/load_and_save.h"
#include "data/save_record_class.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/prefab.h"
#include "tests/data/save_world.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using save_test::SaveWorld;

// Gives the tests one slime with known material, type and colours, and a way to load others from
// records. The world and the slime are new for each test.
class Recipe : public ::testing::Test {
protected:
    SaveWorld w;

    // Makes the slime at the first call and returns the same one afterwards, so changes made by a
    // test or an earlier loop round are still there at the next call.
    Definition_Slime& slime() {
        if (!made_) {
            made_ = w.db.instantiate(w.slimeTemplate);
            made_->Slime_Material = &w.glossy;
            made_->Slime_Color_Type = &w.solid;
            made_->Slime_Color1 = &w.red;
            made_->Slime_Color2 = &w.blue;
            made_->Slime_Color3 = &w.green;
        }
        return *made_;
    }
    // Copies the record and loads it into a new slime each time, so a test can alter its record
    // and call again without touching slimes loaded before.
    Definition_Slime& loaded(const Data_Slime& record) {
        Definition_Slime* s = w.db.instantiate(w.slimeTemplate);
        s->LoadData(SaveValue::record(std::make_shared<Data_Slime>(record)));
        return *s;
    }

private:
    Definition_Slime* made_ = nullptr;
};

std::vector<Definition_Material_Color*> colors(std::initializer_list<Definition_Material_Color*> c) {
    return c;
}

TEST_F(Recipe, SavedColoursCarryTheMarkers) {
    // In the rows below, the first group gets "Multi" where there are two groups, "Multi Color"
    // where the colour type is not Solid, a missing type included, and "Percent Added" where the
    // amount is 0.5. The second group has one colour and the amount 1, and gets no marker even
    // beside another group.
    struct Case {
        Definition_Slime_Color_Type* type;
        int groups;
        float firstAmount;
        std::vector<std::string> first;
        std::vector<std::string> second;
    };
    const std::vector<Case> cases{
        {&w.solid, 2, 0.5f, {"Gold", "Silver", "Multi", "Percent Added"}, {"Red"}},
        {&w.colorChanging, 2, 0.5f, {"Gold", "Silver", "Multi", "Multi Color", "Percent Added"}, {"Red"}},
        {&w.colorChanging, 1, 1.0f, {"Gold", "Silver", "Multi Color"}, {}},
        {&w.solid, 1, 1.0f, {"Gold", "Silver"}, {}},
        {nullptr, 1, 1.0f, {"Gold", "Silver", "Multi Color"}, {}},
    };
    for (const Case& c : cases) {
        Definition_Slime& s = slime();
        s.Slime_Color_Type = c.type;
        const auto firstColors = colors({&w.gold, &w.silver});
        const auto secondColors = colors({&w.red});
        s.Slime_Decoration_Groups = {
            Slime_Decoration_Group(&w.stars, &w.glitter, &firstColors, 1, c.firstAmount)};
        if (c.groups == 2)
            s.Slime_Decoration_Groups.emplace_back(&w.beads, &w.matte, &secondColors, 2, 1.0f);
        // The reference stays good after the returned SaveValue is gone, because the record
        // belongs to the slime as its data.
        const Data_Slime& d = *s.SaveData().as<Data_Slime>();
        ASSERT_EQ(d.Decorations.size(), static_cast<std::size_t>(c.groups));
        EXPECT_EQ(d.Decorations[0].Colors, c.first);
        if (c.groups == 2) {
            EXPECT_EQ(d.Decorations[1].Colors, c.second);
        }
    }
}

TEST_F(Recipe, SaveDataWritesNamesAndFallbacksIntoItsOwnRecord) {
    Definition_Slime& s = slime();
    s.Rename("Mine");
    // A group with nothing set still saves readable names: type "None", material "Matte", colour
    // "White". The amount 0.25 adds the marker as well as the number.
    s.Slime_Decoration_Groups = {Slime_Decoration_Group(nullptr, nullptr, nullptr, -5, 0.25f)};
    const SaveValue saved = s.SaveData();
    // The saved value shares the slime's record instead of holding a copy, so a later change to
    // the slime's data shows in it too.
    EXPECT_EQ(saved.as<Data_Slime>(), s.data.get()); // the record itself
    const Data_Slime& d = *s.data;
    EXPECT_EQ(d.Name, "Mine");
    EXPECT_EQ(d.Material, "Glossy");
    EXPECT_EQ(d.ColorType, "Solid");
    EXPECT_EQ(d.Color1, "Red");
    EXPECT_EQ(d.Color2, "Blue");
    EXPECT_EQ(d.Color3, "Green");
    ASSERT_EQ(d.Decorations.size(), 1u);
    EXPECT_EQ(d.Decorations[0].Type, "None");
    EXPECT_EQ(d.Decorations[0].Material, "Matte");
    EXPECT_EQ(d.Decorations[0].Colors, (std::vector<std::string>{"White", "Percent Added"}));
    EXPECT_EQ(d.Decorations[0].RandomSeed, -5);
    EXPECT_TRUE(d.Decorations[0].HasPercentAdded);
    EXPECT_EQ(d.Decorations[0].PercentAdded, 0.25f);
}

TEST_F(Recipe, LoadDataResolvesNamesFallsBackAndSkips) {
    Data_Slime r;
    r.Name = "Loaded";
    r.Material = "Clear";
    r.ColorType = "Color Changing";
    r.Color1 = "Green";
    r.Color2 = "No Such Colour"; // the viewer's first item
    r.Color3 = "Blue";
    Data_Decoration a;
    a.Type = "Beads";
    a.Material = "Glitter";
    a.Colors = {"Gold", "Multi", "Nope", "Multi Color", "Percent Added"};
    a.RandomSeed = 77;
    a.PercentAdded = 0.5f;
    Data_Decoration skipped;
    // An empty type drops the whole decoration, so three records give two groups and b ends up at
    // index 1.
    skipped.Type = "";
    Data_Decoration b;
    b.Type = "Stars";
    b.Material = "Glow Paint";
    r.Decorations = {a, skipped, b};
    const Definition_Slime& s = loaded(r);
    EXPECT_EQ(s.Name, "Loaded");
    EXPECT_EQ(s.DataName(), "Loaded");
    EXPECT_EQ(s.Slime_Material, &w.clear);
    EXPECT_EQ(s.Slime_Color_Type, &w.colorChanging);
    EXPECT_EQ(s.Slime_Color1, &w.green);
    EXPECT_EQ(s.Slime_Color2, &w.white);
    EXPECT_EQ(s.Slime_Color3, &w.blue);
    ASSERT_EQ(s.Slime_Decoration_Groups.size(), 2u);
    const Slime_Decoration_Group& g = s.Slime_Decoration_Groups[0];
    EXPECT_EQ(g.Type, &w.beads);
    EXPECT_EQ(g.Material, &w.glitter);
    ASSERT_TRUE(g.Colors.has_value());
    EXPECT_EQ(*g.Colors, colors({&w.gold, &w.white})); // markers left out, an unknown name gives the first
    EXPECT_EQ(g.RandomSeed, 77);
    EXPECT_EQ(g.PercentAdded, 0.5f);
    // An empty colour array gives the generic colour.
    EXPECT_EQ(*s.Slime_Decoration_Groups[1].Colors, colors({&w.white}));
    EXPECT_EQ(s.Slime_Decoration_Groups[1].Material, &w.glowPaint);
}

TEST_F(Recipe, LoadDataKeepsOnlyItemsOfTheExpectedKind) {
    // A viewer whose first item is of another kind: unknown names resolve to it, and the field stays empty.
    const auto putFirst = [](VariableDefinition_Viewer* viewer, Definition* item) {
        // Works on a copy of the offered list and offers it again with the odd item in front,
        // which makes it the fallback for unknown names.
        std::vector<Definition*> items = viewer->Definitions();
        items.insert(items.begin(), item);
        save_test::SaveWorld::offer(*viewer, items);
    };
    // A colour among the materials, and below it decorations among the colours and the finishes.
    // Each is a Definition, so the list takes it, but it does not fit the field being loaded.
    putFirst(w.viewers.Slime_Type, &w.red);
    putFirst(w.viewers.Slime_Color_2, &w.stars);
    putFirst(w.viewers.Decorations_Material, &w.stars);
    Data_Slime r;
    r.Material = "Unknown";
    r.Decorations.resize(1);
    r.Decorations[0].Type = "Stars";
    r.Decorations[0].Material = "Unknown";
    EXPECT_EQ(loaded(r).Slime_Material, nullptr);
    EXPECT_EQ(loaded(r).Slime_Color2, nullptr);
    EXPECT_EQ(loaded(r).Slime_Decoration_Groups.at(0).Material, nullptr);
    // A known name still finds its own item: the misplaced one matters only as the fallback.
    r.Material = "Clear";
    EXPECT_EQ(loaded(r).Slime_Material, &w.clear);
    // An empty viewer is an error and leaves the field empty.
    save_test::SaveWorld::offer(*w.viewers.Slime_Color_3, {});
    engine::LogCapture log;
    EXPECT_EQ(loaded(r).Slime_Color3, nullptr);
    EXPECT_TRUE(log.contains("EMPTY VIEWER Slime_Color_3"));
}

TEST_F(Recipe, OldRecordsLoadConverted) {
    // As a file of an older version holds it: colours in Color / Color_Inner, no PercentAdded.
    auto rec = std::make_shared<nrbf::Record>();
    rec->class_name = "Data_Slime";
    for (const auto& [field, value] : std::vector<std::pair<std::string, std::string>>{
             {"Name", "Old"}, {"Material", "Color Changing"}, {"Color", "Red"}, {"Color_Inner", "Blue"}})
        rec->add(field, nrbf::MemberType::string(), nrbf::Value::string(value));
    auto deco = std::make_shared<nrbf::Record>();
    deco->class_name = "Data_Decoration";
    deco->add("Type", nrbf::MemberType::string(), nrbf::Value::string("Stars"));
    deco->add("RandomSeed", nrbf::MemberType::of(nrbf::PrimitiveType::Int32), nrbf::Value::int32(3));
    auto decos = std::make_shared<nrbf::RecordArray>();
    decos->class_name = "Data_Decoration";
    decos->items.push_back(deco);
    rec->add("Decorations", nrbf::MemberType::record_array("Data_Decoration"), decos);
    SaveProblems problems;
    const SaveValue value =
        SaveValue::record(SaveRecordClass::find("Data_Slime")->from_nrbf(*rec, problems, "x"));
    ASSERT_TRUE(problems.empty());
    Definition_Slime* s = w.db.instantiate(w.slimeTemplate);
    s->LoadData(value);
    // The old record had "Color Changing" as its material. Conversion moves it to the colour type
    // and puts Glossy in its place.
    EXPECT_EQ(s->Slime_Material, &w.glossy);
    EXPECT_EQ(s->Slime_Color_Type, &w.colorChanging);
    // The inner colour becomes the first and the old main colour the second, so Blue and Red come
    // out in the opposite order to the fields above.
    EXPECT_EQ(s->Slime_Color1, &w.blue);
    EXPECT_EQ(s->Slime_Color2, &w.red);
    ASSERT_EQ(s->Slime_Decoration_Groups.size(), 1u);
    // The field is missing from the record, and a missing amount counts as 1.0, not 0.
    EXPECT_EQ(s->Slime_Decoration_Groups[0].PercentAdded, 1.0f);
    EXPECT_EQ(s->Slime_Decoration_Groups[0].Type, &w.stars);
}

TEST_F(Recipe, SavedRecipeLoadsBackTheSame) {
    Definition_Slime& s = slime();
    const auto c = colors({&w.gold, &w.silver});
    // With two groups and an amount of 0.5, saving adds markers to the first group's colours. They
    // must be gone again after loading, or the comparison with c below would fail.
    s.Slime_Decoration_Groups = {Slime_Decoration_Group(&w.stars, &w.glitter, &c, 42, 0.5f),
                                 Slime_Decoration_Group(&w.beads, &w.glowPaint, nullptr, -1, 1.0f)};
    s.Rename("Twin");
    // Through the file's JSON text form, as a gift carries it.
    Data_Slime copy;
    ASSERT_TRUE(LoadAndSave::LoadFrom(copy, *s.SaveData().as<Data_Slime>()));
    const Definition_Slime& back = loaded(copy);
    EXPECT_EQ(back.Name, "Twin");
    EXPECT_EQ(back.Slime_Material, s.Slime_Material);
    EXPECT_EQ(back.Slime_Color_Type, s.Slime_Color_Type);
    EXPECT_EQ(back.Slime_Color1, s.Slime_Color1);
    ASSERT_EQ(back.Slime_Decoration_Groups.size(), 2u);
    EXPECT_EQ(*back.Slime_Decoration_Groups[0].Colors, c);
    EXPECT_EQ(back.Slime_Decoration_Groups[0].RandomSeed, 42);
    EXPECT_EQ(back.Slime_Decoration_Groups[0].PercentAdded, 0.5f);
    // The group saved without colours ("White") comes back with that colour.
    EXPECT_EQ(*back.Slime_Decoration_Groups[1].Colors, colors({&w.white}));
    EXPECT_EQ(back.Slime_Decoration_Groups[1].Material, &w.glowPaint);
}

TEST_F(Recipe, LoadDataChecksTheRecordTypeAndReloadsFromItsOwnRecord) {
    Definition_Slime& s = slime();
    EXPECT_THROW(s.LoadData(SaveValue::int32(3)), SaveDataTypeError);
    // Being a record is not enough; its type has to match.
    EXPECT_THROW(s.LoadData(SaveValue::record(std::make_shared<Data_Common>())), SaveDataTypeError);
    s.data->Material = "Clear";
    s.data->Name = "Reloaded";
    // An empty value means loading from the slime's own record, so the two edits above take
    // effect: the material is looked up by its name, and Name follows.
    s.LoadData(SaveValue());
    EXPECT_EQ(s.Slime_Material, &w.clear);
    EXPECT_EQ(s.Name, "Reloaded");
}

TEST_F(Recipe, EachChangeSetsTheFieldAndRaisesTheCurrentSlime) {
    Definition_Slime& s = slime();
    const auto c = colors({&w.red});
    // Two groups of Stars around one of Beads, so that a change by type can be seen to reach both
    // and to leave out the one between.
    s.Slime_Decoration_Groups = {Slime_Decoration_Group(&w.stars, &w.matte, nullptr, 1),
                                 Slime_Decoration_Group(&w.beads, &w.matte, nullptr, 2),
                                 Slime_Decoration_Group(&w.stars, &w.matte, nullptr, 3)};
    struct Step {
        std::function<void()> change;
        std::function<bool()> applied;
        int raises;
    };
    // The steps act on one slime in turn, and each is checked before the next. A decoration change
    // raises once per matching group: 2 for Stars, 1 for Beads and 0 for None, which no group has.
    const std::vector<Step> steps{
        {[&] { s.Change_Color1(&w.green); }, [&] { return s.Slime_Color1 == &w.green; }, 1},
        {[&] { s.Change_Color2(&w.red); }, [&] { return s.Slime_Color2 == &w.red; }, 1},
        {[&] { s.Change_Color3(&w.white); }, [&] { return s.Slime_Color3 == &w.white; }, 1},
        {[&] { s.Change_Color_Type(&w.colorChanging); },
         [&] { return s.Slime_Color_Type == &w.colorChanging; }, 1},
        {[&] { s.Change_Type(&w.clear); }, [&] { return s.Slime_Material == &w.clear; }, 1},
        {[&] { s.Change_Decorations_Material(&w.glitter, &w.stars); },
         [&] {
             return s.Slime_Decoration_Groups[0].Material == &w.glitter &&
                    s.Slime_Decoration_Groups[1].Material == &w.matte &&
                    s.Slime_Decoration_Groups[2].Material == &w.glitter;
         },
         2},
        {[&] { s.Change_Decorations_Colors(c, &w.beads); },
         [&] { return s.Slime_Decoration_Groups[1].Colors == c && !s.Slime_Decoration_Groups[0].Colors; }, 1},
        {[&] { s.Change_Decorations_Material(&w.glitter, &w.none); }, [] { return true; }, 0},
        {[&] { s.Rename("New"); }, [&] { return s.Name == "New" && s.data->Name == "New"; }, 1},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        w.slimeRaises = 0;
        steps[i].change();
        EXPECT_TRUE(steps[i].applied()) << "step " << i;
        EXPECT_EQ(w.slimeRaises, steps[i].raises) << "step " << i;
    }
}

TEST_F(Recipe, ChangeDecorationsTypeKeepsChosenGroupsInTheNewOrder) {
    Definition_Slime& s = slime();
    const auto gold = colors({&w.gold});
    s.Slime_Decoration_Groups = {Slime_Decoration_Group(&w.stars, &w.glitter, &gold, 5, 0.3f),
                                 Slime_Decoration_Group(&w.beads, &w.glowPaint, nullptr, 6, 1.0f)};
    w.slimeRaises = 0;
    // The list gives the new order, Beads before Stars. Groups of a listed type are moved with
    // their seed, material and colours, and the event is raised once for the whole change.
    s.Change_Decorations_Type({&w.beads, &w.stars}, 0.9f);
    EXPECT_EQ(w.slimeRaises, 1);
    ASSERT_EQ(s.Slime_Decoration_Groups.size(), 2u);
    EXPECT_EQ(s.Slime_Decoration_Groups[0].Type, &w.beads);
    EXPECT_EQ(s.Slime_Decoration_Groups[0].RandomSeed, 6);
    EXPECT_EQ(s.Slime_Decoration_Groups[0].Material, &w.glowPaint);
    EXPECT_EQ(s.Slime_Decoration_Groups[1].RandomSeed, 5);
    EXPECT_EQ(s.Slime_Decoration_Groups[1].Colors, gold);
    EXPECT_EQ(s.Slime_Decoration_Groups[1].PercentAdded, 0.3f); // a kept group's amount is not updated

    // A new type: first decoration material, no colours, the millisecond tick count as its seed (read as
    // a signed counter past 2^31), the amount. The shared generator is not drawn from.
    struct ClockScope {
        engine::FakeClock clock;
        ClockScope() { engine::Clock::set_current(&clock); }
        // Takes the fake clock out again even if an assertion leaves the test early, so that no
        // later code reads a clock that is gone.
        ~ClockScope() { engine::Clock::set_current(nullptr); }
    } time;
    // 0x80000005 is 2147483653; less 2^32 that is -2147483643.
    const std::pair<std::uint32_t, std::int32_t> ticks[] = {{123456u, 123456}, {0x80000005u, -2147483643}};
    for (const auto& [ms, seed] : ticks) {
        time.clock.milliseconds = ms;
        // Taken right before the change and compared right after, so a single draw from the shared
        // generator would show.
        const engine::Random::State generator = engine::Random::state();
        s.Change_Decorations_Type({&w.none, &w.stars}, 0.9f);
        EXPECT_EQ(engine::Random::state(), generator);
        ASSERT_EQ(s.Slime_Decoration_Groups.size(), 2u);
        const Slime_Decoration_Group& fresh = s.Slime_Decoration_Groups[0];
        EXPECT_EQ(fresh.Type, &w.none);
        EXPECT_EQ(fresh.Material, &w.matte);
        EXPECT_FALSE(fresh.Colors.has_value());
        EXPECT_EQ(fresh.RandomSeed, seed);
        EXPECT_EQ(fresh.PercentAdded, 0.9f);
        EXPECT_EQ(s.Slime_Decoration_Groups[1].RandomSeed, 5);
        // Were None still there in the second round, it would be kept with the seed 123456 and the
        // new tick count would go unused.
        s.Change_Decorations_Type({&w.stars}, 1.0f); // drops the new group before the next round
    }
    s.Change_Decorations_Type({}, 1.0f);
    EXPECT_TRUE(s.Slime_Decoration_Groups.empty());
}

TEST_F(Recipe, CreateNameFromTheRecipe) {
    Definition_Slime& s = slime();
    // The name is put together from the material, the first colour and a decoration that is not
    // None, so the leading None group is passed over.
    s.Slime_Decoration_Groups = {Slime_Decoration_Group(&w.none, nullptr, nullptr, 0),
                                 Slime_Decoration_Group(&w.stars, nullptr, nullptr, 0)};
    s.CreateName();
    EXPECT_EQ(s.Name, "Glossy Red Stars");
    EXPECT_EQ(s.DataName(), "Glossy Red Stars");
    // With None as the sole group left, the decoration word and the space before it are dropped.
    s.Slime_Decoration_Groups.pop_back();
    s.CreateName();
    EXPECT_EQ(s.Name, "Glossy Red");
}

TEST_F(Recipe, Queries) {
    Definition_Slime& s = slime();
    EXPECT_EQ(s.FirstDecorationColor(), nullptr);
    EXPECT_EQ(s.RandomSeed(), 0);
    // A list that is present but empty, unlike the absent one that nullptr gives. It has no first
    // colour either.
    const auto empty = colors({});
    const auto two = colors({&w.silver, &w.gold});
    s.Slime_Decoration_Groups = {Slime_Decoration_Group(&w.stars, nullptr, &empty, 8)};
    EXPECT_EQ(s.FirstDecorationColor(), nullptr);
    EXPECT_EQ(s.RandomSeed(), 8);
    s.Slime_Decoration_Groups = {Slime_Decoration_Group(&w.stars, nullptr, &two, 8),
                                 Slime_Decoration_Group(&w.beads, nullptr, nullptr, 9)};
    EXPECT_EQ(s.FirstDecorationColor(), &w.silver);
    // The result points into the vector, so it is good only until the groups are replaced.
    EXPECT_EQ(s.Slime_Decoration_Group_For_Decoration(&w.beads), &s.Slime_Decoration_Groups[1]);
    EXPECT_EQ(s.Slime_Decoration_Group_For_Decoration(&w.none), nullptr);

    struct Glow {
        Definition_Slime_Material* material;
        Definition_Decoration* type;
        Definition_Decoration_Material* finish;
        bool glows;
    };
    // A glowing material is enough with an ordinary finish. Glow paint counts only on a real
    // decoration, so neither None nor a missing type glows. The last row checks that a missing
    // material and finish are tolerated.
    for (const Glow& g : std::vector<Glow>{{&w.glossy, &w.stars, &w.glitter, false},
                                           {&w.glowing, &w.stars, &w.glitter, true},
                                           {&w.glossy, &w.stars, &w.glowPaint, true},
                                           {&w.glossy, &w.none, &w.glowPaint, false},
                                           {&w.glossy, nullptr, &w.glowPaint, false},
                                           {nullptr, &w.stars, nullptr, false}}) {
        s.Slime_Material = g.material;
        s.Slime_Decoration_Groups = {Slime_Decoration_Group(g.type, g.finish, nullptr, 0)};
        EXPECT_EQ(s.IsGlowInTheDark(), g.glows);
        // The background goes with the glow: dark at 0.1 behind a glowing slime, light at 0.9
        // otherwise.
        EXPECT_EQ(s.Background_Color_Slime().r, g.glows ? 0.1f : 0.9f);
    }
    // Spinning is read from a shared variable at the time of the call, not stored in the slime.
    w.spinIsOn.value = true;
    EXPECT_TRUE(s.ShouldSpin());
    w.spinIsOn.value = false;
    EXPECT_FALSE(s.ShouldSpin());
}

struct SlimeCellProbe final : Definition_Cell {
    // Keeps each definition it is given, so a test can tell both which one came and how many
    // times.
    std::vector<Definition*> setups;
    void SetupDefinition(Definition& d) override { setups.push_back(&d); }
};

TEST_F(Recipe, SceneObjectIsAJarInTheJarStateElseASmallSlime) {
    // Each template carries its cell on a child, as a jar holds its slime.
    const auto withCell = [](const char* name) {
        return engine::Prefab(name, [](engine::SceneObject& root) {
            root.scene().create_object("Cell", &root).add_component<SlimeCellProbe>();
        });
    };
    // The defaults hold plain pointers to these two locals, so they have to live until the last
    // CreateSceneObject.
    const engine::Prefab jarTemplate = withCell("Jar");
    const engine::Prefab slimeTemplate = withCell("MiniSlime");
    w.defaults.Template_Jar = &jarTemplate;
    w.defaults.Template_Slime = &slimeTemplate;
    GameState& jarState = w.named<GameState>("SlimeCell_Jar");
    w.gameStates.SlimeCell_Jar = &jarState;
    auto& parent = w.scene.create_object("Viewer");
    parent.set_layer(6);
    Definition_Slime& s = slime();
    // The state picks the template and the finish picks the background. The two rows differ in
    // both, with glow paint giving 0.1 in the jar.
    struct Case {
        bool jar;
        Definition_Decoration_Material* finish;
        const char* object;
        float background;
    } cases[] = {{false, &w.matte, "MiniSlime", 0.9f}, {true, &w.glowPaint, "Jar", 0.1f}};
    for (const Case& c : cases) {
        jarState.active = c.jar;
        s.Slime_Decoration_Groups = {Slime_Decoration_Group(&w.stars, c.finish, nullptr, 0)};
        engine::SceneObject& o = s.CreateSceneObject(parent);
        EXPECT_EQ(o.name(), c.object);
        EXPECT_EQ(o.parent(), &parent);
        EXPECT_EQ(o.layer(), 6);
        EXPECT_EQ(s.BackgroundColor, engine::Color(c.background, c.background, c.background, 1.0f));
        auto* cell = o.get_component_in_children<SlimeCellProbe>();
        ASSERT_NE(cell, nullptr) << c.object;
        // A new object is made per row, so its cell has exactly one entry: set up once, with this
        // slime.
        EXPECT_EQ(cell->setups, (std::vector<Definition*>{&s}));
    }
}

TEST_F(Recipe, ACopyOwnsItsRecord) {
    Definition_Slime& s = slime();
    s.Rename("Original");
    Definition_Slime* copy = w.db.instantiate(s);
    copy->Rename("Copy");
    // Separate records keep the rename of the copy out of the original. The colours are shared:
    // both slimes point to the same definition.
    EXPECT_NE(copy->data.get(), s.data.get());
    EXPECT_EQ(s.data->Name, "Original");
    EXPECT_EQ(copy->Slime_Color1, &w.red);
}

} // namespace
