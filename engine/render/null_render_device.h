#pragma once
// A device that draws nothing and records every call, for logic tests: which cameras rendered
// into which targets, what they cleared to, and each draw with its resolved properties. The
// records' storage (instance data included) is kept, so a frame drawing no more than an earlier one
// allocates nothing.
#include "engine/render/material_properties.h"
#include "engine/render/render_device.h"

#include <span>
#include <vector>

namespace engine {

class NullRenderDevice : public RenderDevice {
public:
    struct Pass {
        PassState state;
        bool cleared_color = false;
        Color clear_color;
    };
    struct Draw {
        int pass = -1; // index into passes()
        DrawItem item;
        // The material's values with the draw's property block applied over them.
        MaterialProperties resolved;
        // An instanced draw's instance data, copied (item's instance pointers point here).
        std::vector<glm::mat4> instance_models;
        std::vector<glm::vec4> instance_values;
        int instances() const { return item.instance_count; }
        // The value instance i has for property id (found in item.instance_properties), or fallback.
        glm::vec4 instance_value(int i, int id, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    };
    struct Blit {
        const RenderTarget* source = nullptr;
        RenderTarget* destination = nullptr;
        const Material* material = nullptr;
    };

    explicit NullRenderDevice(int screen_width = 1080, int screen_height = 1920);
    ~NullRenderDevice() override;

    std::string name() const override { return "null"; }
    int screen_width() const override { return width_; }
    int screen_height() const override { return height_; }

    void begin_frame() override;
    void begin_pass(const PassState& pass) override;
    void clear(bool color, const Color& c, bool depth) override;
    void draw(const DrawItem& item) override;
    void blit(const RenderTarget& source, RenderTarget* destination, const Material* material) override;
    // Fills with the clear colour of the last pass into the target (a cheap stand-in image).
    bool read_pixels(RenderTarget& target) override;
    bool read_screen(std::vector<std::uint8_t>& rgba) override;
    void on_resource_released(GpuResourceKind, std::uint64_t) override {}

    // What the last frame did (begin_frame clears it).
    const std::vector<Pass>& passes() const { return passes_; }
    std::span<const Draw> draws() const { return {draws_.data(), draw_count_}; }
    const std::vector<Blit>& blits() const { return blits_; }
    int frames() const { return frames_; }

private:
    int width_, height_;
    std::vector<Pass> passes_;
    std::vector<Draw> draws_; // records are reused frame after frame; the first draw_count_ are this frame's
    std::size_t draw_count_ = 0;
    std::vector<Blit> blits_;
    int frames_ = 0;
};

} // namespace engine
