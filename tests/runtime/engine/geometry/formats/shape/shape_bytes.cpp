/*
 * Builds shape records byte by byte and passes whole records through the export and import
 * operators. Record's appenders return the record itself, so calls chain in field order, and the
 * outcome function turns a read into one comparable string, whether it succeeds or throws.
 */
#include "geometry/formats/shape/shape_bytes.h"

#include "common/errors/Exception.h"
#include "geometry/formats/geometry_text.h"
#include "geometry/formats/shape/Operator_export_to_vexa_shape.h"
#include "geometry/formats/shape/Operator_import_from_vexa_shape.h"
#include "geometry/operators/Byte_buffer.h"

#include <cstring>

namespace shape_bytes {

using namespace Vexa_runtimecore::Geometry;

Record& Record::int32(std::int64_t value)
{
    // The conversion wraps modulo 2^32, so -1 is stored as ff ff ff ff and 0x80000000 keeps its
    // bits.
    auto bits = std::uint32_t(value);
    // Swapping only for big-endian records presumes a little-endian host: 1 becomes 01 00 00 00,
    // or 00 00 00 01 once swapped.
    if (!little_)
        bits = __builtin_bswap32(bits);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&bits);
    data.insert(data.end(), bytes, bytes + 4);
    return *this;
}

Record& Record::numbers(std::initializer_list<double> values)
{
    for (double value : values) {
        std::uint64_t bits;
        // Copying the bits keeps NaN payloads and the sign of zero.
        std::memcpy(&bits, &value, 8);
        if (!little_)
            bits = __builtin_bswap64(bits);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&bits);
        data.insert(data.end(), bytes, bytes + 8);
    }
    return *this;
}

std::string hex(const std::uint8_t* data, std::size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

std::string hex(const Byte_buffer& buffer)
{
    return hex(buffer.data, std::size_t(buffer.size));
}

std::vector<std::uint8_t> write(const std::shared_ptr<Geometry>& geometry, int flags)
{
    const auto buffer = Operator_export_to_vexa_shape::local()->execute(flags, geometry, nullptr);
    // The bytes are copied out because the local buffer pointer ends with this call.
    return { buffer->data, buffer->data + buffer->size };
}

std::shared_ptr<Geometry> read(std::vector<std::uint8_t> data, int geometry_type, int flags)
{
    Byte_buffer buffer(std::int32_t(data.size()), data.data());
    return Operator_import_from_vexa_shape::local()->execute(flags, geometry_type, buffer, nullptr);
}

std::string outcome(const std::vector<std::uint8_t>& data, int geometry_type, int flags)
{
    try {
        return geometry_text::describe(read(data, geometry_type, flags));
    } catch (const Vexa_runtimecore::Common::Exception& e) {
        return "error " + std::to_string(e.code()) + " '" + e.message() + "'";
    }
}

} // namespace shape_bytes
