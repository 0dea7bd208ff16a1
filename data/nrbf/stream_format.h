#pragma once
// Record type codes and the little-endian reading and writing of MS-NRBF's basic fields.
#include "data/nrbf/primitive.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

class ByteWriter {
public:
    std::vector<std::uint8_t> bytes;

    void put_u8(std::uint8_t v) { bytes.push_back(v); }
    void put_i32(std::int32_t v);
    void put_bytes(const std::uint8_t* data, std::size_t size) {
        bytes.insert(bytes.end(), data, data + size);
    }
    // 7-bit encoded byte length, then the UTF-8 bytes.
    void put_string(std::string_view s);
    // The value's bytes without a type code.
    void put_primitive(const Primitive& p);
};

// Thrown by ByteReader on a short read or a malformed field; carries the byte offset.
class ReadError : public std::runtime_error {
public:
    ReadError(std::size_t offset, const std::string& detail);
    std::size_t offset() const { return offset_; }
    const std::string& detail() const { return detail_; }

private:
    std::size_t offset_;
    std::string detail_;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t offset() const { return pos_; }
    std::size_t remaining() const { return data_.size() - pos_; }
    bool at_end() const { return pos_ == data_.size(); }

    std::uint8_t u8();
    std::int32_t i32();
    std::uint64_t fixed(std::size_t size);
    std::string_view string();
    std::span<const std::uint8_t> bytes(std::size_t size);
    Primitive primitive(PrimitiveType type);

    [[noreturn]] void fail(std::size_t offset, const std::string& message) const {
        throw ReadError(offset, message);
    }

private:
    void need(std::size_t size) const;

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

} // namespace nrbf
