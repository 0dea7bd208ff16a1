#pragma once
// The grid item of a grid list: a header, an adder or an item cell. It shows the title (the list
// name with its count, "Add New" or the item's name), scales and colours itself by selection,
// shows price, "new" badge and coin marker, and turns presses into the viewer's item events.
#include "data/variabledefinition_viewer.h"
#include "engine/scene/component.h"
#include "ui/dirtyint.h"
#include "ui/superscrollview_cell.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class SoundPlayer;
class UILabel;
} // namespace engine
class VariableDefinition_Viewer_Listener;
struct SuperScrollView_GridLayout_Settings;

// An extra button of a grid item (delete and others): the item event it raises.
class SuperScrollView_Item_Button : public engine::Component {
public:
    VariableDefinition_Viewer::ItemEventType Type = VariableDefinition_Viewer::ItemEventType::Select;
    engine::Button* button = nullptr;

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

class SuperScrollView_Item : public engine::Component, public ISuperScrollView_CellLayout {
public:
    enum class ItemType : int { Item = 0, Adder = 1, Header = 2 };
    enum class ObjectType : int { SceneObject = 0, Rect = 1 };

    ItemType type = ItemType::Item;
    ObjectType objectType = ObjectType::SceneObject;
    engine::RectTransform* mainRect = nullptr;
    engine::Button* cellButton = nullptr;
    engine::Image* cellImage = nullptr; // the graphic the colour set tints
    std::vector<SuperScrollView_Item_Button*> otherButtons;
    engine::SceneObject* itemContainer = nullptr;
    engine::SceneObject* rotation = nullptr;
    engine::SceneObject* unlock_Coins = nullptr;
    engine::UILabel* textCost = nullptr;
    engine::UILabel* textDescription = nullptr;
    engine::SceneObject* newLabel = nullptr;
    engine::SoundPlayer* sounds = nullptr;

    VariableDefinition_Viewer* viewer = nullptr;
    const VariableDefinition_Viewer::Section* section = nullptr;
    Definition* definition = nullptr;
    VariableDefinition_Viewer_Listener* viewer_Listener = nullptr;
    engine::SceneObject* item = nullptr;
    Button_Color_Set colors;

    void SetupHeader(VariableDefinition_Viewer* theViewer,
                     const VariableDefinition_Viewer::Section* theSection);
    void SetupAdder(VariableDefinition_Viewer* theViewer,
                    const VariableDefinition_Viewer::Section* theSection);
    void SetupItem(VariableDefinition_Viewer* theViewer, const VariableDefinition_Viewer::Section* theSection,
                   Definition* theDefinition);
    void Layout() { SetFocused(false); }
    void UpdateLayout() override;
    void SetFocused(bool animated);
    glm::vec3 ItemScale() const;
    void SetSpin();
    SuperScrollView_Item_Button* DeleteButton() const;
    void AddOtherButtons(const std::vector<SuperScrollView_Item_Button*>& buttons);
    SuperScrollView_GridLayout_Settings* Settings() const;

    Definition* Definition_() const { return definition; }
    bool IsRect() const { return objectType == ObjectType::Rect; }
    bool IsHeader() const { return type == ItemType::Header; }
    bool IsAdder() const { return type == ItemType::Adder; }
    bool IsItem() const { return type == ItemType::Item; }

    // Hands the presses of the cell button and the extra buttons to this item: when it is created,
    // and at a set-up when the cell button was set since.
    void WireButtons();
    void CellButtonClicked();
    void OtherButtonClicked(SuperScrollView_Item_Button* pressed);

protected:
    void on_create() override;
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    void CommonSetup(VariableDefinition_Viewer* theViewer,
                     const VariableDefinition_Viewer::Section* theSection, Definition* theDefinition);
    void Item_Selected(VariableDefinition_Viewer* v, Definition* d, VariableDefinition_Viewer::EventType t);
    ::DirtyInt dirty_;
    int cellClick_ = 0;
    void WireOtherButton(SuperScrollView_Item_Button* b);
    int shownCost_ = -1; // the price textCost shows
    engine::Button* wiredCell_ = nullptr; // the cell button whose clicks reach this item
};
