#pragma once
// The mesh of a scene object and the renderer that draws it. The mesh is shared with the buffers
// that upload to it (MeshData, Mesh_Data), which only observe it: it lives as long as its holder.
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

#include <memory>

class MeshHolder : public engine::Component {
public:
    std::shared_ptr<engine::Mesh> mesh;

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

class MeshRenderer : public engine::Component {
public:
    bool visible = true;

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
