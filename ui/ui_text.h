#pragma once
// Text on a canvas: a TextLabel laid out in the object's rectangle, drawn as distance-field glyph
// quads. Screens, windows and buttons show their titles and messages with it.
#include "engine/text/text_label.h"
#include "engine/ui/graphic.h"

#include <string_view>

namespace engine {
class FontLibrary;
class Material;
} // namespace engine

class UIText : public engine::Graphic {
public:
    UIText();
    void set_fonts(engine::FontLibrary* fonts) { label_.set_fonts(fonts); }
    void set_text(std::string_view text) { label_.set_text(text); }
    const std::string& text() const { return label_.text(); }
    engine::TextLabel& label() { return label_; }
    const engine::TextLabel& label() const { return label_; }
    void refresh_layout() const;
    void populate(engine::VertexSink& sink) const override;
    static const engine::Material& text_material();

private:
    mutable engine::TextLabel label_;
};
