/*
 * Checks scene helpers, plural wording and the on-demand singleton by what they leave behind:
 * object state, returned pointers and captured log lines. The singleton tests share no component
 * type, because what Singleton<T> remembers is static per type and outlives the scene of one test.
 * Where log lines are counted, the LogCapture is opened before the calls under test, so the
 * indexes start with them. What has to happen while a scene dies sits in an inner block, and the
 * checks follow that block.
 */
#include "core/plural_string.h"
#include "core/scene_object_extension.h"
#include "core/singleton.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

namespace {

class Probe : public engine::Component {};

class Lonely : public Singleton<Lonely> {
public:
    static const char* SingletonTypeName() { return "Lonely"; }
};

class Placed : public Singleton<Placed> {
public:
    static const char* SingletonTypeName() { return "Placed"; }
};

class Made : public Singleton<Made> {
public:
    static const char* SingletonTypeName() { return "Made"; }
};

class Late : public Singleton<Late> {
public:
    static const char* SingletonTypeName() { return "Late"; }
};

// Asks for Late from its own destruction, as a component tearing down with its scene might.
class AsksOnDestroy : public engine::Component {
public:
    // Must be set before the component is destroyed, since on_destroy writes through it without a
    // null check. It points outside the scene so that the result can still be read afterwards.
    Late** answer = nullptr;
    void on_destroy() override { *answer = Late::Instance(); }
};

TEST(SceneObjectExtension, LogAndMissingTexts) {
    engine::Scene scene;
    auto& root = scene.create_object("Root");
    auto& child = scene.create_object("Slime", &root);
    auto& probe = child.add_component<Probe>();
    engine::LogCapture log;
    SceneObjectExtension::Log("Obj", "hello");
    // An empty message drops the whole magenta part along with the space after it, leaving just
    // the name.
    SceneObjectExtension::Log("Obj", "");
    SceneObjectExtension::MissingSomething(probe, "global");
    SceneObjectExtension::MissingSomething(probe);
    const Probe* none = nullptr;
    SceneObjectExtension::CheckIfMissing(probe, none, "camera");
    // A pointer that is set logs nothing, so the six calls give five lines.
    SceneObjectExtension::CheckIfMissing(probe, &probe, "present");
    ASSERT_EQ(log.lines().size(), 5u);
    EXPECT_EQ(log.lines()[0].text, "<color=magenta>hello</color> <color=cyan>Obj</color>");
    EXPECT_EQ(log.lines()[1].text, "<color=cyan>Obj</color>");
    EXPECT_EQ(log.lines()[2].text, "MISSING SOMETHING <color=magenta>global</color> Root/Slime");
    EXPECT_EQ(log.lines()[3].text, "MISSING SOMETHING Root/Slime");
    EXPECT_EQ(log.lines()[4].text, "MISSING SOMETHING <color=magenta>camera</color> Root/Slime");
    EXPECT_EQ(log.lines()[2].level, engine::LogLevel::Error);
}

TEST(SceneObjectExtension, SetParentResetsPositionGivesLayerAndShows) {
    engine::Scene scene;
    auto& parent = scene.create_object("P");
    parent.set_layer(5);
    auto& o = scene.create_object("O");
    auto& kept = scene.create_object("K", &o);
    // Exempts this child from the layer handed down by SetParent: O and C go to 5 while K stays at
    // 0.
    kept.add_component<KeepLayer>();
    auto& plain = scene.create_object("C", &o);
    o.transform().local_position = {3, 4, 5};
    o.set_active(false);
    SceneObjectExtension::SetParent(o, &parent);
    EXPECT_EQ(o.parent(), &parent);
    EXPECT_EQ(o.transform().local_position, glm::vec3(0));
    EXPECT_TRUE(o.active_self());
    EXPECT_EQ(o.layer(), 5);
    EXPECT_EQ(plain.layer(), 5);
    EXPECT_EQ(kept.layer(), 0);
    EXPECT_EQ(SceneObjectExtension::GetChildren(o), (std::vector<engine::SceneObject*>{&kept, &plain}));
    SceneObjectExtension::DestroyChildren(o);
    scene.flush_destroyed();
    EXPECT_EQ(o.child_count(), 0u);
}

TEST(PluralString, WordsAndValues) {
    EXPECT_EQ(PluralString::PluralWord_WithValue("slime", 1), "1 slime");
    EXPECT_EQ(PluralString::PluralWord_WithValue("slime", 0), "0 slimes");
    EXPECT_EQ(PluralString::PluralWord_WithValue("coin", 12), "12 coins");
    EXPECT_EQ(PluralString::PluralWord_Only("gift", 1), "gift");
    EXPECT_EQ(PluralString::PluralWord_Only("gift", 2), "gifts");
}

TEST(Singleton, CreatesOnceAndReportsDuplicates) {
    engine::Scene scene;
    engine::LogCapture log;
    Lonely* a = Lonely::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->scene_object().name(), "(singleton) Lonely");
    EXPECT_TRUE(a->scene_object().kept_across_scenes());
    EXPECT_EQ(Lonely::Instance(), a);
    ASSERT_EQ(log.infos().size(), 1u);
    EXPECT_NE(log.infos()[0].find("Lonely"), std::string::npos);
    EXPECT_NE(log.infos()[0].find("(singleton) Lonely"), std::string::npos);
    // Added by hand, past Instance(), so there are now two. The call that follows still returns
    // normally, and one error has been logged by then.
    scene.create_object("second").add_component<Lonely>();
    Lonely::Instance();
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0], "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                               "Reopening the scene might fix it.");
}

TEST(Singleton, FindsPlacedInstancesAndReportsTwoFoundAtOnce) {
    engine::Scene scene;
    auto& first = scene.create_object("First").add_component<Placed>();
    engine::LogCapture log;
    EXPECT_EQ(Placed::Instance(), &first);
    EXPECT_TRUE(log.lines().empty()); // found, not made
    EXPECT_EQ(scene.find("(singleton) Placed"), nullptr);
    // A second one placed under an inactive object is still found by the search.
    first.scene_object().destroy();
    // Without this flush the first instance could still be found, and the count below would no
    // longer stand for the two new ones.
    scene.flush_destroyed();
    auto& hidden = scene.create_object("Hidden");
    hidden.set_active(false);
    hidden.add_component<Placed>();
    scene.create_object("Other").add_component<Placed>();
    log.clear();
    EXPECT_NE(Placed::Instance(), nullptr);
    // One error means that both were found: had the inactive one been passed over, a single
    // instance would have been left and there would be nothing to report.
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(scene.find("(singleton) Placed"), nullptr);
}

TEST(Singleton, NothingIsMadeWhileTheSceneIsTornDown) {
    Late* answer = reinterpret_cast<Late*>(&answer); // anything but null
    engine::LogCapture log;
    {
        engine::Scene scene;
        scene.make_current();
        // Late's object is already gone when Asker asks, so an answer other than null would have
        // to be a stale pointer or a newly made object.
        scene.create_object("Asker").add_component<AsksOnDestroy>().answer = &answer;
        scene.create_object("Placed").add_component<Late>(); // the last root goes first
    }
    EXPECT_EQ(answer, nullptr);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

TEST(Singleton, NothingOnceTheMadeInstanceHasGoneWithTheProgram) {
    {
        engine::Scene scene;
        ASSERT_NE(Made::Instance(), nullptr);
    }
    engine::Scene next;
    engine::LogCapture log;
    EXPECT_EQ(Made::Instance(), nullptr);
    EXPECT_EQ(next.find("(singleton) Made"), nullptr);
    EXPECT_TRUE(log.lines().empty());
    // The flag is static and would outlast this test; left set, a repeated run in the same process
    // would get null at the first assertion.
    Made::ResetQuitFlag();
}

} // namespace
