#pragma once

#include "geometry/Segment_impl.h"

namespace VexaRuntimeQt {

// The implementation of a Line: an engine line.
class Line_impl final : public Segment_impl
{
public:
    // A line from (0, 0) to (0, 0).
    Line_impl();
    // Shares the engine line.
    Line_impl(
        std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> geometry, const SpatialReference& spatial_reference);

    Line_impl* clone() const override;
    GeometryType type() const override { return GeometryTypeLine; }
    // The distance between the end points.
    double calculate_length_2d() const override;
    Envelope query_envelope() const override;
    // 1 when the line crosses the axis line at a parameter in [0, 1], 0 when
    // it does not, -1 when it lies on it. Element 0 of `coordinates` receives
    // the other coordinate of the crossing and element 0 of `parameters` the
    // parameter (NaN without a crossing); an empty vector first grows to one
    // element.
    int axis_intersection(
        bool horizontal, double value, QVector<double>& coordinates, QVector<double>& parameters) const override;
};

} // namespace VexaRuntimeQt
