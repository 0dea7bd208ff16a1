/*
 * Keeps one table of type codes, names and stream widths, and builds Primitive values from floats,
 * text or raw stream bits. The lookups by code and by name scan that table in order, so validity,
 * name and size come from the same row. Values are held as a 64-bit pattern, and from_bits brings
 * raw bits into the form the typed factories produce.
 */
#include "data/nrbf/primitive.h"

#include <array>
#include <bit>
#include <utility>

namespace nrbf {
namespace {

struct PrimitiveInfo {
    PrimitiveType type;
    std::string_view name;
    std::size_t size;
};

// The array length must match the number of rows. A larger length would add zero-filled rows, and
// code 0 would then pass is_valid_primitive.
constexpr std::array<PrimitiveInfo, 15> kPrimitives{{
    {PrimitiveType::Boolean, "Boolean", 1},
    {PrimitiveType::Byte, "Byte", 1},
    {PrimitiveType::Char, "Char", 0},
    {PrimitiveType::Decimal, "Decimal", 0},
    {PrimitiveType::Double, "Double", 8},
    {PrimitiveType::Int16, "Int16", 2},
    {PrimitiveType::Int32, "Int32", 4},
    {PrimitiveType::Int64, "Int64", 8},
    {PrimitiveType::SByte, "SByte", 1},
    {PrimitiveType::Single, "Single", 4},
    {PrimitiveType::TimeSpan, "TimeSpan", 8},
    {PrimitiveType::DateTime, "DateTime", 8},
    {PrimitiveType::UInt16, "UInt16", 2},
    {PrimitiveType::UInt32, "UInt32", 4},
    {PrimitiveType::UInt64, "UInt64", 8},
}};

const PrimitiveInfo* find(PrimitiveType type) {
    for (const auto& info : kPrimitives) {
        if (info.type == type)
            return &info;
    }
    return nullptr;
}

} // namespace

bool is_valid_primitive(std::uint8_t code) {
    return find(static_cast<PrimitiveType>(code)) != nullptr;
}

std::string_view primitive_name(PrimitiveType type) {
    const auto* info = find(type);
    return info ? info->name : std::string_view("?");
}

std::optional<PrimitiveType> primitive_from_name(std::string_view name) {
    for (const auto& info : kPrimitives) {
        if (info.name == name)
            return info.type;
    }
    return std::nullopt;
}

std::size_t primitive_size(PrimitiveType type) {
    const auto* info = find(type);
    // An unknown type gives 0 as well, the same answer as Char and Decimal.
    return info ? info->size : 0;
}

Primitive Primitive::single(float v) {
    return {PrimitiveType::Single, std::bit_cast<std::uint32_t>(v)};
}

Primitive Primitive::double_(double v) {
    return {PrimitiveType::Double, std::bit_cast<std::uint64_t>(v)};
}

Primitive Primitive::decimal(std::string text) {
    Primitive p{PrimitiveType::Decimal, 0};
    p.text_ = std::move(text);
    return p;
}

// Signed types pass through their factories so that the upper bits are filled from the sign. Int16
// bits 0xfffe become -2, stored as 0xfffffffffffffffe, which compares equal to int16(-2).
Primitive Primitive::from_bits(PrimitiveType type, std::uint64_t bits) {
    switch (type) {
    case PrimitiveType::Boolean:
        // Only the low byte counts, and a nonzero one such as 2 is stored as 1.
        return boolean((bits & 0xff) != 0);
    case PrimitiveType::SByte:
        return sbyte(static_cast<std::int8_t>(bits));
    case PrimitiveType::Int16:
        return int16(static_cast<std::int16_t>(bits));
    case PrimitiveType::Int32:
        return int32(static_cast<std::int32_t>(bits));
    case PrimitiveType::Byte:
        return byte(static_cast<std::uint8_t>(bits));
    case PrimitiveType::UInt16:
        return uint16(static_cast<std::uint16_t>(bits));
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return {type, bits & 0xffffffffu};
    default:
        return {type, bits};
    }
}

// Does not check the type; for another type this reinterprets the low 32 bits.
float Primitive::as_single() const {
    return std::bit_cast<float>(static_cast<std::uint32_t>(bits_));
}

double Primitive::as_double() const {
    return std::bit_cast<double>(bits_);
}

} // namespace nrbf
