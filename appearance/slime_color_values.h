#pragma once
// A recipe colour as it reaches the screen: its RGB and its rainbow weight, and the three of a
// recipe together. Built from a colour or faded, the alpha of Color equals Rainbow: downstream a
// colour's alpha carries its rainbow weight, not transparency. (Without a colour the value is
// plain white, alpha 1, with weight 0; fading and blending read the weight, so it shows as 0.)
//
// Vertex colours: the colour-changing type blends the first and second colours along a ramp over
// the rest pose (so the gradient moves with the slime as it deforms); the two- and three-colour types
// write white with the finger press in alpha, which the material uses to blend its pattern colours.
#include "engine/core/color.h"
#include "sim/slime_shape.h"
#include "sim/slime_vertex_types.h"

#include <glm/glm.hpp>
#include <span>
#include <vector>

class Definition_Material_Color;
class Definition_Slime_Color_Type;
class MeshData;

class Slime_Color_Value {
public:
    engine::Color Color = engine::Color::white();
    float Rainbow = 0.0f;

    // White with rainbow weight 0.
    Slime_Color_Value() = default;
    // The colour with its alpha replaced by the rainbow value; white and weight 0 without a colour.
    explicit Slime_Color_Value(const Definition_Material_Color* materialColor);
    // Faded in from white by activator (the poured amount, clamped to 0..1): white with weight 0
    // at 0, colorValue itself at 1.
    Slime_Color_Value(const Slime_Color_Value& colorValue, float activator);

    // RGB from a's Color to b's, alpha from a's Rainbow to b's, by lerp clamped to 0..1; white when
    // either value is absent.
    static engine::Color Lerp(const Slime_Color_Value* a, const Slime_Color_Value* b, float lerp);
};

class Slime_Color_Values {
public:
    Slime_Color_Value ColorValue1, ColorValue2, ColorValue3;

    Slime_Color_Values() = default;
    Slime_Color_Values(const Definition_Material_Color* color1, const Definition_Material_Color* color2,
                       const Definition_Material_Color* color3);

    // The frame's vertex colours, called after the vertex positions are uploaded. Writes one colour
    // per rest vertex of meshData into colors (resized to the vertex count: keep the same buffer
    // from frame to frame and nothing is allocated) and gives them to the mesh in one assignment.
    // A Solid type, or no type, leaves the buffer and the mesh colours untouched. holes and
    // stretches are the vertex step's per-vertex records; empty (or shorter than the mesh) means
    // absent, which gives a press of 0. The press is the z of a hole's value (0 when not a number).
    void SetSlimeVertexColors(const Definition_Slime_Color_Type* colorType, Slime_Shape shape,
                              const MeshData& meshData, bool isAddingIngredients, std::span<const Hole> holes,
                              std::span<const Stretch> stretches, std::vector<engine::Color>& colors) const;

    // The per-vertex work alone: out[i] for rest position i (out holds at least rest.size()
    // entries; extra entries are left alone). Returns false, writing nothing, for a Solid type.
    bool WriteVertexColors(const Definition_Slime_Color_Type& colorType, Slime_Shape shape,
                           std::span<const glm::vec3> rest, bool isAddingIngredients,
                           std::span<const Hole> holes, std::span<const Stretch> stretches,
                           std::span<engine::Color> out) const;
};
