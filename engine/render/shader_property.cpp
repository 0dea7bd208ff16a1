/*
 * Gives each property name a small integer id and caches, per id, the id of its "_ST" companion.
 * The names and the companion ids are both indexed by id and grow together in id(); slot 0 is
 * taken from the start, so the first name registered gets 1.
 */
#include "engine/render/shader.h"

#include <string>
#include <unordered_map>
#include <deque>
#include <vector>

namespace engine {
namespace {
struct Table {
    std::unordered_map<std::string, int> ids;
    std::deque<std::string> names{std::string()}; // stable references
    std::vector<int> scale_offset{0};
};
Table& table() {
    static Table t;
    return t;
}
} // namespace

int ShaderProperty::id(std::string_view name) {
    Table& t = table();
    auto it = t.ids.find(std::string(name));
    if (it != t.ids.end()) return it->second;
    int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.scale_offset.push_back(0);
    t.ids.emplace(std::string(name), id);
    return id;
}

const std::string& ShaderProperty::name(int id) {
    Table& t = table();
    return id > 0 && id < static_cast<int>(t.names.size()) ? t.names[id] : t.names[0];
}

int ShaderProperty::scale_offset_id(int texture_id) {
    Table& t = table();
    if (texture_id <= 0 || texture_id >= static_cast<int>(t.names.size())) return 0;
    if (t.scale_offset[texture_id] == 0) {
        // The companion is created on first request. id() may reallocate scale_offset, so the
        // result is stored by a fresh index afterwards.
        int st = id(t.names[texture_id] + "_ST"); // may grow the table
        table().scale_offset[texture_id] = st;
    }
    return t.scale_offset[texture_id];
}

} // namespace engine
