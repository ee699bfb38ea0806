/*
 * Both execute forms lead to the same cursor, the geometry form by wrapping its argument as a
 * one-item input, so a geometry gets the same label point either way.
 */
#pragma once

#include "geometry/operators/label_point/Operator_label_point.h"

namespace Vexa_runtimecore::Geometry {

class Operator_label_point_local final : public Operator_label_point
{
public:
    explicit Operator_label_point_local(Operator_factory* factory);

    Operator_type get_type() const override;
    std::shared_ptr<Geometry> execute(
        std::shared_ptr<Geometry> geometry, Progress_tracker* progress_tracker) const override;
    std::shared_ptr<Geometry_cursor> execute(
        std::shared_ptr<Geometry_cursor> input, Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
