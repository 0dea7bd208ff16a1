#pragma once
// The interface every rendering backend implements (OpenGL on a window, OpenGL on an offscreen
// EGL context, and the null device that only records). The scene renderer (Graphics) drives it:
// per camera, begin_pass → clear → draws; then blits for image effects; read-back on request.
#include "engine/core/color.h"
#include "engine/render/gpu_resource.h"
#include "engine/render/shader.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

class Camera;
class Material;
class MaterialPropertyBlock;
class Mesh;
class RenderTarget;

// What a shader sees of the camera and the light.
struct PassState {
    const Camera* camera = nullptr; // null for blits
    RenderTarget* target = nullptr; // null: the screen
    int width = 0, height = 0;      // pixels of the target
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 camera_position{0.0f};
    glm::vec3 camera_forward{0.0f, 0.0f, 1.0f};
    bool orthographic = true;
    glm::vec3 light_direction{0.0f, 0.0f, 1.0f}; // the way the light travels (world)
    Color light_color = Color::white();
    Color ambient = Color(0.3f, 0.3f, 0.3f, 1.0f);
};

struct DrawItem {
    const Mesh* mesh = nullptr;
    int submesh = 0;
    const Material* material = nullptr;
    const MaterialPropertyBlock* properties = nullptr; // may be null
    glm::mat4 model{1.0f};
    int layer = 0;
    // Instanced: instance_count copies of the sub-mesh, instance i placed by instance_models[i]
    // (model is unused) and given instance_values[i * instance_property_count + k] as the value of
    // property instance_properties[k]. Zero: one plain draw.
    int instance_count = 0;
    const glm::mat4* instance_models = nullptr;
    const glm::vec4* instance_values = nullptr;
    int instance_property_count = 0;
    int instance_properties[kMaxInstanceProperties] = {0, 0, 0, 0};

    bool instanced() const { return instance_count > 0; }
};

class RenderDevice : public GpuResourceListener {
public:
    ~RenderDevice() override = default;

    virtual std::string name() const = 0;

    // Size of the screen the device presents to (window or offscreen frame).
    virtual int screen_width() const = 0;
    virtual int screen_height() const = 0;

    virtual void begin_frame() {}
    virtual void begin_pass(const PassState& pass) = 0;
    virtual void clear(bool color, const Color& c, bool depth) = 0;
    virtual void draw(const DrawItem& item) = 0;
    // Draws a full-screen triangle into destination (null: the screen) sampling source as
    // "_MainTex" with the material's shader (the plain copy when null).
    virtual void blit(const RenderTarget& source, RenderTarget* destination, const Material* material) = 0;
    virtual void end_frame() {}

    // Fills target.pixels() (RGBA8, rows bottom to top). False when nothing can be read.
    virtual bool read_pixels(RenderTarget& target) = 0;
    virtual bool read_screen(std::vector<std::uint8_t>& rgba) = 0;

    // Errors met so far (shader compilation, incomplete targets); empty when all is well.
    const std::vector<std::string>& errors() const { return errors_; }

protected:
    std::vector<std::string> errors_;
};

} // namespace engine
