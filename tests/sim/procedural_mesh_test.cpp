/*
 * Checks how the slime's sheet is generated, from numbers to component. The game area gives a
 * slightly larger sheet, the sheet and a size limit give a grid of cells, and BuildSheet turns
 * these into positions, texture coordinates and triangles, which the tests recompute by hand.
 * Later tests use SlimeFixture to compare the finished mesh with its reported outline, and to
 * check the camera size and the game area behind it.
 */
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "sim/slime_procedural_mesh.h"
#include "slime_fixture.h"

#include <gtest/gtest.h>

namespace {

using Type = Slime_ProceduralMesh::Type;

TEST(ProceduralMesh, GridCountsRoundInSinglePrecisionHalvesToEven) {
    struct Case {
        int maxGridSize;
        glm::vec2 game;
        glm::ivec2 expected;
    };
    // For a maximum of 400 the rows are 440 × 1.05 = 462, and the columns 440 × 6.625 / 11 × 0.95
    // = 251.75, which rounds to 252.
    const Case cases[] = {
        {100, {5.625f, 10.0f}, {63, 115}}, // 110 × 1.05 is 115.49999 in float: 115 rows, not 116
        {10, {5.625f, 10.0f}, {6, 12}},    // 11 × 1.05 = 11.55 → 12; (11 × 6.625 / 11) × 0.95 = 6.29 → 6
        {400, {5.625f, 10.0f}, {252, 462}},
        {100, {0.0f, 0.0f}, {0, 115}}, // an empty game area: 0 / 0 columns are none, not a wild count
    };
    for (const Case& c : cases) {
        glm::vec2 sheet = Slime_ProceduralMesh::ScreenSize_ForVertices(c.game);
        EXPECT_EQ(Slime_ProceduralMesh::CalculateGridSize(c.maxGridSize, sheet), c.expected) << c.maxGridSize;
    }
    // Extreme aspects and grid sizes: the vertex count is bounded, the cells keep their shape while
    // they can, and no side has fewer than one cell.
    struct Bounded {
        int maxGridSize;
        glm::vec2 game;
    };
    const Bounded extremes[] = {{100, {4096.0f, 10.0f}}, {100, {409600.0f, 1.0f}}, {3000, {1.0f, 4000.0f}},
                                {100000, {5.625f, 10.0f}}};
    for (const Bounded& c : extremes) {
        const glm::vec2 sheet = Slime_ProceduralMesh::ScreenSize_ForVertices(c.game);
        const glm::ivec2 g = Slime_ProceduralMesh::CalculateGridSize(c.maxGridSize, sheet);
        // A side of n cells has n + 1 vertices. The sum is done in double, so that a huge grid
        // can't overflow an int and slip under the limit.
        const double vertices = (g.x + 1.0) * (g.y + 1.0);
        EXPECT_LE(vertices, Slime_ProceduralMesh::MaxVertices) << c.game.x << " " << c.maxGridSize;
        // The grid must also use at least nine tenths of the allowance, so cutting it down far
        // more than needed fails too.
        EXPECT_GT(vertices, Slime_ProceduralMesh::MaxVertices * 0.9) << c.game.x << " " << c.maxGridSize;
        EXPECT_GE(std::min(g.x, g.y), 1);
    }
    Slime_ProceduralMesh::Sheet wide;
    // The same limit has to hold for the arrays really built, here for an area 4096 wide and 10
    // high.
    Slime_ProceduralMesh::BuildSheet({{8192.0f / 20.0f * 10.0f, 10.0f}, -5.0f}, 100, Type::Iso, wide);
    EXPECT_LE(wide.Positions.size(), static_cast<std::size_t>(Slime_ProceduralMesh::MaxVertices));
    ASSERT_FALSE(wide.Triangles.empty());
    // The largest index must still name a vertex, which would fail if triangles and positions came
    // from different grid sizes.
    EXPECT_LT(*std::max_element(wide.Triangles.begin(), wide.Triangles.end()), wide.Positions.size());

    EXPECT_FLOAT_EQ(Slime_ProceduralMesh::ScreenSize_ForVertices({5.625f, 10.0f}).x, 6.625f);
    EXPECT_FLOAT_EQ(Slime_ProceduralMesh::ScreenSize_ForVertices({5.625f, 10.0f}).y, 11.0f);

    Slime_ProceduralMesh::Sheet sheet;
    Slime_ProceduralMesh::BuildSheet({{5.625f, 10.0f}, -5.0f}, 100, Type::Iso, sheet);
    // 63 × 115 cells have 64 × 116 = 7424 vertices, and each cell adds two triangles, or six
    // indices.
    EXPECT_EQ(sheet.Positions.size(), 7424u);
    EXPECT_EQ(sheet.UV.size(), 7424u);
    EXPECT_EQ(sheet.Triangles.size(), 63u * 115u * 6u);
}

// Whether the cell (i, j) of an nx-wide grid has its diagonal from lower left to upper right.
bool Flipped(const std::vector<std::uint32_t>& t, int nx, int i, int j) {
    std::size_t cell = static_cast<std::size_t>(j * nx + i) * 6;
    std::uint32_t a = static_cast<std::uint32_t>(j * (nx + 1) + i);
    EXPECT_EQ(t[cell], a);
    // Vertices run row by row, nx + 1 to a row, so a + nx + 1 is the cell's upper left corner and
    // a + nx + 2 its upper right. The second index of a cell is the upper right one when the
    // diagonal rises, and the upper left one otherwise.
    return t[cell + 1] == a + static_cast<std::uint32_t>(nx) + 2;
}

TEST(ProceduralMesh, GridIsACheckerboardForOddAndEvenColumnCountsIsoFlipsOddRows) {
    // Both parities of the column count are needed. A flip that simply alternated from cell to
    // cell would give a checkerboard with 5 columns, but with 4 each row would begin alike and the
    // pattern would turn into stripes.
    for (glm::ivec2 size : {glm::ivec2(5, 4), glm::ivec2(4, 5)}) {
        auto grid = Slime_ProceduralMesh::CreateTriangles(size, Type::Grid);
        auto iso = Slime_ProceduralMesh::CreateTriangles(size, Type::Iso);
        ASSERT_EQ(grid.size(), static_cast<std::size_t>(size.x * size.y * 6));
        for (int j = 0; j < size.y; ++j)
            for (int i = 0; i < size.x; ++i) {
                EXPECT_EQ(Flipped(grid, size.x, i, j), (i + j) % 2 == 1) << size.x << " " << i << "," << j;
                EXPECT_EQ(Flipped(iso, size.x, i, j), j % 2 == 1) << size.x << " " << i << "," << j;
            }
    }
    // Both triangle forms of a cell, as listed.
    auto t = Slime_ProceduralMesh::CreateTriangles({2, 2}, Type::Grid);
    // With two columns a row has three vertices. Cell 0 is the plain form, 0 3 1 and 1 3 4; cell 1
    // is flipped, 1 5 2 and 1 4 5.
    EXPECT_EQ(std::vector<std::uint32_t>(t.begin(), t.begin() + 12),
              (std::vector<std::uint32_t>{0, 3, 1, 1, 3, 4, 1, 5, 2, 1, 4, 5}));
}

TEST(ProceduralMesh, IsoRowEndsAndTextureCentre) {
    const glm::vec2 game(5.625f, 10.0f);
    Slime_ProceduralMesh::Sheet sheet;
    Slime_ProceduralMesh::BuildSheet({game, -5.0f}, 24, Type::Iso, sheet);
    const int nx = sheet.GridSize.x, ny = sheet.GridSize.y;
    // g is a cell's width in world units. Every row has nx cells but is half a cell longer than
    // the sheet, sticking out on the left in even rows and on the right in odd ones, so nx × g = W
    // + g / 2 and g = W / (nx - 0.5).
    const float W = 6.625f, H = 11.0f, g = W / (static_cast<float>(nx) - 0.5f);
    auto at = [&](int i, int j) { return sheet.Positions[static_cast<std::size_t>(j * (nx + 1) + i)]; };
    for (int j = 0; j <= ny; ++j) {
        bool odd = j % 2 == 1;
        EXPECT_NEAR(at(nx, j).x, odd ? W / 2 + g / 2 : W / 2, 1e-5f) << j;
        EXPECT_NEAR(at(0, j).x, odd ? -W / 2 : -W / 2 - g / 2, 1e-5f) << j;
        EXPECT_NEAR(at(0, j).y, -5.5f + H * static_cast<float>(j) / static_cast<float>(ny), 1e-5f);
        EXPECT_EQ(at(0, j).z, 0.0f);
    }
    // v is 0.5 half way up, and one texture repeat spans Gy × 0.3968254 world units.
    const float repeat = game.y * 0.3968254f;
    for (int j = 0; j <= ny; ++j) {
        float v = sheet.UV[static_cast<std::size_t>(j * (nx + 1))].y;
        EXPECT_NEAR(v - 0.5f, (at(0, j).y - (-5.5f + H / 2)) / repeat, 1e-5f);
    }
    // Along a row u advances by W / nx, not by the slightly wider g that separates the positions.
    for (int i = 1; i <= nx; ++i)
        EXPECT_NEAR(sheet.UV[i].x - sheet.UV[i - 1].x, (W / static_cast<float>(nx)) / repeat, 1e-5f);
    // u at the row ends: the column position, shifted half a column on odd rows and less a sixteenth
    // of a cell's world width, scaled about 0.5.
    const double Au = repeat / static_cast<double>(W);
    // Rows 0 and 1 cover both parities, and columns 0 and nx both ends.
    for (int j : {0, 1})
        for (int i : {0, nx}) {
            double F = double(i) / nx + (j % 2) * 0.5 / nx - double(g) * 0.0625;
            // This equals (F - 0.5) / Au + 0.5, so the middle of the sheet, F = 0.5, stays at u =
            // 0.5 whatever the repeat.
            EXPECT_NEAR(sheet.UV[static_cast<std::size_t>(j * (nx + 1) + i)].x, F / Au - (0.5 / Au - 0.5), 1e-5)
                << i << "," << j;
        }
}

TEST(ProceduralMesh, ComponentBuildsTheMeshAndItsOutline) {
    // The plain grid is used because its rows end flush with the sheet. Iso rows stick out by half
    // a cell, so the mesh bounds would not match the outline below.
    SlimeFixture f(24, Type::Grid);
    auto* filter = f.slimeObject->get_component<engine::MeshFilter>();
    ASSERT_TRUE(filter && filter->shared_mesh());
    EXPECT_TRUE(filter->owns_mesh());
    EXPECT_TRUE(f.slimeObject->get_component<engine::MeshRenderer>());
    const engine::Mesh& mesh = *filter->shared_mesh();
    glm::ivec2 grid = f.procedural->GridSize;
    EXPECT_EQ(mesh.name, "Procedural Mesh");
    EXPECT_EQ(mesh.vertex_count(), static_cast<std::size_t>((grid.x + 1) * (grid.y + 1)));
    EXPECT_EQ(mesh.triangles().size(), static_cast<std::size_t>(grid.x * grid.y * 6));
    EXPECT_EQ(mesh.normals().size(), mesh.vertex_count());
    EXPECT_EQ(mesh.tangents().size(), mesh.vertex_count());
    EXPECT_NEAR(mesh.normals()[0].z, -1.0f, 1e-6f); // facing the camera

    Slime_ProceduralMesh::Border b = f.procedural->StretchBorder();
    EXPECT_NEAR(b.Left, mesh.bounds_min().x, 1e-5f);
    EXPECT_NEAR(b.Right, mesh.bounds_max().x, 1e-5f);
    EXPECT_NEAR(b.Bottom, mesh.bounds_min().y, 1e-5f);
    EXPECT_NEAR(b.Top, mesh.bounds_max().y, 1e-5f);
    EXPECT_NEAR(f.procedural->Bottom(), mesh.bounds_min().y, 1e-5f);
    glm::vec2 size = f.procedural->ScreenSize_ForVertices();
    EXPECT_NEAR(b.Right - b.Left, size.x, 1e-5f);
    EXPECT_NEAR(b.Top - b.Bottom, size.y, 1e-5f);
}

TEST(ProceduralMesh, OrthographicSizeChangeIsOnlyReported) {
    SlimeFixture f;
    engine::LogCapture log;
    // A difference of 0.00005 counts as no change; the 1.5 further down is reported.
    f.camera->orthographic_size = 5.00005f;
    f.procedural->CheckIfOrthographicSizeChanged();
    EXPECT_TRUE(log.errors().empty());
    f.camera->orthographic_size = 6.5f;
    f.procedural->CheckIfOrthographicSizeChanged();
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0], "ORTHOGRAPHIC SIZE CHANGED AFTER CREATION - WAS 5 NOW 6.5");
    // The check leaves the stored size alone, so it still tells what the sheet was created with.
    EXPECT_EQ(f.procedural->OrthographicSize, 5.0f);
}

TEST(CenterWorld, GameAreaFromTheFittedRectangle) {
    SlimeFixture f;
    // 1080 × 1920 pixels through an orthographic size of 5: 5.625 × 10 world units, the height
    // then stretched by 1 / cos 45°.
    engine::Rect r = f.centerWorld->GetWorldCoordinates_Game();
    // 1080 pixels × 10 / 1920 is 5.625 units. The height of 10 becomes 10 / 0.7071, about 14.14.
    EXPECT_NEAR(r.width, 5.625f, 1e-5f);
    EXPECT_NEAR(r.height, 10.0f / 0.70710677f, 1e-4f);
    EXPECT_NEAR(f.centerWorld->Side_Left(), -5.625f / 2, 1e-5f);
    EXPECT_NEAR(f.centerWorld->Side_Top(), 5.0f / 0.70710677f, 1e-4f);
    EXPECT_NEAR(f.centerWorld->Bottom(), -5.0f / 0.70710677f, 1e-4f);
    // Bottom follows the new rectangle at once. Pixel 100 lies 860 below the middle of the screen
    // at 960, which is -4.479 units, or about -6.33 once stretched.
    f.centerWorld->screenFit = {0, 100, 1080, 1720};
    EXPECT_NEAR(f.centerWorld->Bottom(), (100.0f - 960.0f) * (10.0f / 1920.0f) / 0.70710677f, 1e-4f);
}

} // namespace
