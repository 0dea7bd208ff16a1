/*
 * Turns saved records into live items and frees them again. DefinitionForData asks the shared
 * loader for a template, has the asset database copy it, and fills the copy through the virtual
 * LoadData; Destroy later returns that copy to the database. The base SaveData and LoadData only
 * log an error, so kinds that are saved must override both.
 */
#include "data/definition.h"

#include "core/scene_object_extension.h"
#include "data/data_loader.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/asset_fields.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

void Definition::Unlockable_Record::describe(engine::AssetFields<Unlockable_Record>& f) {
    f.field("Description", &Unlockable_Record::Description);
    f.enumeration("Type", &Unlockable_Record::Type,
                  {{"None", UnlockableType::None}, {"Coins", UnlockableType::Coins}});
    f.field("Cost", &Unlockable_Record::Cost);
}

// Template is not among these authored fields, since code sets it; the copy constructor carries it
// over.
void Definition::describe(engine::AssetFields<Definition>& f) {
    f.field("Hide", &Definition::Hide);
    f.field("Unlockable", &Definition::Unlockable);
    f.field("IsNew", &Definition::IsNew);
    f.field("TemplateIsRect", &Definition::TemplateIsRect);
    f.field("spin", &Definition::spin);
    f.field("tilt", &Definition::tilt);
    f.field("BackgroundColor", &Definition::BackgroundColor);
}

Definition::Definition() = default;

// Template is copied as a pointer, so a copy shares its prefab with the source. A new field must
// be added to this list too, or copies silently fall back to its default.
Definition::Definition(const Definition& other)
    : GameEvent(other), ISaveable(other), Template(other.Template), Hide(other.Hide),
      Unlockable(other.Unlockable), IsNew(other.IsNew), TemplateIsRect(other.TemplateIsRect),
      spin(other.spin), tilt(other.tilt), BackgroundColor(other.BackgroundColor) {}

Definition::~Definition() = default;

bool Definition::Exists(const engine::AssetHandle<const Definition>& definition) {
    return definition.alive();
}

void Definition::Destroy(const engine::AssetHandle<Definition>& handle) {
    Definition* definition = handle.get();
    // A dead handle and an authored asset both end here, so callers need not check first.
    if (!definition || !definition->is_runtime_copy())
        return;
    if (engine::AssetDatabase* db = engine::AssetDatabase::current())
        db->destroy_copy(definition);
}

void Definition::on_loaded() {
    GameEvent::on_loaded();
    if (Hide)
        DebugLog("Hidden");
}

engine::SceneObject& Definition::CreateSceneObject(engine::SceneObject& parent) {
    // TemplateIsRect: the rectangle stretch over the parent comes with the interface rectangles.
    return SceneObjectExtension::CreateSceneObject(parent.scene(), Template, &parent);
}

void Definition::WillAddToViewer(VariableDefinition_Viewer*, SuperScrollView_Item*, engine::SceneObject*) {}

SaveValue Definition::SaveData() {
    engine::Log::error("OOPS! SAVE DATA NOT IMPLENTED " + Name);
    return {};
}

void Definition::LoadData(const SaveValue&) {
    engine::Log::error("OOPS! LOAD DATA NOT IMPLENTED " + Name);
}

Definition* Definition::DefinitionForData(const SaveValue& saveData) {
    Data_Loader* loader = Data_Loader::Instance();
    Definition* source = loader ? loader->DefaultDefinitionForData(saveData) : nullptr;
    if (!source)
        return nullptr;
    engine::AssetDatabase* db = engine::AssetDatabase::current();
    if (!db)
        return nullptr;
    // Saved data goes into the copy, never into the template, which later records of the same type
    // start from.
    auto* copy = dynamic_cast<Definition*>(db->copy_of(*source));
    if (!copy)
        return nullptr;
    // Runs the override of the copy's own class; if it throws, the exception passes on to the
    // caller.
    copy->LoadData(saveData);
    return copy;
}

PLUMBIX_ASSET_CLASS(Definition, GameEvent)
