#pragma once
// Paints the renderers of one part of a mixer or bowl model with a catalogue colour over the part's
// default material (plain or rainbow). While it ignores its viewer it keeps the colour it was given;
// otherwise it repaints from the colour its viewer has selected.
#include "engine/scene/component.h"

#include <vector>

namespace engine {
class MeshRenderer;
}
class Definition_Material_Color;
class VariableDefinition_Viewer;
struct Slime_Material_Variation;

class Mixer_Painter : public engine::Component {
public:
    std::vector<engine::MeshRenderer*> renderers;
    const Slime_Material_Variation* defaultMaterial = nullptr;
    const Definition_Material_Color* color = nullptr;
    VariableDefinition_Viewer* viewer = nullptr; // the colour picker of this part; may be absent
    bool ignoreViewer = false;

    void ChangeColorAndIgnoreViewer(const Definition_Material_Color* newColor);
    void SetDefaultMaterial(const Slime_Material_Variation* variation);
    // Stops ignoring the viewer and repaints from its selection.
    void UpdateMaterial();
    void Paint();

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
