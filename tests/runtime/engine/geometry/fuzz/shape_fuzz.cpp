// Fuzz entry: reads the input as a shape buffer, in the buffer's own byte
// order when its size is odd. Only the engine's own failures may end a
// reading, and the buffer's byte-order flag is always given back. A geometry
// read is written and read again; without curves the second record is the
// first byte for byte (curves are rebuilt from their records, so only their
// kinds are held to).

#include "common/errors/Exception.h"
#include "geometry/formats/shape/Operator_export_to_vexa_shape.h"
#include "geometry/formats/shape/Operator_import_from_vexa_shape.h"
#include "geometry/formats/shape/shape_flags.h"
#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/operators/Byte_buffer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

namespace {

int curves(const Geometry& g)
{
    const auto* impl = g.get_impl();
    if (!impl || (g.get_type() & 0x4000) == 0)
        return 0;
    return static_cast<const Multi_path_impl*>(impl)->get_curve_count();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    Byte_buffer buffer(std::int32_t(bytes.size()), bytes.data());
    buffer.little_endian = size % 4 < 2;
    const bool flag = buffer.little_endian;
    const int flags = size % 2 == 1 ? shape_import_keep_byte_order : 0;
    const auto reader = Operator_import_from_vexa_shape::local();
    const auto writer = Operator_export_to_vexa_shape::local();
    std::shared_ptr<Geometry> geometry;
    try {
        geometry = reader->execute(flags, 0, buffer, nullptr);
    } catch (const Vexa_runtimecore::Common::Exception&) {
        if (buffer.little_endian != flag)
            std::abort();
        return 0;
    }
    if (buffer.little_endian != flag)
        std::abort();
    try {
        const auto first = writer->execute(0, geometry, nullptr);
        const auto again = reader->execute(0, 0, *first, nullptr);
        const auto second = writer->execute(0, again, nullptr);
        if (!geometry) {
            if (again || first->size != 4)
                std::abort();
            return 0;
        }
        if (!again || again->get_type() != geometry->get_type() || curves(*again) != curves(*geometry))
            std::abort();
        if (curves(*geometry) == 0
            && (second->size != first->size || std::memcmp(second->data, first->data, std::size_t(first->size)) != 0))
            std::abort();
    } catch (const Vexa_runtimecore::Common::Exception&) {
        std::abort();
    }
    return 0;
}
