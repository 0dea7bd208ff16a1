#pragma once
// A small slime in a jar: the slime mesh inside a glass jar with a lid and a label band showing
// the slime's name. The slime is configured once per set-up (and again when the recipe is
// raised); every frame after the updates the label and the vertex colours are refreshed.
#include "appearance/slime_color_values.h"
#include "data/definition_cell.h"
#include "ui/superscrollview_cell.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
struct Color;
class Material;
class MeshFilter;
class MeshRenderer;
class UILabel;
} // namespace engine
class Definition_Slime;
class GameEvent_Listener;
class Global_Properties;
class MeshData;
class Slime_Decorations_Mini;

class SlimeCell_Slime_Jar : public Definition_Cell, public ISuperScrollView_Reusable {
public:
    Global_Properties* global = nullptr;
    engine::MeshFilter* slimeFilter = nullptr;
    engine::MeshRenderer* slimeRenderer = nullptr;
    std::vector<engine::UILabel*> labels; // the name on the jar's label band
    Slime_Decorations_Mini* miniDecorations = nullptr; // the recipe's decorations; may be absent
    GameEvent_Listener* listener = nullptr;
    Definition_Slime* slime = nullptr;
    Slime_Color_Values colorValues;
    bool glow = false;
    bool drawnOnce = false;
    bool isForScreenshot = false;
    std::unique_ptr<MeshData> meshData;

    // Nothing for a missing slime.
    void Setup(Definition_Slime* theSlime);
    void ChangeSlime();
    void SetupDefinition(Definition& definition) override;
    void PrepareForReuse() override;

    SlimeCell_Slime_Jar();
    ~SlimeCell_Slime_Jar() override;

protected:
    void on_destroy() override;
    void late_update() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return true; }

private:
    void SetLabels(const std::string& text);
    // The template's material, taken before the first set-up replaces it.
    void KeepTemplateMaterial();
    engine::Material* templateMaterial_ = nullptr;
    bool kept_ = false;
    std::vector<engine::Color> colors_;
    std::string shownName_;
};
