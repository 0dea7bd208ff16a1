/*
 * Puts two texts into their labels and has the layout group stack what remains visible.
 */
#include "ui/modal_title_and_message.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/vertical_layout_group.h"
#include "engine/widgets/ui_label.h"

void Modal_TitleAndMessage::on_create() {
    // With both texts empty the labels stay as they were; Setup would hide them.
    if (!title.empty() || !message.empty())
        Setup(title, message);
}

void Modal_TitleAndMessage::Setup(const std::string& theTitle, const std::string& theMessage) {
    // Switched off while the labels change and laid out once afterwards, with both texts in place.
    if (verticalLayoutGroup)
        verticalLayoutGroup->set_enabled(false);
    SetText(textTitle, theTitle);
    SetText(textMessage, theMessage);
    if (verticalLayoutGroup) {
        verticalLayoutGroup->set_enabled(true);
        verticalLayoutGroup->layout();
    }
}

void Modal_TitleAndMessage::SetText(engine::UILabel* label, const std::string& text) {
    if (!label)
        return;
    label->set_text(text);
    label->scene_object().set_active(!text.empty());
}
