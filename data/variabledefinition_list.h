#pragma once
// An ordered, observable list of definitions: authored catalogues and the player's owned items.
// Saved as the array of its items' records. Listeners are told of additions, deletions, requests
// and wholesale reloads, the last registered first, synchronously.
#include "data/definition.h"

#include <cstdint>
#include <utility>
#include <vector>

class VariableDefinition_List_Listener;

class VariableDefinition_List : public Definition {
public:
    enum class EventType : std::int32_t { Add = 0, Added = 1, Delete = 2, Deleted = 3, ForceReload = 4 };

    std::vector<VariableDefinition_List_Listener*> list_Listeners;
    // Insertion order. An entry destroyed elsewhere reads as nullptr (a later definition at its
    // address is not taken for it) and is skipped.
    std::vector<DefinitionHandle> definitions;

    static void describe(engine::AssetFields<VariableDefinition_List>& f);

    VariableDefinition_List() = default;
    VariableDefinition_List(const VariableDefinition_List& other);
    ~VariableDefinition_List() override;

    void on_loaded() override;

    // Entries, hidden and nested ones included.
    int Count() const { return static_cast<int>(definitions.size()); }
    // Holds that very object.
    bool Contains(const Definition* definition) const;
    // Flattened for display: nested lists expanded, hidden and dead entries left out.
    std::vector<Definition*> Definitions() const;
    // The same, with each nested list object just before its items.
    std::vector<Definition*> Items() const;
    // One entry of Definitions(), uniformly; nullptr when there is none.
    Definition* RandomItem() const;
    // k in [1, Count() - 1] (1 for one entry) entries of Definitions(), in list order; slots beyond
    // the flattened entries stay nullptr. Empty for an empty list.
    std::vector<Definition*> RandomItems() const;
    // The first displayed item whose Name is name, else the first displayed item (nullptr when empty).
    Definition* Definition_Named(const std::string& name) const;

    void AddDefinition(Definition* definition, bool raise);
    void AddDefinitions(const std::vector<Definition*>& toAdd, bool raise);
    // Absent items are ignored. Raises Deleted, then frees a run-time copy when destroy is set.
    void Delete(Definition* definition, bool destroy);
    void Clear(bool destroy, bool raise);
    void RaiseAdd();
    void RaiseDelete(Definition* definition);
    void ForceReload();
    // Drops entries that no longer exist.
    void SetDefaults();

    void RegisterListener(VariableDefinition_List_Listener* listener);
    void UnregisterListener(VariableDefinition_List_Listener* listener);

    // An array of every entry's own record, hidden entries included.
    SaveValue SaveData() override;
    // Rebuilds the entries from saved records (no Added), then ForceReload.
    // A record with no template is left out, and noted.
    void LoadData(const SaveValue& data) override;
    void ResetData() override { Clear(true, true); }
    std::vector<std::string> TakeLoadNotes() override { return std::exchange(loadNotes_, {}); }

private:
    std::vector<std::string> loadNotes_;
    void RaiseEvent(Definition* definition, EventType type);
    void flatten(std::vector<Definition*>& out, bool includeLists, int depth) const;
    static void destroy_all(const std::vector<DefinitionHandle>& doomed, const VariableDefinition_List* keeper);
};
