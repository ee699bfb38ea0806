/*
 * Hands each export straight to write_se_shape, which builds the whole record and fills extent
 * when it is not null. A null default_z means that a geometry without Z gets no Z section.
 */
#include "geometry/formats/se_shape/Operator_export_to_se_shape_local.h"

#include "geometry/formats/se_shape/se_shape_export.h"

namespace Vexa_runtimecore::Geometry {

Operator_export_to_se_shape_local::Operator_export_to_se_shape_local(Operator_factory* factory)
    : Operator_export_to_se_shape(factory)
{ }

Operator_type Operator_export_to_se_shape_local::get_type() const
{
    return Operator_type::Export_to_se_shape;
}

std::shared_ptr<Byte_buffer> Operator_export_to_se_shape_local::execute(const Geometry& geometry, std::int32_t value,
    const Shape_storage_parameters& parameters, const double* default_z, Envelope* extent) const
{
    return write_se_shape(geometry, value, parameters, default_z, extent);
}

} // namespace Vexa_runtimecore::Geometry
