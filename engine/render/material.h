/*
 * Holds what a draw needs to know about its surface: a shader pointer, which may be null, and a
 * MaterialProperties list that the setters and getters forward to. The authored shader name and
 * value lists are input for on_loaded, while RenderQueue is consulted on each render_queue call.
 * Shader and textures are referenced, not owned, so they must outlive their use here.
 */
#pragma once
// A material: a shader and its named property values. Authored as an asset
//   {"class": "Material", "name": "Slime_Glossy", "Shader": "Plumbix/Lit",
//    "Floats": [{"Name": "_Gloss", "Value": 0.8}], "Colors": [{"Name": "_Color", "Value": "#FF80C0"}]}
// or built in code. Renderers hand out private copies (MeshRenderer::material()).
#include "engine/assets/asset_class.h"
#include "engine/render/material_properties.h"

#include <string>
#include <vector>

namespace engine {

class Shader;

class Material : public Asset {
public:
    struct FloatValue {
        std::string Name;
        float Value = 0.0f;
        static void describe(AssetFields<FloatValue>& f);
    };
    struct ColorValue {
        std::string Name;
        Color Value = Color::white();
        static void describe(AssetFields<ColorValue>& f);
    };

    // Authored fields, applied when loaded.
    std::string Shader_Name = "Plumbix/Unlit";
    // Copied into properties_ by on_loaded, so later edits to these lists have no effect until it
    // runs again.
    std::vector<FloatValue> Floats;
    std::vector<ColorValue> Colors;
    int RenderQueue = -1; // -1: the shader's

    Material();
    explicit Material(const Shader* shader);
    // A copy gets its own property values but shares the shader and textures. Declaring it also
    // suppresses the implicit move, so moving a Material copies it.
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;
    ~Material() override;

    // Materials alive now (leak checks).
    static long live();

    static void describe(AssetFields<Material>& f);
    void on_loaded() override;

    const Shader* shader() const { return shader_; }
    // Leaves Shader_Name and the property values as they are.
    void set_shader(const Shader* shader) { shader_ = shader; }
    int render_queue() const;

    MaterialProperties& properties() { return properties_; }
    const MaterialProperties& properties() const { return properties_; }

    void set_float(std::string_view name, float v) { properties_.set_float(name, v); }
    void set_color(std::string_view name, const Color& c) { properties_.set_color(name, c); }
    void set_vector(std::string_view name, const glm::vec4& v) { properties_.set_vector(name, v); }
    void set_texture(std::string_view name, const Texture* t) { properties_.set_texture(name, t); }
    void set_texture_scale(std::string_view name, const glm::vec2& s) { properties_.set_texture_scale(name, s); }
    void set_texture_offset(std::string_view name, const glm::vec2& o) { properties_.set_texture_offset(name, o); }
    // The id overloads skip the name lookup that the string versions repeat on each call.
    void set_float(int id, float v) { properties_.set_float(id, v); }
    void set_color(int id, const Color& c) { properties_.set_color(id, c); }
    void set_texture(int id, const Texture* t) { properties_.set_texture(id, t); }
    float get_float(std::string_view name, float fallback = 0.0f) const { return properties_.get_float(name, fallback); }
    Color get_color(std::string_view name, const Color& fallback = Color::white()) const {
        return properties_.get_color(name, fallback);
    }
    const Texture* get_texture(std::string_view name) const { return properties_.get_texture(name); }
    bool has_property(std::string_view name) const { return properties_.has(name); }

private:
    // Counts instances through the construction and destruction of a member, which lets Material
    // keep its defaulted copy operations. Assignment creates no instance, so it leaves the count
    // alone.
    struct Counted {
        Counted();
        Counted(const Counted&);
        Counted& operator=(const Counted&) { return *this; }
        ~Counted();
    };
    const Shader* shader_ = nullptr;
    MaterialProperties properties_;
    Counted counted_;
};

} // namespace engine
