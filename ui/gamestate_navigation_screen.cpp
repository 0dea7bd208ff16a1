/*
 * Fits a screen's fixed parts to its content and shows or hides it through its Modal.
 * Setup_GameState_Navigation_Screen stores the content and manager that the later steps read, so
 * it comes first. The directional enter and exit methods choose a slide side and pass on to Show
 * or Hide, which set depth, back button and item hiding before they start the modal. DidEnter
 * lifts the item hiding again.
 */
#include "ui/gamestate_navigation_screen.h"

#include "core/game_state.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "ui/modal.h"
#include "ui/navigation_buttons.h"
#include "ui/screen_content.h"
#include "ui/superscrollview.h"
#include "ui/superscrollview_gridlayout_list.h"
#include "ui/superscrollview_gridlayout_settings.h"
#include "engine/widgets/ui_label.h"

#include <vector>

void GameState_Navigation_Screen::Setup_GameState_Navigation_Screen(Screen_Content_Manager* theManager,
                                                                    Screen_Content* theContent) {
    manager = theManager;
    content = theContent;
    // Both pointers are stored even when the content is null; the parts then stay as they were,
    // and RefreshBackButton does nothing.
    if (!content)
        return;
    if (background)
        background->set_active(!content->HideBackground);
    if (other)
        content->AddElementsToParent(*this, manager);
    if (middle) {
        // The upper offset is negative so that both edges of a stretched rectangle move inward:
        // MiddleTop 100 and MiddleBottom 50 give -100 and 50.
        middle->set_offset_max({0.0f, -content->MiddleTop()});
        middle->set_offset_min({0.0f, content->MiddleBottom()});
    }
    if (header) {
        if (content->HasHeader()) {
            header->scene_object().set_active(true);
            header->SetTitle(content->GameState() ? content->GameState()->Name : std::string());
            header->ShowNextButton(*content);
        } else {
            header->scene_object().set_active(false);
        }
    }
    if (detailsRect) {
        // The label is part of the condition, so the box is never shown without one and set_text
        // below has a valid target.
        const bool show = content->HasDetails() && !content->Details.empty() && detailsText;
        detailsRect->scene_object().set_active(show);
        if (show)
            detailsText->set_text(content->Details);
    }
}

engine::RectTransform* GameState_Navigation_Screen::Header() const {
    return header ? header->scene_object().get_component<engine::RectTransform>() : nullptr;
}

void GameState_Navigation_Screen::SetZ(float z) {
    transform().local_position.z = z;
}

void GameState_Navigation_Screen::RefreshBackButton() {
    if (header && content)
        header->ShowBackButton(*content, manager);
}

namespace {

// Every grid list on the screen hides partially visible items or not, as its settings say for
// entering (or exiting); none: shows them all.
void SetHidePartiallyVisible(engine::SceneObject& screen, const bool SuperScrollView_GridLayout_Settings::*flag) {
    // The flag is a pointer to a settings member, which lets one loop serve entering and exiting.
    // A list without a Viewer gets false, and its Settings() is not called.
    std::vector<SuperScrollView_GridLayout_List*> lists;
    screen.get_components_in_children<SuperScrollView_GridLayout_List>(lists, true);
    for (SuperScrollView_GridLayout_List* l : lists)
        if (l->SuperScrollView)
            l->SuperScrollView->SetHidePartiallyVisibleItems(flag && l->Viewer ? l->Settings().*flag : false);
}

} // namespace

void GameState_Navigation_Screen::DidEnter() {
    SetHidePartiallyVisible(scene_object(), nullptr);
}

void GameState_Navigation_Screen::Show(bool animated) {
    // Hide does not switch the middle off, so this covers one that was made inactive elsewhere.
    if (middle)
        middle->scene_object().set_active(true);
    SetZ(kShownZ);
    RefreshBackButton();
    SetHidePartiallyVisible(scene_object(), &SuperScrollView_GridLayout_Settings::HidePartiallyVisibleItemsOnEnter);
    // The content is handed over as the modal's event receiver: it gets Displayed when the main
    // slide in ends, and Dismissed after a later Hide.
    if (modal)
        modal->ShowModal(animated, content);
}

void GameState_Navigation_Screen::Hide(bool animated) {
    // The depth changes at once, before the slide out, so a leaving screen is already at z 2000
    // while an entering one stands at 0.
    SetZ(kHiddenZ);
    RefreshBackButton();
    SetHidePartiallyVisible(scene_object(), &SuperScrollView_GridLayout_Settings::HidePartiallyVisibleItemsOnExit);
    if (modal)
        modal->HideModal(animated);
}

void GameState_Navigation_Screen::EnterFromLeft() {
    // The side must be set before Show, because ShowModal places the panel at its starting edge
    // straight away.
    if (modal)
        modal->SetDirection_Show(Modal_Animation::DirectionType::Left);
    Show(true);
}

void GameState_Navigation_Screen::EnterFromRight() {
    if (modal)
        modal->SetDirection_Show(Modal_Animation::DirectionType::Right);
    Show(true);
}

void GameState_Navigation_Screen::ExitToLeft() {
    // HideModal reads this side when it starts the slide, so it too is set first.
    if (modal)
        modal->SetDirection_Hide(Modal_Animation::DirectionType::Left);
    Hide(true);
}

void GameState_Navigation_Screen::ExitToRight() {
    if (modal)
        modal->SetDirection_Hide(Modal_Animation::DirectionType::Right);
    Hide(true);
}

void GameState_Navigation_Screen::SetAllChildrenToZero() {
    std::vector<engine::RectTransform*> rects;
    scene_object().get_components_in_children<engine::RectTransform>(rects, true);
    // The screen itself is skipped because its own z carries the shown or hidden depth.
    for (engine::RectTransform* r : rects)
        if (&r->scene_object() != &scene_object())
            r->transform().local_position.z = 0.0f;
}
