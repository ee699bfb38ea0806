/*
 * Converts between raw bytes and the hex text used in test expectations, and describes geometries
 * as text once their ring flags are current.
 */
#include "geometry/formats/se_shape/se_shape_bytes.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/formats/geometry_text.h"
#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/operators/Byte_buffer.h"

namespace se_shape_bytes {

using namespace Vexa_runtimecore::Geometry;

std::string hex(const std::uint8_t* data, std::size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        if (i > 0)
            text += ' ';
        // The high nibble goes first, matching the order in which bytes() pairs digits.
        text += digits[data[i] >> 4];
        text += digits[data[i] & 15];
    }
    return text;
}

std::string hex(const Byte_buffer& buffer)
{
    return hex(buffer.data, std::size_t(buffer.size));
}

std::vector<std::uint8_t> bytes(const std::string& hex_text)
{
    std::vector<std::uint8_t> out;
    // -1 means no digit is pending; a pending 0 is a valid high nibble.
    int high = -1;
    for (const char c : hex_text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            continue;
        if (high < 0) {
            high = digit;
        } else {
            out.push_back(std::uint8_t(high << 4 | digit));
            high = -1;
        }
    }
    return out;
}

std::string describe(const std::shared_ptr<Geometry>& geometry)
{
    // The null test must come first, and the type test is what makes the cast valid. The update
    // acts on the caller's geometry, not on a copy.
    if (geometry && geometry->get_type() == Geometry_type::Polygon && !geometry->is_empty())
        static_cast<Multi_path_impl&>(*geometry->get_impl()).update_ring_flags();
    return geometry_text::describe(geometry);
}

} // namespace se_shape_bytes
