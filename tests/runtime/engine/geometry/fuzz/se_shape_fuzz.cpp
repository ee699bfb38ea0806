// Fuzz entry: reads the input as an se-shape record on a grid of whole
// units. Only the engine's own failures may end a reading, and the buffer's
// byte-order flag is never touched. A geometry read is written back; that
// record, read and written again, gives the same bytes (with curves: those
// of the geometry the shape-buffer operators bring back).

#include "common/errors/Exception.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/formats/se_shape/Operator_export_to_se_shape.h"
#include "geometry/formats/se_shape/Operator_import_from_se_shape.h"
#include "geometry/formats/se_shape/Shape_storage_parameters.h"
#include "geometry/formats/shape/Operator_export_to_vexa_shape.h"
#include "geometry/formats/shape/Operator_import_from_vexa_shape.h"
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

// Whole units: every value read is a whole number, which the grid stores
// again exactly.
const Shape_storage_parameters grid { 0, 0, 1, 0, 1, 0, 1 };

std::shared_ptr<Byte_buffer> write(const Geometry& geometry)
{
    return Operator_export_to_se_shape::local()->execute(geometry, 0x123456, grid, nullptr, nullptr);
}

std::shared_ptr<Geometry> read(Byte_buffer& record)
{
    return Operator_import_from_se_shape::local()->execute(grid, record, nullptr);
}

bool has_curves(const Geometry& geometry)
{
    return (geometry.get_type() & Geometry_kind::multi_path) != 0
        && static_cast<const Multi_path_impl&>(*geometry.get_impl()).get_curve_count() > 0;
}

std::shared_ptr<Geometry> through_shape_buffer(const std::shared_ptr<Geometry>& geometry)
{
    const auto shape = Operator_export_to_vexa_shape::local()->execute(0, geometry, nullptr);
    return Operator_import_from_vexa_shape::local()->execute(0, 0, *shape, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    Byte_buffer buffer(std::int32_t(bytes.size()), bytes.data());
    buffer.little_endian = size % 2 == 0;
    const bool flag = buffer.little_endian;
    std::shared_ptr<Geometry> geometry;
    try {
        geometry = read(buffer);
    } catch (const Vexa_runtimecore::Common::Exception&) {
        if (buffer.little_endian != flag)
            std::abort();
        return 0;
    }
    if (buffer.little_endian != flag)
        std::abort();
    if (!geometry)
        return 0;
    // A reader installs the envelope its record states (the se-shape one
    // from eleven points on, the shape buffer's always), which a damaged
    // record may set apart from its vertices; the writer goes by the
    // geometry's envelope. Written here is the geometry with the envelope of
    // its vertices.
    if (geometry->get_impl())
        geometry->get_impl()->notify_modified(Multi_vertex_geometry_impl::everything);
    // A geometry read may still be one the writer refuses: empty with Z, or
    // a value at 2^63.
    std::shared_ptr<Byte_buffer> record;
    try {
        record = write(*geometry);
    } catch (const Vexa_runtimecore::Common::Exception&) {
        return 0;
    }
    // With curves the record ends with the geometry as a shape buffer, and
    // reading gives that buffer's geometry: it must be what the shape-buffer
    // operators give, written to the same record. Without curves the
    // record read writes the very same record.
    try {
        const auto again = write(*read(*record));
        std::shared_ptr<Byte_buffer> expected = record;
        if (has_curves(*geometry))
            expected = write(*through_shape_buffer(geometry));
        if (again->size != expected->size || std::memcmp(again->data, expected->data, std::size_t(expected->size)) != 0)
            std::abort();
    } catch (const Vexa_runtimecore::Common::Exception&) {
        std::abort();
    }
    return 0;
}
