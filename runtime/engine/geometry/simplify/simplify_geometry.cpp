/*
 * Tests and repairs geometries by the feature, planar and OGC rules. Both sides first settle the
 * cases that need no sweep, such as empty geometries, points and envelopes, and turn a lone
 * segment into a polyline; the rest goes to OperatorSimplifyLocalHelper or, for an OGC repair, to
 * the topology dissolve. States run from 0 for not simple to 2 for fully simple, with -1 for
 * unknown. The feature test and both repairs share a verdict kept inside the geometry together
 * with its tolerance.
 */
#include "geometry/simplify/simplify_geometry.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Envelope.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/overlay/dissolve.h"
#include "geometry/segments/Segment.h"
#include "geometry/simplify/OperatorSimplifyLocalHelper.h"
#include "geometry/topology/calculate_tolerance.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// Of the three, as_feature alone reads and records the remembered verdict; ogc also switches the
// helper to its stricter rules.
enum class Test { as_feature, planar, ogc };

bool is_degenerate_envelope(const Geometry& envelope, double tolerance)
{
    Envelope_2D e;
    envelope.query_envelope_2D(e);
    // Negated comparisons make a NaN extent degenerate too, and an extent equal to the tolerance
    // is not enough: 5 by 0.5 with a tolerance of 0.5 is degenerate.
    return !(e.xmax - e.xmin > tolerance) || !(e.ymax - e.ymin > tolerance);
}

// The polyline takes the segment's vertex description, so it is set up for the same attributes.
std::shared_ptr<Geometry> segment_as_polyline(const Geometry& segment)
{
    auto polyline = std::make_shared<Polyline>(segment.get_description());
    static_cast<Multi_path_impl&>(*polyline->get_impl()).add_segment(static_cast<const Segment&>(segment), true);
    return polyline;
}

bool has_nan_vertex(const Geometry& geometry)
{
    const Multi_vertex_geometry_impl& impl = *geometry.get_impl();
    for (int v = 0, n = impl.get_point_count(); v < n; ++v) {
        const Point_2D xy = impl.get_xy_unchecked(v);
        if (std::isnan(xy.x) || std::isnan(xy.y))
            return true;
    }
    return false;
}

// The cached state lives inside the geometry beside its other caches: a
// test that only reads the geometry may still record it.
Multi_vertex_geometry_impl& cache_of(const Geometry& geometry)
{
    return *const_cast<Geometry&>(geometry).get_impl();
}

int test_multi_vertex(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& sr, bool force,
    Non_simple_result* report, Progress_tracker* progress, Test test)
{
    if (test == Test::as_feature && !force) {
        double at = 0.0;
        const int known = geometry.get_impl()->get_is_known_simple(
            calculate_geometry_tolerance(sr, geometry, false), at);
        // Only a passing verdict is reused. A remembered 0 leads to a new test, which can fill the
        // report with the reason.
        if (known > 0)
            return known;
    }
    OperatorSimplifyLocalHelper helper(geometry, sr, -1, progress, test == Test::ogc);
    int state;
    if (test != Test::as_feature) {
        state = helper.test_simplicity();
    } else {
        switch (geometry.get_type()) {
        case Geometry_type::Multi_point:
            // Coordinates are checked first, so duplicates are not looked for among vertices that
            // are not finite.
            state = helper.check_finite_vertices() ? helper.check_multipoint_duplicates() : 0;
            break;
        case Geometry_type::Polyline:
            // The checks stop at the first failure. Crossings are not among them, so a polyline
            // that crosses itself can still reach 2.
            state = helper.check_path_sizes() && helper.check_finite_vertices()
                    && helper.check_degenerate_segments(true)
                ? 2
                : 0;
            break;
        default:
            state = helper.test_simplicity();
            break;
        }
        // A forced test records its verdict as well, replacing the remembered one.
        cache_of(geometry).set_is_known_simple(state, helper.tolerance());
    }
    if (report)
        *report = helper.report();
    return state;
}

int test_geometry(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& sr, bool force,
    Non_simple_result* report, Progress_tracker* progress, Test test)
{
    // Cleared first, so a shortcut that passes leaves no old reason behind.
    if (report)
        *report = Non_simple_result();
    const int type = geometry.get_type();
    // A pass in either case, but the feature test gives 1 here and the other two give 2.
    if (geometry.is_empty() || type == Geometry_type::Point)
        return test == Test::as_feature ? 1 : 2;
    if (type == Geometry_type::Envelope) {
        if (!is_degenerate_envelope(geometry, calculate_geometry_tolerance(sr, geometry, false)))
            return 2;
        if (report)
            *report = Non_simple_result { 2, -1, -1 };
        return 0;
    }
    if ((type & Geometry_kind::segment) != 0) {
        const auto polyline = segment_as_polyline(geometry);
        // A planar test of a lone segment uses the feature checks. Their verdict is recorded in
        // the temporary polyline and goes away with it.
        return test_multi_vertex(
            *polyline, sr, force, report, progress, test == Test::planar ? Test::as_feature : test);
    }
    if ((type & Geometry_kind::multi_vertex) == 0)
        throw_internal_error();
    return test_multi_vertex(geometry, sr, force, report, progress, test);
}

// What both simplify bodies do before their own work: the shared result
// for what needs none, else the multi-vertex geometry to work on.
std::shared_ptr<Geometry> common_front(
    const std::shared_ptr<Geometry>& geometry, const std::shared_ptr<Spatial_reference>& sr, bool& done)
{
    // Set to false only for segments and multi-vertex geometries, which still need the caller's
    // work.
    done = true;
    const int type = geometry->get_type();
    if (geometry->is_empty() || type == Geometry_type::Point)
        return geometry;
    if (type == Geometry_type::Envelope) {
        // A degenerate envelope is replaced by a new instance; the input itself is left untouched.
        if (is_degenerate_envelope(*geometry, calculate_geometry_tolerance(sr, *geometry, false)))
            return geometry->create_instance();
        return geometry;
    }
    if ((type & Geometry_kind::segment) != 0) {
        done = false;
        return segment_as_polyline(*geometry);
    }
    if ((type & Geometry_kind::multi_vertex) == 0)
        throw_internal_error();
    done = false;
    return geometry;
}

} // namespace

std::shared_ptr<Geometry> simplify_geometry(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& sr, bool force, Progress_tracker* progress)
{
    bool done = false;
    const std::shared_ptr<Geometry> input = common_front(geometry, sr, done);
    if (done)
        return input;
    // Stays at -1 when force is set, so a remembered verdict cannot end the repair early.
    int state = -1;
    if (!force) {
        double at = 0.0;
        state = input->get_impl()->get_is_known_simple(calculate_geometry_tolerance(sr, *input, false), at);
    }
    // State 1 is not enough here: it passes the test, but the repair still runs.
    if (state == 2) {
        if (input->get_type() == Geometry_type::Polygon
            && static_cast<const Multi_path_impl&>(*input->get_impl()).get_fill_rule() != 0) {
            // The input may be shared, so the fill rule is reset in a clone and the caller's
            // polygon keeps its own.
            std::shared_ptr<Geometry> copy = input->clone();
            static_cast<Multi_path_impl&>(*copy->get_impl()).set_fill_rule(0);
            return copy;
        }
        return input;
    }
    // A NaN coordinate has no place in the sweeps or the topology graph.
    if (has_nan_vertex(*input))
        throw_invalid_argument();
    // The helper is given the remembered state, or -1 if there is none.
    OperatorSimplifyLocalHelper helper(*input, sr, state, progress, false);
    switch (input->get_type()) {
    case Geometry_type::Multi_point:
        return helper.simplify_multipoint();
    case Geometry_type::Polyline:
        return helper.simplify_polyline();
    case Geometry_type::Polygon:
        return helper.simplify_polygon(input);
    default:
        throw_internal_error();
    }
}

// The force flag has no name because no remembered verdict is read here: each multi-vertex
// geometry is rebuilt.
std::shared_ptr<Geometry> simplify_geometry_OGC(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& sr, bool /*force*/, Progress_tracker* progress)
{
    bool done = false;
    const std::shared_ptr<Geometry> input = common_front(geometry, sr, done);
    if (done)
        return input;
    if (has_nan_vertex(*input))
        throw_invalid_argument();
    const double tolerance = calculate_geometry_tolerance(sr, *input, false);
    std::shared_ptr<Geometry> result = dissolve_with_topology_ogc(input, progress, tolerance);
    // The fill rule and ring flags are set only for a polygon; other results skip this step.
    if (result->get_type() == Geometry_type::Polygon) {
        auto& polygon = static_cast<Multi_path_impl&>(*result->get_impl());
        polygon.set_fill_rule(0);
        polygon.update_ring_flags();
    }
    // Recorded with the tolerance of the rebuild, so a later feature test or repair can use the
    // verdict.
    result->get_impl()->set_is_known_simple(2, tolerance);
    return result;
}

int is_simple_as_feature(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& sr, bool force,
    Non_simple_result* report, Progress_tracker* progress)
{
    // A result above 0 passes, and this is the one test of the three that may answer from the
    // remembered verdict of the caller's geometry.
    return test_geometry(geometry, sr, force, report, progress, Test::as_feature);
}

int is_simple_planar(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& sr, bool force,
    Non_simple_result* report, Progress_tracker* progress)
{
    return test_geometry(geometry, sr, force, report, progress, Test::planar);
}

int is_simple_OGC(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& sr, bool force,
    Non_simple_result* report, Progress_tracker* progress)
{
    // The OGC choice is kept even for a lone segment, which is tested as a polyline under the OGC
    // rules.
    return test_geometry(geometry, sr, force, report, progress, Test::ogc);
}

} // namespace Vexa_runtimecore::Geometry
