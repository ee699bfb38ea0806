/*
 * Concrete exporter, registered by the operator type that get_type reports. It adds no fields to
 * its base, so execute works from what its arguments bring.
 */
#pragma once

#include "geometry/formats/se_shape/Operator_export_to_se_shape.h"

namespace Vexa_runtimecore::Geometry {

class Operator_export_to_se_shape_local final : public Operator_export_to_se_shape
{
public:
    explicit Operator_export_to_se_shape_local(Operator_factory* factory);

    Operator_type get_type() const override;
    std::shared_ptr<Byte_buffer> execute(const Geometry& geometry, std::int32_t value,
        const Shape_storage_parameters& parameters, const double* default_z, Envelope* extent) const override;
};

} // namespace Vexa_runtimecore::Geometry
