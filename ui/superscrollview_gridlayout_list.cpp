/*
 * Flattens a viewer's sections into one list of slots and answers the scroll view's and the grid
 * layout's questions from that list and the viewer's settings. A slot's place in items is the
 * index by which cells are asked for and scrolls are requested. SetupScrollView connects
 * everything and does the first load; after that, viewer events rebuild the slots or scroll, while
 * update watches for changed settings or a resized view. With AutoSelect, control also runs the
 * other way: the slot closest to the centre becomes the viewer's selection, and a flag keeps that
 * selection from starting a scroll of its own.
 */
#include "ui/superscrollview_gridlayout_list.h"

#include "core/scene_object_extension.h"
#include "data/definition.h"
#include "data/variabledefinition_list.h"
#include "data/variabledefinition_viewer_listener.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/widgets/ui_label.h"
#include "ui/superscrollview_cell.h"
#include "ui/superscrollview_gridlayout_settings.h"
#include "ui/superscrollview_item.h"
#include "ui/viewer_widgets.h"

#include <cmath>

using ET = VariableDefinition_Viewer::EventType;
using DT = ScrollViewData::DataType;

SuperScrollView_GridLayout_Settings& SuperScrollView_GridLayout_List::Settings() const {
    // Lists without a viewer share this one default object, so writing through the returned
    // reference would change it for all of them.
    static SuperScrollView_GridLayout_Settings none;
    return Viewer ? SuperScrollView_GridLayout_Settings::Of(*Viewer) : none;
}

void SuperScrollView_GridLayout_List::DebugLog(std::string_view message, const Definition* definition) const {
    if (!Debug && !Settings().Debug)
        return;
    std::string line(message);
    if (definition)
        line += " " + definition->name;
    SceneObjectExtension::Log(*this, line);
}

// If SetupScrollView already ran for this viewer, it runs again here; listeners that exist are
// pointed at the viewer instead of being made a second time.
void SuperScrollView_GridLayout_List::start() {
    started_ = true;
    if (Viewer)
        SetupScrollView(Viewer);
}

// ViewerResponse ignores events while the object is inactive, so a selection made in that time is
// caught up with here. Before start there is nothing to show, and start does its own scroll.
void SuperScrollView_GridLayout_List::on_enable() {
    if (!started_ || !SuperScrollView)
        return;
    SuperScrollView->Refresh();
    ScrollToSelected(false);
}

void SuperScrollView_GridLayout_List::on_destroy() {
    ClearData();
    // Another list may have taken over the viewer since, and its link must stay.
    if (Viewer && Viewer->superScrollView_GridLayout_List == this)
        Viewer->superScrollView_GridLayout_List = nullptr;
}

void SuperScrollView_GridLayout_List::SetupScrollView(VariableDefinition_Viewer* viewer) {
    if (!viewer)
        return;
    Viewer = viewer;
    viewer->superScrollView_GridLayout_List = this;
    DebugLog("Debug Enabled");
    if (empty)
        empty->Setup(viewer);
    if (viewerListener)
        viewerListener->ChangeViewer(viewer);
    else
        viewerListener = VariableDefinition_Viewer_Listener::Create(
            scene_object(), viewer,
            [this](VariableDefinition_Viewer* v, Definition* d, ET t) { ViewerResponse(v, d, t); });
    if (viewerItemListener)
        viewerItemListener->ChangeViewer(viewer);
    else
        viewerItemListener = VariableDefinition_Viewer_Item_Listener::Create(
            scene_object(), viewer,
            [this](VariableDefinition_Viewer* v, SuperScrollView_Item* i,
                   VariableDefinition_Viewer::ItemEventType t) { ViewerItemResponse(v, i, t); });
    // The delegates must be in place before ReloadData, because its layout pass calls back into
    // this object for counts, sizes and cells.
    Layout.Delegate = this;
    if (SuperScrollView) {
        SuperScrollView->Delegate_Cells = this;
        SuperScrollView->Delegate_Layout = &Layout;
    }
    // The result is dropped on purpose: the call lets dirty_ take note of the present settings, so
    // that the next update does not reload once more for them.
    dirty_.IsDirty(Settings().DirtyInt());
    ReloadData(true);
    if (blankMessage)
        blankMessage->set_text(Settings().BlankMessage);
}

void SuperScrollView_GridLayout_List::ClearData() {
    for (auto& slot : items)
        slot->Dispose();
    items.clear();
    for (SuperScrollView_Section& s : sections)
        s.Dispose();
    sections.clear();
    subSections_.clear();
}

// Needs at least one section, since the slot joins the last one. Adding only at the end keeps
// items in the same order as the sections read one after another, which is the order in which the
// layout makes its rectangles.
ScrollViewData& SuperScrollView_GridLayout_List::AddSlot(DT type,
                                                         const VariableDefinition_Viewer::Section* section,
                                                         Definition* definition,
                                                         const engine::Prefab* templ) {
    auto slot = std::make_unique<ScrollViewData>();
    slot->Type = type;
    slot->Section = section;
    slot->Definition = definition;
    slot->Template = templ;
    // The section keeps a bare pointer while items owns the slot. Each slot is allocated on its
    // own, so the pointer stays valid when items grows, and both lists have to be emptied
    // together.
    sections.back().Items.push_back(slot.get());
    items.push_back(std::move(slot));
    return *items.back();
}

void SuperScrollView_GridLayout_List::AddItems() {
    // Slots point at the viewer's sections; the subsections made here live until the next rebuild.
    std::vector<std::unique_ptr<VariableDefinition_Viewer::Section>> oldSub = std::move(subSections_);
    // The old subsections were moved out first, so they outlive the slots disposed of here and go
    // when this function returns.
    ClearData();
    const SuperScrollView_GridLayout_Settings& s = Settings();
    for (const VariableDefinition_Viewer::Section& section : Viewer->Sections()) {
        // A header gets a layout section to itself and the items after it start another. With both
        // kinds of header on, a list of a, b, a nested list and c, plus an adder, gives [header],
        // [a, b], [subheader], [c, adder], that is slots 0 to 5.
        sections.emplace_back();
        if (s.ShowHeaders) {
            AddSlot(DT::Header, &section, section.List, Header);
            sections.emplace_back();
        }
        if (section.List)
            for (Definition* d : section.List->Items()) {
                auto* nested = dynamic_cast<VariableDefinition_List*>(d);
                if (!nested) {
                    AddSlot(DT::Item, &section, d, d->TemplateIsRect ? Rect : Item);
                    continue;
                }
                // Without subheaders a nested list gets no slot at all; with them it gets just its
                // subheader, as its own items are not walked here.
                if (!s.ShowSubHeaders)
                    continue;
                // A section that is still empty, as after a header or another subheader, is used
                // for this subheader. Leaving it behind would cost a blank row, since the layout
                // gives an empty section one row.
                if (!sections.back().Items.empty())
                    sections.emplace_back();
                auto sub = std::make_unique<VariableDefinition_Viewer::Section>();
                sub->List = nested;
                AddSlot(DT::Header, sub.get(), nested, SubHeader);
                subSections_.push_back(std::move(sub));
                sections.emplace_back();
            }
        if (section.ShowAdder)
            AddSlot(DT::Adder, &section, nullptr, Adder);
    }
}

void SuperScrollView_GridLayout_List::ReloadData(bool scrollToSelected) {
    if (!Viewer)
        return;
    DebugLog("Reload Data");
    AddItems();
    // The layout reads this field and does not ask ScrollView_Direction, so it must be set before
    // ReloadLayout.
    Layout.Direction = Settings().Direction;
    VariableDefinition_Viewer::State now(*Viewer);
    // The slots are rebuilt on every call, but the layout pass runs only on the first load or when
    // the viewer's state differs from the one stored last time.
    if (!viewerState || viewerState->IsDirty(now)) {
        if (SuperScrollView) {
            SuperScrollView->ReloadLayout();
            laidOutSize_ = SuperScrollView->MainRectSize();
            ++layoutPasses;
        }
    }
    viewerState = std::move(now);
    if (autoSelect) {
        autoSelect->scene_object().set_active(Settings().AutoSelect);
        if (Settings().AutoSelect && SuperScrollView)
            autoSelect->set_size_delta(Item_Size(*SuperScrollView, 0) * ZoomAmount(*SuperScrollView));
    }
    DebugLog("Viewer Number Of Listeners " + std::to_string(Viewer->NumberOfListeners()));
    if (scrollToSelected)
        ScrollToSelected(false);
}

void SuperScrollView_GridLayout_List::update() {
    if (!Viewer || !SuperScrollView)
        return;
    SuperScrollView_GridLayout_Settings& s = Settings();
    // A reload that lays out also stores laidOutSize_, so the size check below does not lay out
    // again in the same frame.
    if (dirty_.IsDirty(s.DirtyInt()))
        ReloadData(true);
    // The slots are sized from the view: a view resized (a screen fitted after its set-up, the
    // safe area) is laid out again.
    if (viewerState && SuperScrollView->MainRectSize() != laidOutSize_) {
        SuperScrollView->ReloadLayout();
        laidOutSize_ = SuperScrollView->MainRectSize();
        ++layoutPasses;
        ScrollToSelected(false);
    }
    if (!s.AutoSelect || items.empty())
        return;
    const int closest = SuperScrollView->ClosestRect().Index;
    if (closest < 0 || closest >= static_cast<int>(items.size()))
        return;
    const ScrollViewData& slot = *items[static_cast<std::size_t>(closest)];
    // A header under the centre changes nothing: both the last focus and the selection stay.
    if (slot.Type == DT::Header)
        return;
    // Focus is reported once per change, for locked items too. An adder has no definition, so it
    // is reported as null and never selected.
    if (slot.Definition != oldClosest) {
        oldClosest = slot.Definition;
        Viewer->RaiseFocused(slot.Definition);
    }
    // While the view glides to a slot, the closest one may be just passing by, and selecting it
    // would replace the selection being scrolled to.
    if (slot.Definition && SuperScrollView->scrollState != ::SuperScrollView::ScrollState::Scrolling &&
        Viewer->Selected_Definition() != slot.Definition) {
        if (s.IsLocked(slot.Definition))
            return;
        // The Selected event raised by this call comes back to ViewerResponse, which would start a
        // scroll while the view is already settling there. The flag covers only events raised
        // before Select returns.
        ignoreScrollToSelection = true;
        Viewer->Select(slot.Definition);
        ignoreScrollToSelection = false;
    }
}

void SuperScrollView_GridLayout_List::ViewerResponse(VariableDefinition_Viewer*, Definition* definition,
                                                     ET type) {
    if (!scene_object().active_in_hierarchy())
        return;
    using P = ::SuperScrollView::ScrollPosition;
    switch (type) {
    case ET::Added:
    // The scroll to the selection is left out, so adding or deleting an item does not pull the
    // user away from where they are.
    case ET::Deleted:
        ReloadData(false);
        break;
    case ET::ForceReload:
        ReloadData(true);
        break;
    case ET::Selected:
        DebugLog("Selected", definition);
        // With several items selected there is no single one to centre, so the view stays put.
        if (!ignoreScrollToSelection && !Viewer->MultiSelect)
            ScrollToDefinition(definition, true, P::Middle);
        break;
    case ET::ScrollToStartAnimated:
        if (!ignoreScrollToSelection)
            ScrollToDefinition(definition, false, P::Start);
        break;
    case ET::ScrollToMiddleAnimated:
        if (!ignoreScrollToSelection)
            ScrollToDefinition(definition, false, P::Middle);
        break;
    case ET::Focused:
        break;
    }
}

void SuperScrollView_GridLayout_List::ViewerItemResponse(VariableDefinition_Viewer*,
                                                         SuperScrollView_Item* item,
                                                         VariableDefinition_Viewer::ItemEventType type) {
    if (!scene_object().active_in_hierarchy() || !item ||
        type != VariableDefinition_Viewer::ItemEventType::Select)
        return;
    Definition* d = item->Definition_();
    // An unlocked item needs no scroll here, since Select raises the Selected event and
    // ViewerResponse scrolls. A locked one is not selected, so it is centred directly and then
    // offered for unlocking.
    if (!Settings().IsLocked(d)) {
        Viewer->Select(d);
        return;
    }
    ScrollToDefinition(d, true, ::SuperScrollView::ScrollPosition::Middle);
    if (unlockEvents)
        unlockEvents->UnlockItem(d,
                                 [this](Definition* def, bool unlocked) { Unlock_Completed(def, unlocked); });
}

void SuperScrollView_GridLayout_List::Unlock_Completed(Definition* definition, bool unlocked) {
    // A successful unlock goes through Select like any other choice; a refused one leaves the
    // selection as it was.
    if (unlocked && Viewer)
        Viewer->Select(definition);
}

void SuperScrollView_GridLayout_List::ScrollToSelected(bool animated) {
    if (Viewer)
        ScrollToDefinition(Viewer->Selected_Definition(), animated,
                           ::SuperScrollView::ScrollPosition::Middle);
}

// The first match in slot order wins, and a definition without a slot is ignored. Headers carry
// their list as the definition, so asking for a list leads to its header. A null definition
// matches the first slot that has none, such as an adder.
void SuperScrollView_GridLayout_List::ScrollToDefinition(Definition* definition, bool animated,
                                                         ::SuperScrollView::ScrollPosition position) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]->Definition == definition) {
            DebugLog("Scroll To Definition", definition);
            if (SuperScrollView)
                SuperScrollView->ScrollToIndex(static_cast<int>(i), animated, position);
            return;
        }
}

bool SuperScrollView_GridLayout_List::DefinitionIsTopMostItem(Definition* definition) const {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]->Definition == definition)
            return SuperScrollView && SuperScrollView->IndexIsTopMostItem(static_cast<int>(i));
    return false;
}

bool SuperScrollView_GridLayout_List::SectionIsHeader(int section) const {
    if (section < 0 || section >= static_cast<int>(sections.size()))
        return false;
    const auto& slots = sections[static_cast<std::size_t>(section)].Items;
    // AddItems never puts anything beside a header, so the first slot speaks for the whole
    // section.
    return !slots.empty() && slots.front()->Type == DT::Header;
}

// ---- Delegates

SuperScrollView_Cell* SuperScrollView_GridLayout_List::GetCell(::SuperScrollView& scrollView, int index) {
    // An index outside items throws, so the rectangles must not outnumber the slots.
    const ScrollViewData& slot = *items.at(static_cast<std::size_t>(index));
    SuperScrollView_Cell* cell = scrollView.GetCellView(slot.Template, index);
    if (!cell)
        return nullptr;
    // The set-up runs for reused cells as well as new ones. A template without an item component
    // is still shown, just not filled in.
    if (auto* item = cell->scene_object().get_component<SuperScrollView_Item>()) {
        switch (slot.Type) {
        case DT::Header:
            item->SetupHeader(Viewer, slot.Section);
            break;
        case DT::Adder:
            item->SetupAdder(Viewer, slot.Section);
            break;
        case DT::Item:
            item->SetupItem(Viewer, slot.Section, slot.Definition);
            break;
        }
    }
    return cell;
}

int SuperScrollView_GridLayout_List::Section_Count(::SuperScrollView&) {
    return static_cast<int>(sections.size());
}

int SuperScrollView_GridLayout_List::Item_Count(::SuperScrollView&, int section) {
    return static_cast<int>(sections.at(static_cast<std::size_t>(section)).Items.size());
}

int SuperScrollView_GridLayout_List::Column_Count(::SuperScrollView&, int section) {
    // With one column and no even distribution the layout's shrink is 0, so a header keeps its
    // full width.
    return SectionIsHeader(section) ? 1 : Settings().ColumnCount;
}

glm::vec2 SuperScrollView_GridLayout_List::ZoomedItemSize(glm::vec2 main) const {
    const SuperScrollView_GridLayout_Settings& s = Settings();
    return s.ItemSize.ZoomedSize(main, s.AutoSelect ? s.ZoomAmount : 1.0f);
}

glm::vec2 SuperScrollView_GridLayout_List::Item_Size(::SuperScrollView& scrollView, int section) {
    const SuperScrollView_GridLayout_Settings& s = Settings();
    const glm::vec2 main = scrollView.MainRectSize();
    // A header spans the view across the scrolling. With a view of 400 × 600 and HeaderSize 40 it
    // is 400 × 40 when scrolling vertically and 40 × 600 when scrolling horizontally.
    if (SectionIsHeader(section))
        return s.Direction == ::Direction::Vertical ? glm::vec2(main.x, s.HeaderSize)
                                                    : glm::vec2(s.HeaderSize, main.y);
    return ZoomedItemSize(main - s.SectionPadding.Size());
}

// A zoom of 1 makes the layout return every slot at its static rectangle.
float SuperScrollView_GridLayout_List::ZoomAmount(::SuperScrollView&) {
    return Settings().AutoSelect ? Settings().ZoomAmount : 1.0f;
}

float SuperScrollView_GridLayout_List::Column_Spacing(::SuperScrollView&, int) {
    return Settings().ColumnSpacing;
}

float SuperScrollView_GridLayout_List::Section_Spacing(::SuperScrollView&) {
    return Settings().SectionSpacing;
}

float SuperScrollView_GridLayout_List::Row_Spacing(::SuperScrollView& scrollView, int) {
    const SuperScrollView_GridLayout_Settings& s = Settings();
    float r = s.RowSpacing;
    // The centring space is added between rows as well. With RowSpacing 20, a top padding of 10, a
    // view 600 high and items 200 high, the result is 20 + 210 = 230. The layout also uses section
    // 0's value in its zoom pitch, so a change here alters how far the zoom reaches.
    if (s.CenterItems && s.EvenlyDistributeItems)
        r += ScrollView_Padding(scrollView).Top;
    return r;
}

Padding SuperScrollView_GridLayout_List::Section_Padding(::SuperScrollView&, int section) {
    return SectionIsHeader(section) ? Padding{} : Settings().SectionPadding;
}

Padding SuperScrollView_GridLayout_List::ScrollView_Padding(::SuperScrollView& scrollView) {
    const SuperScrollView_GridLayout_Settings& s = Settings();
    Padding p = s.ScrollViewPadding;
    if (!s.CenterItems)
        return p;
    const glm::vec2 main = scrollView.MainRectSize();
    const glm::vec2 item = ZoomedItemSize(main);
    // Half the free space on each side lets the first and last slots reach the middle of the view.
    // In a view 600 high with items of 200, half is 200, so without other padding the first item
    // lies from 200 to 400, centred on 300. An item larger than the view makes this negative.
    // Truncating keeps the paddings whole: 199.5 becomes 199.
    const glm::vec2 half = (main - item) * 0.5f;
    p.Left = std::trunc(s.ScrollViewPadding.Left + half.x);
    p.Right = std::trunc(s.ScrollViewPadding.Right + half.x);
    p.Top = std::trunc(s.ScrollViewPadding.Top + half.y);
    p.Bottom = std::trunc(s.ScrollViewPadding.Bottom + half.y);
    return p;
}

bool SuperScrollView_GridLayout_List::Section_EvenlyDistributeItems(::SuperScrollView&, int section) {
    // Even distribution in a single column would narrow a header by twice the column spacing, so
    // headers are left out.
    return !SectionIsHeader(section) && Settings().EvenlyDistributeItems;
}

bool SuperScrollView_GridLayout_List::Section_EvenlyDistributeItems_Vertically(::SuperScrollView&,
                                                                               int section) {
    return !SectionIsHeader(section) && Settings().EvenlyDistributeItemsVertically;
}

float SuperScrollView_GridLayout_List::SnapVelocityThreshold(::SuperScrollView&) {
    return Settings().SnapVelocityThreshold;
}

Padding SuperScrollView_GridLayout_List::VisibilityPadding(::SuperScrollView&) {
    return Settings().SectionPadding;
}

::Direction SuperScrollView_GridLayout_List::ScrollView_Direction(::SuperScrollView&) {
    return Settings().Direction;
}
