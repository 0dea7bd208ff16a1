/*
 * Tries a dynamic cast to each supported label type in turn; a null component matches neither and
 * gives null.
 */
#include "input/text_target.h"

#include "engine/text/text_mesh.h"
#include "engine/widgets/ui_label.h"

engine::TextLabel* TextTarget::Of(engine::Component* label) {
    if (auto* canvas = dynamic_cast<engine::UILabel*>(label))
        return &canvas->label();
    if (auto* mesh = dynamic_cast<engine::TextMesh*>(label))
        return &mesh->label();
    return nullptr;
}
