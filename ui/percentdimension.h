#pragma once
// A length given absolutely or as a fraction of a width or height, and a size made of two of them.
#include "engine/assets/asset_class.h"

#include <glm/glm.hpp>

struct PercentDimension {
    enum class DimensionType : int { Absolute = 0, PercentOfWidth = 1, PercentOfHeight = 2 };
    float Dimension = 0.0f;
    DimensionType Type = DimensionType::Absolute;

    static void describe(engine::AssetFields<PercentDimension>& f);
    float Amount(glm::vec2 size) const {
        switch (Type) {
        case DimensionType::PercentOfWidth:
            return Dimension * size.x;
        case DimensionType::PercentOfHeight:
            return Dimension * size.y;
        case DimensionType::Absolute:
            break;
        }
        return Dimension;
    }
};

struct PercentDimensionSize {
    PercentDimension Width;
    PercentDimension Height;

    static void describe(engine::AssetFields<PercentDimensionSize>& f);
    glm::vec2 ZoomedSize(glm::vec2 size, float zoomAmount) const {
        return glm::vec2(Width.Amount(size), Height.Amount(size)) / zoomAmount;
    }
};
