#include "appearance/slime_color_values.h"

#include "appearance/definition_material_color.h"
#include "appearance/definition_slime_color_type.h"
#include "engine/core/log.h"
#include "sim/mesh_data.h"

#include <algorithm>
#include <string>

namespace {

// Clamped to 0..1; not-a-number gives 0.
float clamp01(float t) {
    return t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;
}

float mix(float a, float b, float t) {
    return a + (b - a) * t;
}

// A press that is not a number counts as none.
float press(const Hole& hole) {
    return hole.Value.z == hole.Value.z ? hole.Value.z : 0.0f;
}

// Lerp of two present values, t already clamped.
engine::Color blend(const Slime_Color_Value& a, const Slime_Color_Value& b, float t) {
    return {mix(a.Color.r, b.Color.r, t), mix(a.Color.g, b.Color.g, t), mix(a.Color.b, b.Color.b, t),
            mix(a.Rainbow, b.Rainbow, t)};
}

} // namespace

Slime_Color_Value::Slime_Color_Value(const Definition_Material_Color* materialColor) {
    if (!materialColor)
        return;
    Rainbow = materialColor->RainbowValue();
    Color = materialColor->Color;
    Color.a = Rainbow;
}

Slime_Color_Value::Slime_Color_Value(const Slime_Color_Value& colorValue, float activator) {
    const float a = clamp01(activator);
    const engine::Color& c = colorValue.Color;
    Rainbow = mix(0.0f, colorValue.Rainbow, a);
    Color = engine::Color(mix(1.0f, c.r, a), mix(1.0f, c.g, a), mix(1.0f, c.b, a), Rainbow);
}

engine::Color Slime_Color_Value::Lerp(const Slime_Color_Value* a, const Slime_Color_Value* b, float lerp) {
    if (!a || !b)
        return engine::Color::white();
    return blend(*a, *b, clamp01(lerp));
}

Slime_Color_Values::Slime_Color_Values(const Definition_Material_Color* color1,
                                       const Definition_Material_Color* color2,
                                       const Definition_Material_Color* color3)
    : ColorValue1(color1), ColorValue2(color2), ColorValue3(color3) {}

bool Slime_Color_Values::WriteVertexColors(const Definition_Slime_Color_Type& colorType, Slime_Shape shape,
                                           std::span<const glm::vec3> rest, bool isAddingIngredients,
                                           std::span<const Hole> holes, std::span<const Stretch> stretches,
                                           std::span<engine::Color> out) const {
    if (colorType.IsType_Solid())
        return false;
    const std::size_t n = rest.size();
    if (out.size() < n) {
        engine::Log::error("VERTEX COLORS BUFFER TOO SHORT " + std::to_string(out.size()) + " < " +
                           std::to_string(n));
        return false;
    }
    if (isAddingIngredients) {
        std::fill_n(out.begin(), n, engine::Color::white());
        return true;
    }
    const bool hasHoles = holes.size() >= n;
    if (colorType.IsColorBlending()) {
        // The press goes to alpha, for the material to blend its pattern colours with.
        if (hasHoles && stretches.size() >= n) {
            for (std::size_t i = 0; i < n; ++i)
                out[i] = engine::Color(1.0f, 1.0f, 1.0f, press(holes[i]));
        } else {
            std::fill_n(out.begin(), n, engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
        }
        return true;
    }
    // Colour-changing: one dot product, one clamp and one blend per vertex.
    const Definition_Slime_Color_Type::Parameters& p = colorType.ParametersForShape(shape);
    const Slime_Color_Value& first = ColorValue1;
    const Slime_Color_Value& second = ColorValue2;
    for (std::size_t i = 0; i < n; ++i) {
        const float h = hasHoles ? press(holes[i]) : 0.0f;
        out[i] = blend(first, second, Definition_Slime_Color_Type::GetLerp(p, rest[i], h));
    }
    return true;
}

void Slime_Color_Values::SetSlimeVertexColors(const Definition_Slime_Color_Type* colorType, Slime_Shape shape,
                                              const MeshData& meshData, bool isAddingIngredients,
                                              std::span<const Hole> holes, std::span<const Stretch> stretches,
                                              std::vector<engine::Color>& colors) const {
    if (!colorType || colorType->IsType_Solid())
        return;
    const std::vector<glm::vec3>& rest = meshData.Managed.Vertices;
    if (colors.size() != rest.size())
        colors.resize(rest.size());
    if (!WriteVertexColors(*colorType, shape, rest, isAddingIngredients, holes, stretches, colors))
        return;
    if (auto mesh = meshData.Mesh.lock())
        mesh->set_colors(colors);
}
