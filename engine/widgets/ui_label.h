#pragma once
// Text on a canvas: a TextLabel laid out in the object's rectangle and drawn as the text layout's
// glyph quads (one run per atlas page) with the distance-field UI text material.
//
//   auto& l = object.add_component<engine::UILabel>();
//   l.set_fonts(&fonts);
//   l.label().set_font_size(48);
//   l.set_text("<b>Hi</b> <color=#FF6FA0>there</color>");
//   l.label().set_rich_text(false); // player-typed text: tags stay literal
//
// The label follows its rectangle (and its Graphic colour multiplies the glyph colours); it lays
// out again only when the text, a setting or the rectangle changed, so an unchanged label costs a
// copy of its quads per frame and allocates nothing. Edits of label().edit_geometry() pushed back
// with label().update_vertex_data() are drawn until the next real change.
#include "engine/text/text_label.h"
#include "engine/ui/graphic.h"

#include <string_view>

namespace engine {

class FontLibrary;
class Material;
class Shader;

class UILabel : public Graphic {
public:
    UILabel();

    void set_fonts(FontLibrary* fonts) { label_.set_fonts(fonts); }
    void set_text(std::string_view text) { label_.set_text(text); }
    const std::string& text() const { return label_.text(); }
    TextLabel& label() { return label_; }
    const TextLabel& label() const { return label_; }

    // Lays out now when something changed (populate does it at draw time) and publishes new glyph
    // images to the atlas.
    void refresh_layout() const;

    void populate(VertexSink& sink) const override;

    // The UI text shader "Plumbix/UIText" (distance field, the canvas's "_MainTex" and
    // "_ClipRect") and the material all labels share, so labels batch together.
    static const Shader* text_shader();
    static const Material& text_material();

private:
    mutable TextLabel label_;
};

} // namespace engine
