#pragma once
// Vertex colours of a slime sheet from its recipe's colour values: the colour-changing type blends
// the first and second colours along a ramp over the rest pose (so the gradient moves with the
// slime as it deforms); the two- and three-colour types write white with the finger press in alpha,
// which the material uses to blend its pattern colours.
#include "appearance/slime_color_values.h"
#include "appearance/slime_shape.h"
#include "sim/slime_vertex_types.h"

#include <span>
#include <vector>

class Definition_Slime_Color_Type;
class MeshData;

class Slime_Vertex_Colors {
public:
    // The frame's vertex colours, called after the vertex positions are uploaded. Writes one colour
    // per rest vertex of meshData into colors (resized to the vertex count: keep the same buffer
    // from frame to frame and nothing is allocated) and gives them to the mesh in one assignment.
    // A Solid type, or no type, leaves the buffer and the mesh colours untouched. holes and
    // stretches are the vertex step's per-vertex records; empty (or shorter than the mesh) means
    // absent, which gives a press of 0. The press is the z of a hole's value (0 when not a number).
    static void SetSlimeVertexColors(const Slime_Color_Values& values, const Definition_Slime_Color_Type* colorType,
                                     Slime_Shape shape, const MeshData& meshData, bool isAddingIngredients,
                                     std::span<const Hole> holes, std::span<const Stretch> stretches,
                                     std::vector<engine::Color>& colors);

    // The per-vertex work alone: out[i] for rest position i (out holds at least rest.size()
    // entries; extra entries are left alone). Returns false, writing nothing, for a Solid type.
    static bool WriteVertexColors(const Slime_Color_Values& values, const Definition_Slime_Color_Type& colorType,
                                  Slime_Shape shape, std::span<const glm::vec3> rest, bool isAddingIngredients,
                                  std::span<const Hole> holes, std::span<const Stretch> stretches,
                                  std::span<engine::Color> out);
};
