/*
 * Answers the length, bounds and axis crossings of a straight segment from the engine line held by
 * the base class. Each query fetches that line through line() first and returns zero or a default
 * Envelope when there is none.
 */
#include "geometry/Line_impl.h"

#include "geometry/Envelope.h"

#include "geometry/segments/Line.h"

#include <cmath>
#include <limits>

namespace VexaRuntimeQt {

namespace Engine = Vexa_runtimecore::Geometry;

Line_impl::Line_impl()
    : Segment_impl(std::make_shared<Engine::Line>(), SpatialReference())
{ }

Line_impl::Line_impl(std::shared_ptr<Engine::Geometry> geometry, const SpatialReference& spatial_reference)
    : Segment_impl(std::move(geometry), spatial_reference)
{ }

Line_impl* Line_impl::clone() const
{
    return new Line_impl(*this);
}

double Line_impl::calculate_length_2d() const
{
    const Engine::Line* l = line();
    if (!l)
        return 0.0;
    const Engine::Point_2D& start = l->get_start_xy();
    const Engine::Point_2D& end = l->get_end_xy();
    // Only x and y count, so a difference in z adds nothing: (0, 0) to (3, 4) gives sqrt(16 + 9) =
    // 5.
    return std::sqrt((start.y - end.y) * (start.y - end.y) + (start.x - end.x) * (start.x - end.x));
}

Envelope Line_impl::query_envelope() const
{
    const Engine::Line* l = line();
    if (!l)
        return Envelope();
    const Engine::Envelope_2D bounds = Engine::envelope_2D_of(*l);
    return Envelope(bounds.xmin, bounds.ymin, bounds.xmax, bounds.ymax, spatial_reference_ref());
}

int Line_impl::axis_intersection(
    bool horizontal, double value, QVector<double>& coordinates, QVector<double>& parameters) const
{
    const Engine::Line* l = line();
    // Without an engine line the caller's vectors stay as they were, neither grown nor set to NaN.
    if (!l)
        return 0;
    double coordinate = std::numeric_limits<double>::quiet_NaN();
    double parameter = std::numeric_limits<double>::quiet_NaN();
    const int count = l->intersection_with_axis(horizontal, value, &coordinate, &parameter);
    // The caller's vectors may come empty: they are made to hold the answer.
    if (coordinates.isEmpty())
        coordinates.resize(1);
    if (parameters.isEmpty())
        parameters.resize(1);
    // Element 0 is overwritten even when count is 0, so no value of an earlier call survives;
    // further elements are kept.
    coordinates[0] = coordinate;
    parameters[0] = parameter;
    return count;
}

} // namespace VexaRuntimeQt
