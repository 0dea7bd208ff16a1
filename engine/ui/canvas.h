#pragma once
// The root of a user-interface tree, drawn in world space.
//
// With a camera, the canvas stands plane_distance in front of it, facing it, and is sized to the
// camera's pixels ÷ the CanvasScaler's scale (when its object has one); one canvas unit then
// covers `scale` pixels. Without a camera it keeps its own placement and size (a canvas in the
// world). Every frame, before the scene renders, it lays out its rectangles and layout groups,
// gathers its graphics depth-first in hierarchy order (later is on top) and queues one draw per
// batch: consecutive quads that share material, texture and clip are one mesh.
//
// Draw order with 3D objects: canvas quads go to the transparent queue, are depth-tested
// against what the camera drew before them and write no depth. A mesh (a small slime, a jar)
// standing among the UI, drawn by its MeshRenderer on the canvas's layer, therefore hides the
// quads behind it and is covered by quads in front of it.
//
// Graphics and rectangle pivots outside the camera's near and far planes are neither drawn nor
// hit by pointers, so a screen pushed back in z leaves the picture and the pointer alike.
#include "engine/render/material.h"
#include "engine/render/material_properties.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

class Camera;
class RectTransform;

class Canvas : public Component {
public:
    // The vertex stage every canvas shader shares: colour, uv and the canvas-space position that the
    // fragment stage tests against "_ClipRect".
    static const char* vertex_source();

    // The UI camera; the canvas checks every frame that it still exists.
    Camera* camera = nullptr;
    float plane_distance = 100.0f;
    // Canvases draw in ascending order (and are hit in descending order).
    int sorting_order = 0;

    ~Canvas() override;

    RectTransform* rect_transform() const;
    float scale_factor() const { return scale_factor_; }
    // The camera when it is still enabled, else null.
    Camera* live_camera() const;

    // Fit, layout, batching and queued draws of this frame; run by the scene's render stage.
    void refresh();
    void fit();
    void layout();

    // Batches queued by the last refresh.
    int batch_count() const { return static_cast<int>(batches_used_); }
    int graphic_count() const { return graphics_drawn_; }
    // The mesh of batch i of the last refresh (canvas-space vertices), for inspection.
    const Mesh& batch_mesh(int i) const { return *batches_[i].mesh; }

    // Graphics under a screen point that take pointer events, appended bottom first.
    void raycast(glm::vec2 screen, std::vector<Graphic*>& hits) const;

    // The UI shader "Plumbix/UI" and the canvas's default material using it.
    static const Shader* ui_shader();
    const Material& default_material() const { return *default_material_; }

    // Every enabled canvas, in ascending sorting order.
    static std::span<Canvas* const> enabled_canvases();

protected:
    void on_create() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
    void start() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    struct Batch {
        std::unique_ptr<Mesh> mesh;
        MaterialPropertyBlock block;
        const Material* material = nullptr;
        const Texture* texture = nullptr;
        glm::vec4 clip{0.0f};
        std::uint32_t first = 0, count = 0; // vertices in the canvas's arrays
    };
    struct Walk;

    void layout_object(SceneObject& o);
    void build(SceneObject& o, const glm::mat4& to_canvas, glm::vec4 clip, Walk& w);
    void raycast_object(SceneObject& o, glm::vec2 screen, glm::vec2 canvas_point, glm::vec4 clip,
                        std::vector<Graphic*>& hits) const;
    bool depth_culled(const Transform& t) const;
    void upload(Batch& b);
    void unregister();

    std::unique_ptr<Material> default_material_;
    std::vector<Batch> batches_;
    std::size_t batches_used_ = 0;
    int graphics_drawn_ = 0;
    VertexSink sink_;
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec2> uvs_;
    std::vector<Color> colors_;
    std::vector<std::uint32_t> indices_; // quad pattern, shared by every batch
    float scale_factor_ = 1.0f;
    Scene::HookId hook_ = 0;
    bool registered_ = false;
};

} // namespace engine
