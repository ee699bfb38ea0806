/*
 * Settles how two geometries relate by asking only a raster that one of them already carries. A
 * usable raster is picked first, the other geometry's point or envelope is put to it, and the
 * answer is turned into a relation code. A border answer alone settles nothing, so the second
 * raster may get its turn and the result can stay undecided. No state is kept between calls.
 */
#include "geometry/accelerators/quick_raster_relation.h"

#include "geometry/accelerators/Rasterized_geometry_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Geometry_accelerators.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

namespace {

// The raster of a multi-vertex geometry, when it has one that decides at
// this tolerance.
std::shared_ptr<Rasterized_geometry_2D> deciding_raster(const Geometry& geometry, double tolerance)
{
    // The kind bit takes in multipoints, polylines and polygons alike: 8710 & 0x2000 is non-zero,
    // while a point's 513 gives 0.
    if ((geometry.get_type() & Geometry_kind::multi_vertex) == 0)
        return nullptr;
    const auto accelerators = geometry.get_impl()->get_accelerators();
    if (!accelerators || !accelerators->get_raster() || !accelerators->get_raster()->is_final_for(tolerance))
        return nullptr;
    return accelerators->get_raster();
}

// The raster's answer for the other geometry: its point, or its envelope.
int ask(const Rasterized_geometry_2D& raster, const Geometry& other)
{
    if (other.get_type() == Geometry_type::Point) {
        if (other.is_empty())
            throw_empty_geometry();
        const Point_2D& p = static_cast<const Point&>(other).get_xy();
        return raster.query_point_in_geometry(p.x, p.y);
    }
    Envelope_2D envelope;
    other.query_envelope_2D(envelope);
    return raster.query_envelope_in_geometry(envelope);
}

// One side: a raster asked for the other geometry; within is the answer
// when that lies inside the raster's geometry.
int relate_by_raster(const Rasterized_geometry_2D& raster, const Geometry& asked, bool interior_test, int within)
{
    switch (ask(raster, asked)) {
    case Rasterized_geometry_2D::inside:
        return within;
    case Rasterized_geometry_2D::outside:
        return Raster_relation::disjoint;
    default:
        break;
    }
    // The envelope can be larger than the geometry, so a border answer for it may still hide
    // vertices on inside cells. The scan costs up to one raster query per vertex and runs only
    // when interior_test is set.
    if (interior_test && asked.get_type() != Geometry_type::Point
        && (asked.get_type() & Geometry_kind::multi_vertex) != 0 && any_vertex_inside_raster(*asked.get_impl(), raster))
        return Raster_relation::interiors_meet;
    return Raster_relation::undecided;
}

} // namespace

bool any_vertex_inside_raster(const Multi_vertex_geometry_impl& geometry, const Rasterized_geometry_2D& raster)
{
    for (int i = 0, count = geometry.get_point_count(); i < count; ++i) {
        const Point_2D& p = geometry.get_xy_unchecked(i);
        if (raster.query_point_in_geometry(p.x, p.y) == Rasterized_geometry_2D::inside)
            return true;
    }
    return false;
}

int quick_raster_relation(const Geometry& a, const Geometry& b, bool interior_test, double tolerance)
{
    if (const auto raster = deciding_raster(b, tolerance)) {
        const int answer = relate_by_raster(*raster, a, interior_test, Raster_relation::a_within_b);
        // Any firm answer ends the call, interiors_meet included; an undecided one lets a's raster
        // be asked.
        if (answer != Raster_relation::undecided)
            return answer;
    }
    if (const auto raster = deciding_raster(a, tolerance))
        return relate_by_raster(*raster, b, interior_test, Raster_relation::b_within_a);
    return Raster_relation::undecided;
}

int test_containment_by_raster(const Geometry& a, const Geometry& b, double tolerance)
{
    // Swapping the arguments also makes a's raster the first one asked. With interior_test false,
    // interiors_meet cannot come back.
    return quick_raster_relation(b, a, false, tolerance);
}

} // namespace Vexa_runtimecore::Geometry
