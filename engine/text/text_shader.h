#pragma once
// The text shader "Plumbix/Text": distance-field glyphs from the atlas page in "_Texture", edges
// smoothed over one screen pixel at any scale, tinted by the vertex colour times "_Color";
// alpha-blended in the transparent queue, no depth writes, both sides drawn.
namespace engine {

class Material;
class Shader;
class Texture2D;

class TextShader {
public:
    static constexpr const char* kName = "Plumbix/Text";
    // Registered at static initialisation (or at the first call, if that comes earlier).
    static const Shader* get();
    // Points a material at the shader and an atlas page.
    static void configure(Material& material, const Texture2D* page);
};

} // namespace engine
