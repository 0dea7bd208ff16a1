/*
 * Flattens the definition lists of a viewer's sections into one ordered backing sequence, keeps a
 * selection over it and passes events to registered listeners. List changes arrive in
 * ListResponse, which rebuilds the backing before it raises the matching event. Select and
 * Deselect change the selected vector first and then raise through RaiseEvent. The lookups and
 * pickers work on the backing sequence or its unlocked part. on_loaded empties the listener lists,
 * so registrations made before it are lost.
 */
#include "data/variabledefinition_viewer.h"

#include "core/scene_object_extension.h"
#include "data/definition.h"
#include "data/variabledefinition_list_listener.h"
#include "data/variabledefinition_viewer_listener.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

#include <algorithm>

VariableDefinition_Viewer::State::State(const VariableDefinition_Viewer& viewer)
    : Settings(viewer.LayoutSettings() ? viewer.LayoutSettings()->DirtyInt() : 0),
      Definitions(viewer.backingDefinitions) {}

bool VariableDefinition_Viewer::State::IsDirty(const State& currentState) const {
    return Settings != currentState.Settings || Definitions != currentState.Definitions;
}

VariableDefinition_Viewer::VariableDefinition_Viewer() = default;

VariableDefinition_Viewer::~VariableDefinition_Viewer() {
    // A listener's unregister reaches through its viewer pointer when that is set, so the pointers
    // are cleared here for listeners that outlive the viewer.
    for (VariableDefinition_Viewer_Listener* l : std::vector(listeners))
        l->viewer = nullptr;
    for (VariableDefinition_Viewer_Item_Listener* l : std::vector(itemListeners))
        l->viewer = nullptr;
}

void VariableDefinition_Viewer::on_loaded() {
    DebugLog("Debug enabled");
    DebugLog("CLEAR LISTENERS");
    listeners.clear();
    itemListeners.clear();
    ClearSelected();
    CreateBacking();
    superScrollView_GridLayout_List = nullptr;
}

Viewer_Layout_Settings* VariableDefinition_Viewer::LayoutSettings() const {
    if (settingsTemplate)
        return &settingsTemplate->LayoutSettings();
    return Settings.get();
}

// Sections without a list are skipped; listed definitions must be non-null, as their names are
// read here. backingNames[i] has to stay the name of backingDefinitions[i], since Definition_Named
// uses the index of one in the other. The names are copies, so lookups notice a changed display
// name only after the next rebuild.
void VariableDefinition_Viewer::CreateBacking() {
    backingDefinitions.clear();
    backingNames.clear();
    for (const Section& section : sections)
        if (section.List) {
            const std::vector<Definition*> items = section.List->Definitions();
            backingDefinitions.insert(backingDefinitions.end(), items.begin(), items.end());
        }
    backingNames.reserve(backingDefinitions.size());
    for (const Definition* d : backingDefinitions)
        backingNames.push_back(d->DisplayName());
}

// ---- Reading

Definition* VariableDefinition_Viewer::Selected_Definition() {
    // In single-select this fills an empty selection with the first backing item, so even a read
    // can change the selection. In multi-select the last entry stands for the whole selection.
    SelectIfNeeded();
    return selected.empty() ? nullptr : selected.back();
}

std::vector<Definition*> VariableDefinition_Viewer::Selected_Definitions() {
    SelectIfNeeded();
    return selected;
}

// Gives the first match in the backing sequence, or -1 when nothing is selected or the selected
// item is no longer listed.
int VariableDefinition_Viewer::Selected_Index() {
    const Definition* d = Selected_Definition();
    const auto it = std::find(backingDefinitions.begin(), backingDefinitions.end(), d);
    return d && it != backingDefinitions.end() ? static_cast<int>(it - backingDefinitions.begin()) : -1;
}

bool VariableDefinition_Viewer::IsSelected(const Definition* definition) const {
    return std::find(selected.begin(), selected.end(), definition) != selected.end();
}

bool VariableDefinition_Viewer::IsLocked(const Definition* definition) const {
    const Viewer_Layout_Settings* s = LayoutSettings();
    const Definition_Unlock_Rules* rules = s ? s->UnlockRules() : nullptr;
    // Without settings, rules or a definition, nothing counts as locked.
    return rules && definition && !rules->IsUnlocked(*definition);
}

std::vector<Definition*> VariableDefinition_Viewer::UnlockedDefinitions() const {
    std::vector<Definition*> out;
    out.reserve(backingDefinitions.size());
    for (Definition* d : backingDefinitions)
        if (!IsLocked(d))
            out.push_back(d);
    return out;
}

int VariableDefinition_Viewer::TotalUnlockedInList(const VariableDefinition_List& list) const {
    int n = 0;
    for (const Definition* d : list.Definitions())
        n += IsLocked(d) ? 0 : 1;
    return n;
}

Definition* VariableDefinition_Viewer::Definition_Named(const std::string& name) const {
    for (std::size_t i = 0; i < backingNames.size(); ++i)
        if (backingNames[i] == name)
            return backingDefinitions[i];
    return FirstDefinition();
}

bool VariableDefinition_Viewer::Contains(const std::string& name) const {
    return name.empty() || std::find(backingNames.begin(), backingNames.end(), name) != backingNames.end();
}

std::vector<Definition*> VariableDefinition_Viewer::Pool(bool onlyUnlocked) const {
    return onlyUnlocked ? UnlockedDefinitions() : backingDefinitions;
}

Definition* VariableDefinition_Viewer::RandomItem(bool onlyUnlocked) const {
    const std::vector<Definition*> pool = Pool(onlyUnlocked);
    if (pool.empty())
        return nullptr;
    return pool[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(pool.size())))];
}

std::vector<Definition*> VariableDefinition_Viewer::RandomItems(bool onlyUnlocked, int randomCount) const {
    const std::vector<Definition*> pool = Pool(onlyUnlocked);
    const int n = static_cast<int>(pool.size());
    if (n == 0)
        return {};
    // For a pool of 5, a randomCount of 8 gives 5, and 0 or less draws from 1 to 5; n + 1 is
    // passed so that 5 itself can come up.
    const int k = randomCount > 0 ? std::min(randomCount, n) : engine::Random::range(1, n + 1);
    // Selection sampling from the last item: each is taken with probability (still needed / left).
    std::vector<Definition*> result(static_cast<std::size_t>(k), nullptr);
    int needed = k;
    // With a pool of 4 and k = 2, index 3 is taken with chance 2/4. If taken, it goes to result[1]
    // and index 2 follows with chance 1/3; if not, index 2 has chance 2/3. Once needed equals a
    // the ratio is 1, so all remaining items are taken and no slot stays null. Filling result from
    // its end keeps pool order.
    for (int a = n; a > 0 && needed > 0; --a) {
        if (engine::Random::value() <= static_cast<float>(needed) / static_cast<float>(a)) {
            result[static_cast<std::size_t>(needed - 1)] = pool[static_cast<std::size_t>(a - 1)];
            --needed;
        }
    }
    return result;
}

Definition* VariableDefinition_Viewer::NextItem(const Definition* current, bool onlyUnlocked) const {
    const std::vector<Definition*> pool = Pool(onlyUnlocked);
    if (pool.empty())
        return nullptr;
    // Searching from the back finds the last occurrence of an item listed twice. An item outside
    // the pool, such as a locked one when onlyUnlocked is set, leads to the front.
    const auto it = std::find(pool.rbegin(), pool.rend(), current);
    if (it == pool.rend())
        return pool.front();
    // rend() - it counts the entries up to and including the match. For index 2 of 3 that is 3, so
    // at is 2 and (2 + 1) % 3 wraps to 0.
    const std::size_t at = static_cast<std::size_t>(pool.rend() - it - 1);
    return pool[(at + 1) % pool.size()];
}

Definition* VariableDefinition_Viewer::PrevItem(const Definition* current, bool onlyUnlocked) const {
    const std::vector<Definition*> pool = Pool(onlyUnlocked);
    if (pool.empty())
        return nullptr;
    const auto it = std::find(pool.rbegin(), pool.rend(), current);
    if (it == pool.rend())
        return pool.front();
    const std::size_t at = static_cast<std::size_t>(pool.rend() - it - 1);
    // Index 0 is handled apart because at is unsigned and cannot go below zero; in a pool of 3 it
    // leads to index 2.
    return pool[at == 0 ? pool.size() - 1 : at - 1];
}

VariableDefinition_Viewer::SelectStyle
VariableDefinition_Viewer::SelectStyleForDefinition(const Definition* definition) {
    // Done first so that the default item already gets the selected style before any call to
    // Select.
    SelectIfNeeded();
    if (HighlightSelected && IsSelected(definition))
        return SelectStyle::Selected;
    const Viewer_Layout_Settings* s = LayoutSettings();
    return !s || s->BackgroundsShown() ? SelectStyle::Unselected : SelectStyle::None;
}

Button_Color_Set VariableDefinition_Viewer::ButtonColors(const Definition* definition) {
    const SelectStyle style = SelectStyleForDefinition(definition);
    if (Theme)
        return Theme->Button_Colors(style, definition);
    return VariableDefinition_Viewer_Theme().Button_Colors(style, definition);
}

// ---- Selection

void VariableDefinition_Viewer::SelectIfNeeded() {
    // The default is added silently: no event is raised and focused stays as it was. In
    // multi-select an empty selection is left empty.
    if (selected.empty() && !backingDefinitions.empty() && !MultiSelect)
        selected.push_back(backingDefinitions.front());
}

// Single-select replaces the selection; multi-select toggles, so choosing a selected item takes it
// out. With MultiSelectMax 3 and A, B, C selected, choosing D gives A, B, D when
// MultiSelectMaxReplaceLast is set and leaves A, B, C otherwise; a maximum of 0 or below means no
// limit. Selected is raised in all these cases, so a listener has to ask IsSelected for the
// outcome.
void VariableDefinition_Viewer::Select(Definition* definition) {
    DebugLog("Select", definition);
    if (!definition)
        return;
    if (!MultiSelect) {
        selected.assign(1, definition);
    } else if (const auto it = std::find(selected.begin(), selected.end(), definition);
               it != selected.end()) {
        selected.erase(it);
    } else if (MultiSelectMax <= 0 || static_cast<int>(selected.size()) < MultiSelectMax) {
        selected.push_back(definition);
    } else if (MultiSelectMaxReplaceLast) {
        selected[static_cast<std::size_t>(MultiSelectMax - 1)] = definition;
    }
    RaiseSelected(definition);
}

void VariableDefinition_Viewer::RaiseSelected(Definition* definition) {
    DebugLog("Selected", definition);
    focused = definition;
    RaiseEvent(definition, EventType::Selected);
}

void VariableDefinition_Viewer::Deselect(Definition* definition) {
    DebugLog("Deselect", definition);
    const auto it = std::find(selected.begin(), selected.end(), definition);
    if (!definition || it == selected.end())
        return;
    selected.erase(it);
    // Passing null also clears the focus. In single-select the next read of the selection picks
    // the first backing item again, if there is one.
    RaiseSelected(nullptr);
}

void VariableDefinition_Viewer::SelectAll() {
    DebugLog("Select All");
    selected = backingDefinitions;
    ForceReload();
}

void VariableDefinition_Viewer::ClearSelected() {
    DebugLog("Clear Selected");
    selected.clear();
}

void VariableDefinition_Viewer::ClearSelected_And_Select_FirstDefinition() {
    DebugLog("CLEAR SELECTED AND SELECT FIRST DEFINITION");
    // Emptying first matters in multi-select, where Select would remove the item if it was already
    // selected.
    ClearSelected();
    if (!backingDefinitions.empty())
        Select(backingDefinitions.front());
}

void VariableDefinition_Viewer::ClearSelected_And_Select_LastDefinition() {
    DebugLog("CLEAR SELECTED AND SELECT LAST DEFINITION");
    ClearSelected();
    if (!backingDefinitions.empty())
        Select(backingDefinitions.back());
}

void VariableDefinition_Viewer::ChangeMultiSelect(bool multiSelect, int multiSelectMax) {
    MultiSelect = multiSelect;
    MultiSelectMax = multiSelectMax;
    // Read after MultiSelect has changed: an empty selection yields the first backing item in
    // single-select, but null in multi-select, where Select then does nothing. Otherwise only the
    // last selected item survives, and clearing before Select keeps it from being toggled off.
    Definition* keep = Selected_Definition();
    selected.clear();
    Select(keep);
}

// ---- Raising

void VariableDefinition_Viewer::ForceReload() {
    DebugLog("Force Reload");
    RaiseEvent(nullptr, EventType::ForceReload);
}

void VariableDefinition_Viewer::ClearSelectedAndForceReload() {
    ClearSelected();
    ForceReload();
}

void VariableDefinition_Viewer::ScrollToStartAnimated(Definition* definition) {
    DebugLog("Scroll To Start Animated", definition);
    RaiseEvent(definition, EventType::ScrollToStartAnimated);
}

void VariableDefinition_Viewer::ScrollToMiddleAnimated(Definition* definition) {
    DebugLog("Scroll To Middle Animated", definition);
    RaiseEvent(definition, EventType::ScrollToMiddleAnimated);
}

void VariableDefinition_Viewer::RaiseFocused(Definition* definition) {
    DebugLog("Focused ", definition);
    focused = definition;
    RaiseEvent(definition, EventType::Focused);
}

void VariableDefinition_Viewer::RaiseAdded(Definition* definition) {
    DebugLog("Added", definition);
    RaiseEvent(definition, EventType::Added);
}

void VariableDefinition_Viewer::RaiseDeleted(Definition* definition) {
    DebugLog("Deleted", definition);
    RaiseEvent(definition, EventType::Deleted);
}

void VariableDefinition_Viewer::RaiseEvent(Definition* definition, EventType type) {
    const std::size_t n = listeners.size();
    // Callbacks may change the list while it is walked. Going down lets a listener append others
    // or remove itself without shifting the ones still to come. The bounds check covers larger
    // removals: if the callback at index 4 leaves 2 entries, indexes 3 and 2 are skipped.
    for (std::size_t i = n; i-- > 0;) {
        if (i >= listeners.size())
            continue;
        VariableDefinition_Viewer_Listener* l = listeners[i];
        if (l->response)
            l->response(this, definition, type);
    }
}

void VariableDefinition_Viewer::RaiseItemEvent(SuperScrollView_Item* item, ItemEventType type) {
    const std::size_t n = itemListeners.size();
    for (std::size_t i = n; i-- > 0;) {
        if (i >= itemListeners.size())
            continue;
        VariableDefinition_Viewer_Item_Listener* l = itemListeners[i];
        if (l->response)
            l->response(this, item, type);
    }
}

// ---- Subscribing

namespace {

// A null listener is ignored. One already in the list is reported to the log and still appended,
// so it is then called once per entry.
template <class Listener>
void register_once(std::vector<Listener*>& list, Listener* listener, const char* tooMany) {
    if (!listener)
        return;
    if (std::find(list.begin(), list.end(), listener) != list.end())
        engine::Log::error(tooMany + listener->Description());
    list.push_back(listener);
}

template <class Listener> void unregister_first(std::vector<Listener*>& list, Listener* listener) {
    const auto it = std::find(list.begin(), list.end(), listener);
    if (it != list.end())
        list.erase(it);
}

} // namespace

void VariableDefinition_Viewer::RegisterListener(VariableDefinition_Viewer_Listener* listener) {
    register_once(listeners, listener, "TOO MANY LISTENERS ");
}

void VariableDefinition_Viewer::UnregisterListener(VariableDefinition_Viewer_Listener* listener) {
    unregister_first(listeners, listener);
}

void VariableDefinition_Viewer::RegisterItemListener(VariableDefinition_Viewer_Item_Listener* listener) {
    register_once(itemListeners, listener, "TOO MANY ITEM LISTENERS ");
}

void VariableDefinition_Viewer::UnregisterItemListener(VariableDefinition_Viewer_Item_Listener* listener) {
    unregister_first(itemListeners, listener);
}

// The callbacks hold this viewer by raw pointer, so it must still exist whenever a section list
// raises an event through them.
void VariableDefinition_Viewer::CreateListeners(engine::SceneObject& go) {
    for (const Section& section : sections)
        VariableDefinition_List_Listener::Create(
            go, section.List,
            [this](VariableDefinition_List* list, Definition* d, VariableDefinition_List::EventType t) {
                ListResponse(list, d, t);
            });
}

// Rebuilding the backing before raising lets listeners read the current items in their response.
// The list must therefore have changed its own contents before it reports.
void VariableDefinition_Viewer::ListResponse(VariableDefinition_List*, Definition* definition,
                                             VariableDefinition_List::EventType type) {
    using T = VariableDefinition_List::EventType;
    switch (type) {
    case T::Added:
        CreateBacking();
        RaiseAdded(definition);
        break;
    case T::Deleted:
        // Taken out of the selection before the event, so a listener does not find the deleted
        // item still selected.
        std::erase(selected, definition);
        CreateBacking();
        RaiseDeleted(definition);
        break;
    case T::ForceReload:
        ClearSelected();
        CreateBacking();
        ForceReload();
        break;
    case T::Add:
    case T::Delete:
        break;
    }
}

void VariableDefinition_Viewer::DebugLog(std::string_view message, const Definition* definition) const {
    if (!debug)
        return;
    std::string line(message);
    if (definition)
        line += " " + definition->DisplayName();
    SceneObjectExtension::Log(*this, line);
}
