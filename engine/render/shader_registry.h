#pragma once
// Shader programs by name, for the whole run. The engine registers its own ("Plumbix/Unlit",
// "Plumbix/Blit", "Plumbix/Lit", "Plumbix/UI", "Plumbix/UIText", "Plumbix/Text",
// "Plumbix/Particle"); a game registers its programs the same way, from its own code, before the
// materials naming them load.
//
// The idiom for a program defined in one source file, known by name from static initialisation
// and safe to fetch from another file's initialiser:
//     const Shader* MyShader::get() {
//         static const Shader* shader = ShaderRegistry::add(make());
//         return shader;
//     }
//     namespace { const Shader* const registered = MyShader::get(); }
#include "engine/render/shader.h"

#include <string_view>
#include <vector>

namespace engine {

class ShaderRegistry {
public:
    // Registers a shader; one of the same name is replaced in place (same address), so materials
    // holding it see the new text.
    static const Shader* add(Shader shader);
    // Null (and an error line) for an unknown name.
    static const Shader* find(std::string_view name);
    // Like find, without the error line.
    static bool contains(std::string_view name);

    // A lit program: the engine's vertex inputs, then `vertex`; `defines`, the lit fragment inputs,
    // then `fragment`.
    static Shader lit(std::string_view name, std::string_view vertex, std::string_view fragment,
                      std::string_view defines = {});
    // An unlit program: the engine's vertex inputs, then `vertex`; `fragment` as it is.
    static Shader unlit(std::string_view name, std::string_view vertex, std::string_view fragment);
    // The shader alpha-blended in the transparent queue, without depth writes.
    static Shader transparent(Shader shader);

private:
    class Table;
    static Table& table();
    // The engine's base programs, present before anything else registers.
    static std::vector<Shader> builtins();
};

} // namespace engine
