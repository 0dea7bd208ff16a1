#pragma once
// The base of everything a canvas draws. A graphic fills a VertexSink with quads in its
// rectangle's local coordinates (the pivot at the origin, canvas units); the canvas moves them
// into canvas space and batches consecutive quads that share material, texture and clip.
//
// A new graphic overrides populate() (and, when it has one, main_texture()):
//
//     void populate(VertexSink& sink) const override {
//         Rect r = rect_transform()->rect();
//         sink.add_quad(r, {0, 0, 1, 1}, color);           // main_texture() by default
//         sink.set_texture(&glyph_page);                   // later quads sample another texture
//         sink.add_quad(v0, v1, v2, v3);                   // four vertices, counter-clockwise
//     }
//
// A graphic receives pointer events (it is what the event system's query finds) when
// raycast_target is set and the point falls inside its rectangle and every enclosing mask.
#include "engine/core/color.h"
#include "engine/platform/screen.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Canvas;
class Material;
class RectTransform;
class Texture;

struct UIVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    Color color = Color::white();
};

// Quads of one graphic, each with the texture current when it was added. Kept by the canvas
// and reused frame after frame.
class VertexSink {
public:
    struct Run {
        const Texture* texture = nullptr;
        std::uint32_t first_vertex = 0; // index into vertices()
        std::uint32_t vertex_count = 0;
    };

    void set_texture(const Texture* texture);
    const Texture* texture() const { return texture_; }

    // Vertices lower-left, upper-left, upper-right, lower-right.
    void add_quad(const UIVertex& v0, const UIVertex& v1, const UIVertex& v2, const UIVertex& v3);
    // An axis-aligned quad over rect with uv (u0, v0, u1, v1).
    void add_quad(const Rect& rect, const glm::vec4& uv, const Color& color);

    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<Run>& runs() const { return runs_; }
    void clear(const Texture* texture);

private:
    std::vector<UIVertex> vertices_;
    std::vector<Run> runs_;
    const Texture* texture_ = nullptr;
};

class Graphic : public Component {
public:
    Color color = Color::white();
    // Multiplies the colours populate() gives, when the canvas batches them (a button's
    // pressed tint), so that color stays the author's.
    Color tint = Color::white();
    // Null: the canvas's default UI material. The material's shader must read the canvas's
    // per-draw "_MainTex" and "_ClipRect" (see Canvas).
    const Material* material = nullptr;
    bool raycast_target = true;

    RectTransform* rect_transform() const;
    // The texture populate() starts with (null: plain white).
    virtual const Texture* main_texture() const { return nullptr; }
    virtual void populate(VertexSink& sink) const = 0;
    // Whether a point in local coordinates hits the graphic (its rectangle by default).
    virtual bool hit_test(glm::vec2 local) const;

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

} // namespace engine
