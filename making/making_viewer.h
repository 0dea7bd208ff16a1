#pragma once
// The part of an item viewer the making flow uses: ordered items, a selection and a focused item,
// with listeners that hear selection, focus and reload requests. Stands in until the item viewers
// exist; the names follow theirs.
#include "engine/assets/asset_class.h"

#include <functional>
#include <vector>

class Definition;

class Making_Viewer : public engine::Asset {
public:
    enum class EventType : int { Selected = 2, ForceReload = 3, Focused = 6 };
    using Listener = std::function<void(Definition*, EventType)>;

    std::vector<Definition*> items;
    std::vector<Definition*> selected;
    Definition* focused = nullptr;

    static void describe(engine::AssetFields<Making_Viewer>& f);

    const std::vector<Definition*>& Definitions() const { return items; }
    Definition* FirstDefinition() const { return items.empty() ? nullptr : items.front(); }
    Definition* Selected_Definition() const { return selected.empty() ? nullptr : selected.front(); }
    template <class T> T* Selected_Of() const { return dynamic_cast<T*>(Selected_Definition()); }
    bool IsSelected(const Definition* definition) const;

    // Adds to the selection (single select: replaces it) and raises Selected.
    void Select(Definition* definition);
    void ClearSelected() { selected.clear(); }
    void ClearSelected_And_Select_FirstDefinition();
    void ForceReload() { Raise(nullptr, EventType::ForceReload); }
    void RaiseFocused(Definition* definition);

    bool MultiSelect = false;

    // Returns an id for RemoveListener; listeners are called from the last added to the first.
    int AddListener(Listener listener);
    void RemoveListener(int id);

private:
    void Raise(Definition* definition, EventType type);
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

// The viewers the making flow reads, by their names.
class Making_Viewers : public engine::Asset {
public:
    Making_Viewer *Slime_Type = nullptr, *Slime_Color_Type = nullptr, *Slime_Color_1 = nullptr,
                  *Slime_Color_2 = nullptr, *Slime_Color_3 = nullptr, *Decorations_Type = nullptr,
                  *Decorations_Material = nullptr, *Decorations_Colors = nullptr,
                  *Selected_Decorations_Types = nullptr, *Mixers = nullptr, *Orders = nullptr,
                  *Slimes_Play = nullptr, *Gift_Wrap = nullptr, *Gift_Ribbon = nullptr;
    static void describe(engine::AssetFields<Making_Viewers>& f);
};
