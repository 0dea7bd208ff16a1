/*
 * Builds the flat sheet mesh and answers questions about its extent. The static functions compute
 * the geometry from their arguments alone; the member functions fetch the game area from
 * CenterWorld and pass it on. CreateMesh records the camera size, has BuildSheet work out cells,
 * vertices and triangles, and gives the finished mesh to the MeshFilter. Sheet size, grid size and
 * border derive from ScreenSize_ForVertices, so a change of the margin there reaches them all.
 */
#include "sim/slime_procedural_mesh.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "sim/iphonex_centerworld.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>

namespace {

// Nearest integer, halves to even; a count that is not a number (an empty game area gives 0 / 0)
// or beyond the int range is no count at all.
int RoundHalfEven(float v) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4. The bound is the largest float
    // below 2 to the power 31, so the cast cannot overflow.
    float r = std::nearbyint(v);
    return std::isfinite(r) && std::abs(r) <= 2147483520.0f ? static_cast<int>(r) : 0;
}

std::string FloatText(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof(buf), v);
    return std::string(buf, r.ptr);
}

} // namespace

glm::vec2 Slime_ProceduralMesh::ScreenSize_ForVertices(glm::vec2 gameSize) {
    // The margin comes from the height on both axes: 5 by 10 becomes 6 by 11.
    float m = gameSize.y * 0.1f;
    return {gameSize.x + m, gameSize.y + m};
}

glm::ivec2 Slime_ProceduralMesh::CalculateGridSize(int maxGridSize, glm::vec2 sheetSize) {
    // maxGridSize scales the grid and is no ceiling: 200 on a 6 by 11 sheet gives s = 220, 231
    // rows and 114 columns.
    float s = static_cast<float>(maxGridSize) * 1.1f;
    int ny = RoundHalfEven(s * 1.05f);
    int nx = RoundHalfEven((s * sheetSize.x / sheetSize.y) * 0.95f);
    if (nx <= 0 || ny <= 0) return {nx, ny};
    const double vertices = (static_cast<double>(nx) + 1.0) * (static_cast<double>(ny) + 1.0);
    if (vertices > MaxVertices) {
        // Fewer cells of the same shape: both counts shrink by the same factor.
        const double f = std::sqrt(MaxVertices / vertices);
        // The factor applies to vertices, one more than cells per side, and rounds down: 999 by
        // 999 cells have 1000000 vertices, f is about 0.362, and 361 by 361 cells remain with
        // 131044.
        nx = std::max(1, static_cast<int>(std::floor((nx + 1.0) * f)) - 1);
        ny = std::max(1, static_cast<int>(std::floor((ny + 1.0) * f)) - 1);
        // A very long strip: the short side stays at one cell and the long side takes the rest.
        if ((nx + 1.0) * (ny + 1.0) > MaxVertices) {
            // With one row, nx becomes 131072 / 2 - 1 = 65535, which uses up the limit exactly.
            if (nx > ny)
                nx = MaxVertices / (ny + 1) - 1;
            else
                ny = MaxVertices / (nx + 1) - 1;
        }
    }
    return {nx, ny};
}

std::vector<std::uint32_t> Slime_ProceduralMesh::CreateTriangles(glm::ivec2 gridSize, Type type) {
    const int nx = gridSize.x, ny = gridSize.y;
    std::vector<std::uint32_t> t;
    if (nx <= 0 || ny <= 0) return t;
    t.reserve(static_cast<std::size_t>(nx) * ny * 6);
    bool rowFlag = false, cellFlag = false;
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            auto a = static_cast<std::uint32_t>(j * (nx + 1) + i);
            auto up = static_cast<std::uint32_t>(nx + 1);
            // Picks the diagonal from a to a + up + 1 here, or from a + 1 to a + up below; both
            // wind their triangles clockwise with x right and y up. On the staggered Iso rows the
            // pick is the shorter diagonal.
            if (rowFlag != cellFlag) {
                t.insert(t.end(), {a, a + up + 1, a + 1, a, a + up, a + up + 1});
            } else {
                t.insert(t.end(), {a, a + up, a + 1, a + 1, a + up, a + up + 1});
            }
            if (type == Type::Grid) cellFlag = !cellFlag;
        }
        // Keeps the Grid pattern a checkerboard: an odd nx leaves cellFlag flipped at the end of a
        // row, an even nx does not, so rowFlag flips instead.
        if (type == Type::Iso || nx % 2 == 0) rowFlag = !rowFlag;
    }
    return t;
}

void Slime_ProceduralMesh::BuildSheet(const Area& area, int maxGridSize, Type type, Sheet& out) {
    const float Gy = area.GameSize.y;
    const glm::vec2 size = ScreenSize_ForVertices(area.GameSize);
    const float W = size.x, H = size.y;
    out.GridSize = CalculateGridSize(maxGridSize, size);
    const int nx = out.GridSize.x, ny = out.GridSize.y;
    out.Positions.clear();
    out.UV.clear();
    out.Triangles.clear();
    if (nx <= 0 || ny <= 0) return;

    const float y0 = area.Bottom - (H - Gy) * 0.5f;
    // Even Iso rows shift half a cell left, so nx cells of width W / (nx - 0.5) end on the right
    // edge there, while odd rows start on the left edge.
    const float cx = type == Type::Grid ? static_cast<float>(nx) : static_cast<float>(nx) - 0.5f;
    const float g = (1.0f / cx) * W;
    // The shares of width and height that one unit of u and v covers. The formulas below centre
    // both: a fraction of 0.5 maps to 0.5.
    const float Au = (Gy * 0.3968254f) / W;
    const float Av = (Gy * 0.3968254f) / H;
    const float fnx = static_cast<float>(nx), fny = static_cast<float>(ny);
    out.Positions.reserve(static_cast<std::size_t>(nx + 1) * (ny + 1));
    out.UV.reserve(out.Positions.capacity());
    for (int j = 0; j <= ny; ++j) {
        const float p = type == Type::Iso ? static_cast<float>(j % 2) : 0.0f;
        float o = g * p * 0.5f;
        if (type == Type::Iso) o = o - g * 0.5f;
        const float fj = static_cast<float>(j) / fny;
        for (int i = 0; i <= nx; ++i) {
            const float fi = static_cast<float>(i);
            out.Positions.emplace_back(o + g * fi - W * 0.5f, y0 + fj * H, 0.0f);
            const float F = fi / fnx + (p / fnx) * 0.5f - g * 0.0625f;
            out.UV.emplace_back(F / Au - (0.5f / Au - 0.5f), fj / Av - (0.5f / Av - 0.5f));
        }
    }
    out.Triangles = CreateTriangles(out.GridSize, type);
}

Slime_ProceduralMesh::Area Slime_ProceduralMesh::GameArea() const {
    // Without CenterWorld the area is empty, which ends in a grid without cells and an empty
    // sheet.
    if (!CenterWorld) return {};
    return {CenterWorld->GameSize(), CenterWorld->Bottom()};
}

float Slime_ProceduralMesh::CurrentOrthographicSize() const {
    return cameras && cameras->Camera_Game ? cameras->Camera_Game->orthographic_size : 0.0f;
}

glm::ivec2 Slime_ProceduralMesh::CalculateGridSize() {
    GridSize = CalculateGridSize(MaxGridSize, ScreenSize_ForVertices());
    return GridSize;
}

glm::vec2 Slime_ProceduralMesh::ScreenSize_ForVertices() const { return ScreenSize_ForVertices(GameArea().GameSize); }

float Slime_ProceduralMesh::Bottom() const {
    Area a = GameArea();
    return a.Bottom - (ScreenSize_ForVertices(a.GameSize).y - a.GameSize.y) * 0.5f;
}

Slime_ProceduralMesh::Border Slime_ProceduralMesh::StretchBorder() const {
    Border b;
    if (!CenterWorld) return b;
    glm::vec2 game = CenterWorld->GameSize();
    glm::vec2 sheet = ScreenSize_ForVertices(game);
    b.Top = CenterWorld->Side_Top() + (sheet.y - game.y) * 0.5f;
    b.Bottom = CenterWorld->Side_Bottom() - (sheet.y - game.y) * 0.5f;
    b.Left = CenterWorld->Side_Left() - (sheet.x - game.x) * 0.5f;
    b.Right = CenterWorld->Side_Right() + (sheet.x - game.x) * 0.5f;
    return b;
}

void Slime_ProceduralMesh::CreateMesh() {
    OrthographicSize = CurrentOrthographicSize();
    engine::SceneObject& o = scene_object();
    auto* filter = o.get_component<engine::MeshFilter>();
    if (!filter) filter = &o.add_component<engine::MeshFilter>();
    // A renderer already present is kept, with the material it was given.
    if (!o.get_component<engine::MeshRenderer>()) o.add_component<engine::MeshRenderer>();

    Sheet sheet;
    BuildSheet(GameArea(), MaxGridSize, type, sheet);
    GridSize = sheet.GridSize;
    auto mesh = std::make_unique<engine::Mesh>();
    mesh->name = "Procedural Mesh";
    mesh->set_positions(sheet.Positions);
    mesh->set_uv(sheet.UV);
    mesh->set_triangles(sheet.Triangles);
    // Normals are computed from positions and triangles, tangents also from the UVs, so these
    // steps come last.
    mesh->recalculate_normals();
    mesh->recalculate_tangents();
    filter->set_mesh(std::move(mesh));
    created_ = true;
}

// Reports the change and leaves the sheet at its old size.
void Slime_ProceduralMesh::CheckIfOrthographicSizeChanged() const {
    float now = CurrentOrthographicSize();
    if (std::abs(OrthographicSize - now) > 0.0001f)
        engine::Log::error("ORTHOGRAPHIC SIZE CHANGED AFTER CREATION - WAS " + FloatText(OrthographicSize) + " NOW " +
                           FloatText(now));
}
