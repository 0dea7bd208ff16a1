/*
 * Connects a material's authored fields to the shader and property values used for drawing.
 * describe lists the fields, and on_loaded resolves the shader name and copies Floats and Colors
 * into the property list; materials built in code get their shader from the constructor.
 */
#include "engine/render/material.h"

#include "engine/assets/asset_fields.h"
#include "engine/core/log.h"
#include "engine/render/shader_registry.h"

#include <atomic>

namespace engine {

void Material::FloatValue::describe(AssetFields<FloatValue>& f) {
    f.field("Name", &FloatValue::Name).field("Value", &FloatValue::Value);
}
void Material::ColorValue::describe(AssetFields<ColorValue>& f) {
    f.field("Name", &ColorValue::Name).field("Value", &ColorValue::Value);
}
void Material::describe(AssetFields<Material>& f) {
    f.field("Shader", &Material::Shader_Name)
        .field("Floats", &Material::Floats)
        .field("Colors", &Material::Colors)
        .field("RenderQueue", &Material::RenderQueue);
}

namespace {
std::atomic<long> g_live_materials{0};
}
Material::Counted::Counted() { ++g_live_materials; }
Material::Counted::Counted(const Counted&) { ++g_live_materials; }
Material::Counted::~Counted() { --g_live_materials; }
long Material::live() { return g_live_materials.load(); }
Material::~Material() = default;

Material::Material() : shader_(ShaderRegistry::find("Plumbix/Unlit")) {}
Material::Material(const Shader* shader) : shader_(shader) {
    if (shader) Shader_Name = shader->name;
}

void Material::on_loaded() {
    const Shader* s = ShaderRegistry::find(Shader_Name);
    if (!s) {
        Log::error("MATERIAL SHADER MISSING " + name + " " + Shader_Name);
        s = ShaderRegistry::find("Plumbix/Unlit");
    }
    shader_ = s;
    // Colors are applied last, so a name present in both lists ends up as a colour.
    for (const auto& v : Floats) properties_.set_float(v.Name, v.Value);
    for (const auto& v : Colors) properties_.set_color(v.Name, v.Value);
}

// An authored 0 is a real override, since only negative values defer to the shader. With
// RenderQueue -1 and a shader queue of 3000 the result is 3000.
int Material::render_queue() const {
    if (RenderQueue >= 0) return RenderQueue;
    return shader_ ? shader_->render_queue : 2000;
}

PLUMBIX_ASSET_CLASS(Material, engine::Asset)

} // namespace engine
