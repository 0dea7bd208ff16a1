/*
 * Each helper configures one object and returns a reference, so a caller can go on adjusting the
 * result. rect reuses a rectangle the object already has, whereas image and text add a component
 * on each call and are meant for one call per object.
 */
#include "ui/ui_build.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/widgets/ui_label.h"

namespace ui_build {

engine::RectTransform& rect(engine::SceneObject& o, glm::vec2 amin, glm::vec2 amax, glm::vec2 pivot,
                            glm::vec2 size, glm::vec2 pos) {
    auto* rt = o.get_component<engine::RectTransform>();
    if (!rt)
        rt = &o.add_component<engine::RectTransform>();
    rt->set_anchors(amin, amax);
    rt->set_pivot(pivot);
    rt->set_size_delta(size);
    rt->set_anchored_position(pos);
    return *rt;
}

engine::RectTransform& full(engine::SceneObject& o, float inset) {
    // The anchors sit on the parent's corners, so the offsets are margins: the minimum corner
    // moves in by inset and the maximum corner back by it, hence the minus. A 100 by 60 parent
    // with inset 10 leaves 80 by 40.
    engine::RectTransform& rt = rect(o, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    rt.set_offset_min({inset, inset});
    rt.set_offset_max({-inset, -inset});
    return rt;
}

engine::SceneObject& child(engine::SceneObject& parent, const char* name) {
    return parent.scene().create_object(name, &parent);
}

engine::Image& image(engine::SceneObject& o, const engine::Sprite* s, engine::Color c, bool raycast) {
    auto& img = o.add_component<engine::Image>();
    img.sprite = s;
    img.color = c;
    // A null sprite is allowed and gives a simple image.
    img.type = s && s->has_border() ? engine::Image::Type::Sliced : engine::Image::Type::Simple;
    img.raycast_target = raycast;
    return img;
}

engine::UILabel& text(engine::SceneObject& o, engine::FontLibrary* fonts, float size, engine::Color c,
                      int align, bool bold, bool wrap) {
    auto& t = o.add_component<engine::UILabel>();
    t.set_fonts(fonts);
    t.label().set_font_size(size);
    t.label().set_alignment(align);
    t.label().set_wrapping(wrap);
    // Without bold the label keeps the style it already has.
    if (bold)
        t.label().set_style(engine::TextStyle::Bold);
    t.color = c;
    return t;
}

} // namespace ui_build
