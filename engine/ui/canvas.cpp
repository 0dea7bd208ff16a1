/*
 * Draws a user-interface tree and finds which of its graphics lie under a screen point. A refresh
 * sizes the canvas, lays out the tree, then walks it once, appending vertices to arrays shared by
 * all batches and opening a new batch when material, texture or clip changes. Batches are uploaded
 * and queued after the walk, since their ranges point into arrays that grow during it. Raycasting
 * walks the tree in the same order, so the last hit is the one drawn on top.
 */
#include "engine/ui/canvas.h"

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/shader_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/vertical_layout_group.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kFar = 1e30f;
constexpr glm::vec4 kNoClip(-kFar, -kFar, kFar, kFar);

// Positions arrive in canvas units; the clip rectangle is tested per fragment, so masks cut
// rotated children and partly covered quads exactly, on desktop GL and GL ES alike.
constexpr const char* kUiVertex = R"(
out vec4 v_color;
out vec2 v_uv;
out vec2 v_canvas;
void main() {
    v_color = a_color;
    v_uv = a_uv;
    v_canvas = a_position.xy;
    gl_Position = u_view_proj * (u_model * vec4(a_position, 1.0));
}
)";

// Both step tests include the edge, as inside() does for pointers; a fragment outside the clip
// gets zero alpha and is discarded.
constexpr const char* kUiFragment = R"(
uniform vec4 _Color;
uniform vec4 _ClipRect;
uniform sampler2D _MainTex;
in vec4 v_color;
in vec2 v_uv;
in vec2 v_canvas;
layout(location = 0) out vec4 o_color;
void main() {
    vec2 inside = step(_ClipRect.xy, v_canvas) * step(v_canvas, _ClipRect.zw);
    vec4 c = _Color * v_color * texture(_MainTex, v_uv);
    c.a *= inside.x * inside.y;
    if (c.a <= 0.0) discard;
    o_color = c;
}
)";

std::vector<Canvas*>& registry() {
    static std::vector<Canvas*> r;
    return r;
}

// Disjoint boxes yield a minimum above the maximum, and no point passes such a clip: x ranges
// 0..10 and 20..30 become 20..10.
glm::vec4 intersect(glm::vec4 a, glm::vec4 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

// The mask's rectangle as an axis-aligned box in canvas space.
glm::vec4 mask_box(const RectTransform& r, const glm::mat4& to_canvas) {
    // Starting inside out lets the first corner set all four sides. A square mask turned 45
    // degrees clips to its bounding box, about 1.41 times as wide.
    glm::vec4 box(kFar, kFar, -kFar, -kFar);
    for (const glm::vec3& c : r.local_corners()) {
        glm::vec3 p = glm::vec3(to_canvas * glm::vec4(c, 1.0f));
        box = {std::min(box.x, p.x), std::min(box.y, p.y), std::max(box.z, p.x), std::max(box.w, p.y)};
    }
    return box;
}

bool inside(glm::vec4 clip, glm::vec2 p) {
    return p.x >= clip.x && p.y >= clip.y && p.x <= clip.z && p.y <= clip.w;
}

int id_main_tex() {
    static const int id = ShaderProperty::id("_MainTex");
    return id;
}
int id_clip_rect() {
    static const int id = ShaderProperty::id("_ClipRect");
    return id;
}

} // namespace

const char* Canvas::vertex_source() {
    return kUiVertex;
}

struct Canvas::Walk {
    glm::mat4 canvas_to_world;
    const Camera* camera;
};

// The function static registers the shader once, on whichever call comes first. The source strings
// are compile-time constants, so they are ready even during static initialization.
const Shader* Canvas::ui_shader() {
    static const Shader* shader = ShaderRegistry::add(
        ShaderRegistry::transparent(ShaderRegistry::unlit("Plumbix/UI", kUiVertex, kUiFragment)));
    return shader;
}

namespace {
// Known by name from startup, for materials that load before the first use.
const Shader* const registered = Canvas::ui_shader();
} // namespace

Canvas::~Canvas() {
    unregister();
}

// Sorting on each call picks up changed sorting_order values. The span views the registry itself,
// so no canvas may be enabled or disabled while a caller walks it.
std::span<Canvas* const> Canvas::enabled_canvases() {
    auto& r = registry();
    // Insertion sort: stable, in place (std::stable_sort may take a buffer), and the list is short.
    for (std::size_t i = 1; i < r.size(); ++i)
        for (std::size_t j = i; j > 0 && r[j - 1]->sorting_order > r[j]->sorting_order; --j)
            std::swap(r[j - 1], r[j]);
    return r;
}

void Canvas::on_create() {
    default_material_ = std::make_unique<Material>(ui_shader());
    default_material_->name = "UI Default";
}

void Canvas::on_enable() {
    if (!registered_)
        registry().push_back(this);
    registered_ = true;
    // Clamping keeps the hook between 900 and 100 below kRenderHookOrder: an order of 5 gives 495
    // below, and 1000 counts as 400.
    const int order = Graphics::kRenderHookOrder - 500 + std::clamp(sorting_order, -400, 400);
    if (!hook_)
        hook_ = scene().add_hook(
            Scene::Hook::Render, [this] { refresh(); }, order);
}

void Canvas::on_disable() {
    unregister();
}
void Canvas::on_destroy() {
    unregister();
}

// Disable, destroy and the destructor all end here; clearing the hook id and the flag makes
// repeated calls do nothing.
void Canvas::unregister() {
    if (hook_) {
        scene().remove_hook(hook_);
        hook_ = 0;
    }
    if (!registered_)
        return;
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    registered_ = false;
}

void Canvas::start() {
    fit();
    layout();
}

RectTransform* Canvas::rect_transform() const {
    return scene_object().get_component<RectTransform>();
}

// The stored pointer is compared with the enabled cameras before it is dereferenced, because the
// camera may have been destroyed since it was assigned.
Camera* Canvas::live_camera() const {
    if (!camera)
        return nullptr;
    for (Camera* c : Camera::enabled_cameras())
        if (c == camera)
            return c->is_active_and_enabled() ? c : nullptr;
    return nullptr;
}

void Canvas::fit() {
    Camera* cam = live_camera();
    RectTransform* rt = rect_transform();
    if (!cam || !rt)
        return;
    const int w = cam->pixel_width(), h = cam->pixel_height();
    if (w <= 0 || h <= 0)
        return;
    auto* scaler = scene_object().get_component<CanvasScaler>();
    scale_factor_ = scaler ? scaler->scale_factor(glm::vec2(w, h)) : 1.0f;
    const glm::vec2 size(w / scale_factor_, h / scale_factor_);
    if (rt->pivot() != glm::vec2(0.5f))
        rt->set_pivot(glm::vec2(0.5f));
    if (rt->size_delta() != size)
        rt->set_size_delta(size);
    // World height visible at the canvas plane. A 60 degree field of view at distance 100 shows 2
    // × 100 × tan 30° ≈ 115.5 units; over 1920 pixels that is about 0.06 per pixel, times the
    // scale for one canvas unit.
    const float view_height = cam->orthographic
                                  ? 2.0f * cam->orthographic_size
                                  : 2.0f * plane_distance * std::tan(glm::radians(cam->field_of_view) * 0.5f);
    const float units_per_pixel = view_height / static_cast<float>(h);
    Transform& t = transform();
    const Transform& ct = cam->transform();
    t.set_rotation(ct.rotation());
    t.set_position(ct.position() + ct.forward() * plane_distance);
    t.local_scale = glm::vec3(units_per_pixel * scale_factor_);
}

void Canvas::layout() {
    layout_object(scene_object());
}

// Goes from parent to child: a rectangle is applied before the layout group on the same object
// runs, and both before the children are visited, so a child is applied under a settled parent.
void Canvas::layout_object(SceneObject& o) {
    if (!o.active_self())
        return;
    if (auto* r = o.get_component<RectTransform>())
        r->apply();
    if (auto* g = o.get_component<VerticalLayoutGroup>(); g && g->enabled())
        g->layout();
    for (std::size_t i = 0; i < o.child_count(); ++i)
        layout_object(*o.child(i));
}

// Depth is the object's position measured along the camera's forward axis, so its size plays no
// part; a position 5 units behind the camera has depth -5 and fails any positive near plane.
bool Canvas::depth_culled(const Transform& t) const {
    const Camera* cam = live_camera();
    if (!cam)
        return false;
    const Transform& ct = cam->transform();
    const float d = glm::dot(t.position() - ct.position(), ct.forward());
    return d < cam->near_clip || d > cam->far_clip;
}

void Canvas::refresh() {
    fit();
    layout();
    // Counts are reset before the camera check, so a canvas whose camera is gone reports no
    // batches. The batch slots and their meshes stay for reuse.
    positions_.clear();
    uvs_.clear();
    colors_.clear();
    batches_used_ = 0;
    graphics_drawn_ = 0;
    Camera* cam = live_camera();
    if (camera && !cam)
        return; // its camera is gone or off: nothing to draw for
    Walk w{transform().local_to_world(), cam};
    build(scene_object(), glm::mat4(1.0f), kNoClip, w);
    const int layer = scene_object().layer();
    // Vertices are in canvas space and the canvas matrix goes in as the model matrix, so moving
    // the whole canvas leaves the batch meshes unchanged.
    const glm::mat4 model = w.canvas_to_world;
    for (std::size_t i = 0; i < batches_used_; ++i) {
        Batch& b = batches_[i];
        upload(b);
        b.block.clear();
        b.block.set_texture(id_main_tex(), b.texture);
        b.block.set_vector(id_clip_rect(), b.clip);
        Graphics::draw_mesh(*b.mesh, model, *b.material, layer, cam, 0, &b.block);
    }
}

// Appends an object's graphics before those of its children, which puts children on top. The clip
// is passed by value, so a mask narrows it for its own object and descendants without touching
// siblings. to_canvas is the identity for the canvas object, whose own transform enters through
// the model matrix.
void Canvas::build(SceneObject& o, const glm::mat4& to_canvas, glm::vec4 clip, Walk& w) {
    if (!o.active_self() || o.is_destroying())
        return;
    if (&o != &scene_object() && o.get_component<Canvas>())
        return; // a nested canvas draws itself
    auto* rt = o.get_component<RectTransform>();
    if (auto* m = o.get_component<RectMask>(); m && m->enabled() && rt)
        clip = intersect(clip, mask_box(*rt, to_canvas));
    for (std::size_t ci = 0; ci < o.component_count(); ++ci) {
        auto* g = dynamic_cast<Graphic*>(o.component(ci));
        if (!g || !g->is_active_and_enabled())
            continue;
        // Skips the graphic alone; children are still visited, since they may stand at another
        // depth.
        if (w.camera && depth_culled(o.transform()))
            continue;
        sink_.clear(g->main_texture());
        g->populate(sink_);
        if (sink_.vertices().empty())
            continue;
        ++graphics_drawn_;
        const Material* mat = g->material ? g->material : default_material_.get();
        for (const VertexSink::Run& run : sink_.runs()) {
            // Only the latest batch may grow, because joining an earlier one would change what
            // covers what: textures A, A, B make two batches, A, B, A make three.
            Batch* b = batches_used_ ? &batches_[batches_used_ - 1] : nullptr;
            if (!b || b->material != mat || b->texture != run.texture || b->clip != clip) {
                if (batches_used_ == batches_.size()) {
                    batches_.emplace_back();
                    batches_.back().mesh = std::make_unique<Mesh>();
                    batches_.back().mesh->name = "UI Batch";
                    batches_.back().mesh->mark_dynamic();
                }
                // Taken after the possible growth above, which can move the slots. A reused slot
                // keeps its mesh from earlier frames, so upload can compare against it.
                b = &batches_[batches_used_++];
                b->material = mat;
                b->texture = run.texture;
                b->clip = clip;
                b->first = static_cast<std::uint32_t>(positions_.size());
                b->count = 0;
            }
            for (std::uint32_t k = 0; k < run.vertex_count; ++k) {
                const UIVertex& v = sink_.vertices()[run.first_vertex + k];
                positions_.push_back(glm::vec3(to_canvas * glm::vec4(v.position, 1.0f)));
                uvs_.push_back(v.uv);
                // Tint is baked into the vertices, so differently tinted graphics can share a
                // batch; red 0.5 under tint 0.78 becomes 0.39.
                colors_.push_back(Color(v.color.r * g->tint.r, v.color.g * g->tint.g, v.color.b * g->tint.b,
                                        v.color.a * g->tint.a));
            }
            b->count += run.vertex_count;
        }
    }
    for (std::size_t i = 0; i < o.child_count(); ++i) {
        SceneObject& c = *o.child(i);
        build(c, to_canvas * c.transform().local_matrix(), clip, w);
    }
}

// Copies a batch's slice of the shared arrays into its mesh. Vertices must come in fours, one quad
// each: 8 vertices are 2 quads and 12 indices.
void Canvas::upload(Batch& b) {
    Mesh& m = *b.mesh;
    const std::size_t quads = b.count / 4;
    // The pattern grows to the largest batch so far; the second quad adds 4, 5, 6, 4, 6, 7.
    // Indices count from the batch's own first vertex, since its mesh holds that slice alone.
    while (indices_.size() < quads * 6) {
        const auto q = static_cast<std::uint32_t>(indices_.size() / 6) * 4;
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
            indices_.push_back(q + k);
    }
    std::span<const glm::vec3> p(positions_.data() + b.first, b.count);
    std::span<const glm::vec2> uv(uvs_.data() + b.first, b.count);
    std::span<const Color> c(colors_.data() + b.first, b.count);
    // Unchanged batches keep their mesh version, so the GPU copy is not sent again.
    const bool same = m.vertex_count() == b.count && std::equal(p.begin(), p.end(), m.positions().begin()) &&
                      m.uv().size() == b.count && std::equal(uv.begin(), uv.end(), m.uv().begin()) &&
                      m.colors().size() == b.count && std::equal(c.begin(), c.end(), m.colors().begin());
    if (same)
        return;
    // Read before set_positions changes the count. Triangles depend on the number of quads alone,
    // so a moved or recoloured batch keeps them.
    const bool resized = m.vertex_count() != b.count;
    m.set_positions(p);
    m.set_uv(uv);
    m.set_colors(c);
    if (resized || m.triangles().size() != quads * 6)
        m.set_triangles(std::span<const std::uint32_t>(indices_.data(), quads * 6));
}

// The point in canvas space serves the mask tests; the screen point is passed along too, for each
// graphic's test in its own rectangle.
void Canvas::raycast(glm::vec2 screen, std::vector<Graphic*>& hits) const {
    Camera* cam = live_camera();
    if (camera && !cam)
        return;
    RectTransform* rt = rect_transform();
    glm::vec2 canvas_point(0.0f);
    if (!rt || !rt->screen_point_to_local(screen, cam, canvas_point))
        return;
    raycast_object(scene_object(), screen, canvas_point, kNoClip, hits);
}

// Applies the same nested canvas, mask and depth rules as build; a change to one walk belongs in
// the other too, or pointers could reach elements that are not drawn.
void Canvas::raycast_object(SceneObject& o, glm::vec2 screen, glm::vec2 canvas_point, glm::vec4 clip,
                            std::vector<Graphic*>& hits) const {
    if (!o.active_self() || o.is_destroying())
        return;
    if (&o != &scene_object() && o.get_component<Canvas>())
        return;
    auto* rt = o.get_component<RectTransform>();
    if (auto* m = o.get_component<RectMask>(); m && m->enabled() && rt) {
        glm::mat4 to_canvas = transform().world_to_local() * o.transform().local_to_world();
        clip = intersect(clip, mask_box(*rt, to_canvas));
        if (!inside(clip, canvas_point))
            return; // nothing below can be hit
    }
    const Camera* cam = live_camera();
    for (std::size_t ci = 0; ci < o.component_count(); ++ci) {
        auto* g = dynamic_cast<Graphic*>(o.component(ci));
        if (!g || !g->raycast_target || !g->is_active_and_enabled() || !rt)
            continue;
        if (cam && depth_culled(o.transform()))
            continue;
        glm::vec2 local;
        if (rt->screen_point_to_local(screen, cam, local) && g->hit_test(local))
            hits.push_back(g);
    }
    for (std::size_t i = 0; i < o.child_count(); ++i)
        raycast_object(*o.child(i), screen, canvas_point, clip, hits);
}

} // namespace engine
