/*
 * Passes an import straight on to read_shape, with the flags, the wanted type and the buffer
 * unchanged. No state is kept between calls, and get_type returns the same key that local() asks
 * the factory for.
 */
#include "geometry/formats/shape/Operator_import_from_vexa_shape_local.h"

#include "geometry/formats/shape/shape_import.h"

namespace Vexa_runtimecore::Geometry {

Operator_import_from_vexa_shape_local::Operator_import_from_vexa_shape_local(Operator_factory* factory)
    : Operator_import_from_vexa_shape(factory)
{ }

Operator_type Operator_import_from_vexa_shape_local::get_type() const
{
    return Operator_type::Import_from_vexa_shape;
}

std::shared_ptr<Geometry> Operator_import_from_vexa_shape_local::execute(
    int import_flags, int geometry_type, Byte_buffer& shape_buffer, Progress_tracker*) const
{
    return read_shape(import_flags, geometry_type, shape_buffer);
}

} // namespace Vexa_runtimecore::Geometry
