/*
 * Keeps one record of the class named by RecordClass and passes it through loading and saving.
 * Data is created on demand, so SaveData works before any load.
 */
#include "data/definition_kept_record.h"

#include "data/save_record_class.h"
#include "engine/assets/asset_fields.h"
#include "engine/core/log.h"

void Definition_KeptRecord::describe(engine::AssetFields<Definition_KeptRecord>& f) {
    f.field("RecordClass", &Definition_KeptRecord::RecordClass);
}

SaveValue Definition_KeptRecord::SaveData() {
    if (!Data)
        ResetData();
    return SaveValue::record(Data);
}

void Definition_KeptRecord::LoadData(const SaveValue& data) {
    if (data.is_none()) {
        ResetData();
        return;
    }
    const SaveRecord* record = data.as_record();
    const SaveRecordClass* c = record ? SaveRecordClass::of(*record) : nullptr;
    // The check precedes the assignment, so a rejected value leaves Data as it was.
    if (!c || c->name != RecordClass)
        throw SaveDataTypeError(SaveId(), "record " + RecordClass, data);
    // A clone keeps Data separate from the record inside the loaded value.
    Data = c->clone(*record);
}

void Definition_KeptRecord::ResetData() {
    const SaveRecordClass* c = SaveRecordClass::find(RecordClass);
    if (!c) {
        engine::Log::error("KEPT RECORD " + Name + ": no record class " + RecordClass);
        // An unknown class clears Data instead of keeping a stale record.
        Data.reset();
        return;
    }
    Data = c->create();
}

PLUMBIX_ASSET_CLASS(Definition_KeptRecord, Definition)
