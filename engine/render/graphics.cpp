/*
 * Turns the draws submitted during a frame and the scene's mesh renderers into ordered device
 * calls, one pass per camera. Submissions wait in a queue in the shared State, with property
 * blocks and instance data in side arrays. render sorts the cameras and calls render_camera for
 * each, which gathers both sources into one list, sorts and draws it, and runs the camera's image
 * effects through pooled temporary targets. The queue must survive until the last camera is done,
 * so render empties it at the end.
 */
#include "engine/render/graphics.h"

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_device.h"
#include "engine/render/render_target.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <memory>

namespace engine {
namespace {

// A submission as stored between draw_mesh and rendering. Block and instance data are held as
// indices, because the vectors in State may reallocate while more draws are queued.
struct Queued {
    const Mesh* mesh;
    const Material* material;
    const Camera* camera;
    glm::mat4 model;
    int layer;
    int submesh;
    int block; // index into State::blocks, or -1
    // Instanced: the instances' first matrix and value in State::instance_models / instance_values.
    int instance_count = 0;
    std::size_t first_model = 0, first_value = 0;
    int property_count = 0;
    int properties[kMaxInstanceProperties] = {0, 0, 0, 0};
};

struct Item {
    DrawItem draw;
    int queue;
    std::uint32_t order;
};

// The target sits behind a unique_ptr so that its address stays valid when the pool vector grows
// or is compacted.
struct Temporary {
    std::unique_ptr<RenderTarget> target;
    bool in_use = false;
};

struct State {
    RenderDevice* device = nullptr;
    std::vector<Queued> queue;
    std::vector<MaterialPropertyBlock> blocks; // reused across frames; entries keep capacity
    std::size_t blocks_used = 0;
    std::vector<glm::mat4> instance_models; // of this frame's instanced draws; capacity kept
    std::vector<glm::vec4> instance_values;
    std::int64_t queue_frame = -1;
    std::vector<Camera*> cameras;
    std::vector<Item> items;
    std::vector<Temporary> temporaries;
    Lighting lighting;
    RenderStats building;
    RenderStats last;
};

State& state() {
    static State s;
    return s;
}

// Leaves blocks at full size and resets only the count in use, so their allocations serve the next
// draws.
void clear_queue(State& s) {
    s.queue.clear();
    s.blocks_used = 0;
    s.instance_models.clear();
    s.instance_values.clear();
}

// Draws queued in an earlier frame that no render consumed are dropped.
void expire_queue(State& s) {
    std::int64_t frame = Time::frame_count();
    if (s.queue_frame != frame) {
        clear_queue(s);
        s.queue_frame = frame;
    }
}

PassState make_pass(const Camera& cam, RenderTarget* target, const Lighting& light) {
    PassState p;
    p.camera = &cam;
    p.target = target;
    p.width = target ? target->width() : cam.pixel_width();
    p.height = target ? target->height() : cam.pixel_height();
    p.view = cam.view_matrix();
    p.projection = cam.projection_matrix();
    p.camera_position = cam.transform().position();
    p.camera_forward = cam.transform().forward();
    p.orthographic = cam.orthographic;
    p.light_direction = light.direction;
    p.light_color = light.color;
    p.ambient = light.ambient;
    return p;
}

bool effect_active(Component* c) {
    return dynamic_cast<ImageEffect*>(c) != nullptr && c->is_active_and_enabled();
}

} // namespace

void Graphics::set_device(RenderDevice* device) {
    state().device = device;
    if (device) Screen::set_size(device->screen_width(), device->screen_height()); // its screen is the screen
}
RenderDevice* Graphics::device() { return state().device; }
Lighting& Graphics::lighting() { return state().lighting; }
const RenderStats& Graphics::last_frame_stats() { return state().last; }

namespace {
// Returns the index of a private copy, or -1 when there is nothing to override, so the caller may
// change or destroy its block right after submitting.
int keep_block(State& s, const MaterialPropertyBlock* properties) {
    if (!properties || properties->empty()) return -1;
    if (s.blocks_used == s.blocks.size()) s.blocks.emplace_back();
    MaterialPropertyBlock& b = s.blocks[s.blocks_used];
    // copy_from merges, so entries left from an earlier draw would leak into this one without the
    // clear.
    b.clear();
    b.copy_from(*properties);
    return static_cast<int>(s.blocks_used++);
}
} // namespace

void Graphics::draw_mesh(const Mesh& mesh, const glm::mat4& matrix, const Material& material, int layer,
                         const Camera* camera, int submesh, const MaterialPropertyBlock* properties) {
    State& s = state();
    expire_queue(s);
    const int block = keep_block(s, properties);
    s.queue.push_back(Queued{&mesh, &material, camera, matrix, layer, submesh, block});
}

void Graphics::draw_mesh_instanced(const Mesh& mesh, std::span<const glm::mat4> matrices,
                                   const Material& material, int layer, const Camera* camera, int submesh,
                                   const MaterialPropertyBlock* properties,
                                   std::span<const int> instance_properties,
                                   std::span<const glm::vec4> instance_values) {
    if (matrices.empty()) return;
    // Properties past the cap are ignored, while the size check uses the caller's full count
    // because the values are laid out with that stride. Two properties and three instances need at
    // least six values.
    const std::size_t n = std::min<std::size_t>(instance_properties.size(), kMaxInstanceProperties);
    if (n > 0 && instance_values.size() < matrices.size() * instance_properties.size()) {
        Log::error("draw_mesh_instanced: fewer instance values than instances × properties");
        return;
    }
    State& s = state();
    expire_queue(s);
    Queued q{&mesh, &material, camera, glm::mat4(1.0f), layer, submesh, keep_block(s, properties)};
    q.instance_count = static_cast<int>(matrices.size());
    q.first_model = s.instance_models.size();
    q.first_value = s.instance_values.size();
    q.property_count = static_cast<int>(n);
    for (std::size_t k = 0; k < n; ++k) q.properties[k] = instance_properties[k];
    s.instance_models.insert(s.instance_models.end(), matrices.begin(), matrices.end());
    const std::size_t stride = instance_properties.size();
    // Drops the ignored properties while copying, which leaves n values per instance. With five
    // ids and a cap of four, instance 1 is read from indices 5 to 8.
    for (std::size_t i = 0; i < matrices.size() && n > 0; ++i)
        s.instance_values.insert(s.instance_values.end(), instance_values.begin() + i * stride,
                                 instance_values.begin() + i * stride + n);
    s.queue.push_back(q);
}

std::size_t Graphics::pending_draws() {
    State& s = state();
    return s.queue_frame == Time::frame_count() ? s.queue.size() : 0;
}

// Leaves the queue in place, so further cameras, or a direct Camera::render before the frame's
// main render, draw the same submissions.
void Graphics::render_camera(Camera& cam) {
    State& s = state();
    RenderDevice* dev = s.device;
    if (!dev) return;
    expire_queue(s);

    int effects = 0;
    SceneObject& object = cam.scene_object();
    for (std::size_t i = 0; i < object.component_count(); ++i) effects += effect_active(object.component(i));

    const int w = cam.pixel_width(), h = cam.pixel_height();
    RenderTarget* final_target = cam.target;
    RenderTarget* target = effects ? get_temporary(w, h) : final_target;

    dev->begin_pass(make_pass(cam, target, s.lighting));
    dev->clear(cam.clear_color, cam.background, true);
    s.building.cameras += 1;

    s.items.clear();
    std::uint32_t order = 0;
    for (MeshRenderer* r : MeshRenderer::enabled_renderers()) {
        if (&r->scene() != &cam.scene() || !r->is_active_and_enabled()) continue;
        int layer = r->scene_object().layer();
        if (!cam.renders_layer(layer)) continue;
        auto* filter = r->scene_object().get_component<MeshFilter>();
        const Mesh* mesh = filter ? filter->shared_mesh() : nullptr;
        if (!mesh || mesh->vertex_count() == 0) continue;
        auto materials = r->shared_materials();
        glm::mat4 model = r->transform().local_to_world();
        // Sub-meshes pair with materials by index, and the shorter list sets the limit: three
        // sub-meshes with two materials draw only sub-meshes 0 and 1.
        for (int sm = 0; sm < mesh->submesh_count() && sm < static_cast<int>(materials.size()); ++sm) {
            const Material* m = materials[sm];
            if (!m || !m->shader()) continue;
            s.items.push_back(Item{DrawItem{mesh, sm, m, r->property_block(), model, layer}, m->render_queue(),
                                   order++});
        }
    }
    // Queued draws are numbered after the renderers, so at equal render queue they are drawn
    // later.
    for (const Queued& q : s.queue) {
        if (q.camera && q.camera != &cam) continue;
        if (!cam.renders_layer(q.layer) || !q.material->shader()) continue;
        // Indices become pointers only now, when gathering adds nothing more to these vectors.
        const MaterialPropertyBlock* block = q.block >= 0 ? &s.blocks[q.block] : nullptr;
        DrawItem d{q.mesh, q.submesh, q.material, block, q.model, q.layer};
        if (q.instance_count > 0) {
            d.instance_count = q.instance_count;
            d.instance_models = s.instance_models.data() + q.first_model;
            d.instance_values = q.property_count ? s.instance_values.data() + q.first_value : nullptr;
            d.instance_property_count = q.property_count;
            std::copy(q.properties, q.properties + kMaxInstanceProperties, d.instance_properties);
            // Counted per camera: 100 instances seen by two cameras add 200.
            s.building.instances += q.instance_count;
        }
        s.items.push_back(Item{d, q.material->render_queue(), order++});
    }
    // order is unique within the list, so std::sort gives a repeatable result without being
    // stable. Queue 2000 goes before 3000, and within 2000 the item gathered first is drawn first.
    std::sort(s.items.begin(), s.items.end(), [](const Item& a, const Item& b) {
        return a.queue != b.queue ? a.queue < b.queue : a.order < b.order;
    });
    for (const Item& it : s.items) dev->draw(it.draw);
    s.building.draws += static_cast<int>(s.items.size());

    if (effects) {
        RenderTarget* source = target;
        int left = effects;
        for (std::size_t i = 0; i < object.component_count(); ++i) {
            Component* c = object.component(i);
            if (!effect_active(c)) continue;
            // The last effect writes the final target, earlier ones a temporary. The destination
            // is fetched while source is still in use, so the two differ, and releasing source
            // afterwards lets longer chains alternate. With three effects and temporaries A and B,
            // the steps go A to B, B to A, then A to the final target.
            RenderTarget* destination = --left == 0 ? final_target : get_temporary(w, h);
            static_cast<ImageEffect*>(c)->on_render_image(*source, destination);
            release_temporary(source);
            source = destination;
        }
    }
}

void Graphics::render(Scene& scene) {
    State& s = state();
    expire_queue(s);
    // Reset here so that the counts cover this call alone; blits made by effects during it are
    // added too.
    s.building = {};
    if (s.device) {
        s.cameras.clear();
        for (Camera* c : Camera::enabled_cameras())
            if (&c->scene() == &scene && c->is_active_and_enabled()) s.cameras.push_back(c);
        // Stable insertion sort by depth: cameras are few, and std::stable_sort takes a buffer per call.
        for (std::size_t i = 1; i < s.cameras.size(); ++i) {
            Camera* c = s.cameras[i];
            std::size_t j = i;
            // The strict comparison keeps cameras of equal depth in their listed order. Depths 1,
            // 0, 1 become 0, 1, 1, with the first camera still ahead of the third.
            for (; j > 0 && c->depth < s.cameras[j - 1]->depth; --j) s.cameras[j] = s.cameras[j - 1];
            s.cameras[j] = c;
        }
        s.device->begin_frame();
        for (Camera* c : s.cameras) render_camera(*c);
        s.device->end_frame();
    }
    // Runs without a device as well, so the stats then read zero and submissions do not pile up.
    s.last = s.building;
    clear_queue(s);
}

Scene::HookId Graphics::install(Scene& scene) {
    Scene* target = &scene;
    return scene.add_hook(Scene::Hook::Render, [target] { Graphics::render(*target); }, kRenderHookOrder);
}

bool Graphics::read_pixels(RenderTarget& target) {
    RenderDevice* dev = state().device;
    return dev && dev->read_pixels(target);
}

bool Graphics::read_screen(std::vector<std::uint8_t>& rgba) {
    RenderDevice* dev = state().device;
    return dev && dev->read_screen(rgba);
}

// A pooled target is handed out without being cleared, so clear it or cover it fully. The pool can
// exceed eight while all its targets are in use.
RenderTarget* Graphics::get_temporary(int width, int height) {
    State& s = state();
    for (auto& t : s.temporaries)
        if (!t.in_use && t.target->width() == width && t.target->height() == height) {
            t.in_use = true;
            return t.target.get();
        }
    // Keep the pool small: forget free targets of other sizes before growing it.
    if (s.temporaries.size() >= 8)
        s.temporaries.erase(std::remove_if(s.temporaries.begin(), s.temporaries.end(),
                                           [](const Temporary& t) { return !t.in_use; }),
                            s.temporaries.end());
    s.temporaries.push_back(Temporary{std::make_unique<RenderTarget>(width, height), true});
    s.temporaries.back().target->name = "Temporary";
    return s.temporaries.back().target.get();
}

// A pointer that is not from the pool, null included, matches nothing and is ignored. Once
// released, a target may be destroyed by a later get_temporary.
void Graphics::release_temporary(RenderTarget* target) {
    for (auto& t : state().temporaries)
        if (t.target.get() == target) t.in_use = false;
}

void Graphics::blit(const RenderTarget& source, RenderTarget* destination, const Material* material) {
    State& s = state();
    if (!s.device) return;
    s.device->blit(source, destination, material);
    s.building.blits += 1;
}

// Pointers obtained from get_temporary dangle after this. The device and the lighting stay set.
void Graphics::reset() {
    State& s = state();
    clear_queue(s);
    s.items.clear();
    s.temporaries.clear();
    s.building = {};
    s.last = {};
}

void Camera::render() { Graphics::render_camera(*this); }

} // namespace engine
