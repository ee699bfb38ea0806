// GeometryEngine's relations, overlays, buffers, nearest points and
// projections on generated inputs beside GEOS and PROJ.

#include "geometry/GeometryEngine.h"

#include "geometry_fixtures.h"

#include <gtest/gtest.h>

#include <geos_c.h>
#include <proj.h>

#include <cmath>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace VexaRuntimeQt;
using namespace geometry_fixtures;

namespace GeometryEngineOracleTest {

constexpr double pi = 3.14159265358979323846;

// Owns one re-entrant GEOS context. The calls ending in _r take this handle as their first
// argument, so a test's GEOS objects belong to it and must be destroyed before it is finished.
struct Geos
{
    GEOSContextHandle_t handle = GEOS_init_r();
    ~Geos() { GEOS_finish_r(handle); }
};

// Carries the context along with the pointer, because GEOS frees a geometry only through the
// context. The tests keep these pointers as locals of the test body, so they are gone before the
// fixture finishes the handle.
struct Geos_deleter
{
    GEOSContextHandle_t context;
    void operator()(GEOSGeometry* g) const { GEOSGeom_destroy_r(context, g); }
};
using Geos_geometry = std::unique_ptr<GEOSGeometry, Geos_deleter>;

// One generated input: its coordinates, as our value and as GEOS's.
struct Shape
{
    // The order matters: shape() draws an integer from 0 to 2 and casts it to this type, so the
    // values must stay contiguous from 0.
    enum Kind { polygon_kind, polyline_kind, point_kind } kind;
    std::vector<XY> coordinates;

    // The point gets reference 4326 explicitly. The engine refuses a pair whose two references
    // differ, so the polygons and polylines from the fixture helpers must come with the same one.
    Geometry value() const
    {
        switch (kind) {
        case polygon_kind:
            return polygon(coordinates);
        case polyline_kind:
            return polyline(coordinates);
        default:
            return Point(coordinates[0].first, coordinates[0].second, SpatialReference(4326));
        }
    }

    // Writes the coordinates as well-known text, the route by which GEOS receives them. The same
    // text identifies a repeated shape and is printed when a comparison fails, so a failing case
    // can be replayed from the log.
    std::string wkt() const
    {
        std::ostringstream out;
        // 17 significant digits are enough to read a double back unchanged, so GEOS works on the
        // very coordinates the engine gets. With the default of 6 digits the two sides would
        // compare different shapes.
        out.precision(17);
        // WKT repeats a ring's first vertex at its end, while coordinates holds each ring vertex
        // once. With close set, (0, 0), (0, 1), (1, 1) is written as 0 0, 0 1, 1 1, 0 0.
        const auto list = [&](bool close) {
            for (std::size_t i = 0; i < coordinates.size(); ++i)
                out << (i ? ", " : "") << coordinates[i].first << ' ' << coordinates[i].second;
            if (close)
                out << ", " << coordinates[0].first << ' ' << coordinates[0].second;
        };
        if (kind == polygon_kind) {
            out << "POLYGON((";
            list(true);
            out << "))";
        } else if (kind == polyline_kind) {
            out << "LINESTRING(";
            list(false);
            out << ")";
        } else {
            out << "POINT(" << coordinates[0].first << ' ' << coordinates[0].second << ")";
        }
        return out.str();
    }
};

class Oracle_test : public ::testing::Test
{
protected:
    // Parses the shape's text with a reader that lives only for this call. The geometry does not
    // depend on the reader, and the returned pointer owns it.
    Geos_geometry geos(const Shape& shape) const
    {
        GEOSWKTReader* reader = GEOSWKTReader_create_r(geos_.handle);
        GEOSGeometry* g = GEOSWKTReader_read_r(geos_.handle, reader, shape.wkt().c_str());
        GEOSWKTReader_destroy_r(geos_.handle, reader);
        return Geos_geometry(g, Geos_deleter { geos_.handle });
    }
    // Takes ownership of a raw GEOS result. The ASSERT macros return from the test at once, and
    // this is what still frees the geometry then.
    Geos_geometry own(GEOSGeometry* g) const { return Geos_geometry(g, Geos_deleter { geos_.handle }); }
    double area(const Geos_geometry& g) const
    {
        double a = 0;
        GEOSArea_r(geos_.handle, g.get(), &a);
        return a;
    }

    // The upper bound is exclusive here but inclusive in integer() below: integer(0, 9) has ten
    // outcomes, so comparing it with 0 gives one chance in ten.
    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
    int integer(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // A star-shaped clockwise ring, a polyline or a point, within about
    // (0, 0) to (10, 10).
    Shape shape()
    {
        const int kind = integer(0, 2);
        Shape s { Shape::Kind(kind), {} };
        if (kind == Shape::polygon_kind) {
            // With the centre between 2 and 8 and a radius below 4, a vertex stays between -2 and
            // 12 on both axes.
            const double cx = uniform(2, 8), cy = uniform(2, 8), r = uniform(0.5, 4);
            const int n = integer(5, 16);
            for (int i = 0; i < n; ++i) {
                // The negative sign makes the ring clockwise. The jitter of 0.3 of a step keeps
                // the vertices in angular order: neighbours are at least 0.4 and at most 1.6 steps
                // apart. For 5 vertices, with steps of 72 degrees, that is 28.8 to 115.2 degrees,
                // always under 180, so the ring goes round its centre once and cannot cross
                // itself.
                const double angle = -2 * pi * (i + uniform(-0.3, 0.3)) / n;
                const double radius = r * uniform(0.4, 1.0);
                s.coordinates.push_back({ cx + radius * std::cos(angle), cy + radius * std::sin(angle) });
            }
        } else {
            // A polyline has at least two vertices and, unlike the rings, may cross itself. The
            // braces of the push_back below fix the order of evaluation, so x is drawn before y.
            const int n = kind == Shape::point_kind ? 1 : integer(2, 8);
            for (int i = 0; i < n; ++i)
                s.coordinates.push_back({ uniform(0, 10), uniform(0, 10) });
        }
        return s;
    }

    Geos geos_;
    // A fixed seed makes a run repeatable. Each test gets a new fixture and so starts the sequence
    // afresh; adding or removing a draw changes the shapes that follow within that test.
    std::mt19937_64 random_ { 20260202 };
};

// Pairs whose boundaries come within 1e-6 of each other without crossing
// (or touch) are degenerate: the engine's tolerance decides them where GEOS's
// exact arithmetic does. A tenth of the pairs are one shape twice.
TEST_F(Oracle_test, RelationsAgreeWithGeos)
{
    using Geos_relation = char (*)(GEOSContextHandle_t, const GEOSGeometry*, const GEOSGeometry*);
    using Relation = bool (*)(const Geometry&, const Geometry&);
    // Pairs each engine relation with the GEOS predicate of the same meaning. The array holding
    // and the loops below repeat the length 6, so a new row needs them changed as well.
    const struct
    {
        const char* name;
        Relation ours;
        Geos_relation theirs;
    } relations[] = {
        { "contains", &GeometryEngine::contains, &GEOSContains_r },
        { "crosses", &GeometryEngine::crosses, &GEOSCrosses_r },
        { "disjoint", &GeometryEngine::disjoint, &GEOSDisjoint_r },
        { "equals", &GeometryEngine::equals, &GEOSEquals_r },
        { "touches", &GeometryEngine::touches, &GEOSTouches_r },
        { "within", &GeometryEngine::within, &GEOSWithin_r },
    };
    int compared = 0;
    int holding[6] = {};
    for (int i = 0; i < 500; ++i) {
        const Shape a = shape();
        // A copy of the first shape exercises equals, which two independently drawn shapes would
        // practically never satisfy.
        const Shape b = integer(0, 9) == 0 ? a : shape();
        const Geos_geometry ga = geos(a);
        const Geos_geometry gb = geos(b);
        // A polygon is replaced by its ring, so that the gap below is also measured when one shape
        // lies inside the other, where the distance between the polygons themselves is 0. Lines
        // and points stand for themselves: the boundary of a line would be just its end points.
        // The clone gives the pointer a geometry of its own to free.
        Geos_geometry boundary_a = own(a.kind == Shape::polygon_kind ? GEOSBoundary_r(geos_.handle, ga.get())
                                                                     : GEOSGeom_clone_r(geos_.handle, ga.get()));
        Geos_geometry boundary_b = own(b.kind == Shape::polygon_kind ? GEOSBoundary_r(geos_.handle, gb.get())
                                                                     : GEOSGeom_clone_r(geos_.handle, gb.get()));
        double gap = 0;
        GEOSDistance_r(geos_.handle, boundary_a.get(), boundary_b.get(), &gap);
        // A repeated shape is recognised by its text and passes both filters below, although its
        // boundaries coincide along their whole length.
        const bool same = &a == &b || a.wkt() == b.wkt();
        // Pairs with a gap of 5e-7 are dropped, for instance, while pairs 0.01 apart, or with
        // boundaries that properly cross at gap 0, go on.
        if (!same && (GEOSTouches_r(geos_.handle, ga.get(), gb.get()) == 1 || (gap > 0 && gap < 1e-6)))
            continue;
        if (!same && gap == 0 && GEOSIntersects_r(geos_.handle, boundary_a.get(), boundary_b.get()) == 1) {
            // Boundaries that meet: only a proper crossing is not degenerate.
            Geos_geometry meeting = own(GEOSIntersection_r(geos_.handle, boundary_a.get(), boundary_b.get()));
            if (GEOSGeomTypeId_r(geos_.handle, meeting.get()) != GEOS_POINT
                && GEOSGeomTypeId_r(geos_.handle, meeting.get()) != GEOS_MULTIPOINT)
                continue;
        }
        ++compared;
        const Geometry va = a.value();
        const Geometry vb = b.value();
        for (std::size_t r = 0; r < 6; ++r) {
            // A GEOS predicate answers 1 for true, 0 for false and 2 for an exception, so only 1
            // may count as holding; a plain conversion to bool would read a failure as true.
            const bool expected = relations[r].theirs(geos_.handle, ga.get(), gb.get()) == 1;
            ASSERT_EQ(relations[r].ours(va, vb), expected) << relations[r].name << " " << a.wkt() << " / " << b.wkt();
            holding[r] += expected;
        }
    }
    // Guards against the filters emptying the test: of the 500 pairs drawn, at most 99 may be
    // skipped.
    EXPECT_GT(compared, 400);
    // Each relation but touches (degenerate in generated shapes) holds for some.
    for (std::size_t r = 0; r < 6; ++r)
        EXPECT_TRUE(holding[r] > 0 || relations[r].ours == &GeometryEngine::touches) << relations[r].name;
}

TEST_F(Oracle_test, OverlayAndBufferAreasAgreeWithGeos)
{
    int polygon_pairs = 0;
    for (int i = 0; i < 300; ++i) {
        Shape a = shape();
        Shape b = shape();
        // Both shapes are polygons in one draw of nine on average, about 33 of the 300 rounds. The
        // check for more than 20 after the loop makes sure that the areas were really compared.
        if (a.kind != Shape::polygon_kind || b.kind != Shape::polygon_kind)
            continue;
        ++polygon_pairs;
        const Geos_geometry ga = geos(a);
        const Geos_geometry gb = geos(b);
        const Geometry va = a.value();
        const Geometry vb = b.value();
        // The sum is positive even when the shapes are disjoint and their intersection has area 0,
        // so the tolerance never collapses to 0. Areas of 30 and 10 allow an error of 4e-5.
        const double together = area(ga) + area(gb);
        // Relative to the pair's size: a sliver of an intersection is exact
        // to the same absolute error as the rest.
        EXPECT_NEAR(GeometryEngine::intersect(va, vb).calculateArea2D(),
            area(own(GEOSIntersection_r(geos_.handle, ga.get(), gb.get()))), 1e-6 * together);
        EXPECT_NEAR(GeometryEngine::difference(va, vb).calculateArea2D(),
            area(own(GEOSDifference_r(geos_.handle, ga.get(), gb.get()))), 1e-6 * together);
        EXPECT_NEAR(GeometryEngine::join({ va, vb }).calculateArea2D(),
            area(own(GEOSUnion_r(geos_.handle, ga.get(), gb.get()))), 1e-6 * together);
    }
    EXPECT_GT(polygon_pairs, 20);

    // Buffers of points: both draw the circle with 96 vertices (GEOS with
    // 24 segments a quadrant).
    for (int i = 0; i < 50; ++i) {
        const double x = uniform(0, 10), y = uniform(0, 10), distance = uniform(0.01, 5);
        const Shape p { Shape::point_kind, { { x, y } } };
        // The temporary from geos(p) lives until the end of the whole expression, so its raw
        // pointer is valid throughout the buffer call.
        const double theirs = area(own(GEOSBuffer_r(geos_.handle, geos(p).get(), distance, 24)));
        // Comparing the ratio makes the tolerance relative. At distance 0.01 the area is about
        // 3e-4, and an absolute 1e-6 would let through an error of 0.3 percent.
        EXPECT_NEAR(GeometryEngine::buffer(p.value(), distance).calculateArea2D() / theirs, 1.0, 1e-6);
    }
}

TEST_F(Oracle_test, NearestCoordinateAndVertexAgreeWithGeos)
{
    for (int i = 0; i < 300; ++i) {
        const Shape s = shape();
        if (s.kind == Shape::point_kind)
            continue;
        // The queries reach 2 beyond the square the polylines are drawn in, so they fall both
        // inside and outside the shapes.
        const double qx = uniform(-2, 12), qy = uniform(-2, 12);
        const Point query(qx, qy, SpatialReference(4326));
        const Shape q { Shape::point_kind, { { qx, qy } } };
        const Geos_geometry gs = geos(s);
        const Geos_geometry gq = geos(q);

        // GEOS answers the query itself inside a polygon, as the engine does
        // when asked to test the interior.
        GEOSCoordSequence* nearest = GEOSNearestPoints_r(geos_.handle, gs.get(), gq.get());
        double nx = 0, ny = 0;
        // The sequence holds one point on each geometry, in argument order. Index 0 is the one on
        // the shape only because the shape was passed first.
        GEOSCoordSeq_getX_r(geos_.handle, nearest, 0, &nx);
        GEOSCoordSeq_getY_r(geos_.handle, nearest, 0, &ny);
        // The caller owns the sequence. It is freed before the assertions, which could otherwise
        // leave the test without releasing it.
        GEOSCoordSeq_destroy_r(geos_.handle, nearest);
        // With the interior tested, a query inside a polygon is its own nearest coordinate, at
        // distance 0.
        const Proximity2DResult coordinate = GeometryEngine::nearestCoordinate(s.value(), query, true);
        ASSERT_NEAR(coordinate.coordinate().x(), nx, 1e-9) << s.wkt() << " " << qx << " " << qy;
        ASSERT_NEAR(coordinate.coordinate().y(), ny, 1e-9);
        ASSERT_NEAR(coordinate.distance(), std::hypot(nx - qx, ny - qy), 1e-9);

        // The nearest vertex: GEOS's nearest point among the vertices.
        Geos_geometry vertices = own(GEOSGeom_extractUniquePoints_r(geos_.handle, gs.get()));
        nearest = GEOSNearestPoints_r(geos_.handle, vertices.get(), gq.get());
        GEOSCoordSeq_getX_r(geos_.handle, nearest, 0, &nx);
        GEOSCoordSeq_getY_r(geos_.handle, nearest, 0, &ny);
        GEOSCoordSeq_destroy_r(geos_.handle, nearest);
        const Proximity2DResult vertex = GeometryEngine::nearestVertex(s.value(), query);
        // A vertex is picked, not computed, so the comparison allows only the few units in the
        // last place of ASSERT_DOUBLE_EQ instead of the 1e-9 above.
        ASSERT_DOUBLE_EQ(vertex.coordinate().x(), nx);
        ASSERT_DOUBLE_EQ(vertex.coordinate().y(), ny);
        // The index must count vertices in the order the shape was built from, without a closing
        // vertex.
        ASSERT_DOUBLE_EQ(s.coordinates[std::size_t(vertex.vertexIndex())].first, nx);
    }
}

// Owns the PROJ context. The transformations made from it belong to the caller, who must destroy
// them before this object goes.
struct Proj
{
    PJ_CONTEXT* context = proj_context_create();
    ~Proj() { proj_context_destroy(context); }
    // Longitude first, as our coordinates are.
    PJ* between(const char* from, const char* to) const
    {
        // In this form the axes follow the authority's definition, and EPSG:4326 puts latitude
        // first.
        PJ* raw = proj_create_crs_to_crs(context, from, to, nullptr);
        // Normalising makes a new object and leaves the first one alone, so the first must be
        // destroyed separately.
        PJ* normalised = proj_normalize_for_visualization(context, raw);
        proj_destroy(raw);
        return normalised;
    }
};

TEST_F(Oracle_test, ProjectAgreesWithProj)
{
    const Proj proj;
    // Web Mercator agrees to 1e-8 m. The engine's transverse Mercator series
    // is good to about 3e-6 m within the zone (PROJ's to nanometres; the gap
    // grows to 0.3 mm at 6 degrees from the central meridian): 5e-6 m there,
    // and 5e-11 degrees (5e-6 m) back to geographic coordinates.
    const struct
    {
        int from;
        int to;
        const char* from_code;
        const char* to_code;
        // In units of the target reference: metres for the projected systems, degrees for 4326.
        double tolerance;
    } pairs[] = {
        { 4326, 3857, "EPSG:4326", "EPSG:3857", 1e-6 },
        { 4326, 32633, "EPSG:4326", "EPSG:32633", 5e-6 },
        { 3857, 32633, "EPSG:3857", "EPSG:32633", 5e-6 },
        { 32633, 4326, "EPSG:32633", "EPSG:4326", 5e-11 },
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.to_code);
        PJ* transformation = proj.between(pair.from_code, pair.to_code);
        ASSERT_NE(transformation, nullptr);
        // Points are drawn in degrees and brought into the pair's source reference first. For 3857
        // to 32633, a draw of longitude 15 becomes an x of about 1669792 m, and both libraries
        // start from those same metres. Where the source is 4326 itself, this step leaves the
        // degrees as they are.
        PJ* to_source = proj.between("EPSG:4326", pair.from_code);
        for (int i = 0; i < 200; ++i) {
            // Within zone 33 (12 to 18 degrees east).
            const PJ_COORD geographic = proj_coord(uniform(12, 18), uniform(-75, 80), 0, 0);
            const PJ_COORD source = proj_trans(to_source, PJ_FWD, geographic);
            const PJ_COORD expected = proj_trans(transformation, PJ_FWD, source);
            const Point ours(GeometryEngine::project(
                Point(source.xy.x, source.xy.y, SpatialReference(pair.from)), SpatialReference(pair.to)));
            ASSERT_EQ(ours.spatialReference().wkid(), pair.to);
            ASSERT_NEAR(ours.x(), expected.xy.x, pair.tolerance) << geographic.lp.lam << " " << geographic.lp.phi;
            ASSERT_NEAR(ours.y(), expected.xy.y, pair.tolerance) << geographic.lp.lam << " " << geographic.lp.phi;
        }
        // Both are made anew for each pair and destroyed while their context is still alive.
        proj_destroy(to_source);
        proj_destroy(transformation);
    }
}

} // namespace GeometryEngineOracleTest
