#pragma once
// The value a saveable object stores under its save id: nothing, a boolean, a 32- or 64-bit
// integer, a float, a string, a record (a Data_ struct) or an array of values. The save file maps
// these onto its binary form.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Base of the saved records (Data_Slime, Data_Gift, ...): plain structs of public fields.
class SaveRecord {
public:
    virtual ~SaveRecord() = default;
    // The record's class name, as written in the save file ("Data_Slime").
    virtual std::string_view RecordType() const = 0;
};

class SaveValue {
public:
    using Array = std::vector<SaveValue>;
    using RecordPtr = std::shared_ptr<SaveRecord>;
    enum class Kind { None, Bool, Int32, Int64, Float, String, Record, Array };

    SaveValue() = default;
    static SaveValue boolean(bool v) { return SaveValue(Storage(std::in_place_index<1>, v)); }
    static SaveValue int32(std::int32_t v) { return SaveValue(Storage(std::in_place_index<2>, v)); }
    static SaveValue int64(std::int64_t v) { return SaveValue(Storage(std::in_place_index<3>, v)); }
    static SaveValue single(float v) { return SaveValue(Storage(std::in_place_index<4>, v)); }
    static SaveValue string(std::string v) {
        return SaveValue(Storage(std::in_place_index<5>, std::move(v)));
    }
    static SaveValue record(RecordPtr r) {
        if (!r)
            return {};
        return SaveValue(Storage(std::in_place_index<6>, std::move(r)));
    }
    static SaveValue array(Array items) {
        return SaveValue(Storage(std::in_place_index<7>, std::move(items)));
    }

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool is_none() const { return kind() == Kind::None; }

    // Each returns nullptr when the value is of another kind.
    const bool* as_bool() const { return std::get_if<1>(&v_); }
    const std::int32_t* as_int32() const { return std::get_if<2>(&v_); }
    const std::int64_t* as_int64() const { return std::get_if<3>(&v_); }
    const float* as_float() const { return std::get_if<4>(&v_); }
    const std::string* as_string() const { return std::get_if<5>(&v_); }
    SaveRecord* as_record() const {
        const RecordPtr* p = std::get_if<6>(&v_);
        return p ? p->get() : nullptr;
    }
    const RecordPtr* record_ptr() const { return std::get_if<6>(&v_); }
    const Array* as_array() const { return std::get_if<7>(&v_); }
    template <typename R> R* as() const { return dynamic_cast<R*>(as_record()); }

    // "Boolean", "Int32", "record Data_Slime", ... for messages.
    std::string describe() const;

private:
    using Storage =
        std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, std::string, RecordPtr, Array>;
    explicit SaveValue(Storage s) : v_(std::move(s)) {}
    Storage v_;
};

// Saved data of the wrong type for the object loading it; aborts the load.
class SaveDataTypeError : public std::runtime_error {
public:
    SaveDataTypeError(const std::string& save_id, std::string_view expected, const SaveValue& got);
};
