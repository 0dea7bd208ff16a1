#pragma once
// A graphic showing a sprite (or plain colour without one) over its rectangle.
//
// Simple: the sprite stretched over the rectangle, or fitted inside it around the pivot when
// preserve_aspect is set. Sliced: nine quads; the sprite's border keeps its size in canvas units
// (border pixels ÷ (sprite pixels per unit × pixels_per_unit_multiplier ÷ 100), so a 100 pixels
// per unit sprite keeps its border pixels), shrunk in proportion when the rectangle is smaller
// than the two borders; the centre is left out when fill_center is cleared.
#include "engine/ui/graphic.h"

namespace engine {

class Sprite;

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced };

    const Sprite* sprite = nullptr; // not owned
    Type type = Type::Simple;
    bool preserve_aspect = false;
    bool fill_center = true;
    float pixels_per_unit_multiplier = 1.0f;

    static constexpr float kReferencePixelsPerUnit = 100.0f;

    const Texture* main_texture() const override;
    void populate(VertexSink& sink) const override;

private:
    void populate_simple(VertexSink& sink, Rect r) const;
    void populate_sliced(VertexSink& sink, Rect r) const;
};

} // namespace engine
