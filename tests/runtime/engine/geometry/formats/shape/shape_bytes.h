#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Byte_buffer;
class Geometry;
} // namespace Vexa_runtimecore::Geometry

namespace shape_bytes {

// A shape buffer laid out by hand for the tests, every field in one byte
// order.
class Record
{
public:
    explicit Record(bool little_endian = true)
        : little_(little_endian)
    { }
    Record& int32(std::int64_t value);
    Record& numbers(std::initializer_list<double> values);
    // Whole points: x, y pairs.
    Record& points(std::initializer_list<double> xy) { return numbers(xy); }

    std::vector<std::uint8_t> data;

private:
    bool little_;
};

// Lower-case hexadecimal, two digits a byte.
std::string hex(const std::uint8_t* data, std::size_t size);
std::string hex(const Vexa_runtimecore::Geometry::Byte_buffer& buffer);
inline std::string hex(const std::vector<std::uint8_t>& data)
{
    return hex(data.data(), data.size());
}

// The record of a geometry through the export operator's new-buffer form.
std::vector<std::uint8_t> write(const std::shared_ptr<Vexa_runtimecore::Geometry::Geometry>& geometry, int flags = 0);
// The geometry of a record through the import operator (over a copy of the
// bytes, marked little-endian).
std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> read(
    std::vector<std::uint8_t> data, int geometry_type = 0, int flags = 0);
// What reading gives: the geometry described (geometry_text), or the
// failure with its code and message.
std::string outcome(const std::vector<std::uint8_t>& data, int geometry_type = 0, int flags = 0);

} // namespace shape_bytes
