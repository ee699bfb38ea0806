#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace wkb_bytes {

// WKB laid out by hand for the tests: each value in the byte order of the
// last header, as a WKB reader reads it.
class Bytes
{
public:
    // The byte-order byte (1 little endian, 0 big endian) and the type code.
    Bytes& header(bool little_endian, std::uint32_t type);
    Bytes& header(std::uint32_t type) { return header(little_, type); }
    Bytes& count(std::uint32_t value);
    Bytes& point(std::initializer_list<double> ordinates);
    Bytes& raw(std::initializer_list<std::uint8_t> bytes);

    std::vector<std::uint8_t> data;

private:
    bool little_ = true;
};

// Lower-case hexadecimal, two digits a byte.
std::string hex(const std::uint8_t* data, std::size_t size);
inline std::string hex(const std::vector<std::uint8_t>& data)
{
    return hex(data.data(), data.size());
}
// The eight bytes of a double, little endian.
std::string hex_le(double value);

} // namespace wkb_bytes
