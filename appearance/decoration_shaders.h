#pragma once
// The decoration programs (GLSL and inputs in decoration_shaders.cpp), registered by name with the
// engine's shaders at static initialisation, so decoration materials find them when they load.
namespace engine {
class Shader;
}

class Decoration_Shaders {
public:
    static constexpr const char* kPlain = "Plumbix/Decoration";
    static constexpr const char* kRainbow = "Plumbix/Decoration_Rainbow";
    static constexpr const char* kDeep = "Plumbix/Decoration_Deep"; // sunk into clear slime
    static constexpr const char* kDeepRainbow = "Plumbix/Decoration_Deep_Rainbow";
    static const engine::Shader* plain();
    static const engine::Shader* rainbow();
    static const engine::Shader* deep();
    static const engine::Shader* deepRainbow();
};
