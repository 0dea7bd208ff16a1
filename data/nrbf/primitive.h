#pragma once
// The primitive values of an MS-NRBF stream: a type code and the value's bits.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nrbf {

// Primitive type codes as they appear in the stream.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// True for the codes above (0, 4, 17 and 18 are not value types).
bool is_valid_primitive(std::uint8_t code);
// "Boolean", "Int32", ...; the .NET type name without "System.".
std::string_view primitive_name(PrimitiveType type);
std::optional<PrimitiveType> primitive_from_name(std::string_view name);
// Bytes of a fixed-size value in the stream; 0 for Char (UTF-8, 1-4 bytes) and Decimal (a string).
std::size_t primitive_size(PrimitiveType type);

// One primitive value. Integers, Boolean, DateTime and TimeSpan keep their little-endian bits in `bits`
// (sign-extended for signed types), Single and Double their IEEE bits, Char its code point, and Decimal
// its text in `text`.
class Primitive {
public:
    Primitive() = default;

    static Primitive boolean(bool v) { return {PrimitiveType::Boolean, v ? 1u : 0u}; }
    static Primitive byte(std::uint8_t v) { return {PrimitiveType::Byte, v}; }
    static Primitive sbyte(std::int8_t v) {
        return {PrimitiveType::SByte, static_cast<std::uint64_t>(std::int64_t{v})};
    }
    static Primitive int16(std::int16_t v) {
        return {PrimitiveType::Int16, static_cast<std::uint64_t>(std::int64_t{v})};
    }
    static Primitive uint16(std::uint16_t v) { return {PrimitiveType::UInt16, v}; }
    static Primitive int32(std::int32_t v) {
        return {PrimitiveType::Int32, static_cast<std::uint64_t>(std::int64_t{v})};
    }
    static Primitive uint32(std::uint32_t v) { return {PrimitiveType::UInt32, v}; }
    static Primitive int64(std::int64_t v) { return {PrimitiveType::Int64, static_cast<std::uint64_t>(v)}; }
    static Primitive uint64(std::uint64_t v) { return {PrimitiveType::UInt64, v}; }
    static Primitive single(float v);
    static Primitive double_(double v);
    static Primitive char_(char32_t v) { return {PrimitiveType::Char, v}; }
    static Primitive time_span(std::int64_t ticks) {
        return {PrimitiveType::TimeSpan, static_cast<std::uint64_t>(ticks)};
    }
    // The raw 8 bytes: ticks in the low 62 bits, kind in the top 2.
    static Primitive date_time(std::uint64_t raw) { return {PrimitiveType::DateTime, raw}; }
    static Primitive decimal(std::string text);
    // From the low bytes of `bits` as read from the stream (sign-extends signed types).
    static Primitive from_bits(PrimitiveType type, std::uint64_t bits);

    PrimitiveType type() const { return type_; }
    std::uint64_t bits() const { return bits_; }
    const std::string& text() const { return text_; }

    bool as_bool() const { return bits_ != 0; }
    std::int64_t as_int64() const { return static_cast<std::int64_t>(bits_); }
    std::int32_t as_int32() const { return static_cast<std::int32_t>(bits_); }
    float as_single() const;
    double as_double() const;

    bool operator==(const Primitive& other) const = default;

private:
    Primitive(PrimitiveType type, std::uint64_t bits) : type_(type), bits_(bits) {}

    PrimitiveType type_ = PrimitiveType::Int32;
    std::uint64_t bits_ = 0;
    std::string text_;
};

} // namespace nrbf
