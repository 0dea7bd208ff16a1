#pragma once
// Renderers that wear the colour selected in a viewer of material colours: the colour's own material
// (or the default material's plain or rainbow variation) in a copy of their own tinted with it. The
// copies go when the colours change again and with the component.
#include "appearance/slime_material_variation.h"
#include "data/variabledefinition_viewer.h"
#include "engine/scene/component.h"

#include <vector>

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine
class Definition_Material_Color;

class Viewer_Material_Color_Changer : public engine::Component {
public:
    bool shouldChangeMaterial = true;
    VariableDefinition_Viewer* material_Colors = nullptr;
    Slime_Material_Variation defaultMaterial;
    std::vector<engine::MeshRenderer*> meshRenderers;
    bool IgnoreViewer = false;
    bool materialChanged = false;

    // Reports what is missing, listens to the viewer and applies its selection; call once the
    // fields are set.
    void Listen();
    void ChangeDefaultMaterial(const Slime_Material_Variation& material);
    void ChangeColorAndIgnoreViewer(const Definition_Material_Color* color);
    // Nothing without a colour.
    void Apply(const Definition_Material_Color* color);

protected:
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    void ApplySelected();
    void DropCopies();
    const Definition_Material_Color* last_ = nullptr;
    std::vector<engine::Material*> bases_; // what each renderer's copy was made from
};
