/*
 * Stores shader inputs as a flat list with at most one entry per id, searched linearly. Setters go
 * through slot, which finds or adds the entry, and typed getters go through find and check the
 * type. The overloads taking a name turn it into an id with ShaderProperty and call the id
 * version. A texture's scale and offset share one vector entry under a second id derived from the
 * texture's.
 */
#include "engine/render/material_properties.h"

#include "engine/render/shader.h"

namespace engine {

const MaterialProperties::Entry* MaterialProperties::find(int id) const {
    for (const auto& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

// Reuses the entry whatever its old type, so setting a float over a texture replaces it. The
// reference is valid until the next entry is added.
MaterialProperties::Entry& MaterialProperties::slot(int id, Type type) {
    for (auto& e : entries_)
        if (e.id == id) {
            e.type = type;
            return e;
        }
    entries_.push_back(Entry{id, type, glm::vec4(0.0f), nullptr});
    return entries_.back();
}

void MaterialProperties::set_float(int id, float v) {
    // Ids of zero or below are ignored and add no entry.
    if (id <= 0) return;
    Entry& e = slot(id, Type::Float);
    e.value = glm::vec4(v, 0.0f, 0.0f, 0.0f);
    // Clears what a former texture entry may have left, since slot changes only the type.
    e.texture = nullptr;
}

void MaterialProperties::set_vector(int id, const glm::vec4& v) {
    if (id <= 0) return;
    Entry& e = slot(id, Type::Vector);
    e.value = v;
    e.texture = nullptr;
}

void MaterialProperties::set_texture(int id, const Texture* t) {
    if (id <= 0) return;
    Entry& e = slot(id, Type::Texture);
    e.value = glm::vec4(0.0f);
    // Null still leaves an entry, so has reports true while get_texture returns null.
    e.texture = t;
}

void MaterialProperties::set_texture_scale(int texture_id, const glm::vec2& scale) {
    int st = ShaderProperty::scale_offset_id(texture_id);
    // Reads the whole vector first so that the offset survives. With offset (0.5, 0) already set,
    // scale (2, 2) stores (2, 2, 0.5, 0).
    glm::vec4 v = get_vector(st, glm::vec4(1, 1, 0, 0));
    set_vector(st, glm::vec4(scale, v.z, v.w));
}

void MaterialProperties::set_texture_offset(int texture_id, const glm::vec2& offset) {
    int st = ShaderProperty::scale_offset_id(texture_id);
    glm::vec4 v = get_vector(st, glm::vec4(1, 1, 0, 0));
    set_vector(st, glm::vec4(v.x, v.y, offset));
}

void MaterialProperties::set_float(std::string_view name, float v) { set_float(ShaderProperty::id(name), v); }
void MaterialProperties::set_vector(std::string_view name, const glm::vec4& v) {
    set_vector(ShaderProperty::id(name), v);
}
void MaterialProperties::set_color(std::string_view name, const Color& c) { set_color(ShaderProperty::id(name), c); }
void MaterialProperties::set_texture(std::string_view name, const Texture* t) {
    set_texture(ShaderProperty::id(name), t);
}
void MaterialProperties::set_texture_scale(std::string_view name, const glm::vec2& scale) {
    set_texture_scale(ShaderProperty::id(name), scale);
}
void MaterialProperties::set_texture_offset(std::string_view name, const glm::vec2& offset) {
    set_texture_offset(ShaderProperty::id(name), offset);
}

float MaterialProperties::get_float(int id, float fallback) const {
    const Entry* e = find(id);
    return e && e->type == Type::Float ? e->value.x : fallback;
}
glm::vec4 MaterialProperties::get_vector(int id, const glm::vec4& fallback) const {
    const Entry* e = find(id);
    // There is no conversion between types: a float stored under this id yields the fallback.
    return e && e->type == Type::Vector ? e->value : fallback;
}
Color MaterialProperties::get_color(int id, const Color& fallback) const {
    return Color::from(get_vector(id, fallback.vec4()));
}
const Texture* MaterialProperties::get_texture(int id) const {
    const Entry* e = find(id);
    return e && e->type == Type::Texture ? e->texture : nullptr;
}
glm::vec2 MaterialProperties::get_texture_scale(int texture_id) const {
    glm::vec4 v = get_vector(ShaderProperty::scale_offset_id(texture_id), glm::vec4(1, 1, 0, 0));
    return {v.x, v.y};
}
glm::vec2 MaterialProperties::get_texture_offset(int texture_id) const {
    glm::vec4 v = get_vector(ShaderProperty::scale_offset_id(texture_id), glm::vec4(1, 1, 0, 0));
    return {v.z, v.w};
}
float MaterialProperties::get_float(std::string_view name, float fallback) const {
    return get_float(ShaderProperty::id(name), fallback);
}
Color MaterialProperties::get_color(std::string_view name, const Color& fallback) const {
    return get_color(ShaderProperty::id(name), fallback);
}
const Texture* MaterialProperties::get_texture(std::string_view name) const {
    return get_texture(ShaderProperty::id(name));
}
bool MaterialProperties::has(std::string_view name) const { return has(ShaderProperty::id(name)); }

// Entries that other lacks stay, and those it has replace value and type alike. Copying id 1 = 5
// over ids 1 = 2 and 2 = 3 leaves 1 = 5 and 2 = 3.
void MaterialProperties::copy_from(const MaterialProperties& other) {
    for (const auto& e : other.entries_) {
        Entry& s = slot(e.id, e.type);
        s.value = e.value;
        s.texture = e.texture;
    }
}

} // namespace engine
