#pragma once
// The render layers by name.
#include <string_view>

namespace engine {
class SceneObject;
}

class RenderLayers {
public:
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    static constexpr int Modal = 8;

    // The layer called name ("Default", "UI", "Modal"), or -1.
    static int NameToLayer(std::string_view name);
    // object and all its descendants.
    static void RecursiveSetLayer(engine::SceneObject& object, int layer);
};
