/*
 * Fills a screen header from its content, skipping any title or button that is not assigned.
 */
#include "ui/navigation_buttons.h"

#include "engine/scene/scene_object.h"
#include "ui/gamestate_navigation.h"
#include "ui/screen_content.h"
#include "ui/screen_content_manager.h"
#include "engine/widgets/ui_label.h"

void Navigation_Buttons::SetTitle(const std::string& text) {
    if (title)
        title->set_text(text);
}

void Navigation_Buttons::ShowBackButton(const Screen_Content& content,
                                        const Screen_Content_Manager* manager) {
    if (!backButton)
        return;
    // The content's flag alone is not enough: without a manager or its Navigation the button is
    // hidden, and otherwise the navigation decides from the content's game state.
    bool show = content.ShowBackButton && manager && manager->Navigation &&
                manager->Navigation->ShouldShowBackButton(content.GameState());
    backButton->set_active(show);
}

void Navigation_Buttons::ShowNextButton(const Screen_Content& content) {
    if (nextButton)
        nextButton->set_active(content.ShowNextButton);
}
