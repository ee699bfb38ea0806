/*
 * Passes the grid and the buffer to read_se_shape and returns its result unchanged, null included.
 * The progress tracker stays unnamed because nothing here calls it, so a long import reports no
 * progress.
 */
#include "geometry/formats/se_shape/Operator_import_from_se_shape_local.h"

#include "geometry/formats/se_shape/se_shape_import.h"

namespace Vexa_runtimecore::Geometry {

Operator_import_from_se_shape_local::Operator_import_from_se_shape_local(Operator_factory* factory)
    : Operator_import_from_se_shape(factory)
{ }

Operator_type Operator_import_from_se_shape_local::get_type() const
{
    return Operator_type::Import_from_se_shape;
}

std::shared_ptr<Geometry> Operator_import_from_se_shape_local::execute(
    const Shape_storage_parameters& parameters, Byte_buffer& buffer, Progress_tracker*) const
{
    return read_se_shape(parameters, buffer);
}

} // namespace Vexa_runtimecore::Geometry
