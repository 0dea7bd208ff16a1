#pragma once
// The slime material programs (GLSL and inputs in slime_shaders.cpp), registered by name with the
// engine's shaders at static initialisation, so slime materials find them when they load.
namespace engine {
class Shader;
}

class Slime_Shaders {
public:
    static constexpr const char* kSurface = "Plumbix/Slime_Surface"; // opaque
    static constexpr const char* kClear = "Plumbix/Slime_Clear";     // alpha-blended, for clear glue
    static const engine::Shader* surface();
    static const engine::Shader* clear();
};
