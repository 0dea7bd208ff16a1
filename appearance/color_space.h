#pragma once
// Colour-space conversions of four-component values: the first three components are the channels,
// the fourth passes through. RGB is 0..1; HSV is the hexcone model with H, S and V in 0..1 (H a
// fraction of a turn); XYZ is sRGB/D65 scaled so that white has Y = 100; Lab is CIE 1976 L*a*b*
// against the D65 white; YUV is the analogue form (Y 0..1). The array forms convert element by
// element into a new array.
#include <glm/glm.hpp>

#include <span>
#include <vector>

namespace ColorSpace {

class Conversion {
public:
    static glm::vec4 RGBToHSV(const glm::vec4& rgb);
    static glm::vec4 HSVToRGB(const glm::vec4& hsv);
    static glm::vec4 RGBToXYZ(const glm::vec4& rgb);
    static glm::vec4 XYZToRGB(const glm::vec4& xyz);
    static glm::vec4 XYZToLab(const glm::vec4& xyz);
    static glm::vec4 LabToXYZ(const glm::vec4& lab);
    static glm::vec4 RGBToLab(const glm::vec4& rgb);
    static glm::vec4 LabToRGB(const glm::vec4& lab);
    static glm::vec4 RGBToYUV(const glm::vec4& rgb);
    static glm::vec4 YUVToRGB(const glm::vec4& yuv);

    static std::vector<glm::vec4> RGBToHSV(std::span<const glm::vec4> values);
    static std::vector<glm::vec4> HSVToRGB(std::span<const glm::vec4> values);
    static std::vector<glm::vec4> RGBToXYZ(std::span<const glm::vec4> values);
    static std::vector<glm::vec4> XYZToRGB(std::span<const glm::vec4> values);
    static std::vector<glm::vec4> XYZToLab(std::span<const glm::vec4> values);
    static std::vector<glm::vec4> LabToXYZ(std::span<const glm::vec4> values);
    static std::vector<glm::vec4> RGBToLab(std::span<const glm::vec4> values);
    static std::vector<glm::vec4> LabToRGB(std::span<const glm::vec4> values);
    static std::vector<glm::vec4> RGBToYUV(std::span<const glm::vec4> values);
    static std::vector<glm::vec4> YUVToRGB(std::span<const glm::vec4> values);
};

} // namespace ColorSpace
