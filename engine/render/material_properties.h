#pragma once
// Named shader inputs: floats, vectors (colours are vectors), textures, and each texture's scale
// and offset (the vector "<texture>_ST": scale in xy, offset in zw). Shared by materials and by
// per-draw property blocks; a block's values override the material's.
#include "engine/core/color.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

class MaterialProperties {
public:
    enum class Type : std::uint8_t { Float, Vector, Texture };
    struct Entry {
        int id = 0;
        Type type = Type::Float;
        glm::vec4 value{0.0f}; // Float: x
        const Texture* texture = nullptr;
    };

    void set_float(int id, float v);
    void set_vector(int id, const glm::vec4& v);
    void set_color(int id, const Color& c) { set_vector(id, c.vec4()); }
    void set_texture(int id, const Texture* t); // null unsets the texture
    void set_texture_scale(int texture_id, const glm::vec2& scale);
    void set_texture_offset(int texture_id, const glm::vec2& offset);

    void set_float(std::string_view name, float v);
    void set_vector(std::string_view name, const glm::vec4& v);
    void set_color(std::string_view name, const Color& c);
    void set_texture(std::string_view name, const Texture* t);
    void set_texture_scale(std::string_view name, const glm::vec2& scale);
    void set_texture_offset(std::string_view name, const glm::vec2& offset);

    // Getters return the fallback when the property is missing or of another type.
    float get_float(int id, float fallback = 0.0f) const;
    glm::vec4 get_vector(int id, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    Color get_color(int id, const Color& fallback = Color::white()) const;
    const Texture* get_texture(int id) const;
    glm::vec2 get_texture_scale(int texture_id) const;  // (1, 1) when unset
    glm::vec2 get_texture_offset(int texture_id) const; // (0, 0) when unset
    float get_float(std::string_view name, float fallback = 0.0f) const;
    Color get_color(std::string_view name, const Color& fallback = Color::white()) const;
    const Texture* get_texture(std::string_view name) const;

    bool has(int id) const { return find(id) != nullptr; }
    bool has(std::string_view name) const;
    const Entry* find(int id) const;

    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); } // keeps capacity
    const std::vector<Entry>& entries() const { return entries_; }

    // Copies every entry of other over this one's.
    void copy_from(const MaterialProperties& other);

private:
    Entry& slot(int id, Type type);
    std::vector<Entry> entries_;
};

// Per-draw overrides, passed to Graphics::draw_mesh or set on a renderer.
class MaterialPropertyBlock : public MaterialProperties {};

} // namespace engine
