/*
 * Stores definitions as handles, flattens nested lists for display and random choice, and tells
 * listeners about changes. Changes to the entries are made before the event is raised, so a
 * listener sees the new state, and removed objects are destroyed only after the listeners have
 * returned. Saving works on the raw entries and lookups on the flattened ones, so the two can
 * differ in length. Listeners are raw pointers, which both sides must clear when they go away.
 */
#include "data/variabledefinition_list.h"

#include "data/variabledefinition_list_listener.h"
#include "engine/assets/asset_fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

#include <algorithm>

namespace {
// The outermost list has depth 0 and expansion stops at depth 16, so a list holding one item and
// itself yields that item 17 times.
constexpr int kMaxNesting = 16; // a list that contains itself stops here
}

void VariableDefinition_List::describe(engine::AssetFields<VariableDefinition_List>& f) {
    f.field("definitions", &VariableDefinition_List::definitions);
}

// Listeners and load notes are not copied: a copy starts with no subscribers, since each listener
// points at one list only.
VariableDefinition_List::VariableDefinition_List(const VariableDefinition_List& other)
    : Definition(other), definitions(other.definitions) {}

// Clears the back pointers, or a listener outliving the list would later unregister from freed
// memory.
VariableDefinition_List::~VariableDefinition_List() {
    for (VariableDefinition_List_Listener* l : list_Listeners)
        if (l && l->list == this)
            l->list = nullptr;
}

void VariableDefinition_List::on_loaded() {
    Definition::on_loaded();
    list_Listeners.clear();
    SetDefaults();
}

bool VariableDefinition_List::Contains(const Definition* definition) const {
    return definition && std::find(definitions.begin(), definitions.end(), definition) != definitions.end();
}

void VariableDefinition_List::flatten(std::vector<Definition*>& out, bool includeLists, int depth) const {
    for (const DefinitionHandle& entry : definitions) {
        Definition* d = entry.get();
        if (!d)
            continue;
        if (auto* nested = dynamic_cast<VariableDefinition_List*>(d)) {
            if (depth >= kMaxNesting)
                continue;
            // Only lists directly inside the outermost one are pushed, as the recursion passes
            // false; deeper lists contribute just their items.
            if (includeLists)
                out.push_back(nested);
            nested->flatten(out, false, depth + 1); // hidden lists are expanded too
        } else if (!d->Hide) {
            out.push_back(d);
        }
    }
}

std::vector<Definition*> VariableDefinition_List::Definitions() const {
    std::vector<Definition*> out;
    flatten(out, false, 0);
    return out;
}

std::vector<Definition*> VariableDefinition_List::Items() const {
    std::vector<Definition*> out;
    flatten(out, true, 0);
    return out;
}

Definition* VariableDefinition_List::RandomItem() const {
    std::vector<Definition*> all = Definitions();
    // The flattened list is tested because a list with only hidden entries has a Count() above
    // zero and still nothing to choose.
    if (all.empty())
        return nullptr;
    return all[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(all.size())))];
}

std::vector<Definition*> VariableDefinition_List::RandomItems() const {
    if (definitions.empty())
        return {};
    // k comes from the raw entry count, so with hidden entries it can exceed the number of
    // flattened ones.
    const int k = Count() == 1 ? 1 : engine::Random::range(1, Count());
    const std::vector<Definition*> all = Definitions();
    // Selection sampling: each entry, from the last, is taken with probability (still needed / left).
    std::vector<Definition*> result(static_cast<std::size_t>(k), nullptr);
    int a = static_cast<int>(all.size());
    int r = k;
    // With three entries and k = 2 the last is taken if u <= 2/3; if it is, the next needs u <=
    // 1/2, and if that fails the first has ratio 1/1. With k = 4 and three entries the ratios are
    // 4/3, 3/2 and 2/1, so slots 3, 2 and 1 are filled and slot 0 stays nullptr.
    while (a > 0) {
        const float u = engine::Random::value();
        const int next = a - 1;
        if (u <= static_cast<float>(r) / static_cast<float>(a)) {
            // Filling from the back while walking from the back keeps the list order.
            result[static_cast<std::size_t>(r - 1)] = all[static_cast<std::size_t>(next)];
            if (r == 1)
                break;
            --r;
        }
        a = next;
    }
    return result;
}

Definition* VariableDefinition_List::Definition_Named(const std::string& name) const {
    const std::vector<Definition*> all = Definitions();
    for (Definition* d : all)
        if (d->Name == name)
            return d;
    return all.empty() ? nullptr : all.front();
}

void VariableDefinition_List::AddDefinition(Definition* definition, bool raise) {
    if (!definition)
        return;
    DebugLog("Add Definition", definition);
    if (Contains(definition)) {
        engine::Log::error("CANNOT ADD DUPLICATE DEFINITION " + definition->name);
    } else {
        definitions.push_back(definition);
    }
    // Raised for a duplicate as well, so listeners cannot take Added as proof that the list grew.
    if (raise)
        RaiseEvent(definition, EventType::Added);
}

void VariableDefinition_List::AddDefinitions(const std::vector<Definition*>& toAdd, bool raise) {
    if (debug)
        DebugLog("Add Definitions Count " + std::to_string(toAdd.size()));
    for (Definition* d : std::vector<Definition*>(toAdd))
        AddDefinition(d, raise); // toAdd may be this list
}

void VariableDefinition_List::Delete(Definition* definition, bool destroy) {
    DebugLog("Delete", definition);
    auto it = std::find(definitions.begin(), definitions.end(), definition);
    // Dead entries read as nullptr, so a null argument could match one; the first test rules that
    // out.
    if (!definition || it == definitions.end())
        return;
    definitions.erase(it);
    // Listeners still see the item; it is freed once they have run (unless one put it back).
    RaiseEvent(definition, EventType::Deleted);
    if (destroy)
        destroy_all({definition}, this);
}

void VariableDefinition_List::Clear(bool destroy, bool raise) {
    DebugLog("Clear");
    std::vector<DefinitionHandle> old;
    // The list is already empty when listeners run, while the old objects still exist for them to
    // let go of.
    old.swap(definitions);
    if (raise)
        ForceReload();
    if (destroy)
        destroy_all(old, this);
}

void VariableDefinition_List::RaiseAdd() {
    DebugLog("Add");
    RaiseEvent(nullptr, EventType::Add);
}

void VariableDefinition_List::RaiseDelete(Definition* definition) {
    DebugLog("Delete");
    RaiseEvent(definition, EventType::Delete);
}

void VariableDefinition_List::ForceReload() {
    DebugLog("Force Reload");
    RaiseEvent(nullptr, EventType::ForceReload);
}

void VariableDefinition_List::SetDefaults() {
    std::erase_if(definitions, [](const DefinitionHandle& d) { return !Exists(d); });
}

void VariableDefinition_List::RegisterListener(VariableDefinition_List_Listener* listener) {
    if (!listener)
        return;
    if (std::find(list_Listeners.begin(), list_Listeners.end(), listener) != list_Listeners.end())
        engine::Log::error("TOO MANY LISTENERS " + listener->Description());
    list_Listeners.push_back(listener);
}

void VariableDefinition_List::UnregisterListener(VariableDefinition_List_Listener* listener) {
    auto it = std::find(list_Listeners.begin(), list_Listeners.end(), listener);
    if (it != list_Listeners.end())
        list_Listeners.erase(it);
}

void VariableDefinition_List::RaiseEvent(Definition* definition, EventType type) {
    if (type == EventType::Added)
        DebugLog("Added");
    if (type == EventType::Deleted)
        DebugLog("Deleted");
    const std::size_t n = list_Listeners.size();
    // Counting down by index lets a response unregister its own listener: if the one at 2 leaves,
    // 1 and 0 keep their places. The bounds check covers a response that removes several.
    for (std::size_t i = n; i-- > 0;) {
        if (i >= list_Listeners.size())
            continue;
        VariableDefinition_List_Listener* l = list_Listeners[i];
        if (l->response)
            l->response(this, definition, type);
    }
}

SaveValue VariableDefinition_List::SaveData() {
    SaveValue::Array items;
    items.reserve(definitions.size());
    for (const DefinitionHandle& entry : definitions) {
        Definition* d = entry.get();
        // A dead entry is written as None, so the array has one item per entry.
        items.push_back(d ? d->SaveData() : SaveValue());
    }
    return SaveValue::array(std::move(items));
}

void VariableDefinition_List::LoadData(const SaveValue& data) {
    const SaveValue::Array* items = data.as_array();
    // None is accepted and leaves the list empty. Another type throws before the swap, so the
    // current entries survive.
    if (!items && !data.is_none())
        throw SaveDataTypeError(SaveId(), "array", data);
    std::vector<DefinitionHandle> old;
    old.swap(definitions);
    loadNotes_.clear();
    if (items)
        for (std::size_t i = 0; i < items->size(); ++i) {
            if (Definition* d = DefinitionForData((*items)[i]))
                definitions.push_back(d);
            else
                loadNotes_.push_back("item " + std::to_string(i) + " has no template and was left out");
        }
    ForceReload();
    // The old objects go last, after the reload listeners have switched to the new entries.
    destroy_all(old, this);
}

void VariableDefinition_List::destroy_all(const std::vector<DefinitionHandle>& doomed,
                                          const VariableDefinition_List* keeper) {
    // Handles are read again at each step, so an object listed twice or destroyed along with an
    // earlier one is not destroyed again. Objects that are back in keeper are spared.
    for (const DefinitionHandle& d : doomed)
        if (Definition* live = d.get(); live && !keeper->Contains(live))
            Destroy(d);
}

PLUMBIX_ASSET_CLASS(VariableDefinition_List, Definition)
