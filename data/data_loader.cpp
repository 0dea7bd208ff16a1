/*
 * Picks a template by the record's type name, read through the Global_Defaults that global points
 * to. The derived loader tries its known types first and hands everything else to the base, which
 * logs an error and returns nullptr.
 */
#include "data/data_loader.h"

#include "core/global_defaults.h"
#include "core/global_properties.h"
#include "core/scene_object_extension.h"
#include "data/definition.h"
#include "engine/core/log.h"

Definition* Data_Loader::DefaultDefinitionForData(const SaveValue&) {
    engine::Log::error("UNKNOWN DATA TYPE");
    return nullptr;
}

void Slime_Data_Loader::on_create() {
    Data_Loader::on_create();
    SceneObjectExtension::CheckIfMissing(*this, global, "global");
}

Definition* Slime_Data_Loader::DefaultDefinitionForData(const SaveValue& data) {
    const SaveRecord* record = data.as_record();
    const Global_Defaults* defaults = global ? global->Defaults : nullptr;
    if (record && defaults) {
        const std::string_view type = record->RecordType();
        Definition* found = nullptr;
        if (type == "Data_Gift")
            found = defaults->Gift;
        else if (type == "Data_Slime")
            found = defaults->Slime;
        else if (type == "Data_Video")
            found = defaults->Video;
        // A known type whose default is not set also falls through to the base's error.
        if (found)
            return found;
    }
    return Data_Loader::DefaultDefinitionForData(data);
}
