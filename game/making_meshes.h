#pragma once
// The generated meshes of the making set: surfaces of revolution from (radius, height) profiles, and
// the profiles of its pucks, bowls and the slime inside a bowl.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Mesh;
}

struct Making_Meshes {
    // A surface of revolution about y with smooth normals along the profile; a point given twice makes
    // a crease there. Its triangles are clockwise seen from outside.
    static std::unique_ptr<engine::Mesh> Lathe(const std::vector<glm::vec2>& profile, int segments,
                                               float phase = 0.0f);
    // A rounded puck: radius r, height h, edge rounding e.
    static std::vector<glm::vec2> Puck(float r, float h, float e, int arc = 6);
    // A bowl: outer wall up to a rounded rim, then the inner wall down to the floor.
    static std::vector<glm::vec2> BowlProfile(float r, float h, float wall);
    // The slime inside a bowl of BowlProfile(r, h, wall), from its floor (DomeFloor above the bowl's
    // bottom) up, so it can be scaled from there: just within the inner wall up to three fifths of the
    // bowl's height, then a round top that bulges a little over the rim when full.
    static std::vector<glm::vec2> DomeProfile(float r, float h, float wall);
    static float DomeFloor(float wall);
};
