#pragma once
// Art of the showcase, drawn in code: a lit gold coin with a raised rim and an embossed star, a
// rounded floor slab, and soft sprites (a glossy jelly star, a sparkle).
#include "engine/core/color.h"
#include "engine/render/mesh.h"
#include "engine/ui/sprite.h"

#include <memory>

class ShowcaseArt {
public:
    // A coin lying in the x-z plane, its faces towards ±y, with vertex colours (face, rim, emboss).
    static std::unique_ptr<engine::Mesh> coin(float radius, float thickness);
    // A box with rounded vertical edges, centred on the origin.
    static std::unique_ptr<engine::Mesh> slab(const glm::vec3& size, float corner, const engine::Color& top,
                                              const engine::Color& side);
    // A five-pointed jelly star with a soft highlight and a darker edge (white-based, tinted by
    // the image colour), size pixels square.
    static std::unique_ptr<engine::Sprite> jelly_star(int size);
    // A glossy round badge: a bright disc with a top highlight and a soft rim.
    static std::unique_ptr<engine::Sprite> glossy_disc(int size);
};
