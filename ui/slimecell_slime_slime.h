#pragma once
// A bare small slime in a list cell: a slime recipe, a slime type or a colour type drawn on a
// small soft-body blob. The recipe is configured once per set-up, after the frame's updates;
// every frame after that only the vertex step runs (its upload writes the vertex colours).
#include "appearance/slime_color_values.h"
#include "data/definition_cell.h"
#include "sim/slime_deformer.h"
#include "ui/superscrollview_cell.h"

#include <optional>
#include <vector>

namespace engine {
class Material;
class MeshFilter;
class MeshRenderer;
} // namespace engine
class Definition_Slime;
class Definition_Slime_Color_Type;
class Definition_Slime_Material;
class Global_Properties;
class Slime_Decorations_Mini;
class Slime_Vertex;

class SlimeCell_Slime_Slime : public Definition_Cell, public ISuperScrollView_Reusable {
public:
    Global_Properties* global = nullptr;
    engine::MeshFilter* meshFilter = nullptr;
    engine::MeshRenderer* meshRenderer = nullptr;
    Slime_Vertex* slimeVertex = nullptr;
    Slime_Decorations_Mini* miniDecorations = nullptr; // the recipe's decorations; may be absent
    std::vector<Slime_Deformer::StretchVector> stretchVectors; // stays empty
    bool drawOnce = false;
    std::optional<Slime_Color_Values> colorValues;
    const Definition_Slime_Color_Type* colorType = nullptr;
    Definition_Slime* slime = nullptr;
    bool initialized = false;

    void CommonSetup();
    void SetupAs_MiniSlime(Definition_Slime* theSlime);
    void SetupAs_SlimeMaterial(const Definition_Slime_Material& material);
    void SetupAs_SlimeColorType(const Definition_Slime_Color_Type& theColorType);
    void PostSetup(const Definition_Slime_Material* slimeMaterial,
                   const Definition_Slime_Color_Type* theColorType);
    void SetupDefinition(Definition& definition) override;
    void PrepareForReuse() override;

protected:
    void late_update() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return true; }

private:
    // Forgets the previous item: slime, colours, drawn flag and the renderer's own material copy.
    void Forget();
    // The template's material, taken before the first set-up replaces it.
    void KeepTemplateMaterial();
    engine::Material* templateMaterial_ = nullptr;
    bool kept_ = false;
};
