#pragma once
// One or more definition lists presented as one ordered sequence of items, with a selection (single
// or multi-select with a limit) and a focused item. Listeners hear additions, deletions, selection,
// focus and reload requests; item listeners hear presses on the items of a grid showing the viewer.
// Both are called from the last registered to the first, synchronously (nested raises depth first).
#include "data/variabledefinition_list.h"
#include "data/variabledefinition_viewer_theme.h"
#include "data/viewer_layout_settings.h"
#include "engine/assets/asset_class.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}
class Definition;
class SuperScrollView_GridLayout_List;
class SuperScrollView_Item;
class VariableDefinition_Viewer_Listener;
class VariableDefinition_Viewer_Item_Listener;

class VariableDefinition_Viewer : public engine::Asset {
public:
    enum class EventType : int {
        Added = 0,
        Deleted = 1,
        Selected = 2,
        ForceReload = 3,
        ScrollToStartAnimated = 4,
        ScrollToMiddleAnimated = 5,
        Focused = 6
    };
    enum class ItemEventType : int { Select = 0, Delete = 1 };
    using SelectStyle = VariableDefinition_Viewer_Theme::SelectStyle;

    struct Section {
        bool ShowAdder = false;
        bool ShowCount = false;
        VariableDefinition_List* List = nullptr;
        static void describe(engine::AssetFields<Section>& f);
    };

    // A snapshot of what a grid last laid out: the settings' change value and the backing items.
    struct State {
        int Settings = 0;
        std::vector<Definition*> Definitions;
        State() = default;
        explicit State(const VariableDefinition_Viewer& viewer);
        bool IsDirty(const State& currentState) const;
    };

    bool debug = false;
    // The live grid list showing this viewer (it registers itself when set up with the viewer).
    SuperScrollView_GridLayout_List* superScrollView_GridLayout_List = nullptr;
    Viewer_Layout_Settings_Template* settingsTemplate = nullptr;
    std::unique_ptr<Viewer_Layout_Settings> Settings;
    int MultiSelectMax = 0;
    bool MultiSelectMaxReplaceLast = false;
    bool MultiSelect = false;
    bool HighlightSelected = true;
    Definition* focused = nullptr;
    std::vector<Section> sections;
    std::vector<VariableDefinition_Viewer_Listener*> listeners;
    std::vector<VariableDefinition_Viewer_Item_Listener*> itemListeners;
    std::vector<Definition*> selected;
    std::vector<Definition*> backingDefinitions;
    std::vector<std::string> backingNames;
    VariableDefinition_Viewer_Theme* Theme = nullptr;

    // The field table is with the grid list's settings (it builds the Settings record).
    static void describe(engine::AssetFields<VariableDefinition_Viewer>& f);

    VariableDefinition_Viewer();
    ~VariableDefinition_Viewer() override;

    void on_loaded() override;

    // ---- Reading
    // The template's settings when there is one, else the own Settings (nothing when neither).
    Viewer_Layout_Settings* LayoutSettings() const;
    const std::vector<Definition*>& Definitions() const { return backingDefinitions; }
    int Count() const { return static_cast<int>(backingDefinitions.size()); }
    Definition* FirstDefinition() const {
        return backingDefinitions.empty() ? nullptr : backingDefinitions.front();
    }
    const std::vector<Section>& Sections() const { return sections; }
    SuperScrollView_GridLayout_List* SuperScrollViewGridLayoutList() const {
        return superScrollView_GridLayout_List;
    }
    Definition* Focused() const { return focused; }
    int NumberOfListeners() const { return static_cast<int>(listeners.size()); }

    Definition* Selected_Definition();
    std::vector<Definition*> Selected_Definitions();
    template <class T> std::vector<T*> Selected_Definitions_Of() {
        std::vector<T*> out;
        for (Definition* d : Selected_Definitions())
            if (auto* t = dynamic_cast<T*>(d))
                out.push_back(t);
        return out;
    }
    int Selected_Index();
    bool IsSelected(const Definition* definition) const;

    bool IsLocked(const Definition* definition) const;
    std::vector<Definition*> UnlockedDefinitions() const;
    int TotalUnlockedInList(const VariableDefinition_List& list) const;

    // The first backing item named name, else the first backing item (nothing when empty).
    Definition* Definition_Named(const std::string& name) const;
    // True for a missing or empty name, else whether an item has that name.
    bool Contains(const std::string& name) const;

    // Uniform over the pool (unlocked items or all); nothing when the pool is empty.
    Definition* RandomItem(bool onlyUnlocked) const;
    // k items of the pool in pool order: randomCount capped at the pool when above 0, else a uniform
    // count in [1, pool]. Empty for an empty pool.
    std::vector<Definition*> RandomItems(bool onlyUnlocked, int randomCount) const;
    Definition* NextItem(const Definition* current, bool onlyUnlocked) const;
    Definition* PrevItem(const Definition* current, bool onlyUnlocked) const;

    SelectStyle SelectStyleForDefinition(const Definition* definition);
    Button_Color_Set ButtonColors(const Definition* definition);
    int CompareTo(const VariableDefinition_Viewer& other) const { return name.compare(other.name); }

    // ---- Selection
    void SelectIfNeeded();
    void Select(Definition* definition);
    void Deselect(Definition* definition);
    void SelectAll();
    void ClearSelected();
    void ClearSelected_And_Select_FirstDefinition();
    void ClearSelected_And_Select_LastDefinition();
    void ChangeMultiSelect(bool multiSelect, int multiSelectMax);

    // ---- Raising
    void ForceReload();
    void ClearSelectedAndForceReload();
    void ScrollToStartAnimated(Definition* definition);
    void ScrollToMiddleAnimated(Definition* definition);
    void RaiseFocused(Definition* definition);
    void RaiseSelected(Definition* definition);
    void RaiseAdded(Definition* definition);
    void RaiseDeleted(Definition* definition);
    void RaiseEvent(Definition* definition, EventType type);
    void RaiseItemEvent(SuperScrollView_Item* item, ItemEventType type);

    // ---- Subscribing
    void RegisterListener(VariableDefinition_Viewer_Listener* listener);
    void UnregisterListener(VariableDefinition_Viewer_Listener* listener);
    void RegisterItemListener(VariableDefinition_Viewer_Item_Listener* listener);
    void UnregisterItemListener(VariableDefinition_Viewer_Item_Listener* listener);
    // One list listener per section on go, answering ListResponse.
    void CreateListeners(engine::SceneObject& go);
    void ListResponse(VariableDefinition_List* list, Definition* definition,
                      VariableDefinition_List::EventType type);

    void CreateBacking();
    void DebugLog(std::string_view message, const Definition* definition = nullptr) const;

private:
    std::vector<Definition*> Pool(bool onlyUnlocked) const;
};
