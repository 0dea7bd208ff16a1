/*
 * Turns basic fields into bytes and back, low byte first, using shifts so that the host's byte
 * order does not matter. The writer appends to a vector, while the reader moves one position
 * through a span it does not own and checks the remaining length before it takes bytes. Both sides
 * treat Decimal as a length-prefixed string and Char as UTF-8, and move other primitives by the
 * width primitive_size gives.
 */
#include "data/nrbf/stream_format.h"

namespace nrbf {

void ByteWriter::put_i32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

void ByteWriter::put_string(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    // Low seven bits go first, and the top bit says that another byte follows. Length 300 is
    // written as ac 02; length 0 is the single byte 00.
    while (n >= 0x80) {
        bytes.push_back(static_cast<std::uint8_t>(n | 0x80));
        n >>= 7;
    }
    bytes.push_back(static_cast<std::uint8_t>(n));
    bytes.insert(bytes.end(), s.begin(), s.end());
}

void ByteWriter::put_primitive(const Primitive& p) {
    if (p.type() == PrimitiveType::Decimal) {
        put_string(p.text());
        return;
    }
    if (p.type() == PrimitiveType::Char) {
        const auto c = static_cast<std::uint32_t>(p.bits());
        if (c < 0x80) {
            put_u8(static_cast<std::uint8_t>(c));
        } else if (c < 0x800) {
            // Five bits go in the lead byte and six in the next, so U+00E9 becomes c3 a9.
            put_u8(static_cast<std::uint8_t>(0xc0 | (c >> 6)));
            put_u8(static_cast<std::uint8_t>(0x80 | (c & 0x3f)));
        } else {
            put_u8(static_cast<std::uint8_t>(0xe0 | (c >> 12)));
            put_u8(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3f)));
            put_u8(static_cast<std::uint8_t>(0x80 | (c & 0x3f)));
        }
        return;
    }
    const std::size_t n = primitive_size(p.type());
    // Sign-extended upper bytes are dropped here: Int16 -2 is written as fe ff.
    for (std::size_t i = 0; i < n; ++i)
        bytes.push_back(static_cast<std::uint8_t>(p.bits() >> (8 * i)));
}

ReadError::ReadError(std::size_t offset, const std::string& detail)
    : std::runtime_error("at byte " + std::to_string(offset) + ": " + detail), offset_(offset),
      detail_(detail) {}

void ByteReader::need(std::size_t size) const {
    // Comparing with remaining() avoids adding size to the position, a sum that could overflow for
    // a huge size.
    if (remaining() < size)
        fail(pos_, "the file ends early (needs " + std::to_string(size) + " more bytes, has " +
                       std::to_string(remaining()) + ")");
}

std::uint8_t ByteReader::u8() {
    need(1);
    return data_[pos_++];
}

std::int32_t ByteReader::i32() {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(fixed(4)));
}

std::uint64_t ByteReader::fixed(std::size_t size) {
    need(size);
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < size; ++i)
        v |= std::uint64_t{data_[pos_ + i]} << (8 * i);
    pos_ += size;
    return v;
}

// The result points into the reader's data, so that buffer must outlive it. The bytes are not
// checked as UTF-8 here.
std::string_view ByteReader::string() {
    const std::size_t start = pos_;
    std::uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
        // Shifts 0 to 28 cover five bytes; a sixth is refused before it is read.
        if (shift > 28)
            fail(start, "a string length takes more than 5 bytes");
        const std::uint8_t b = u8();
        // The sum is 64 bits wide because the fifth byte can carry bits past the 32nd, which the
        // range check below must still see.
        length |= std::uint64_t{b & 0x7fu} << shift;
        if (!(b & 0x80))
            break;
    }
    if (length > 0x7fffffff)
        fail(start, "negative string length");
    // The position is already past the prefix, so remaining() counts only bytes that can belong to
    // the text.
    if (length > remaining())
        fail(start, "string length " + std::to_string(length) + " runs past the end of the file");
    const auto* p = reinterpret_cast<const char*>(data_.data() + pos_);
    pos_ += length;
    return {p, static_cast<std::size_t>(length)};
}

std::span<const std::uint8_t> ByteReader::bytes(std::size_t size) {
    need(size);
    auto s = data_.subspan(pos_, size);
    pos_ += size;
    return s;
}

Primitive ByteReader::primitive(PrimitiveType type) {
    const std::size_t start = pos_;
    if (type == PrimitiveType::Decimal)
        return Primitive::decimal(std::string(string()));
    if (type == PrimitiveType::Char) {
        const std::uint8_t b0 = u8();
        if (b0 < 0x80)
            return Primitive::char_(b0);
        int extra = 0;
        std::uint32_t c = 0;
        if ((b0 & 0xe0) == 0xc0) {
            extra = 1;
            c = b0 & 0x1f;
        } else if ((b0 & 0xf0) == 0xe0) {
            extra = 2;
            c = b0 & 0x0f;
        } else {
            fail(start, "malformed UTF-8 in a Char");
        }
        for (int i = 0; i < extra; ++i) {
            const std::uint8_t b = u8();
            if ((b & 0xc0) != 0x80)
                fail(start, "malformed UTF-8 in a Char");
            // Each continuation byte adds six bits: c3 a9 starts with 3 and ends as 0xe9.
            c = (c << 6) | (b & 0x3f);
        }
        return Primitive::char_(c);
    }
    // The type must be one that is_valid_primitive accepts, since an unlisted one has size 0 and
    // would consume nothing.
    return Primitive::from_bits(type, fixed(primitive_size(type)));
}

} // namespace nrbf
