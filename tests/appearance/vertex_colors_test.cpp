/*
 * Checks the per-vertex colours computed for a slime, both when uploaded to a mesh through
 * SetSlimeVertexColors and when written straight to a caller's array by WriteVertexColors. The
 * fixture seeds a six-vertex mesh with a sentinel colour, so a test can tell written vertices from
 * untouched ones. One buffer is handed to successive uploads, and the last test relies on it being
 * reused. For that test the global scalar new is replaced by a version that counts calls while a
 * flag is set.
 */
#include "sim/slime_vertex_colors.h"
#include "color_fixture.h"

#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "sim/mesh_data.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace {
// Off except inside the measured window, so allocations by the fixture and the test framework do
// not count. Both variables are atomic because operator new can be called from any thread.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
} // namespace

// Scalar new, nothrow new and their deletes; the array and aligned forms stay the library's own (they
// pair with each other).
// The replacements below pair malloc with free; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    // Relaxed order is enough: the counter is a plain tally and publishes no other data.
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which here would look like a failure, so a request for zero bytes
    // asks for one.
    if (void* p = std::malloc(n ? n : 1))
        return p;
    // The throwing form must not return null; callers use the result without checking it.
    throw std::bad_alloc();
}
// Counts like the throwing form but reports failure by returning null, as its callers expect.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// free needs no size, so the sized form does the same as the plain one.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
// Called when a constructor throws after a nothrow new has obtained the memory.
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

using Type = Definition_Slime_Color_Type::ColorType;
const float kNaN = std::numeric_limits<float>::quiet_NaN();
// Differs from every colour the tests expect to be written, so a vertex left alone is
// recognisable.
const engine::Color kSentinel{0.3f, 0.3f, 0.3f, 0.3f};

// Six rest vertices with their presses; colour 1 red, colour 2 a blue rainbow, so that a blend by t
// is (1 − t, 0, t, t). Ramp on the ball: 0.5 + x + 0.5 z + 2 h.
struct VertexColors : ::testing::Test, ColorWorld {
    // The third vertex has y = 3 although the ramp has no y term, so a stray use of y would show.
    // The second and last both lie at the origin and differ only in their press.
    std::vector<glm::vec3> rest{{-1, 0, 0}, {0, 0, 0}, {0.25f, 3, 0}, {1, 0, 0}, {-0.3f, 0, 0.4f}, {0, 0, 0}};
    std::vector<float> presses{0.0f, 0.0f, 0.1f, 0.0f, 0.0f, kNaN};
    std::vector<Hole> holes;
    std::vector<Stretch> stretches;
    std::shared_ptr<engine::Mesh> mesh = std::make_shared<engine::Mesh>();
    std::unique_ptr<MeshData> meshData;
    // Green is the third colour; the expected blends have no green, so its leaking into a
    // two-colour ramp would be noticed.
    Slime_Color_Values values;
    Definition_Slime_Color_Type& changing = type("ColorChanging", Type::ColorChanging);
    // Starts empty and keeps its storage between calls to Set within one test.
    std::vector<engine::Color> buffer;

    VertexColors()
        : values(&color("Red", {1, 0, 0, 1}), &color("Blue", {0, 0, 1, 1}, true),
                 &color("Green", {0, 1, 0, 1})) {
        // Builds one hole and one stretch per vertex, in the same order as the rest positions.
        for (float h : presses) {
            Hole hole;
            hole.Value = {0.5f, -0.5f, h}; // only z is the press
            holes.push_back(hole);
            stretches.push_back(Stretch{});
        }
        // Direction, offset and press weight of the ball's ramp. The fifth vertex gives 0.5 - 0.3
        // + 0.5 * 0.4 = 0.4.
        changing.slime = {{1.0f, 0.0f, 0.5f}, 0.5f, 2.0f};
        mesh->set_positions(rest);
        std::vector<engine::Color> sentinel(rest.size(), kSentinel);
        mesh->set_colors(sentinel);
        meshData = std::make_unique<MeshData>(mesh);
    }

    // Runs the whole path to the mesh. An array switched off is passed as an empty span, which is
    // how a caller says it has none.
    void Set(const Definition_Slime_Color_Type* t, Slime_Shape shape, bool adding, bool withHoles,
             bool withStretches) {
        Slime_Vertex_Colors::SetSlimeVertexColors(values, 
            t, shape, *meshData, adding, withHoles ? std::span<const Hole>(holes) : std::span<const Hole>(),
            withStretches ? std::span<const Stretch>(stretches) : std::span<const Stretch>(), buffer);
    }
};

engine::Color blended(float t) {
    return {1.0f - t, 0.0f, t, t};
}

TEST_F(VertexColors, ColourChangingFollowsTheRampOverTheRestPose) {
    struct Case {
        const char* name;
        bool holes;
        std::vector<engine::Color> expected;
    } cases[] = {
        // Ramps −0.5, 0.5, 0.95, 1.5, 0.4 and 0.5 (a press that is not a number counts as none).
        {"pressed",
         true,
         {blended(1.0f), blended(0.5f), blended(0.05f), blended(0.0f), blended(0.6f), blended(0.5f)}},
        // Without holes every press is 0: the third vertex ramps to 0.75.
        {"no holes",
         false,
         {blended(1.0f), blended(0.5f), blended(0.25f), blended(0.0f), blended(0.6f), blended(0.5f)}},
    };
    for (const auto& c : cases) {
        // Stretches are withheld in both cases, yet the press counts in the first: unlike the
        // blending types, this one needs only the holes.
        Set(&changing, Slime_Shape::Ball, false, c.holes, false);
        ASSERT_EQ(mesh->colors().size(), rest.size()) << c.name;
        for (std::size_t i = 0; i < rest.size(); ++i) {
            ExpectColor(mesh->colors()[i], c.expected[i],
                        std::string(c.name) + " vertex " + std::to_string(i), 1e-6f);
            ExpectColor(buffer[i], mesh->colors()[i], "buffer is what was uploaded");
        }
    }
}

// These types write white with the press in alpha. The last vertex's press is not a number and
// must come out as 0 even when both arrays are there.
TEST_F(VertexColors, BlendingTypesPutThePressInAlphaOnlyWithBothArrays) {
    for (Type t : {Type::TwoColor, Type::ThreeColor}) {
        auto& blending = type(t == Type::TwoColor ? "Two" : "Three", t);
        struct Case {
            bool holes, stretches;
            std::vector<float> alpha;
        } cases[] = {
            {true, true, {0.0f, 0.0f, 0.1f, 0.0f, 0.0f, 0.0f}},
            {true, false, {0, 0, 0, 0, 0, 0}},
            {false, true, {0, 0, 0, 0, 0, 0}},
            {false, false, {0, 0, 0, 0, 0, 0}},
        };
        for (const auto& c : cases) {
            Set(&blending, Slime_Shape::Ball, false, c.holes, c.stretches);
            for (std::size_t i = 0; i < rest.size(); ++i)
                ExpectColor(mesh->colors()[i], {1.0f, 1.0f, 1.0f, c.alpha[i]},
                            blending.Name + " holes " + std::to_string(c.holes) + " stretches " +
                                std::to_string(c.stretches) + " vertex " + std::to_string(i));
        }
    }
}

TEST_F(VertexColors, WhileAddingIngredientsEveryVertexIsOpaqueWhite) {
    for (Type t : {Type::ColorChanging, Type::TwoColor, Type::ThreeColor}) {
        auto& colorType = t == Type::ColorChanging ? changing : type("Blend" + std::to_string(int(t)), t);
        // Holes and stretches are supplied as well, to show that the adding flag overrides them.
        Set(&colorType, Slime_Shape::Ball, true, true, true);
        for (std::size_t i = 0; i < rest.size(); ++i)
            ExpectColor(mesh->colors()[i], engine::Color::white(),
                        colorType.Name + " vertex " + std::to_string(i));
    }
}

TEST_F(VertexColors, SolidOrNoTypeLeavesTheMeshAndBufferUntouched) {
    auto& solid = type("Solid", Type::Solid);
    // Two elements and not six, so even a mere resize of the buffer would be noticed.
    buffer.assign(2, kSentinel);
    const std::uint64_t version = mesh->version();
    // The casts give both list elements one pointer type; a bare nullptr would leave it
    // undeducible.
    for (const Definition_Slime_Color_Type* t : {static_cast<const Definition_Slime_Color_Type*>(&solid),
                                                 static_cast<const Definition_Slime_Color_Type*>(nullptr)}) {
        Set(t, Slime_Shape::Ball, false, true, true);
        EXPECT_EQ(mesh->version(), version);
        EXPECT_EQ(buffer, std::vector<engine::Color>(2, kSentinel));
        EXPECT_EQ(mesh->colors(), std::vector<engine::Color>(rest.size(), kSentinel));
    }
    std::vector<engine::Color> out(rest.size(), kSentinel);
    // The direct call reports by its result that there is nothing to write.
    EXPECT_FALSE(Slime_Vertex_Colors::WriteVertexColors(values, solid, Slime_Shape::Ball, rest, false, holes, stretches, out));
    EXPECT_EQ(out, std::vector<engine::Color>(rest.size(), kSentinel));
}

TEST_F(VertexColors, EachShapeUsesItsOwnGradientAndClayTheSlimeOne) {
    // Direction zero: the vertex at the origin ramps to the set's offset alone.
    changing.slime = {glm::vec3(0.0f), 0.1f, 0.0f};
    // The offsets all differ, so a shape that picked another shape's gradient would get a
    // different colour.
    changing.flat = {glm::vec3(0.0f), 0.2f, 0.0f};
    changing.mixer = {glm::vec3(0.0f), 0.3f, 0.0f};
    changing.miniJar = {glm::vec3(0.0f), 0.4f, 0.0f};
    changing.miniSlime = {glm::vec3(0.0f), 0.6f, 0.0f};
    struct Case {
        Slime_Shape shape;
        float offset;
    } cases[] = {{Slime_Shape::Ball, 0.1f},  {Slime_Shape::Clay, 0.1f},    {Slime_Shape::Flat, 0.2f},
                 {Slime_Shape::Mixer, 0.3f}, {Slime_Shape::MiniJar, 0.4f}, {Slime_Shape::MiniSlime, 0.6f}};
    for (const auto& c : cases) {
        Set(&changing, c.shape, false, false, false);
        // The ramp equals the offset here: Flat's 0.2 gives t = 0.8, which is the colour (0.2, 0,
        // 0.8, 0.8).
        ExpectColor(mesh->colors()[1], blended(1.0f - c.offset), "shape " + std::to_string(int(c.shape)),
                    1e-6f);
    }
}

TEST_F(VertexColors, ShortArraysCountAsAbsentAndAShortBufferIsRefused) {
    // The three holes kept include the third vertex's press of 0.1. Its ramp must still be 0.75
    // and not 0.95, which shows that a short array is dropped whole and not read as far as it
    // goes.
    std::vector<Hole> shortHoles(holes.begin(), holes.begin() + 3);
    std::vector<engine::Color> out(rest.size());
    ASSERT_TRUE(
        Slime_Vertex_Colors::WriteVertexColors(values, changing, Slime_Shape::Ball, rest, false, shortHoles, stretches, out));
    ExpectColor(out[2], blended(0.25f), "short holes give no press", 1e-6f);

    std::vector<engine::Color> tooShort(rest.size() - 1, kSentinel);
    engine::LogCapture log;
    EXPECT_FALSE(
        Slime_Vertex_Colors::WriteVertexColors(values, changing, Slime_Shape::Ball, rest, false, holes, stretches, tooShort));
    EXPECT_EQ(log.errors(), (std::vector<std::string>{"VERTEX COLORS BUFFER TOO SHORT 5 < 6"}));
    // Nothing is written on refusal, not even the five vertices that would have fitted.
    EXPECT_EQ(tooShort, std::vector<engine::Color>(rest.size() - 1, kSentinel));
}

TEST_F(VertexColors, FramesAfterTheFirstAllocateNothing) {
    auto& two = type("Two", Type::TwoColor);
    for (const Definition_Slime_Color_Type* t : {static_cast<const Definition_Slime_Color_Type*>(&changing),
                                                 static_cast<const Definition_Slime_Color_Type*>(&two)}) {
        Set(t, Slime_Shape::Ball, false, true, true); // sizes the buffer once
        const engine::Color* storage = buffer.data();
        // The window is opened after the sizing call and closed before the checks, because the
        // checks may allocate themselves.
        g_allocations = 0;
        g_counting = true;
        // The middle frame switches to adding ingredients, so changing between the two modes must
        // not allocate either.
        for (int frame = 0; frame < 3; ++frame)
            Set(t, Slime_Shape::Ball, frame == 1, true, true);
        g_counting = false;
        EXPECT_EQ(g_allocations.load(), 0) << t->Name;
        EXPECT_EQ(buffer.data(), storage);
    }
}

} // namespace
