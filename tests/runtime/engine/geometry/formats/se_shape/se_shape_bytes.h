#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Byte_buffer;
class Geometry;
} // namespace Vexa_runtimecore::Geometry

namespace se_shape_bytes {

// Bytes written as the tests spell them: two lower-case hexadecimal digits a
// byte, one space between bytes ("64 00 01").
std::string hex(const std::uint8_t* data, std::size_t size);
std::string hex(const Vexa_runtimecore::Geometry::Byte_buffer& buffer);
std::vector<std::uint8_t> bytes(const std::string& hex_text);

// The geometry as the format tests compare it (geometry_text::describe),
// after bringing a polygon's exterior-ring flags up to date, so that a
// polygon built in the test and one read compare by their rings alone.
std::string describe(const std::shared_ptr<Vexa_runtimecore::Geometry::Geometry>& geometry);

} // namespace se_shape_bytes
