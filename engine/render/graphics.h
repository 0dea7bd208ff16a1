#pragma once
// The scene renderer and immediate drawing.
//
// Graphics::render(scene) draws one frame: every enabled camera of the scene in ascending depth,
// each cleared to its background (or depth only), then the enabled MeshRenderers whose layer the
// camera's culling mask has, and the meshes submitted this frame with draw_mesh, ordered by
// render queue then submission order; then the camera's image effects. install(scene) makes
// that the scene's Render hook. Without a device nothing is drawn.
//
// draw_mesh copies the property block (draw_mesh_instanced also the instance data); the mesh and
// material must live until the frame renders.
#include "engine/core/color.h"
#include "engine/scene/scene.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace engine {

class Camera;
class Material;
class MaterialPropertyBlock;
class Mesh;
class RenderDevice;
class RenderTarget;

struct Lighting {
    glm::vec3 direction = glm::normalize(glm::vec3(0.45f, -0.55f, 0.7f)); // the way the light travels
    Color color = Color(0.75f, 0.75f, 0.75f, 1.0f);
    Color ambient = Color(0.26f, 0.26f, 0.28f, 1.0f);
};

struct RenderStats {
    int cameras = 0;
    int draws = 0;     // an instanced draw counts once
    int instances = 0; // drawn by instanced draws
    int blits = 0;
};

class Graphics {
public:
    static void set_device(RenderDevice* device);
    static RenderDevice* device();

    // Queues a sub-mesh for this frame: for one camera, or for every camera when camera is null.
    static void draw_mesh(const Mesh& mesh, const glm::mat4& matrix, const Material& material, int layer,
                          const Camera* camera = nullptr, int submesh = 0,
                          const MaterialPropertyBlock* properties = nullptr);
    // Queues one draw of matrices.size() copies of a sub-mesh, copy i placed by matrices[i] and
    // given values[i * properties.size() + k] for the property with id properties[k] (at most
    // kMaxInstanceProperties; the shader's instance properties, see Shader::instancing).
    static void draw_mesh_instanced(const Mesh& mesh, std::span<const glm::mat4> matrices,
                                    const Material& material, int layer, const Camera* camera = nullptr,
                                    int submesh = 0, const MaterialPropertyBlock* properties = nullptr,
                                    std::span<const int> instance_properties = {},
                                    std::span<const glm::vec4> instance_values = {});
    static std::size_t pending_draws();

    static void render(Scene& scene);
    static void render_camera(Camera& camera);
    // Renders in the scene's Render stage after every other Render hook (kRenderHookOrder).
    static Scene::HookId install(Scene& scene);
    static constexpr int kRenderHookOrder = 1000;

    // Read-back into target.pixels() / the screen's RGBA8 pixels (rows bottom to top).
    static bool read_pixels(RenderTarget& target);
    static bool read_screen(std::vector<std::uint8_t>& rgba);

    // Image-effect helpers. Temporary targets are pooled by size; release what you get.
    static RenderTarget* get_temporary(int width, int height);
    static void release_temporary(RenderTarget* target);
    static void blit(const RenderTarget& source, RenderTarget* destination, const Material* material = nullptr);

    static Lighting& lighting();
    static const RenderStats& last_frame_stats();

    // Drops queued draws and pooled targets (tests, shutdown).
    static void reset();
};

} // namespace engine
