#include "sim/shader_property_ids.h"

#include "engine/render/shader.h"

// The engine's ids, so that Mesh_PropertyIds address the same properties materials use.
int ShaderPropertyIds::PropertyId(std::string_view name) { return engine::ShaderProperty::id(name); }
