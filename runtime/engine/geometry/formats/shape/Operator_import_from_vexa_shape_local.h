/*
 * Declares the concrete import operator as a final class without fields. Both overrides are const,
 * so one execute call leaves nothing in the operator for the next to depend on.
 */
#pragma once

#include "geometry/formats/shape/Operator_import_from_vexa_shape.h"

namespace Vexa_runtimecore::Geometry {

class Operator_import_from_vexa_shape_local final : public Operator_import_from_vexa_shape
{
public:
    explicit Operator_import_from_vexa_shape_local(Operator_factory* factory);

    Operator_type get_type() const override;
    std::shared_ptr<Geometry> execute(int import_flags, int geometry_type, Byte_buffer& shape_buffer,
        Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
