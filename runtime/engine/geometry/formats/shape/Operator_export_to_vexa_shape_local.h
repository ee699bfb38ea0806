/*
 * Declares the concrete export operator, a final class with no fields of its own. One execute
 * hands back a shared buffer, the other takes the caller's buffer by pointer and answers with an
 * int.
 */
#pragma once

#include "geometry/formats/shape/Operator_export_to_vexa_shape.h"

namespace Vexa_runtimecore::Geometry {

class Operator_export_to_vexa_shape_local final : public Operator_export_to_vexa_shape
{
public:
    explicit Operator_export_to_vexa_shape_local(Operator_factory* factory);

    Operator_type get_type() const override;
    std::shared_ptr<Byte_buffer> execute(
        int export_flags, const std::shared_ptr<Geometry>& geometry, Progress_tracker* progress_tracker) const override;
    int execute(int export_flags, const std::shared_ptr<Geometry>& geometry, Byte_buffer* shape_buffer,
        Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
