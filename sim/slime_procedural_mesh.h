#pragma once
// The slime sheet: a finely divided triangle grid covering the game area and a margin of a tenth
// of its height, built once.
#include "engine/scene/component.h"
#include "sim/game_cameras.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

class iPhoneX_CenterWorld;

class Slime_ProceduralMesh : public engine::Component {
public:
    enum class Type : std::int32_t { Grid = 0, Iso = 1 };

    struct Border {
        float Top = 0, Bottom = 0, Left = 0, Right = 0;
    };

    // The game area the sheet is built for (world units).
    struct Area {
        glm::vec2 GameSize{0.0f}; // Gx, Gy
        float Bottom = 0.0f;      // world y of the lower edge
    };

    // Vertices in row order (index = j * (nx + 1) + i) and two triangles per cell.
    struct Sheet {
        glm::ivec2 GridSize{0};
        std::vector<glm::vec3> Positions;
        std::vector<glm::vec2> UV;
        std::vector<std::uint32_t> Triangles;
    };

    // The most vertices a sheet has, whatever the game area's aspect: (nx + 1) × (ny + 1) stays at
    // or below it (so every index also fits the 32-bit index type).
    static constexpr int MaxVertices = 131072;

    int MaxGridSize = 100;
    GameCameras* cameras = nullptr;
    glm::ivec2 GridSize{0};
    float OrthographicSize = 0.0f;
    iPhoneX_CenterWorld* CenterWorld = nullptr;
    Type type = Type::Iso;

    void CreateMesh();
    glm::ivec2 CalculateGridSize();
    glm::vec2 ScreenSize_ForVertices() const;
    float Bottom() const;
    Border StretchBorder() const;
    void CheckIfOrthographicSizeChanged() const;
    bool MeshCreated() const { return created_; }

    // The geometry alone, for a given game area.
    static glm::vec2 ScreenSize_ForVertices(glm::vec2 gameSize);
    static glm::ivec2 CalculateGridSize(int maxGridSize, glm::vec2 sheetSize);
    static void BuildSheet(const Area& area, int maxGridSize, Type type, Sheet& out);
    static std::vector<std::uint32_t> CreateTriangles(glm::ivec2 gridSize, Type type);

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    Area GameArea() const;
    float CurrentOrthographicSize() const;
    bool created_ = false;
};
