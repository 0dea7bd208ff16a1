#pragma once
// What a slime view asks of its recipe's material: set up the renderer's material for a shape,
// pour an activator, and the bump and ooze the vertex step reads. The base gives the slime its
// first colour on the renderer's own material copy and no bump; the slime materials answer in
// full once the composition root hands them over (Slime_Context).
#include "appearance/slime_shape.h"

namespace engine {
class MeshRenderer;
}
class Definition_Slime;
struct Slime_Bump_Data;

class Slime_RecipeMaterial {
public:
    virtual ~Slime_RecipeMaterial() = default;

    // Works on the renderer's private material copy (MeshRenderer::material()).
    virtual void ConfigureSlime(Definition_Slime& recipe, engine::MeshRenderer& renderer, Slime_Shape shape) const;
    virtual void AddActivator(Definition_Slime& recipe, engine::MeshRenderer& renderer, Slime_Shape shape) const;
    // Null: a flat sheet.
    virtual const Slime_Bump_Data* BumpData(const Definition_Slime& recipe) const;
    virtual bool IsOozy(const Definition_Slime& recipe) const;
    virtual bool HasShaveFoam(const Definition_Slime& recipe) const;
};
