/*
 * Keeps shaders by name in one table, which is built on first use and filled with the engine's
 * programs before any caller can add or look up. Each Shader sits in its own heap allocation, so
 * pointers handed out survive both growth of the map and replacement under the same name. lit(),
 * unlit() and transparent() just assemble Shader values, which can be found once they are passed
 * to add().
 */
#include "engine/render/shader_registry.h"

#include "engine/core/log.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace engine {

class ShaderRegistry::Table {
public:
    // Calls put() on itself: going through ShaderRegistry::add() would re-enter table() while its
    // static is still being constructed.
    Table() {
        for (Shader& s : ShaderRegistry::builtins())
            put(std::move(s));
    }
    const Shader* put(Shader s) {
        std::lock_guard lock(mutex_);
        auto& slot = shaders_[s.name];
        if (!slot)
            slot = std::make_unique<Shader>();
        *slot = std::move(s); // keeps the address
        return slot.get();
    }
    const Shader* get(std::string_view name) const {
        std::lock_guard lock(mutex_);
        auto it = shaders_.find(std::string(name));
        return it == shaders_.end() ? nullptr : it->second.get();
    }

private:
    mutable std::mutex mutex_;
    std::unordered_map<std::string, std::unique_ptr<Shader>> shaders_;
};

ShaderRegistry::Table& ShaderRegistry::table() {
    static Table t;
    return t;
}

const Shader* ShaderRegistry::add(Shader shader) {
    return table().put(std::move(shader));
}

const Shader* ShaderRegistry::find(std::string_view name) {
    if (const Shader* s = table().get(name))
        return s;
    Log::error("UNKNOWN SHADER " + std::string(name));
    return nullptr;
}

bool ShaderRegistry::contains(std::string_view name) {
    return table().get(name) != nullptr;
}

Shader ShaderRegistry::lit(std::string_view name, std::string_view vertex, std::string_view fragment,
                           std::string_view defines) {
    Shader s;
    s.name = name;
    s.vertex_body = Shader::join({Shader::vertex_inputs, vertex});
    // defines comes first, so its macros are in force for both the lit inputs and the fragment.
    s.fragment_body = Shader::join({defines, Shader::lit_fragment_inputs, fragment});
    return s;
}

Shader ShaderRegistry::unlit(std::string_view name, std::string_view vertex, std::string_view fragment) {
    Shader s;
    s.name = name;
    s.vertex_body = Shader::join({Shader::vertex_inputs, vertex});
    s.fragment_body = fragment;
    return s;
}

// Changes a copy; cull, depth_test and the GLSL text stay as given.
Shader ShaderRegistry::transparent(Shader shader) {
    shader.blend = BlendMode::Alpha;
    shader.depth_write = false;
    shader.render_queue = 3000;
    return shader;
}

} // namespace engine
