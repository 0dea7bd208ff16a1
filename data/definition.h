#pragma once
// Base of every catalogue item and every owned item. Its identity is its authored Name: the save
// id, the unlock id, the display name and the key saved records use to refer to catalogue items.
// Owned items are run-time copies of a template filled from a saved record (DefinitionForData).
#include "core/game_event.h"
#include "core/isaveable.h"
#include "engine/assets/asset_handle.h"
#include "engine/core/color.h"

#include <string>

namespace engine {
class Prefab;
class SceneObject;
} // namespace engine
class VariableDefinition_Viewer;
class SuperScrollView_Item;

// A link to a definition that may outlive it (list entries, the recorder's recording).
class Definition;
using DefinitionHandle = engine::AssetHandle<Definition>;

class Definition : public GameEvent, public ISaveable {
public:
    enum class UnlockableType : std::int32_t { None = 0, Coins = 1 };
    // Price and description for unlocking.
    struct Unlockable_Record {
        std::string Description;
        UnlockableType Type = UnlockableType::None;
        std::int32_t Cost = 0;
        static void describe(engine::AssetFields<Unlockable_Record>& f);
    };

    const engine::Prefab* Template = nullptr; // scene template for viewer cells (set in code)
    bool Hide = false;
    Unlockable_Record Unlockable;
    bool IsNew = false;
    bool TemplateIsRect = false;
    bool spin = true;
    bool tilt = true;
    engine::Color BackgroundColor{0.9f, 0.9f, 0.9f, 1.0f};

    static void describe(engine::AssetFields<Definition>& f);

    Definition();
    Definition(const Definition& other);
    ~Definition() override;

    void on_loaded() override;

    std::string SaveId() const final { return Name; }
    virtual std::string DisplayName() const { return Name; }
    virtual std::string Description() const { return {}; }
    // The item's scene object under parent: the template (an empty object without one), re-parented
    // with the parent's layer, at the local origin, shown.
    virtual engine::SceneObject& CreateSceneObject(engine::SceneObject& parent);
    virtual void WillAddToViewer(VariableDefinition_Viewer* viewer, SuperScrollView_Item* item,
                                 engine::SceneObject* object);
    void ResetData() override {}
    SaveValue SaveData() override;
    void LoadData(const SaveValue& data) override;
    virtual bool ShouldSpin() const { return spin && !TemplateIsRect; }
    virtual bool ShouldTilt() const { return tilt && !TemplateIsRect; }

    std::string UnlockId() const { return Name; }

    // A new copy of the template the shared data loader names for saveData, filled from it;
    // nullptr when the loader knows no template. The caller owns the copy (see Destroy).
    static Definition* DefinitionForData(const SaveValue& saveData);

    // Whether the definition the handle was taken from still lives (not destroyed, not missing); a
    // new definition at its address does not count. A plain pointer is taken as it is now.
    static bool Exists(const engine::AssetHandle<const Definition>& definition);
    // Frees a run-time copy; authored assets live for the run and are left alone.
    static void Destroy(const engine::AssetHandle<Definition>& definition);
};
