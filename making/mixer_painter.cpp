/*
 * Pushes one colour and one material onto a set of mesh renderers. Each setter stores its input
 * and ends in Paint, which builds the whole look again from the stored fields.
 */
#include "making/mixer_painter.h"

#include "appearance/definition_material_color.h"
#include "appearance/slime_material_variation.h"
#include "data/variabledefinition_viewer.h"
#include "engine/render/material_properties.h"
#include "engine/render/mesh_renderer.h"

void Mixer_Painter::ChangeColorAndIgnoreViewer(const Definition_Material_Color* newColor) {
    ignoreViewer = true;
    color = newColor;
    Paint();
}

void Mixer_Painter::SetDefaultMaterial(const Slime_Material_Variation* variation) {
    defaultMaterial = variation;
    Paint();
}

void Mixer_Painter::UpdateMaterial() {
    ignoreViewer = false;
    // With no viewer, no selection or a selection of another type, the last colour stays and is
    // painted again.
    if (viewer)
        if (auto* selected = dynamic_cast<Definition_Material_Color*>(viewer->Selected_Definition()))
            color = selected;
    Paint();
}

void Mixer_Painter::Paint() {
    const bool rainbow = color && color->IsRainbow;
    engine::Material* material = defaultMaterial ? defaultMaterial->GetMaterial(rainbow) : nullptr;
    engine::MaterialPropertyBlock block;
    // The surface shader reads the rainbow weight from the colour's alpha.
    engine::Color c = color ? color->Color : engine::Color::white();
    // Replaces the colour's own alpha, which therefore never reaches the shader. Without a colour
    // the result is white with weight 0.
    c.a = color ? color->RainbowValue() : 0.0f;
    block.set_color("_Color", c);
    for (engine::MeshRenderer* r : renderers) {
        if (!r)
            continue;
        // Without a material the renderer keeps the one it has and only the property block
        // changes.
        if (material)
            r->set_shared_material(material);
        r->set_property_block(block);
    }
}
