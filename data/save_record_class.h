#pragma once
// The saved record classes the program knows, by their class name in the file ("Data_Slime"): what the
// save file and the JSON text form need to handle a record through its SaveRecord base. Each record
// registers itself with PLUMBIX_SAVE_RECORD(Type) in its .cpp.
#include "data/save_record_fields.h"

#include <memory>
#include <string>
#include <string_view>

class SaveRecordClass {
public:
    std::string_view name;
    std::shared_ptr<SaveRecord> (*create)() = nullptr;                 // value when created
    std::shared_ptr<SaveRecord> (*clone)(const SaveRecord&) = nullptr; // an independent copy
    void (*assign)(SaveRecord& to, const SaveRecord& from) = nullptr;  // both of this class
    std::shared_ptr<nrbf::Record> (*to_nrbf)(const SaveRecord&) = nullptr;
    std::shared_ptr<SaveRecord> (*from_nrbf)(const nrbf::Record&, SaveProblems&,
                                             const std::string& where) = nullptr;
    void (*write_json)(JsonWriter&, const SaveRecord&) = nullptr;
    // Overwrites the fields present in the object; throws RecordJsonError (the record may then be partly
    // written: callers read into a copy).
    void (*read_json)(SaveRecord&, const JsonNode&) = nullptr;

    // nullptr for a class that is not registered.
    static const SaveRecordClass* find(std::string_view name);
    static const SaveRecordClass* of(const SaveRecord& record) { return find(record.RecordType()); }

    template <save_fields::Record R> static SaveRecordClass make();

    struct Registrar {
        explicit Registrar(const SaveRecordClass& c);
    };
};

template <save_fields::Record R> SaveRecordClass SaveRecordClass::make() {
    SaveRecordClass c;
    c.name = R::kRecordType;
    c.create = []() -> std::shared_ptr<SaveRecord> { return std::make_shared<R>(); };
    c.clone = [](const SaveRecord& r) -> std::shared_ptr<SaveRecord> {
        return std::make_shared<R>(static_cast<const R&>(r));
    };
    c.assign = [](SaveRecord& to, const SaveRecord& from) {
        static_cast<R&>(to) = static_cast<const R&>(from);
    };
    c.to_nrbf = [](const SaveRecord& r) { return save_fields::record_to_nrbf(static_cast<const R&>(r)); };
    c.from_nrbf = [](const nrbf::Record& in, SaveProblems& problems,
                     const std::string& where) -> std::shared_ptr<SaveRecord> {
        auto out = std::make_shared<R>();
        save_fields::record_from_nrbf(*out, in, problems, where);
        return out;
    };
    c.write_json = [](JsonWriter& w, const SaveRecord& r) {
        save_fields::write_json(w, static_cast<const R&>(r));
    };
    c.read_json = [](SaveRecord& r, const JsonNode& n) {
        save_fields::read_json_record(static_cast<R&>(r), n, std::string(R::kRecordType));
    };
    return c;
}

#define PLUMBIX_SAVE_RECORD_CAT2(a, b) a##b
#define PLUMBIX_SAVE_RECORD_CAT(a, b) PLUMBIX_SAVE_RECORD_CAT2(a, b)
#define PLUMBIX_SAVE_RECORD(Type)                                                                            \
    static const SaveRecordClass::Registrar PLUMBIX_SAVE_RECORD_CAT(plumbix_save_record_, __LINE__){         \
        SaveRecordClass::make<Type>()};
