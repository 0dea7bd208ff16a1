#include "input/text_target.h"

#include "engine/text/text_mesh.h"

engine::TextLabel* TextTarget::Of(engine::Component* label) {
    if (auto* mesh = dynamic_cast<engine::TextMesh*>(label))
        return &mesh->label();
    return nullptr;
}
