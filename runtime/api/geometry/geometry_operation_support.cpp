/*
 * Supports the geometry operations before and after the engine call. Beforehand, inputs are
 * screened for finite coordinates and agreeing spatial references, and a refusal leaves its reason
 * in the thread's error slot. Afterwards, engine failures become error text, NaN areas are
 * replaced, and results are wrapped so that they share no engine object with an input.
 */
#include "geometry/geometry_operation_support.h"

#include "core/failure_text.h"

#include "geometry/geometry_error_slot.h"
#include "geometry/geometry_from_engine.h"

#include "common/errors/Exception.h"
#include "geometry/base/Point_2D.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Geometry.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry.h"
#include "geometry/segments/Segment.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VexaRuntimeQt {

// The result may refer into the value's implementation, so use it only while g lives unchanged.
// The shared empty reference is allocated once and never destroyed, which keeps it usable during
// program exit.
const SpatialReference& spatial_reference_of(const Geometry& g)
{
    // Function-local: the library makes nothing at load time.
    static const SpatialReference& none = *new SpatialReference();
    const Geometry_impl* impl = g.get_impl();
    return impl ? impl->spatial_reference_ref() : none;
}

namespace {

bool finite(const Vexa_runtimecore::Geometry::Point_2D& xy)
{
    return std::isfinite(xy.x) && std::isfinite(xy.y);
}

} // namespace

bool finite_coordinates(const Vexa_runtimecore::Geometry::Geometry& geometry)
{
    namespace vg = Vexa_runtimecore::Geometry;
    if (geometry.is_empty())
        return true;
    if (const auto* multi_vertex = dynamic_cast<const vg::Multi_vertex_geometry*>(&geometry)) {
        // In batches, without a copy of the whole geometry.
        constexpr int batch = 256;
        vg::Point_2D xy[batch];
        const int count = multi_vertex->get_point_count();
        for (int from = 0; from < count; from += batch) {
            // With 600 points the ranges are 0 to 256, 256 to 512 and 512 to 600. The last one
            // fills only 88 entries of the buffer, and end - from keeps the check off stale ones.
            const int to = std::min(count, from + batch);
            // The engine answers the end of the range it read.
            const int end = multi_vertex->query_coordinates_2D(xy, batch, from, to);
            for (int i = 0; i < end - from; ++i) {
                if (!finite(xy[i]))
                    return false;
            }
        }
        return true;
    }
    if (const auto* point = dynamic_cast<const vg::Point*>(&geometry))
        return finite(point->get_xy());
    // Two opposite corners cover all four bounds.
    if (const auto* envelope = dynamic_cast<const vg::Envelope*>(&geometry)) {
        vg::Envelope_2D bounds;
        envelope->query_envelope_2D(bounds);
        return finite({ bounds.xmin, bounds.ymin }) && finite({ bounds.xmax, bounds.ymax });
    }
    if (const auto* segment = dynamic_cast<const vg::Segment*>(&geometry))
        return finite(segment->get_start_xy()) && finite(segment->get_end_xy());
    // A kind with no branch above counts as finite, so a new geometry kind needs its own branch to
    // be checked.
    return true;
}

double area_without_nan(double area, const Vexa_runtimecore::Geometry::Geometry& geometry)
{
    if (!std::isnan(area))
        return area;
    // Finite coordinates mean the arithmetic overflowed: 1e200 times 1e200 exceeds a double, and
    // subtracting two such infinities gives NaN. That area is reported as infinite.
    return finite_coordinates(geometry) ? std::numeric_limits<double>::infinity() : 0.0;
}

namespace {

bool finite_input(const Geometry& g)
{
    const std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> engine = engine_geometry(g);
    // A value without an engine geometry passes; emptiness is for the caller to check.
    if (engine && !finite_coordinates(*engine)) {
        set_geometry_error(QLatin1String(non_finite_message));
        return false;
    }
    return true;
}

} // namespace

bool finite_inputs(std::initializer_list<std::reference_wrapper<const Geometry>> geometries)
{
    // Stops at the first bad input, so the message is written once.
    for (const Geometry& g : geometries) {
        if (!finite_input(g))
            return false;
    }
    return true;
}

bool finite_inputs(const QList<Geometry>& geometries)
{
    for (const Geometry& g : geometries) {
        if (!finite_input(g))
            return false;
    }
    return true;
}

bool fail_input_check(const char* name, const char* reason)
{
    // No space follows the colon. Always returning false lets a check report and return in one
    // statement.
    set_geometry_error(QLatin1String(name) + QLatin1Char(':') + QLatin1String(reason));
    return false;
}

bool same_or_no_reference(const SpatialReference& reference, const Geometry& g)
{
    // An input without a reference is accepted. The pointer comparison comes before the full
    // comparison because it is cheaper.
    const SpatialReference& own = spatial_reference_of(g);
    // Copies of one reference share its engine object: equal without asking.
    return own.isEmpty() || own.get_spatial_reference() == reference.get_spatial_reference() || own == reference;
}

void report_engine_error(const char*)
{
    // A failure that is no std::exception has no words: an empty error
    // would read as none.
    const QString text = failure_text();
    // The text comes from failure_text(), not from the parameter.
    set_geometry_error(text.isEmpty() ? QStringLiteral("The geometry engine failed.") : text);
}

Geometry wrap_result(std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> result, const SpatialReference& reference,
    std::initializer_list<std::reference_wrapper<const Geometry>> inputs)
{
    for (const Geometry& input : inputs) {
        // One match is enough: the clone is a new object that no other input can hold, so the loop
        // ends. The clone keeps the result's coordinates.
        if (result && result == engine_geometry(input)) {
            result = std::shared_ptr<Vexa_runtimecore::Geometry::Geometry>(result->clone());
            break;
        }
    }
    return geometry_from_engine(std::move(result), reference);
}

} // namespace VexaRuntimeQt
