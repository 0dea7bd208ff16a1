#pragma once
// The grid list: binds one viewer to a virtualised scroll view. It turns the viewer's sections into
// scroll sections of header, item and adder slots, answers the grid's layout questions from the
// viewer's layout settings, makes and sets up grid items for the visible slots, reloads on viewer
// events (laying out again only when the viewer's state changed), scrolls to the selection, and
// turns presses into selection or unlock requests. With AutoSelect the slot nearest the centre is
// focused while scrolling and selected once scrolling stopped.
#include "data/variabledefinition_viewer.h"
#include "engine/scene/component.h"
#include "ui/dirtyint.h"
#include "ui/superscrollview.h"
#include "ui/superscrollview_delegates.h"
#include "ui/superscrollview_gridlayout.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Prefab;
class RectTransform;
class UILabel;
} // namespace engine
class Viewer_Empty_Active;
class VariableDefinition_Viewer_Listener;
class VariableDefinition_Viewer_Item_Listener;
struct SuperScrollView_GridLayout_Settings;

// Where a press on a locked item asks for it to be unlocked; the answer comes back with the item.
class Unlock_Request {
public:
    virtual ~Unlock_Request() = default;
    virtual void UnlockItem(Definition* definition, std::function<void(Definition*, bool)> completed) = 0;
};

struct ScrollViewData {
    enum class DataType : int { Item = 0, Header = 1, Adder = 2 };
    DataType Type = DataType::Item;
    const VariableDefinition_Viewer::Section* Section = nullptr;
    ::Definition* Definition = nullptr;
    const engine::Prefab* Template = nullptr;
    void Dispose() {
        Section = nullptr;
        Definition = nullptr;
        Template = nullptr;
    }
};

struct SuperScrollView_Section {
    std::vector<ScrollViewData*> Items;
    void Dispose() { Items.clear(); }
};

class SuperScrollView_GridLayout_List : public engine::Component,
                                        public ISuperScrollView_Delegate_Cell,
                                        public ISuperScrollView_GridLayout_Delegate {
public:
    ::SuperScrollView* SuperScrollView = nullptr;
    const engine::Prefab *Header = nullptr, *SubHeader = nullptr, *Adder = nullptr, *Item = nullptr,
                         *Rect = nullptr;
    VariableDefinition_Viewer* Viewer = nullptr;
    Viewer_Empty_Active* empty = nullptr;
    Unlock_Request* unlockEvents = nullptr;
    engine::RectTransform* autoSelect = nullptr;
    SuperScrollView_GridLayout Layout;
    engine::UILabel* blankMessage = nullptr;
    VariableDefinition_Viewer_Listener* viewerListener = nullptr;
    VariableDefinition_Viewer_Item_Listener* viewerItemListener = nullptr;
    bool ignoreScrollToSelection = false;
    bool Debug = false;
    std::vector<std::unique_ptr<ScrollViewData>> items;
    std::vector<SuperScrollView_Section> sections;
    std::optional<VariableDefinition_Viewer::State> viewerState;
    Definition* oldClosest = nullptr;
    // How many layout passes ran (the grid lays out again only when the viewer's state changed).
    int layoutPasses = 0;

    void SetupScrollView(VariableDefinition_Viewer* viewer);
    void ReloadData(bool scrollToSelected);
    void ScrollToSelected(bool animated);
    void ScrollToDefinition(Definition* definition, bool animated,
                            ::SuperScrollView::ScrollPosition position);
    bool DefinitionIsTopMostItem(Definition* definition) const;
    SuperScrollView_GridLayout_Settings& Settings() const;
    bool SectionIsHeader(int section) const;
    void ClearData();
    void DebugLog(std::string_view message, const Definition* definition = nullptr) const;

    void ViewerResponse(VariableDefinition_Viewer* viewer, Definition* definition,
                        VariableDefinition_Viewer::EventType type);
    void ViewerItemResponse(VariableDefinition_Viewer* viewer, SuperScrollView_Item* item,
                            VariableDefinition_Viewer::ItemEventType type);
    void Unlock_Completed(Definition* definition, bool unlocked);

    // ---- The cell delegate
    SuperScrollView_Cell* GetCell(::SuperScrollView& scrollView, int index) override;
    // ---- The grid delegate
    ::Direction ScrollView_Direction(::SuperScrollView& scrollView) override;
    Padding ScrollView_Padding(::SuperScrollView& scrollView) override;
    Padding Section_Padding(::SuperScrollView& scrollView, int section) override;
    glm::vec2 Item_Size(::SuperScrollView& scrollView, int section) override;
    float Column_Spacing(::SuperScrollView& scrollView, int section) override;
    float Row_Spacing(::SuperScrollView& scrollView, int section) override;
    float Section_Spacing(::SuperScrollView& scrollView) override;
    float ZoomAmount(::SuperScrollView& scrollView) override;
    int Section_Count(::SuperScrollView& scrollView) override;
    int Column_Count(::SuperScrollView& scrollView, int section) override;
    int Item_Count(::SuperScrollView& scrollView, int section) override;
    bool Section_EvenlyDistributeItems(::SuperScrollView& scrollView, int section) override;
    bool Section_EvenlyDistributeItems_Vertically(::SuperScrollView& scrollView, int section) override;
    float SnapVelocityThreshold(::SuperScrollView& scrollView) override;
    Padding VisibilityPadding(::SuperScrollView& scrollView) override;

protected:
    void start() override;
    void on_enable() override;
    void on_destroy() override;
    void update() override;
    bool wants_late_update() const override { return false; }

private:
    void AddItems();
    ScrollViewData& AddSlot(ScrollViewData::DataType type, const VariableDefinition_Viewer::Section* section,
                            Definition* definition, const engine::Prefab* templ);
    glm::vec2 ZoomedItemSize(glm::vec2 main) const;
    // Viewer sections made for nested lists shown with subheaders.
    std::vector<std::unique_ptr<VariableDefinition_Viewer::Section>> subSections_;
    ::DirtyInt dirty_;
    glm::vec2 laidOutSize_{0.0f};
    bool started_ = false;
};
