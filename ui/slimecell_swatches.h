#pragma once
// The small cells of the item lists: a background swatch, a coin amount, colour and material
// swatches (a renderer tinted through its own material copy) and the decorations swatch.
#include "data/definition_cell.h"
#include "ui/superscrollview_cell.h"

#include <cstdint>

namespace engine {
struct Color;
class Image;
class Material;
class MeshRenderer;
class UILabel;
} // namespace engine
class Definition_Background;
class Definition_Decoration;
class Definition_Decoration_Group;
class Definition_Material_Color;
class Slime_Decorations_Mini;

// The background's colour over the whole parent.
class SlimeCell_BG : public Definition_Cell, public ISuperScrollView_Reusable {
public:
    engine::Image* image = nullptr;

    void Setup(const Definition_Background& background);
    void SetupDefinition(Definition& definition) override;
    void PrepareForReuse() override;
};

class SlimeCell_Coins : public engine::Component, public ISuperScrollView_Reusable {
public:
    engine::UILabel* text = nullptr;

    void Setup(std::int64_t amount);
    void PrepareForReuse() override;

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

// A renderer showing a material tinted with a colour; the tint lives on the renderer's own copy,
// which goes with the cell (or with the next set-up).
class SlimeCell_MaterialSwatch : public Definition_Cell, public ISuperScrollView_Reusable {
public:
    engine::MeshRenderer* meshRenderer = nullptr;

    // A missing material keeps the template's; a missing colour leaves the tint white.
    void Setup(engine::Material* material, const Definition_Material_Color* color);
    void PrepareForReuse() override;

private:
    // The template's material, taken before the first set-up replaces it.
    void KeepTemplateMaterial();
    engine::Material* templateMaterial_ = nullptr;
    bool kept_ = false;
};

// A colour-list tab: the tab colour's material tinted with that colour.
class SlimeCell_Color_List_Select : public SlimeCell_MaterialSwatch {
public:
    void SetupDefinition(Definition& definition) override;
};

// Decoration materials and material colours.
class SlimeCell_Material : public SlimeCell_MaterialSwatch {
public:
    void SetupDefinition(Definition& definition) override;
};

// A decoration or a decoration group: a small cluster of it (its default colours, or the current
// recipe's colours for a group), or without one a swatch of its default material and first default
// colour.
class SlimeCell_Decorations : public SlimeCell_MaterialSwatch {
public:
    Slime_Decorations_Mini* miniDecorations = nullptr;

    void SetupAsDecoration(const Definition_Decoration& decoration);
    void SetupAsDecorationGroup(const Definition_Decoration_Group& group);
    void SetupDefinition(Definition& definition) override;
    void PrepareForReuse() override;
};
