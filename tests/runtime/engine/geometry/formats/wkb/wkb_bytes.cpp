/*
 * Appends values to a growing byte vector in a chosen byte order, and prints bytes as hexadecimal.
 * Each header call sets the order for the counts and points after it, while raw bytes go in
 * unchanged.
 */
#include "geometry/formats/wkb/wkb_bytes.h"

#include <cstring>

namespace wkb_bytes {

namespace {

// Takes the value's bytes lowest first, so the host has to be little endian; big-endian output
// walks them backwards.
void append(std::vector<std::uint8_t>& data, const void* value, std::size_t size, bool little_endian)
{
    const auto* bytes = static_cast<const std::uint8_t*>(value);
    for (std::size_t i = 0; i < size; ++i)
        data.push_back(bytes[little_endian ? i : size - 1 - i]);
}

} // namespace

Bytes& Bytes::header(bool little_endian, std::uint32_t type)
{
    // Has to come before count, which writes the type code in this order.
    little_ = little_endian;
    data.push_back(little_endian ? 1 : 0);
    return count(type);
}

Bytes& Bytes::count(std::uint32_t value)
{
    append(data, &value, 4, little_);
    return *this;
}

Bytes& Bytes::point(std::initializer_list<double> ordinates)
{
    for (double value : ordinates)
        append(data, &value, 8, little_);
    return *this;
}

Bytes& Bytes::raw(std::initializer_list<std::uint8_t> bytes)
{
    data.insert(data.end(), bytes);
    return *this;
}

std::string hex(const std::uint8_t* data, std::size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        text += digits[data[i] >> 4];
        text += digits[data[i] & 15];
    }
    return text;
}

std::string hex_le(double value)
{
    std::uint8_t bytes[8];
    std::memcpy(bytes, &value, 8);
    return hex(bytes, 8);
}

} // namespace wkb_bytes
