/*
 * Runs Slime_Deformer one frame at a time with chosen fingers and checks the strokes it keeps, the
 * job the vertex step last received and the mesh that results. Point makes a finger with a single
 * known movement, and Frame feeds a set of fingers to UpdateSlimeDeformer inside a running scene.
 * Most cases use a SlimeFixture; those about absent references or a mesh not yet created build a
 * bare scene instead.
 */
#include "slime_fixture.h"

#include "engine/core/log.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

// The first update sets where the finger was and the second where it is, so the stroke is current
// minus last. Equal arguments give a finger that is down but still.
MyInputPoint Point(int id, glm::vec2 last, glm::vec2 current) {
    MyInputPoint p(id);
    p.UpdatePosition(last * 100.0f, glm::vec3(last, 0), false);
    p.UpdatePosition(current * 100.0f, glm::vec3(current, 0), false);
    return p;
}

// The hook captures the arguments by reference, so it has to be removed before returning; left in
// place, the next frame would use dead references and update the deformer twice.
void Frame(SlimeFixture& f, const Slime_Deformer::InputPoints& points, const Slime_Deformer::Morpher* morpher = nullptr,
           Slime_Shape shape = Slime_Shape::MiniSlime) {
    f.scene.make_current();
    int id = f.scene.add_hook(engine::Scene::Hook::AfterUpdate,
                              [&] { f.deformer->UpdateSlimeDeformer(&points, nullptr, morpher, shape); });
    f.scene.run_frame(1.0f / 60.0f);
    f.scene.remove_hook(id);
}

TEST(Deformer, UnrotatedStrokesAreTheWorldMovementAndStillFingersStillPress) {
    SlimeFixture f;
    // The first finger's stroke is (1 - 0.5, -0.5 - 0.25) = (0.5, -0.75); the second has none but
    // must still keep its entry, with To at its position.
    Slime_Deformer::InputPoints points = {Point(3, {0.5f, 0.25f}, {1.0f, -0.5f}), Point(4, {-1, 1}, {-1, 1})};
    Frame(f, points);
    ASSERT_EQ(f.deformer->stretchVectors.size(), 2u);
    EXPECT_NEAR(glm::distance(f.deformer->stretchVectors[0].Stretch, glm::vec3(0.5f, -0.75f, 0)), 0, 1e-6f);
    EXPECT_NEAR(glm::distance(f.deformer->stretchVectors[0].To, glm::vec3(1.0f, -0.5f, 0)), 0, 1e-6f);
    EXPECT_EQ(f.deformer->stretchVectors[1].Stretch, glm::vec3(0));
    EXPECT_NEAR(glm::distance(f.deformer->stretchVectors[1].To, glm::vec3(-1, 1, 0)), 0, 1e-6f);
    EXPECT_NEAR(glm::distance(f.vertex->LastJob().InputForward, glm::vec3(0, 0, 1)), 0, 1e-6f);
    // The hole deepens over several frames, so five more are run before its depth is tested under
    // the still finger.
    for (int k = 0; k < 5; ++k) Frame(f, points);
    EXPECT_GT(f.vertex->HoleAt(f.NearestVertex({-1, 1, 0})).Value.z, 0.1f);
}

TEST(Deformer, TiltedSlimeGetsStrokesInItsOwnPlane) {
    SlimeFixture f;
    f.slimeObject->transform().set_local_euler_angles({40, 0, 0});
    f.camera->transform().set_local_euler_angles({-5, 0, 0});
    // The angle difference is 40 - (-5) = 45 about x, so an upright stroke has to come out at
    // right angles to a forward turned by -45.
    Slime_Deformer::InputPoints points = {Point(0, {0, 0}, {0, 1})};
    Frame(f, points);
    const glm::vec3 forward = f.vertex->LastJob().InputForward;
    glm::vec3 expected = engine::Transform::euler_to_quat({-45, 0, 0}) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::distance(forward, expected), 0, 1e-5f);
    const auto& s = f.deformer->stretchVectors[0];
    EXPECT_NEAR(glm::dot(s.Stretch, forward), 0, 1e-6f);
    EXPECT_NEAR(glm::dot(s.To, forward), 0, 1e-6f);
    EXPECT_GT(glm::length(s.Stretch), 0.5f);
}

// Rotation by -e, e = slime angles - camera angles: -ez about z, then -ex about x, then -ey about y.
glm::mat3 ByMinus(glm::vec3 e) {
    auto rot = [](float deg, glm::vec3 axis) { return glm::mat3(glm::rotate(glm::mat4(1), glm::radians(deg), axis)); };
    // The rightmost factor acts on the vector first, hence z, x, y read from right to left.
    return rot(-e.y, {0, 1, 0}) * rot(-e.x, {1, 0, 0}) * rot(-e.z, {0, 0, 1});
}

TEST(Deformer, StrokesTurnByMinusTheAngleDifferenceInZXYOrder) {
    struct Case {
        glm::vec3 slimeParent, slimeLocal, camera;
    };
    const Case cases[] = {
        {{0, 0, 0}, {30, 20, 50}, {0, 0, 0}},  // all three axes: the order matters
        {{0, 0, 30}, {0, 0, 0}, {10, 0, 0}},   // the slime's world rotation, not its local one
        {{0, 0, 0}, {40, 0, 0}, {0, 25, 0}},
    };
    const glm::vec2 last(0.25f, -0.5f), current(1.5f, 0.75f);
    for (const Case& c : cases) {
        SlimeFixture f;
        f.slimeObject->parent()->transform().set_local_euler_angles(c.slimeParent);
        f.slimeObject->transform().set_local_euler_angles(c.slimeLocal);
        f.camera->transform().set_local_euler_angles(c.camera);
        Frame(f, {Point(0, last, current)});

        // Euler angles don't add in general. The sum holds here because each case leaves either
        // the parent or the local angles at zero; a new case must do the same.
        const glm::mat3 r = ByMinus(c.slimeParent + c.slimeLocal - c.camera);
        const glm::vec3 forward = r * glm::vec3(0, 0, 1);
        auto flat = [&](glm::vec2 p) {
            glm::vec3 q = r * glm::vec3(p, 0);
            return q - forward * glm::dot(q, forward);
        };
        EXPECT_NEAR(glm::distance(f.vertex->LastJob().InputForward, forward), 0, 1e-5f) << c.slimeLocal.x;
        ASSERT_EQ(f.deformer->stretchVectors.size(), 1u);
        EXPECT_NEAR(glm::distance(f.deformer->stretchVectors[0].To, flat(current)), 0, 1e-5f) << c.slimeLocal.x;
        EXPECT_NEAR(glm::distance(f.deformer->stretchVectors[0].Stretch, flat(current) - flat(last)), 0, 1e-5f)
            << c.slimeLocal.x;
    }
}

// Two frames run with nothing assigned, yet each missing name may appear just once. The last
// expected line, without a name, belongs to ChangeSlime.
TEST(Deformer, MissingReferencesAreReportedOnceAndChangeSlimeWithoutVertexStepStops) {
    engine::Scene scene;
    auto& root = scene.create_object("Root");
    auto& d = scene.create_object("Deformer", &root).add_component<Slime_Deformer>();
    engine::LogCapture log;
    scene.run_frame(1.0f / 60.0f);
    scene.run_frame(1.0f / 60.0f);
    d.ChangeSlime(Slime_Shape::Ball, nullptr, false);
    EXPECT_EQ(log.errors(), (std::vector<std::string>{"MISSING SOMETHING <color=magenta>global</color> Root/Deformer",
                                                      "MISSING SOMETHING <color=magenta>cameras</color> Root/Deformer",
                                                      "MISSING SOMETHING <color=magenta>slimeVertex</color> Root/Deformer",
                                                      "MISSING SOMETHING Root/Deformer"}));
}

// Each target lies 1 further along z, so a DeformAmount of 0.25 puts the vertices at z = 0.25 and
// leaves an offset amount of 1 - 0.25 = 0.75. The moving finger must leave no stroke, no enabled
// slot and no stretch.
TEST(Deformer, MorphingDiscardsStrokes) {
    SlimeFixture f;
    Slime_Deformer::Morpher morpher;
    morpher.DeformAmount = 0.25f;
    morpher.Targets = f.vertex->GetMeshData()->Managed.Vertices;
    for (auto& t : morpher.Targets) t.z += 1.0f;
    f.globals.ShouldMorph = true;
    Slime_Deformer::InputPoints points = {Point(0, {0, 0}, {0.5f, 0})};
    for (int k = 0; k < 3; ++k) Frame(f, points, &morpher);
    EXPECT_TRUE(f.deformer->stretchVectors.empty());
    EXPECT_FALSE(f.vertex->Fingers()[0].IsEnabled);
    EXPECT_FLOAT_EQ(f.globals.Float_Vertex_Offset_Amount, 0.75f);
    for (int i = 0; i < f.vertex->Count(); ++i) {
        ASSERT_EQ(f.vertex->StretchAt(i).Value, glm::vec3(0));
        ASSERT_NEAR(f.vertex->GetMeshData()->Current.Vertices[i].z, 0.25f, 1e-6f);
    }
    // This flag outweighs DeformAmount, still 0.25: the mesh goes to 0.999 of the way and the
    // offset amount to exactly 0.
    f.globals.GameHeroActive = true;
    Frame(f, points, &morpher);
    EXPECT_FLOAT_EQ(f.globals.Float_Vertex_Offset_Amount, 0.0f);
    EXPECT_NEAR(f.vertex->GetMeshData()->Current.Vertices[0].z, 0.999f, 1e-6f);
}

TEST(Deformer, TouchingPointsAreThoseOfTouchedSlotsAndNeverBeyondTheTenth) {
    SlimeFixture f;
    int calls = 0;
    std::size_t touching = 0;
    f.deformer->sounds = [&](const std::vector<const MyInputPoint*>& t, const Slime_Deformer::InputPoints*) {
        ++calls;
        touching = t.size();
    };
    const glm::vec3 v = f.vertex->GetMeshData()->Managed.Vertices[f.NearestVertex({0.1f, 0.1f, 0})];
    Slime_Deformer::InputPoints points;
    // Twelve fingers share the position of one vertex, so all would touch, but only the first ten
    // have slots. The thirteenth is far off the sheet.
    for (int k = 0; k < 12; ++k) points.push_back(Point(k, {v.x, v.y}, {v.x, v.y}));
    points.push_back(Point(99, {30, 30}, {30, 30}));
    Frame(f, points);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(touching, 10u);
    const auto& t = f.deformer->TouchingInputPoints(&points);
    ASSERT_EQ(t.size(), 10u);
    // Compared by address: the result points into the caller's vector and holds only until that
    // vector changes.
    for (std::size_t j = 0; j < t.size(); ++j) EXPECT_EQ(t[j], &points[j]);
    // Puts an untouching finger in slot 0 and keeps the others in their places, so the result must
    // skip it and begin with finger 1 from slot 1.
    points.erase(points.begin());
    points.insert(points.begin(), Point(50, {30, 30}, {30, 30}));
    Frame(f, points);
    EXPECT_EQ(f.deformer->TouchingInputPoints(&points).front()->fingerID, 1); // slot 0 is off the sheet
    EXPECT_TRUE(f.deformer->TouchingInputPoints(nullptr).empty());
}

TEST(Deformer, NothingBeforeCreation) {
    engine::Scene scene;
    auto& o = scene.create_object("Slime");
    o.add_component<Slime_Vertex>();
    auto& d = o.add_component<Slime_Deformer>();
    Slime_Deformer::InputPoints points = {Point(0, {0, 0}, {1, 1})};
    // Called directly, with no frame run before it, so the vertex step has no mesh; a finger that
    // moved must leave no stroke.
    d.UpdateSlimeDeformer(&points, nullptr, nullptr, Slime_Shape::Ball);
    EXPECT_TRUE(d.stretchVectors.empty());
    o.get_component<Slime_Vertex>()->Reset(); // no mesh yet: nothing to do
}

} // namespace
