/*
 * Exercises the variables, which are game events that hold a value: going through a setter,
 * loading or resetting notifies the listeners, while writing the public value field does not.
 * Tests use that difference, writing fields directly to arrange a state and calling setters where
 * notifications are counted. The later tests cover the pieces around them: number text, saving,
 * vector ranges, curves and gradients, and text formats. The group separator and the random
 * generator are shared by the whole process, so tests set them before relying on them.
 */
#include "core/culture.h"
#include "appearance/variable_slime.h"
#include "appearance/definition_slime.h"
#include "core/curves.h"
#include "core/game_event_listener.h"
#include "core/variable_bool.h"
#include "core/variable_int.h"
#include "core/variable_references.h"
#include "core/variable_styles.h"
#include "core/variable_values.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// Members are destroyed in reverse order, so the scene with its listeners goes first, then the
// counters they write to, and the variables in db last. Keep that order when adding members.
struct Variables : ::testing::Test {
    engine::AssetDatabase db;
    // Held by pointer because the listeners and the tests keep the address of each int, which must
    // stay put when the vector grows.
    std::vector<std::unique_ptr<int>> counters;
    engine::Scene scene;
    // Number of notifications v sends from now on.
    int& counter(GameEvent& v) {
        // The count starts at zero here, so anything set on the variable before this call is not
        // counted.
        counters.push_back(std::make_unique<int>(0));
        int* n = counters.back().get();
        GameEvent_Listener::Create(scene.create_object("Listener"), &v, [n] { ++*n; });
        return *n;
    }
};

TEST_F(Variables, EverySetNotifiesEvenWithTheSameValue) {
    auto& i = db.add<VariableInt>("I");
    auto& b = db.add<VariableBool>("B");
    auto& s = db.add<VariableString>("S");
    int& ni = counter(i);
    int& nb = counter(b);
    int& ns = counter(s);
    i.Value(5);
    i.Value(5);
    EXPECT_EQ(ni, 2);
    EXPECT_EQ(i.Value(), 5);
    b.Toggle();
    EXPECT_TRUE(b.Value());
    b.Toggle();
    EXPECT_FALSE(b.Value());
    EXPECT_EQ(nb, 2);
    s.Value("x");
    EXPECT_EQ(s.Value(), "x");
    EXPECT_EQ(ns, 1);
    (void)s.Value(); // reading never notifies
    EXPECT_EQ(ns, 1);
}

// Setting a variable of any kind to the value it already holds still notifies, every time.
TEST_F(Variables, SettingTheCurrentValueNotifiesForEveryKind) {
    struct Case {
        const char* kind;
        // Returns the base type so that one table can hold all kinds. The other two functions cast
        // back down without a check, so within a row they must name the type that make creates.
        GameEvent& (*make)(engine::AssetDatabase&);
        void (*setSame)(GameEvent&); // sets the value the variable holds
        bool (*unchanged)(const GameEvent&);
    };
    // The functions capture nothing, which lets them convert to plain function pointers. The true
    // row sets its value inside make, before a counter is attached, so that set is not counted.
    // The colour row checks the number of notifications alone.
    const Case cases[] = {
        {"VariableBool", [](engine::AssetDatabase& d) -> GameEvent& { return d.add<VariableBool>("B"); },
         [](GameEvent& v) { auto& b = static_cast<VariableBool&>(v); b.Value(b.Value()); },
         [](const GameEvent& v) { return !static_cast<const VariableBool&>(v).Value(); }},
        {"VariableBool true",
         [](engine::AssetDatabase& d) -> GameEvent& { auto& b = d.add<VariableBool>("BT"); b.Value(true); return b; },
         [](GameEvent& v) { static_cast<VariableBool&>(v).Value(true); },
         [](const GameEvent& v) { return static_cast<const VariableBool&>(v).Value(); }},
        {"VariableInt", [](engine::AssetDatabase& d) -> GameEvent& { return d.add<VariableInt>("I"); },
         [](GameEvent& v) { auto& i = static_cast<VariableInt&>(v); i.Value(i.Value()); },
         [](const GameEvent& v) { return static_cast<const VariableInt&>(v).Value() == 0; }},
        {"VariableFloat", [](engine::AssetDatabase& d) -> GameEvent& { return d.add<VariableFloat>("F"); },
         [](GameEvent& v) { auto& f = static_cast<VariableFloat&>(v); f.Value(f.Value()); },
         [](const GameEvent& v) { return static_cast<const VariableFloat&>(v).Value() == 0.0f; }},
        {"VariableString", [](engine::AssetDatabase& d) -> GameEvent& { return d.add<VariableString>("S"); },
         [](GameEvent& v) { auto& s = static_cast<VariableString&>(v); s.Value(s.Value()); },
         [](const GameEvent& v) { return static_cast<const VariableString&>(v).Value().empty(); }},
        {"VariableColor", [](engine::AssetDatabase& d) -> GameEvent& { return d.add<VariableColor>("C"); },
         [](GameEvent& v) { auto& c = static_cast<VariableColor&>(v); c.Value(engine::Color(c.Value())); },
         [](const GameEvent&) { return true; }},
        {"VariableDateTime", [](engine::AssetDatabase& d) -> GameEvent& { return d.add<VariableDateTime>("D"); },
         [](GameEvent& v) { auto& t = static_cast<VariableDateTime&>(v); t.Value(t.Value()); },
         [](const GameEvent& v) { return static_cast<const VariableDateTime&>(v).Value() == 0; }},
        {"VariableVector", [](engine::AssetDatabase& d) -> GameEvent& { return d.add<VariableVector>("V"); },
         [](GameEvent& v) { auto& x = static_cast<VariableVector&>(v); x.Value(glm::vec3(x.Value())); },
         [](const GameEvent& v) { return static_cast<const VariableVector&>(v).Value() == glm::vec3(0.0f); }},
        {"VariableMaterial", [](engine::AssetDatabase& d) -> GameEvent& { return d.add<VariableMaterial>("M"); },
         [](GameEvent& v) { auto& m = static_cast<VariableMaterial&>(v); m.Material(m.Material()); },
         [](const GameEvent& v) { return static_cast<const VariableMaterial&>(v).Material() == nullptr; }},
        {"VariableSprite", [](engine::AssetDatabase& d) -> GameEvent& { return d.add<VariableSprite>("P"); },
         [](GameEvent& v) { auto& s = static_cast<VariableSprite&>(v); s.Value(s.Value()); },
         [](const GameEvent& v) { return static_cast<const VariableSprite&>(v).Value() == nullptr; }},
        {"VariableTexture2D", [](engine::AssetDatabase& d) -> GameEvent& { return d.add<VariableTexture2D>("T"); },
         [](GameEvent& v) { auto& t = static_cast<VariableTexture2D&>(v); t.Value(t.Value()); },
         [](const GameEvent& v) { return static_cast<const VariableTexture2D&>(v).Value() == nullptr; }},
        {"VariableSlime", [](engine::AssetDatabase& d) -> GameEvent& { return d.add<VariableSlime>("L"); },
         [](GameEvent& v) { auto& s = static_cast<VariableSlime&>(v); s.Slime(s.Slime()); },
         [](const GameEvent& v) { return static_cast<const VariableSlime&>(v).Slime() == nullptr; }},
    };
    for (const Case& c : cases) {
        GameEvent& v = c.make(db);
        int& heard = counter(v);
        c.setSame(v);
        c.setSame(v);
        EXPECT_EQ(heard, 2) << c.kind;
        EXPECT_TRUE(c.unchanged(v)) << c.kind;
    }
}

TEST_F(Variables, SettersNestInsideListeners) {
    auto& coins = db.add<VariableInt>("Coins");
    auto& text = db.add<VariableString>("Text");
    // Sets a second variable from within the first one's notification. The chain is coins, this
    // listener, text, then the label's listener, and it has run to its end by the time coins.Value
    // returns.
    GameEvent_Listener::Create(scene.create_object("Shower"), &coins, [&] { text.Value(coins.String()); });
    std::vector<std::string> seen;
    GameEvent_Listener::Create(scene.create_object("Label"), &text, [&] { seen.push_back(text.Value()); });
    Culture::set_group_separator(",");
    coins.Value(1200);
    EXPECT_EQ(seen, (std::vector<std::string>{"1,200"}));
}

TEST(VariableIntText, GroupsThousandsWithTheCulturesSeparator) {
    // The rows sit on the edges: 999 has no separator and 1000 the first one. INT_MIN has no
    // positive counterpart in 32 bits, so its digits cannot be had by negating it as an int. The
    // last separator is a no-break space, which takes two bytes in UTF-8, so the separator must be
    // handled as a string and not as one char.
    struct Case {
        std::int32_t value;
        const char* separator;
        const char* text;
    } cases[] = {
        {0, ",", "0"},
        {999, ",", "999"},
        {1000, ",", "1,000"},
        {-1234, ",", "-1,234"},
        {1234567, ".", "1.234.567"},
        {INT_MIN, ",", "-2,147,483,648"},
        {INT_MAX, "\u00a0", "2\u00a0147\u00a0483\u00a0647"},
    };
    VariableInt v;
    for (const auto& c : cases) {
        Culture::set_group_separator(c.separator);
        v.value = c.value;
        EXPECT_EQ(v.String(), c.text) << c.value;
    }
    Culture::set_group_separator(",");
}

TEST_F(Variables, BoolAnalyticsNameFollowsTheValue) {
    auto& b = db.add<VariableBool>("Bool_SoundIsOn");
    EXPECT_EQ(b.Analytics_Event_Name(), "Bool_SoundIsOn - Off");
    // Written past the setter; the name is built from the value at the time of the call, so it
    // still changes.
    b.value = true;
    EXPECT_EQ(b.Analytics_Event_Name(), "Bool_SoundIsOn - On");
}

TEST_F(Variables, SaveAndLoadRoundTrips) {
    auto& b = db.add<VariableBool>("b");
    b.Name = "Bool_SoundIsOn";
    auto& i = db.add<VariableInt>("i");
    i.Name = "Int_Coins";
    b.Value(true);
    i.Value(-42);
    EXPECT_EQ(b.SaveId(), "Bool_SoundIsOn");
    EXPECT_EQ(i.SaveId(), "Int_Coins");
    const SaveValue sb = b.SaveData();
    const SaveValue si = i.SaveData();
    ASSERT_EQ(sb.kind(), SaveValue::Kind::Bool);
    ASSERT_EQ(si.kind(), SaveValue::Kind::Int32);

    // Loading into other variables shows that the values come out of the saved data and not from
    // what the variables already held.
    auto& b2 = db.add<VariableBool>("b2");
    auto& i2 = db.add<VariableInt>("i2");
    int& nb = counter(b2);
    int& ni = counter(i2);
    b2.LoadData(sb);
    i2.LoadData(si);
    EXPECT_TRUE(b2.Value());
    EXPECT_EQ(i2.Value(), -42);
    EXPECT_EQ(nb, 1);
    EXPECT_EQ(ni, 1);

    // No entry in the file: reset, and listeners hear it.
    b2.ResetData();
    i2.ResetData();
    EXPECT_FALSE(b2.Value());
    EXPECT_EQ(i2.Value(), 0);
    EXPECT_EQ(nb, 2);
    EXPECT_EQ(ni, 2);
}

TEST_F(Variables, LoadingTheWrongTypeThrowsAndChangesNothing) {
    auto& b = db.add<VariableBool>("b");
    auto& i = db.add<VariableInt>("i");
    b.value = true;
    i.value = 7;
    int& nb = counter(b);
    int& ni = counter(i);
    // No conversion takes place: the number 1 is not true, and neither is the text "true". An
    // empty value is refused as well.
    for (const SaveValue& wrong : {SaveValue::int32(1), SaveValue(), SaveValue::string("true")})
        EXPECT_THROW(b.LoadData(wrong), SaveDataTypeError) << wrong.describe();
    // The 64-bit 7 is refused although it would fit and equals the current value; the kind has to
    // match, not the number.
    for (const SaveValue& wrong : {SaveValue::boolean(true), SaveValue::int64(7), SaveValue::single(7.0f)})
        EXPECT_THROW(i.LoadData(wrong), SaveDataTypeError) << wrong.describe();
    EXPECT_TRUE(b.value);
    EXPECT_EQ(i.value, 7);
    // The counts start at 0 and only grow, so a zero sum means that neither variable notified.
    EXPECT_EQ(nb + ni, 0);
}

TEST(VariableVectorMath, LerpClampsAndRandomDrawsXYZInOrder) {
    VariableVector v;
    v.min = {1, 2, 3};
    v.max = {3, 6, 11};
    // At 0.5 the parts are 1 + 0.5*2 = 2, 2 + 0.5*4 = 4 and 3 + 0.5*8 = 7. An amount below 0 gives
    // min, one above 1 gives max, and NaN gives min too.
    struct Case {
        float t;
        glm::vec3 expected;
    } cases[] = {
        {1.5f, v.max}, {-1.0f, v.min}, {0.5f, {2, 4, 7}}, {std::numeric_limits<float>::quiet_NaN(), v.min}};
    for (const auto& c : cases)
        EXPECT_EQ(v.LerpedBetweenMinAndMax(c.t), c.expected) << c.t;

    engine::Random::init_state(7);
    const glm::vec3 r = v.RandomBetweenMinAndMax();
    // Going back to the same seed replays the same draws. They are taken in separate statements
    // because the order in which function arguments are evaluated is not fixed, so x, y and z
    // could otherwise be drawn in another order.
    engine::Random::init_state(7);
    const float x = engine::Random::range(1.0f, 3.0f);
    const float y = engine::Random::range(2.0f, 6.0f);
    const float z = engine::Random::range(3.0f, 11.0f);
    EXPECT_EQ(r, glm::vec3(x, y, z));
    EXPECT_EQ(v.value, glm::vec3(0)); // unchanged
}

TEST_F(Variables, FloatDebugTraceAndDefaultsBeforeAuthoring) {
    auto& f = db.add<VariableFloat>("Float_Mix_Rate");
    f.debug = true;
    engine::LogCapture log;
    f.Value(2.5f);
    ASSERT_FALSE(log.infos().empty());
    EXPECT_EQ(log.infos()[0], "<color=magenta>Value Changed 2.5</color> <color=cyan>Float_Mix_Rate</color>");
    EXPECT_EQ(VariableColor().Value(), engine::Color::white());
    EXPECT_EQ(VariableString().Value(), "");
    EXPECT_EQ(VariableDateTime().Value(), 0);
    EXPECT_EQ(VariableTextFormat().Size, 40.0f);
}

TEST(VariableSlimeStart, LoadedEmptyAndAuthoredValuesRead) {
    engine::AssetDatabase db;
    engine::LogCapture log;
    ASSERT_EQ(db.load_texts({{"v.json", R"([
        {"class": "Definition_Slime", "name": "Held"},
        {"class": "VariableSlime", "name": "Slime", "slime": "Held"},
        {"class": "VariableColor", "name": "Bg", "color": "#FF000080"},
        {"class": "VariableVector", "name": "Scale", "value": [1, 2, 3], "max": [4, 5, 6]},
        {"class": "VariableAnimationCurve", "name": "Width",
         "AnimationCurve": {"Keys": [{"Time": 0, "Value": 0, "OutTangent": 1}, {"Time": 1, "Value": 1, "InTangent": 1}]}}
    ])"}}),
              0)
        << (log.errors().empty() ? "" : log.errors()[0]);
    EXPECT_EQ(db.get<VariableSlime>("Slime")->Slime(), nullptr); // the authored slime does not carry over
    // A runtime copy, which the database can destroy again. The variable does not keep it alive:
    // after destroy_copy it reads null instead of a pointer to an object that is gone.
    auto* owned = db.instantiate(*db.get<Definition_Slime>("Held"));
    db.get<VariableSlime>("Slime")->Slime(owned);
    EXPECT_EQ(db.get<VariableSlime>("Slime")->Slime(), owned);
    db.destroy_copy(owned); // an owned slime deleted while current
    EXPECT_EQ(db.get<VariableSlime>("Slime")->Slime(), nullptr);
    // The last byte of the hex colour is the alpha: 0x80 is 128, so about 0.502.
    EXPECT_FLOAT_EQ(db.get<VariableColor>("Bg")->Value().a, 128.0f / 255.0f);
    EXPECT_EQ(db.get<VariableVector>("Scale")->max, glm::vec3(4, 5, 6));
    const AnimationCurve& curve = db.get<VariableAnimationCurve>("Width")->AnimationCurve;
    // Both tangents are 1 and the keys lie on a line of slope 1, so the Hermite curve between them
    // is that straight line and 0.25 gives 0.25. Outside the keys the end values hold.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-3.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(9.0f), 1.0f);
}

TEST(Curves, GradientBlendsBetweenKeysAndHoldsOutside) {
    Gradient g;
    EXPECT_EQ(g.Evaluate(0.3f), engine::Color::white());
    g.Keys = {{0.0f, engine::Color(0, 0, 0, 1)},
              {0.5f, engine::Color(1, 0, 0, 1)},
              {1.0f, engine::Color(1, 1, 0, 1)}};
    // 0.25 lies halfway between the keys at 0 and 0.5, so red is half of 1. Likewise 0.75 lies
    // halfway between 0.5 and 1, and green is 0.5.
    EXPECT_EQ(g.Evaluate(0.25f), engine::Color(0.5f, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(0.75f), engine::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(g.Evaluate(-1.0f), engine::Color(0, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(2.0f), engine::Color(1, 1, 0, 1));
}

struct TextProbe final : Text_Format_Target {
    std::vector<std::string> calls;
    // Kept beside the call list because FontStyle() has to give back what SetFontStyle last
    // stored.
    int style = 0;
    void SetFont(const engine::Asset* f) override {
        calls.push_back(std::string("font ") + (f ? f->name : "none"));
    }
    void SetFontSize(float s) override { calls.push_back("size " + std::to_string(static_cast<int>(s))); }
    int FontStyle() const override { return style; }
    void SetFontStyle(int s) override {
        style = s;
        calls.push_back("style " + std::to_string(s));
    }
    void SetFontMaterial(engine::Material* m) override { calls.push_back(m ? "material" : "material none"); }
    void SetCharacterSpacing(float s) override {
        calls.push_back("chars " + std::to_string(static_cast<int>(s)));
    }
    void SetLineSpacing(float s) override { calls.push_back("lines " + std::to_string(static_cast<int>(s))); }
};

TEST(VariableTextFormatApply, SetsEveryPropertyInOrderThenUpperCase) {
    VariableTextFormat fmt;
    fmt.Size = 52;
    fmt.Bold = true;
    fmt.CharacterSpacing = 3;
    fmt.LineSpacing = -2;
    fmt.UpperCase = true;
    TextProbe text;
    fmt.Format_Text(text);
    // Bold gives style 1, and upper case comes last, adding 16 to make 17. With nothing assigned,
    // the font and the material are still set, to none.
    EXPECT_EQ(text.calls, (std::vector<std::string>{"font none", "size 52", "style 1", "material none",
                                                    "chars 3", "lines -2", "style 17"}));
    fmt.Bold = false;
    fmt.UpperCase = false;
    TextProbe plain;
    // Starts with the 16 that upper case leaves behind. Formatting with both flags off must clear
    // it, not just refrain from adding it.
    plain.style = 16;
    fmt.Format_Text(plain);
    EXPECT_EQ(plain.style, 0);
}

} // namespace
