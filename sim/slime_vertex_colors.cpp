/*
 * Turns a sheet's rest pose and its finger holes into one colour per vertex. SetSlimeVertexColors
 * sizes the caller's buffer, lets WriteVertexColors fill it and hands it to the mesh only when
 * that returns true. WriteVertexColors settles the case in a fixed order: solid type, short
 * buffer, ingredients being added, colour blending, and last the two-colour ramp.
 */
#include "sim/slime_vertex_colors.h"

#include "appearance/definition_slime_color_type.h"
#include "engine/core/log.h"
#include "sim/mesh_data.h"

#include <algorithm>
#include <string>

namespace {

float mix(float a, float b, float t) {
    return a + (b - a) * t;
}

// A press that is not a number counts as none.
float press(const Hole& hole) {
    // A NaN is the one value that differs from itself, so this comparison filters it out;
    // infinities and negative presses pass through unchanged.
    return hole.Value.z == hole.Value.z ? hole.Value.z : 0.0f;
}

// Lerp of two present values, t already clamped.
engine::Color blend(const Slime_Color_Value& a, const Slime_Color_Value& b, float t) {
    // Alpha carries the blended Rainbow value, not an opacity; Color.a of the inputs is not read.
    // With t = 0.25, red values 0.2 and 0.6 give 0.3.
    return {mix(a.Color.r, b.Color.r, t), mix(a.Color.g, b.Color.g, t), mix(a.Color.b, b.Color.b, t),
            mix(a.Rainbow, b.Rainbow, t)};
}

} // namespace

bool Slime_Vertex_Colors::WriteVertexColors(const Slime_Color_Values& values, const Definition_Slime_Color_Type& colorType, Slime_Shape shape,
                                           std::span<const glm::vec3> rest, bool isAddingIngredients,
                                           std::span<const Hole> holes, std::span<const Stretch> stretches,
                                           std::span<engine::Color> out) {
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
    // All or nothing: 99 holes for 100 vertices count as absent, so no vertex reads past the span.
    const bool hasHoles = holes.size() >= n;
    if (colorType.IsColorBlending()) {
        // The press goes to alpha, for the material to blend its pattern colours with.
        if (hasHoles && stretches.size() >= n) {
            for (std::size_t i = 0; i < n; ++i)
                out[i] = engine::Color(1.0f, 1.0f, 1.0f, press(holes[i]));
        } else {
            // Alpha 0 is what a press of 0 gives, so missing holes or stretches look like an
            // untouched sheet.
            std::fill_n(out.begin(), n, engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
        }
        return true;
    }
    // Colour-changing: one dot product, one clamp and one blend per vertex.
    const Definition_Slime_Color_Type::Parameters& p = colorType.ParametersForShape(shape);
    const Slime_Color_Value& first = values.ColorValue1;
    const Slime_Color_Value& second = values.ColorValue2;
    for (std::size_t i = 0; i < n; ++i) {
        const float h = hasHoles ? press(holes[i]) : 0.0f;
        out[i] = blend(first, second, Definition_Slime_Color_Type::GetLerp(p, rest[i], h));
    }
    return true;
}

void Slime_Vertex_Colors::SetSlimeVertexColors(const Slime_Color_Values& values, const Definition_Slime_Color_Type* colorType, Slime_Shape shape,
                                              const MeshData& meshData, bool isAddingIngredients,
                                              std::span<const Hole> holes, std::span<const Stretch> stretches,
                                              std::vector<engine::Color>& colors) {
    // Returning before the resize leaves the caller's buffer as it was; the null test comes first
    // because the second test dereferences the pointer.
    if (!colorType || colorType->IsType_Solid())
        return;
    const std::vector<glm::vec3>& rest = meshData.Managed.Vertices;
    if (colors.size() != rest.size())
        colors.resize(rest.size());
    if (!WriteVertexColors(values, *colorType, shape, rest, isAddingIngredients, holes, stretches, colors))
        return;
    // The mesh is held weakly: if it is gone, the colours stay in the buffer and the upload is
    // skipped.
    if (auto mesh = meshData.Mesh.lock())
        mesh->set_colors(colors);
}
