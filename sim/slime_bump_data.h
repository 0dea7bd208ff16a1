#pragma once
// The oozy ripple of a material: a height map sampled at scrolling offsets, and its amplitude.
#include "engine/core/color.h"

#include <glm/glm.hpp>
#include <vector>

struct Slime_Bump_Data {
    struct OozySize {
        int Width = 0;
        int Height = 0;
        int Count = 0; // texels in HeightMap
    };

    std::vector<engine::Color> HeightMap;
    std::vector<glm::vec2> Oozy_Directions; // scroll speed per direction, texture units per second
    float Oozy = 0.0f;
    OozySize Size;

    // A record without directions: no ripple.
    static const Slime_Bump_Data& Empty();
};
