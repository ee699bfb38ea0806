/*
 * Concrete importer whose get_type must agree with the key that
 * Operator_import_from_se_shape::local() looks up, since that lookup casts what it finds without a
 * check.
 */
#pragma once

#include "geometry/formats/se_shape/Operator_import_from_se_shape.h"

namespace Vexa_runtimecore::Geometry {

class Operator_import_from_se_shape_local final : public Operator_import_from_se_shape
{
public:
    explicit Operator_import_from_se_shape_local(Operator_factory* factory);

    Operator_type get_type() const override;
    std::shared_ptr<Geometry> execute(const Shape_storage_parameters& parameters, Byte_buffer& buffer,
        Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
