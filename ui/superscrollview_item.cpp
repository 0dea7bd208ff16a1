/*
 * Runs one cell of the grid, which can stand for a header, an adder or an item. A Setup call binds
 * it to a viewer and section, fills the label and, for an item, creates the definition's scene
 * object and listens for selection. SetFocused then derives scale and colours from the viewer's
 * state, and UpdateLayout refreshes cost, badges and size. Presses travel outwards: an adder calls
 * its list, an item raises an event on the viewer. Until a viewer is bound, layout updates and
 * viewer events are skipped.
 */
#include "ui/superscrollview_item.h"

#include "core/scene_object_extension.h"
#include "core/variable_values.h"
#include "data/definition.h"
#include "data/variabledefinition_list.h"
#include "data/variabledefinition_viewer_listener.h"
#include "engine/audio/sound_player.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/widgets/ui_label.h"
#include "ui/superscrollview_gridlayout_settings.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>

// Null until a Setup call has bound a viewer. With a viewer it is never null, but the call may
// install a default record in that viewer.
SuperScrollView_GridLayout_Settings* SuperScrollView_Item::Settings() const {
    return viewer ? &SuperScrollView_GridLayout_Settings::Of(*viewer) : nullptr;
}

void SuperScrollView_Item::on_create() {
    WireButtons();
}

// Can run more than once for the same cell, so old handlers are removed first; otherwise one press
// would be handled twice. This also drops handlers that other code put on these buttons.
void SuperScrollView_Item::WireButtons() {
    if (cellButton) {
        cellButton->remove_all_on_click();
        cellClick_ = cellButton->add_on_click([this] { CellButtonClicked(); });
    }
    // Recorded even when null, so CommonSetup rewires only if the button has changed since.
    wiredCell_ = cellButton;
    for (SuperScrollView_Item_Button* b : otherButtons)
        WireOtherButton(b);
}

void SuperScrollView_Item::WireOtherButton(SuperScrollView_Item_Button* b) {
    if (b && b->button) {
        b->button->remove_all_on_click();
        b->button->add_on_click([this, b] { OtherButtonClicked(b); });
    }
}

// The buttons join otherButtons so that later rewiring, DeleteButton and on_destroy reach them
// too. The argument must not be otherButtons itself, as a vector cannot insert its own range.
void SuperScrollView_Item::AddOtherButtons(const std::vector<SuperScrollView_Item_Button*>& buttons) {
    otherButtons.insert(otherButtons.end(), buttons.begin(), buttons.end());
    for (SuperScrollView_Item_Button* b : buttons)
        WireOtherButton(b);
}

void SuperScrollView_Item::CommonSetup(VariableDefinition_Viewer* theViewer,
                                       const VariableDefinition_Viewer::Section* theSection,
                                       Definition* theDefinition) {
    // A template may set the cell button after the item was created.
    if (cellButton != wiredCell_)
        WireButtons();
    viewer = theViewer;
    // A cell named "Cell" set up for "Sword" becomes "Cell - Sword"; headers and adders pass null
    // and keep their name.
    if (theDefinition)
        scene_object().set_name(scene_object().name() + " - " + theDefinition->Name);
    section = theSection;
    // A header for list "Weapons" with 3 of 12 unlocked reads "Weapons  (3 / 12)" when ShowCount
    // is set. Cases that match no branch, such as an item with descriptions off, clear the label.
    if (textDescription) {
        std::string text;
        if (IsHeader() && section && section->List) {
            text = section->List->Name;
            if (section->ShowCount && viewer)
                text += "  (" + std::to_string(viewer->TotalUnlockedInList(*section->List)) + " / " +
                        std::to_string(section->List->Definitions().size()) + ")";
        } else if (IsAdder()) {
            text = "Add New";
        } else if (IsItem() && theDefinition && Settings() && Settings()->ShowDescriptions) {
            text = theDefinition->DisplayName();
        }
        textDescription->set_text(text);
    }
    SetSpin();
}

void SuperScrollView_Item::SetupHeader(VariableDefinition_Viewer* theViewer,
                                       const VariableDefinition_Viewer::Section* theSection) {
    CommonSetup(theViewer, theSection, nullptr);
    // Comes after CommonSetup because the scale is read through the viewer bound there.
    SetFocused(false);
}

void SuperScrollView_Item::SetupAdder(VariableDefinition_Viewer* theViewer,
                                      const VariableDefinition_Viewer::Section* theSection) {
    CommonSetup(theViewer, theSection, nullptr);
    SetFocused(false);
}

void SuperScrollView_Item::SetupItem(VariableDefinition_Viewer* theViewer,
                                     const VariableDefinition_Viewer::Section* theSection,
                                     Definition* theDefinition) {
    // Set before CommonSetup, whose SetSpin reads this member and not the parameter.
    definition = theDefinition;
    CommonSetup(theViewer, theSection, theDefinition);
    // One listener is kept for the cell's repeated setups and merely pointed at the new viewer, so
    // the callback is not registered again.
    if (viewer_Listener)
        viewer_Listener->ChangeViewer(viewer);
    else
        viewer_Listener = VariableDefinition_Viewer_Listener::Create(
            scene_object(), viewer,
            [this](VariableDefinition_Viewer* v, Definition* d, VariableDefinition_Viewer::EventType t) {
                Item_Selected(v, d, t);
            });
    if (definition && itemContainer) {
        item = &definition->CreateSceneObject(*itemContainer);
        definition->WillAddToViewer(viewer, this, item);
    }
    SetFocused(false);
}

// Which definition was selected is not looked at. SetFocused asks the viewer again, so a cell that
// has just lost the selection can return to its normal look as well.
void SuperScrollView_Item::Item_Selected(VariableDefinition_Viewer*, Definition*,
                                         VariableDefinition_Viewer::EventType t) {
    if (t == VariableDefinition_Viewer::EventType::Selected)
        SetFocused(true);
}

// With MinScale 0.8 and MaxScale 1, a selected item gets 1 and the others 0.8, provided the viewer
// highlights selection. Headers and adders take MaxScale, and without settings the scale is 1.
glm::vec3 SuperScrollView_Item::ItemScale() const {
    const SuperScrollView_GridLayout_Settings* s = Settings();
    const float minScale = s ? s->MinScale : 1.0f, maxScale = s ? s->MaxScale : 1.0f;
    if (IsHeader() || IsAdder())
        return glm::vec3(maxScale);
    if (viewer && viewer->HighlightSelected && viewer->IsSelected(definition))
        return glm::vec3(maxScale);
    return glm::vec3(minScale);
}

// The argument has no effect: the look comes from the viewer's current selection, so calling this
// again at any time is harmless.
void SuperScrollView_Item::SetFocused(bool /*animated*/) {
    // The scale is set at once; the colour set keeps its 0.1 s fade for the button's own states.
    if (cellButton)
        cellButton->scene_object().transform().local_scale = ItemScale();
    if (IsItem() && viewer) {
        colors = viewer->ButtonColors(definition);
        colors.fadeDuration = 0.1f;
        if (cellImage)
            cellImage->color = colors.normalColor;
        if (cellButton)
            cellButton->pressed_color = colors.pressedColor;
    }
    if (SuperScrollView_Item_Button* del = DeleteButton()) {
        const SuperScrollView_GridLayout_Settings* s = Settings();
        del->scene_object().set_active(s && s->ShowDelete);
    }
}

// Sets an absolute rotation, so repeated calls do not add up. A cell without a definition tilts by
// 30 degrees as well.
void SuperScrollView_Item::SetSpin() {
    if (rotation) {
        const bool tilt = !definition || definition->ShouldTilt();
        const float angle = tilt ? glm::radians(-30.0f) : 0.0f;
        rotation->transform().local_rotation = glm::angleAxis(angle, glm::vec3(1.0f, 0.0f, 0.0f));
    }
}

void SuperScrollView_Item::UpdateLayout() {
    if (!viewer)
        return;
    SuperScrollView_GridLayout_Settings* s = Settings();
    const bool rules = s && s->Unlockables;
    if (textCost) {
        const bool show = rules && definition && definition->Unlockable.Cost > 0;
        textCost->scene_object().set_active(show);
        // Written when it changes: this runs every frame.
        if (show && definition->Unlockable.Cost != shownCost_) {
            shownCost_ = definition->Unlockable.Cost;
            textCost->set_text(std::to_string(shownCost_));
        }
    }
    if (newLabel)
        newLabel->set_active(definition && definition->IsNew);
    // rules is true only when s is not null, so s can be dereferenced after it.
    if (unlock_Coins)
        unlock_Coins->set_active(rules && definition && s->IsLocked(definition) &&
                                 definition->Unlockable.Type == Definition::UnlockableType::Coins);
    // Half the shorter side, applied to all axes to keep proportions: a 200 by 120 cell gives a
    // scale of 60.
    if (!IsRect() && itemContainer && mainRect) {
        const glm::vec2 size = mainRect->size();
        itemContainer->transform().local_scale = glm::vec3(std::min(size.x, size.y) * 0.5f);
    }
    if (s && dirty_.IsDirty(s->DirtyInt()))
        SetSpin();
}

SuperScrollView_Item_Button* SuperScrollView_Item::DeleteButton() const {
    for (SuperScrollView_Item_Button* b : otherButtons)
        if (b && b->Type == VariableDefinition_Viewer::ItemEventType::Delete)
            return b;
    return nullptr;
}

// An adder bypasses the viewer and asks its list to add. A cell that is neither adder nor item
// just plays the sound.
void SuperScrollView_Item::CellButtonClicked() {
    if (sounds)
        sounds->play_one_shot("Button");
    if (IsAdder()) {
        if (section && section->List)
            section->List->RaiseAdd();
    } else if (IsItem() && viewer) {
        viewer->RaiseItemEvent(this, VariableDefinition_Viewer::ItemEventType::Select);
    }
}

void SuperScrollView_Item::OtherButtonClicked(SuperScrollView_Item_Button* pressed) {
    if (sounds)
        sounds->play_one_shot("Button");
    if (!pressed) {
        engine::Log::error("BUTTON MISSING");
        return;
    }
    if (viewer)
        viewer->RaiseItemEvent(this, pressed->Type);
}

// The click handlers capture this, so they must be gone before the cell is. The cell button's
// handler has a stored handle and is removed alone; the other buttons have none, so they are
// cleared completely.
void SuperScrollView_Item::on_destroy() {
    if (cellButton && cellClick_)
        cellButton->remove_on_click(cellClick_);
    for (SuperScrollView_Item_Button* b : otherButtons)
        if (b && b->button)
            b->button->remove_all_on_click();
    definition = nullptr;
    viewer = nullptr;
}
