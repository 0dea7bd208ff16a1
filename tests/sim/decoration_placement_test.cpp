// The per-frame placement and drawing of decorations.
#include "decoration_fixture.h"

#include "sim/decoration_job_kernel.h"
#include "appearance/vector_math.h"
#include "engine/jobs/jobs.h"
#include "sim/slime_vertex.h"

#include <glm/gtc/matrix_transform.hpp>
#include <cstring>
#include <random>

using namespace decoration_test;

namespace {

// Random slots with every special case: zero normals, normals along the up axis, camera-facing
// slots, empty slots, presses, bumps and slots outside the culling rectangle.
struct RandomSlots {
    int n;
    std::vector<glm::vec3> v, nrm;
    std::vector<float> lanes; // hole x, y, z, bump x, y, z
    std::vector<bool> enabledBits;
    // Plain arrays, because the job takes bool pointers and std::vector<bool> packs its values
    // into bits.
    std::unique_ptr<bool[]> enabled, inFast, inRef;
    std::vector<glm::quat> rot;
    std::vector<float> rotLanes;
    std::vector<DecorationJobData> data;
    std::vector<glm::mat4> fast, ref;
    DecorationJob job;

    explicit RandomSlots(int count, unsigned seed) : n(count) {
        std::mt19937 g(seed);
        std::uniform_real_distribution<float> u(-1.0f, 1.0f);
        // The lanes lie one after another, n values each: with n = 1003 the bump x of slot 5 is at
        // 3 * 1003 + 5 = 3014.
        v.resize(n), nrm.resize(n), lanes.assign(6 * n, 0.0f), rot.resize(n), rotLanes.resize(9 * n), data.resize(n);
        enabled.reset(new bool[n]), inFast.reset(new bool[n]()), inRef.reset(new bool[n]());
        // A matrix with 7 on its diagonal marks a slot the job has not written.
        fast.assign(n, glm::mat4(7.0f)), ref.assign(n, glm::mat4(7.0f));
        for (int i = 0; i < n; ++i) {
            v[i] = glm::vec3(3 * u(g), 5 * u(g), 0.2f * u(g));
            // Slots 0, 9, 18 and so on get a zero normal; the next two kinds point straight up and
            // down, the latter with length 2. For the rest z lies between -2.5 and -0.5 before
            // normalising, so the vector has a length and faces the negative z side. The other
            // patterns repeat by 7 and 11, so the special cases also occur in combination.
            const int kind = i % 9;
            nrm[i] = kind == 0 ? glm::vec3(0) : kind == 1 ? glm::vec3(0, 1, 0) : kind == 2 ? glm::vec3(0, -2, 0)
                                                                                : glm::normalize(glm::vec3(u(g), u(g), u(g) - 1.5f));
            for (int a = 0; a < 6; ++a) lanes[a * n + i] = 0.1f * u(g);
            enabled[i] = i % 7 != 3;
            rot[i] = Transform_Euler(glm::vec3(360 * u(g), 360 * u(g), 360 * u(g)));
            const glm::mat3 m = glm::mat3_cast(rot[i]);
            // The same rotation once more as nine lanes, column by column: column 1, row 2 goes to
            // lane 5. It must match rot[i], since the job is given both forms.
            for (int c = 0; c < 3; ++c)
                for (int r = 0; r < 3; ++r) rotLanes[(3 * c + r) * n + i] = m[c][r];
            data[i] = {0.05f + 0.2f * (u(g) + 1), 0.175f, u(g), i % 11 == 5};
        }
        job.DecorationIsEnabled = enabled.get();
        job.Rotation = rot.data();
        for (int e = 0; e < 9; ++e) job.RotationMatrix.m[e] = rotLanes.data() + e * n;
        job.Vertices = v.data();
        job.Normals = nrm.data();
        for (int a = 0; a < 3; ++a) job.HoleValue[a] = lanes.data() + a * n, job.Bump[a] = lanes.data() + (3 + a) * n;
        job.JobData = data.data();
        job.ParentTransform_Rotation = Transform_Euler(glm::vec3(-45, 10, 5));
        job.DoNotRotate_Rotation = Transform_Euler(glm::vec3(20, 30, 40));
        job.ParentTransform_Position = glm::vec3(0.3f, -0.2f, 1.0f);
        // Built from the position and rotation set above, so that the two forms of the parent
        // agree, plus an uneven scale that those separate fields do not carry.
        job.ParentMatrix = glm::scale(glm::translate(glm::mat4(1), job.ParentTransform_Position) *
                                          glm::mat4_cast(job.ParentTransform_Rotation),
                                      glm::vec3(1.1f, 0.9f, 1.0f));
        job.LocalScale = glm::vec3(0.5f);
        job.PushedInDirection = glm::vec3(0.2f, 0.1f, 0.6f);
        job.PushIn = true;
        job.Bounds = {3.0f, -3.0f, -2.0f, 2.0f};
        job.NormalAdjustment = 0.02f;
        job.DontCalculateIfNotInBounds = true;
    }
    static glm::quat Transform_Euler(glm::vec3 d) { return engine::Transform::euler_to_quat(d); }
    // Places the slots one at a time through Execute; the batched paths are measured against this
    // result.
    void RunReference() {
        job.DecorationIsInBounds = inRef.get(), job.Matrices = ref.data();
        for (int i = 0; i < n; ++i) job.Execute(i);
    }
    // The last batch is cut at n: 1003 slots in batches of 64 make 15 full ones and a tail of 43.
    void RunFast(int batch) {
        job.DecorationIsInBounds = inFast.get(), job.Matrices = fast.data();
        for (int b = 0; b < n; b += batch) job.ExecuteRange(b, std::min(n, b + batch));
    }
};

// Works on raw bytes, which is stricter than comparing floats: even a zero that changes its sign
// alters the hash.
std::uint64_t Hash(const void* p, std::size_t bytes) {
    std::uint64_t h = 1469598103934665603ull;
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < bytes; ++i) h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

TEST(DecorationPlacement, FastPathsEqualThePlacementAsWritten) {
    // The path is a setting shared by the whole program, so the one in use is put back at the end
    // for the tests that follow.
    const auto restore = DecorationJobKernel::ActivePath();
    std::vector<std::uint64_t> hashes;
    for (auto path : {DecorationJobKernel::Path::Scalar, DecorationJobKernel::Path::Sse2, DecorationJobKernel::Path::Avx2}) {
        // SetPath returns the path now active; a path that cannot be had comes back as another one
        // and is skipped.
        if (DecorationJobKernel::SetPath(path) != path) continue;
        for (bool cull : {true, false}) {
            RandomSlots s(1003, 42);
            s.job.DontCalculateIfNotInBounds = cull;
            s.RunReference();
            s.RunFast(64);
            int transformed = 0, culled = 0;
            float worst = 0.0f;
            for (int i = 0; i < s.n; ++i) {
                EXPECT_EQ(s.inFast[i], s.inRef[i]) << i;
                // An empty slot stays unwritten in both modes, a slot out of bounds only while
                // culling is on.
                const bool untouched = !s.enabled[i] || (cull && !s.inRef[i]);
                if (untouched) {
                    // Empty and culled slots keep their last matrix.
                    EXPECT_EQ(s.fast[i], glm::mat4(7.0f)) << i;
                    EXPECT_EQ(s.ref[i], glm::mat4(7.0f)) << i;
                    culled += s.enabled[i];
                    continue;
                }
                ++transformed;
                // Dividing by the decoration's size, LocalScale 0.5 times its own scale, makes the
                // difference relative, so that small decorations are held to the same standard as
                // large ones.
                const float scale = 0.5f * s.data[i].DecorationScale;
                for (int c = 0; c < 3; ++c)
                    for (int r = 0; r < 4; ++r)
                        worst = std::max(worst, std::abs(s.fast[i][c][r] - s.ref[i][c][r]) / scale);
                EXPECT_EQ(s.fast[i][3], s.ref[i][3]) << i; // translation, bit for bit
            }
            EXPECT_LE(worst, DecorationJobKernel::Tolerance) << static_cast<int>(path);
            EXPECT_GT(transformed, 300);
            if (cull) {
                EXPECT_GT(culled, 100);
            }
            std::printf("path %d cull %d: worst relative difference %.3g\n", static_cast<int>(path), cull, worst);
            // Only culled runs are collected: with culling off more slots are written, and the
            // hash would differ for that reason alone.
            if (cull) hashes.push_back(Hash(s.fast.data(), s.fast.size() * sizeof(glm::mat4)));
        }
    }
    DecorationJobKernel::SetPath(restore);
    // Every path gives the same matrices.
    for (std::uint64_t h : hashes) EXPECT_EQ(h, hashes.front());
}

TEST(DecorationPlacement, MatricesDoNotDependOnBatchesOrWorkers) {
    RandomSlots base(7424, 9);
    base.RunFast(7424);
    const std::uint64_t expected = Hash(base.fast.data(), base.fast.size() * sizeof(glm::mat4));
    std::printf("placement hash: %016llx\n", static_cast<unsigned long long>(expected));
    struct Body final : engine::JobBody {
        DecorationJob job;
        void execute(int b, int e) override { job.ExecuteRange(b, e); }
    };
    for (auto [mode, workers] : {std::pair{engine::Jobs::Mode::Inline, 0}, {engine::Jobs::Mode::Parallel, 2},
                                 {engine::Jobs::Mode::Parallel, 8}}) {
        RandomSlots s(7424, 9);
        // The outputs must be set before the job is copied into the body; the copy then writes to
        // the arrays of s.
        s.job.DecorationIsInBounds = s.inFast.get(), s.job.Matrices = s.fast.data();
        Body body;
        body.job = s.job;
        engine::Jobs::configure(mode, workers);
        engine::Jobs::run_parallel_for(body, s.n, 64);
        EXPECT_EQ(Hash(s.fast.data(), s.fast.size() * sizeof(glm::mat4)), expected) << workers;
    }
    engine::Jobs::configure(engine::Jobs::Mode::Inline);
    // Odd batches end in short tails, which are gathered instead of computed in place.
    RandomSlots odd(7424, 9);
    // 7424 = 571 * 13 + 1, so the final batch is a single slot.
    odd.RunFast(13);
    EXPECT_EQ(Hash(odd.fast.data(), odd.fast.size() * sizeof(glm::mat4)), expected);
    // Sparse blocks are gathered too; each slot keeps the matrix it gets in a full block.
    const auto restore = DecorationJobKernel::ActivePath();
    for (auto path : {DecorationJobKernel::Path::Scalar, DecorationJobKernel::Path::Sse2, DecorationJobKernel::Path::Avx2}) {
        if (DecorationJobKernel::SetPath(path) != path) continue;
        RandomSlots sparse(7424, 9);
        // Keeps at most one slot in five, so a batch of 64 has at most 13 filled.
        for (int i = 0; i < sparse.n; ++i) sparse.enabled[i] = sparse.enabled[i] && i % 5 == 1;
        sparse.RunFast(64);
        for (int i = 0; i < sparse.n; ++i) {
            if (!sparse.enabled[i]) {
                EXPECT_EQ(sparse.fast[i], glm::mat4(7.0f)) << i;
            } else if (base.inFast[i]) {
                // Compared byte by byte with the full run, which used the path active at the
                // start, so this also ties the paths to one another. Slots that the full run
                // culled are left out.
                EXPECT_EQ(std::memcmp(&sparse.fast[i], &base.fast[i], sizeof(glm::mat4)), 0) << i;
            }
        }
    }
    DecorationJobKernel::SetPath(restore);
}

TEST(DecorationPlacement, ZeroNormalStillGetsBodyAndRandomRotation) {
    for (bool fast : {false, true}) {
        RandomSlots s(9, 1); // slot 0 has a zero normal
        s.data[0].DoNotRotate = false;
        // Without this, slot 0 could be culled and keep its filler matrix.
        s.job.DontCalculateIfNotInBounds = false;
        if (fast) s.RunFast(9); else s.RunReference();
        const glm::mat4& m = fast ? s.fast[0] : s.ref[0];
        // With no normal to turn towards, what remains is the slot's own rotation followed by the
        // body's, and the size.
        const glm::mat3 expected = glm::mat3_cast(s.job.ParentTransform_Rotation * s.rot[0]) * (0.5f * s.data[0].DecorationScale);
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) EXPECT_NEAR(m[c][r], expected[c][r], 1e-6f) << fast;
    }
}

// The beads are created before the stars, so cat.variations.front() is the beads' variation, which
// some tests edit.
struct PlacementTest : ::testing::Test {
    Catalogue cat;
    Body body{cat.global};
    Slime_Decorations& d = *body.decorations;
    Definition_Decoration& beads = cat.type("Beads", {&cat.variation(1.0f)});
    Definition_Decoration& stars = cat.type("Stars", {&cat.variation(1.0f)});
    Definition_Slime recipe;

    // Equal coverage splits the 80 slots into 40 and 40. Reseeding gives repeated calls the same
    // start, and NumberToShow is then written by hand: for beadsAdded 0.25 it is 40 * 0.25 = 10.
    void Layout(float beadsAdded, Definition_Decoration_Material* finish = nullptr) {
        recipe.Slime_Decoration_Groups = {{&beads, finish ? finish : &cat.glossy, nullptr, 5, beadsAdded},
                                          {&stars, &cat.glossy, nullptr, 5, 1.0f}};
        engine::Random::init_state(5);
        d.CreatePositions_Spherical(1.0f, 80, 1.0f);
        d.ChangeType_Decoration(recipe, Slime_Shape::MiniSlime);
        for (auto& shown : d.decorationsShown) shown.NumberToShow = static_cast<int>(std::nearbyint(40 * (shown.Type == &beads ? beadsAdded : 1.0f)));
    }
    // Finds the slot of a draw by its exact matrix, so it must be called before another pass
    // changes the matrices. Part 0 alone is counted, so a decoration with two parts counts once.
    int Drawn(const Definition_Decoration& type, const std::vector<decoration_test::PartDraw>& draws) {
        int n = 0;
        for (const auto& dr : draws)
            for (int s = 0; s < d.maxCount; ++s)
                if (dr.submesh == 0 && d.Slime_Decoration_Indexes[s] && d.Slime_Decoration_Indexes[s]->Type == &type &&
                    dr.model == d.Matrices(s))
                    ++n;
        return n;
    }
};

TEST_F(PlacementTest, ShareShownCapsPerTypeAndFrontOnly) {
    Layout(1.0f);
    ASSERT_EQ(d.typeCount, 80);
    // Half of the assigned decorations: the first 40 of the drawing order, two parts each.
    EXPECT_EQ(body.PassParts(false, 0.5f, false).size(), 80u);
    // The limit of 0.5 * 80 applies to both types together, so their counts are added.
    EXPECT_EQ(d.decorationsShown[0].NumShown + d.decorationsShown[1].NumShown, 40);

    Layout(0.25f); // NumberToShow 10 for the beads
    const auto draws = body.PassParts(false, 1.0f, false);
    EXPECT_EQ(Drawn(beads, draws), 10);
    EXPECT_EQ(Drawn(stars, draws), 40);

    Layout(1.0f);
    int back = 0;
    // The camera is at negative z, so slots with z at or below 0 are the front ones; each shows
    // two parts.
    for (glm::vec3 p : d.SlotMeshData()->Managed.Vertices) back += p.z <= 0.0f;
    EXPECT_EQ(static_cast<int>(body.PassParts(false, 1.0f, true).size()), 2 * back);
    EXPECT_GT(back, 20);
    EXPECT_LT(back, 60);
}

TEST_F(PlacementTest, PartsGetTheirColourIntensityAndMaterial) {
    Definition_Material_Color& red = cat.color("Red", engine::Color(1, 0, 0, 1));
    std::vector<Definition_Material_Color*> colors{&red};
    cat.variations.front().SubMeshes[1].Color = engine::Color(0.25f, 0.5f, 0.5f, 0.3f);
    cat.variations.front().SubMeshes[1].ColorIntensity = 2.0f;
    recipe.Slime_Decoration_Groups = {{&beads, &cat.glossy, &colors, 5, 1.0f}};
    d.CreatePositions_Spherical(1.0f, 10, 1.0f);
    d.ChangeType_Decoration(recipe, Slime_Shape::MiniSlime);
    const auto draws = body.PassParts(false, 1.0f, false);
    ASSERT_EQ(draws.size(), 20u);
    for (const auto& dr : draws) {
        const bool own = dr.submesh == 1;
        // Part 1 takes its material from its submesh entry, which has none set here, and so gets
        // the manager's default; part 0 wears the group's finish.
        EXPECT_EQ(dr.material->name, own ? "Default" : "Glossy");
        const engine::Color c = dr.color;
        EXPECT_EQ(c.r, own ? 0.5f : 1.0f); // own colour × ColorIntensity, alpha 1
        EXPECT_EQ(c.g, own ? 1.0f : 0.0f);
        EXPECT_EQ(c.a, 1.0f);
        // The strength of 2 is already multiplied into the colour, so the separate intensity stays
        // at 1.
        EXPECT_EQ(dr.intensity, 1.0f);
    }
}

// A live sheet: slots are the vertices of a vertex step whose press lanes the test writes.
TEST_F(PlacementTest, APressSinksTheDecorationAndTurnsClearFinishesDeep) {
    // A unit square of four vertices and two triangles; md repeats its vertices and normals, so
    // slot i of the decorations is vertex i of the sheet.
    auto mesh = std::make_shared<engine::Mesh>();
    std::vector<glm::vec3> p{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    std::vector<std::uint32_t> t{0, 2, 1, 1, 2, 3};
    mesh->set_positions(p);
    mesh->set_triangles(t);
    mesh->recalculate_normals();
    auto& sheet = body.scene.create_object("Sheet");
    Slime_Vertex& vertex = sheet.add_component<Slime_Vertex>();
    vertex.shared = body.shared;
    vertex.CreateSlimeVertex(mesh);
    Mesh_Data md;
    md.Vertices = p;
    md.Normals = mesh->normals();
    md.VertexCount = 4;
    recipe.Slime_Decoration_Groups = {{&beads, &cat.clear, nullptr, 5, 1.0f}};
    engine::Random::init_state(2);
    d.ChangeDecorations_Slime(recipe, md, Slime_Shape::Ball, &vertex, nullptr);
    ASSERT_EQ(d.maxCount, 4);
    body.Pass(false, 1.0f, false);
    const glm::mat4 before = d.Matrices(0);

    const float depth = body.shared->DeepHoleThreshold + 0.01f;
    vertex.Lanes().a[SlimeVertexLanes::HoleValueX][0] = 0.03f;
    vertex.Lanes().a[SlimeVertexLanes::HoleValueZ][0] = depth;
    const auto draws = body.PassParts(false, 1.0f, false);
    const glm::vec3 n = md.Normals[0];
    const glm::vec3 moved = glm::vec3(d.Matrices(0)[3]) - glm::vec3(before[3]);
    EXPECT_NEAR(glm::length(moved), 0.175f * std::hypot(0.03f, depth), 1e-5f);
    // The dot product equals minus the full length, so the whole shift runs against the normal:
    // the sideways part of the press adds to the depth and does not slide the decoration.
    EXPECT_NEAR(glm::dot(moved, n), -0.175f * std::hypot(0.03f, depth), 1e-5f);
    int deep = 0;
    for (const auto& dr : draws) {
        const bool pressed = dr.model == d.Matrices(0);
        if (dr.submesh == 0) {
            EXPECT_EQ(dr.material->name, pressed ? "Clear_Deep" : "Clear");
        }
        deep += dr.material->name == "Clear_Deep";
    }
    // Part 0 of the pressed slot alone turns deep, as part 1 has its own material.
    EXPECT_EQ(deep, 1);
}

} // namespace

namespace {

struct Key {
    int submesh;
    const engine::Material* material;
    bool operator==(const Key&) const = default;
};

// One instanced draw per (part, material) batch, drawing exactly the parts the per-part path drew:
// each batch's instances are the per-part draws of its key, in the same order, with the same
// matrices, colours and intensities.
TEST_F(PlacementTest, InstancedBatchesDrawThePerPartDraws) {
    Definition_Material_Color& red = cat.color("Red", engine::Color(1, 0, 0, 1));
    Definition_Material_Color& teal = cat.color("Teal", engine::Color(0, 0.5f, 0.5f, 1));
    std::vector<Definition_Material_Color*> colors{&red, &teal};
    cat.variations.front().SubMeshes[1].ColorIntensity = 2.0f;
    recipe.Slime_Decoration_Groups = {{&beads, &cat.glossy, &colors, 5, 1.0f},
                                      {&stars, &cat.clear, &colors, 5, 1.0f}};
    engine::Random::init_state(5);
    d.CreatePositions_Spherical(1.0f, 80, 1.0f);
    d.ChangeType_Decoration(recipe, Slime_Shape::MiniSlime);

    // The part-by-part pass runs first as the reference; its list is a copy and survives the
    // second pass.
    d.useInstancing = false;
    const std::vector<PartDraw> perPart = body.PassParts(false, 1.0f, false);
    ASSERT_EQ(static_cast<int>(perPart.size()), d.LastDrawCount());
    ASSERT_GT(perPart.size(), 60u);
    // Collected in the order of first appearance, which the batches must follow; the search is
    // linear, as there are few keys.
    std::vector<Key> keys;
    for (const PartDraw& p : perPart)
        if (std::find(keys.begin(), keys.end(), Key{p.submesh, p.material}) == keys.end())
            keys.push_back({p.submesh, p.material});
    // Part 0 in glossy, part 0 in clear and part 1 in the default material.
    ASSERT_GE(keys.size(), 3u);

    d.useInstancing = true;
    const auto draws = body.Pass(false, 1.0f, false);
    ASSERT_EQ(draws.size(), keys.size()); // batches in the order their keys first appear
    EXPECT_EQ(d.LastDrawCount(), static_cast<int>(keys.size()));
    EXPECT_EQ(d.LastPartCount(), static_cast<int>(perPart.size()));
    EXPECT_EQ(engine::Graphics::last_frame_stats().instances, static_cast<int>(perPart.size()));
    int colours = 0;
    for (std::size_t b = 0; b < draws.size(); ++b) {
        const auto& draw = draws[b];
        ASSERT_TRUE(draw.item.instanced());
        EXPECT_EQ((Key{draw.item.submesh, draw.item.material}), keys[b]);
        // Filtering keeps the drawing order, so the comparison below also checks the order within
        // the batch.
        std::vector<PartDraw> expected;
        for (const PartDraw& p : perPart)
            if (Key{p.submesh, p.material} == keys[b]) expected.push_back(p);
        const std::vector<PartDraw> got = Parts(std::span(&draw, 1));
        ASSERT_EQ(got.size(), expected.size()) << b;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].model, expected[i].model) << b << " " << i;
            EXPECT_EQ(got[i].color.vec4(), expected[i].color.vec4()) << b << " " << i;
            EXPECT_EQ(got[i].intensity, expected[i].intensity) << b << " " << i;
            // Counts instances whose colour differs from the first of their batch; without any, a
            // batch that used one colour throughout would pass unnoticed.
            colours += got[i].color.vec4() != got[0].color.vec4();
        }
    }
    EXPECT_GT(colours, 0); // the colours do vary per instance
}

} // namespace
