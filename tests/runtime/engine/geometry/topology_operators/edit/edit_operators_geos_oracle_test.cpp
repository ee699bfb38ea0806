// The buffer, cut, auto-complete and multi-part operators beside GEOS
// (buffers and their union, half-plane intersections, the polygonizer,
// the parts of a multipolygon), the oracle linked into this test only.
#include "geometry/topology_operators/auto_complete/Operator_auto_complete.h"
#include "geometry/topology_operators/buffer/Operator_buffer.h"
#include "geometry/topology_operators/cut/Operator_cut.h"
#include "geometry/topology_operators/multi_part/Operator_multi_part_to_single_part.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/model/Geometry.h"
#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"
#include "support/Geos_context.h"
#include "support/Random_shapes.h"
#include "support/geos_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace edit_operators_geos_oracle_test {

using namespace Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Geometry::Testing;

using Geometries = std::vector<std::shared_ptr<Geometry>>;

// The cast is unchecked, so T has to be the class registered under the given type. The reference
// outlives the call, so it relies on the factory keeping the operator alive.
template <typename T>
const T& get(Operator_type type)
{
    return static_cast<const T&>(*Operator_factory_local::get_instance()->get_operator(type));
}

// The reentrant GEOS calls need a context even to free a geometry, so each pointer carries the
// handle of the one it was made in. That context must outlive the pointer, which is why the tests
// declare their oracle before the geometries they take from it.
struct Geos_deleter
{
    GEOSContextHandle_t context;
    void operator()(GEOSGeometry* g) const { GEOSGeom_destroy_r(context, g); }
};
using Geos_ptr = std::unique_ptr<GEOSGeometry, Geos_deleter>;

// Holds one GEOS context and turns the raw results of the C interface into owning pointers.
// Geometries that meet in one call come from the same oracle, so that they share its context.
class Oracle
{
public:
    GEOSContextHandle_t context() const { return geos_.get(); }
    // A null result gives an empty pointer, for which the deleter is not run.
    Geos_ptr own(GEOSGeometry* g) const { return Geos_ptr(g, Geos_deleter { geos_.get() }); }
    Geos_ptr of(const Geometry& g) const { return own(to_geos(geos_.get(), g)); }

    double area(const GEOSGeometry* g) const
    {
        double a = 0;
        GEOSArea_r(geos_.get(), g, &a);
        return a;
    }
    double length(const GEOSGeometry* g) const
    {
        double l = 0;
        GEOSLength_r(geos_.get(), g, &l);
        return l;
    }
    // Zero when both cover the same area, whatever their start vertices, ring directions or extra
    // collinear vertices. It counts missing and surplus area alike, so two shapes of equal area in
    // different places still differ.
    double symmetric_difference_area(const GEOSGeometry* a, const GEOSGeometry* b) const
    {
        return area(own(GEOSSymDifference_r(geos_.get(), a, b)).get());
    }
    // The union of the geometries, which it takes over.
    Geos_ptr union_of(std::vector<GEOSGeometry*> parts) const
    {
        // The collection takes ownership of the geometries but not of the array, so the vector may
        // die with the call. Callers hand in raw results or clones and must not free them
        // afterwards.
        const Geos_ptr collection = own(GEOSGeom_createCollection_r(
            geos_.get(), GEOS_GEOMETRYCOLLECTION, parts.data(), static_cast<unsigned>(parts.size())));
        // For areas the union dissolves overlaps. For lines it also splits them where they cross,
        // which the polygonizer needs further down.
        return own(GEOSUnaryUnion_r(geos_.get(), collection.get()));
    }

private:
    Geos_context geos_;
};

// Null ends a cursor. The reference may bind to the cursor of a temporary result, as in
// drain(*cut.execute(...)), since that lives until the full expression ends.
Geometries drain(Geometry_cursor& cursor)
{
    Geometries result;
    for (auto g = cursor.next(); g; g = cursor.next())
        result.push_back(g);
    return result;
}

TEST(Edit_operators_geos_oracle, the_merged_buffer_is_the_union_of_the_peer_buffers)
{
    const Oracle oracle;
    const auto& buffer = get<Operator_buffer>(Operator_type::Buffer);
    // A fixed seed repeats the same shapes in each run, so the round number in a failure message
    // is enough to find the case again.
    Random_shapes random(791);
    const Envelope_2D area(0, 0, 100, 100);
    for (int round = 0; round < 60; ++round) {
        Geometries inputs;
        for (int i = 0, n = random.integer(1, 4); i < n; ++i) {
            switch (random.integer(0, 2)) {
            case 0:
                inputs.push_back(random.multi_point(area, random.integer(1, 5)));
                break;
            case 1: {
                // One draw per statement, so every compiler makes the same shapes.
                const int vertices = random.integer(2, 8);
                const int paths = random.integer(1, 2);
                inputs.push_back(random.polyline(area, paths, vertices, 20));
                break;
            }
            default: {
                const bool reversed = random.integer(0, 1) == 1;
                const int holes = random.integer(0, 4);
                const double radius = random.uniform(5, 25);
                const Point_2D centre = random.point_in(area);
                inputs.push_back(random.polygon_with_holes(centre, radius, holes, reversed));
                break;
            }
            }
        }
        const double r = random.uniform(0.5, 8);
        // One distance serves up to four inputs here, and with merging on the cursor must give a
        // single geometry and then null.
        const auto cursor
            = buffer.execute(std::make_shared<Simple_geometry_cursor>(Simple_geometry_cursor::Geometry_vector(inputs)),
                nullptr, { r }, true, nullptr);
        const auto merged = cursor->next();
        ASSERT_TRUE(merged) << round;
        EXPECT_EQ(cursor->next(), nullptr) << round;

        // The peer buffers each input by itself with 24 segments to a quarter circle, 96 to the
        // full one, and merges afterwards. The raw buffers pass to union_of, which frees them.
        std::vector<GEOSGeometry*> buffers;
        for (const auto& input : inputs)
            buffers.push_back(GEOSBuffer_r(oracle.context(), oracle.of(*input).get(), r, 24));
        const Geos_ptr expected = oracle.union_of(buffers);
        const Geos_ptr actual = oracle.of(*merged);
        // Both draw circles with 96 vertices, at their own angles: each
        // boundary lies within one chord's sagitta of the true one.
        const double perimeter = oracle.length(expected.get());
        // The sagitta of one chord is r * (1 - cos(pi / 96)), and the factor 2 allows one for each
        // of the two boundaries. With r = 8 the sagitta is about 0.0043, so a perimeter of 100
        // allows a difference of about 0.86.
        const double bound = 2 * perimeter * r * (1 - std::cos(M_PI / 96));
        EXPECT_LE(oracle.symmetric_difference_area(actual.get(), expected.get()), bound) << round;
    }
}

// Points in angular order on an ellipse make a convex ring, so a straight line splits it into at
// most two pieces. The half axes stay between 10 and 40, which bounds how far the shape reaches
// from the origin.
std::unique_ptr<Polygon> convex(Random_shapes& random)
{
    // Points on an ellipse at increasing angles, clockwise.
    const double a = random.uniform(10, 40);
    const double b = random.uniform(10, 40);
    const int n = random.integer(3, 24);
    auto polygon = std::make_unique<Polygon>();
    for (int i = 0; i < n; ++i) {
        // Each vertex stays in its own sector of 2 pi / n, at least a tenth of it away from either
        // side, so neighbours can neither coincide nor swap. With n = 4 the first lies between -9
        // and -81 degrees and the second between -99 and -171. The minus sign makes the ring
        // clockwise.
        const double angle = -2 * M_PI * (i + random.uniform(0.1, 0.9)) / n;
        if (i == 0)
            polygon->start_path(a * std::cos(angle), b * std::sin(angle));
        else
            polygon->line_to(a * std::cos(angle), b * std::sin(angle));
    }
    return polygon;
}

// Even rounds give a convex polygon, odd rounds one with up to four holes, both near the origin
// where the cutters pass. Both kinds draw from the caller's generator, so a change in the number
// of draws here changes the later rounds too.
std::unique_ptr<Polygon> cuttee(Random_shapes& random, int round)
{
    if (round % 2 == 0)
        return convex(random);
    // One draw per statement, so every compiler makes the same shapes.
    const int holes = random.integer(0, 4);
    const double radius = random.uniform(15, 40);
    const Point_2D centre = random.point_in(Envelope_2D(-5, -5, 5, 5));
    return random.polygon_with_holes(centre, radius, holes, false);
}

// The half-plane left of the line through p along d, as a large square.
Geos_ptr left_half_plane(const Oracle& oracle, const Point_2D& p, const Point_2D& d)
{
    // The direction d has to be of unit length for the sizes to hold. The shape reaches 1000 to
    // both sides of p along d and 1000 to the left: p = (0, 0) and d = (1, 0) give the corners
    // (-1000, 0), (-1000, 1000), (1000, 1000) and (1000, 0).
    const double l = 1000;
    // This is d turned a quarter to the left, so it points into the half-plane.
    const Point_2D n { -d.y, d.x };
    Polygon plane;
    plane.start_path(p.x - d.x * l, p.y - d.y * l);
    plane.line_to(p.x - d.x * l + n.x * l, p.y - d.y * l + n.y * l);
    plane.line_to(p.x + d.x * l + n.x * l, p.y + d.y * l + n.y * l);
    plane.line_to(p.x + d.x * l, p.y + d.y * l);
    return oracle.of(plane);
}

TEST(Edit_operators_geos_oracle, a_straight_cut_gives_the_half_plane_intersections)
{
    const Oracle oracle;
    const auto& cut = get<Operator_cut>(Operator_type::Cut);
    Random_shapes random(792);
    int cut_rounds = 0;
    for (int round = 0; round < 200; ++round) {
        const auto polygon = cuttee(random, round);
        // The point may lie outside the polygon, so some lines miss it and the case without a cut
        // is met as well.
        const Point_2D p = random.point_in(Envelope_2D(-20, -20, 20, 20));
        const double angle = random.uniform(0, 2 * M_PI);
        const Point_2D d { std::cos(angle), std::sin(angle) };
        Polyline cutter;
        // The cutter has to end outside the polygon to split it. For the convex shapes 100 is
        // enough: p lies at most 28.3 from the origin and the ellipse reaches at most 40, together
        // 68.3.
        cutter.start_path(p.x - 100 * d.x, p.y - 100 * d.y);
        cutter.line_to(p.x + 100 * d.x, p.y + 100 * d.y);
        const Geometries parts = drain(*cut.execute(false, *polygon, cutter, nullptr, nullptr));

        const Geos_ptr input = oracle.of(*polygon);
        const Geos_ptr left_plane = left_half_plane(oracle, p, d);
        // The right side is the left side of the same line travelled backwards.
        const Geos_ptr right_plane = left_half_plane(oracle, p, { -d.x, -d.y });
        const Geos_ptr left = oracle.own(GEOSIntersection_r(oracle.context(), input.get(), left_plane.get()));
        const Geos_ptr right = oracle.own(GEOSIntersection_r(oracle.context(), input.get(), right_plane.get()));
        // Relative to the polygon's area, so small and large shapes are held to the same
        // precision. It serves both as the limit below which a side counts as empty and as the
        // allowed difference of the parts.
        const double scale = 1e-9 * polygon->calculate_area_2D();
        if (oracle.area(left.get()) <= scale || oracle.area(right.get()) <= scale) {
            // A line that leaves nothing on one side is no cut: the operator gives no parts at
            // all, rather than the whole polygon as one part.
            EXPECT_TRUE(parts.empty()) << round;
            continue;
        }
        ++cut_rounds;
        // Two parts are expected even where a side falls into several pieces, since each side
        // comes back as one geometry, the left one first. The assertion stops the test before the
        // indexing below.
        ASSERT_EQ(parts.size(), 2u) << round;
        EXPECT_LE(oracle.symmetric_difference_area(oracle.of(*parts[0]).get(), left.get()), scale) << round;
        EXPECT_LE(oracle.symmetric_difference_area(oracle.of(*parts[1]).get(), right.get()), scale) << round;
    }
    // Without this the test could pass with hardly a polygon cut, as the rounds that miss check
    // little.
    EXPECT_GT(cut_rounds, 80);
}

TEST(Edit_operators_geos_oracle, the_parts_of_a_bent_cut_cover_the_cuttee_without_overlap)
{
    const Oracle oracle;
    const auto& cut = get<Operator_cut>(Operator_type::Cut);
    Random_shapes random(793);
    int cut_rounds = 0;
    for (int round = 0; round < 200; ++round) {
        const auto polygon = cuttee(random, round);
        // A walk across the shape, started and ended well outside it.
        Polyline cutter;
        const double start = random.uniform(0, 2 * M_PI);
        cutter.start_path(60 * std::cos(start), 60 * std::sin(start));
        // One to five corners in the middle of the shape. Nothing keeps the walk from crossing
        // itself, so the cutter need not be simple.
        for (int i = 0, n = random.integer(1, 5); i < n; ++i) {
            const Point_2D p = random.point_in(Envelope_2D(-25, -25, 25, 25));
            cutter.line_to(p.x, p.y);
        }
        // The end lies between a quarter and three quarters of a turn from the start, which sends
        // the walk across the middle and not back to where it began.
        const double end = start + random.uniform(0.5, 1.5) * M_PI;
        cutter.line_to(60 * std::cos(end), 60 * std::sin(end));
        const Geometries parts = drain(*cut.execute(false, *polygon, cutter, nullptr, nullptr));
        // An empty result is not checked against the peer here, so the count after the loop has to
        // make sure that enough rounds did cut.
        if (parts.empty())
            continue;
        ++cut_rounds;

        const Geos_ptr input = oracle.of(*polygon);
        const double whole = polygon->calculate_area_2D();
        const double scale = 1e-9 * whole;
        std::vector<GEOSGeometry*> pieces;
        // The union alone would not notice an overlap, and the sum alone would not notice an
        // overlap balanced by a gap. If parts of 60 and 50 cover a polygon of 100, the union fits
        // but the sum is 110.
        double sum = 0;
        for (const auto& part : parts) {
            sum += part->calculate_area_2D();
            // Raw on purpose: union_of takes the pieces over, and an owning pointer would free
            // them a second time.
            pieces.push_back(to_geos(oracle.context(), *part));
        }
        const Geos_ptr covered = oracle.union_of(pieces);
        EXPECT_LE(oracle.symmetric_difference_area(covered.get(), input.get()), scale) << round;
        EXPECT_NEAR(sum, whole, scale) << round; // no overlap
    }
    EXPECT_GT(cut_rounds, 80);
}

// The length of the edges of the rim (a linestring or a multilinestring)
// whose midpoints lie off the boundary.
double drawn_length(GEOSContextHandle_t context, const GEOSGeometry* rim, const GEOSPreparedGeometry* boundary)
{
    double length = 0;
    // A plain linestring counts as one geometry and is its own member 0, so one loop serves both
    // kinds. Members and their coordinate sequences still belong to the rim and are not freed
    // here.
    for (int i = 0, n = GEOSGetNumGeometries_r(context, rim); i < n; ++i) {
        const GEOSCoordSequence* sequence = GEOSGeom_getCoordSeq_r(context, GEOSGetGeometryN_r(context, rim, i));
        unsigned size = 0;
        GEOSCoordSeq_getSize_r(context, sequence, &size);
        // Starting at 1 pairs each vertex with the one before it, and a sequence of fewer than two
        // vertices adds nothing.
        for (unsigned k = 1; k < size; ++k) {
            double x0, y0, x1, y1;
            GEOSCoordSeq_getXY_r(context, sequence, k - 1, &x0, &y0);
            GEOSCoordSeq_getXY_r(context, sequence, k, &x1, &y1);
            GEOSGeometry* midpoint = GEOSGeom_createPointFromXY_r(context, (x0 + x1) / 2, (y0 + y1) / 2);
            double off = 0;
            GEOSPreparedDistance_r(context, boundary, midpoint, &off);
            GEOSGeom_destroy_r(context, midpoint);
            // An edge 10 long with one end a rounding error of 1e-14 off the boundary has its
            // midpoint 5e-15 off, far below the limit, and is not counted. An edge of a line
            // through open ground is counted with its full length.
            if (off > 1e-9)
                length += std::hypot(x1 - x0, y1 - y0);
        }
    }
    return length;
}

// Auto-complete's faces have the areas of the peer's: the faces of the
// lines noded with the polygons' boundaries, without those inside a polygon
// or without a line on their boundary. Gives the number of faces.
int expect_the_peer_faces(const Oracle& oracle, const Geometries& polygons, const Geometries& lines)
{
    GEOSContextHandle_t context = oracle.context();
    const auto& auto_complete = get<Operator_auto_complete>(Operator_type::Auto_complete);
    const auto cursor = auto_complete.execute(
        std::make_shared<Simple_geometry_cursor>(Simple_geometry_cursor::Geometry_vector(polygons)),
        std::make_shared<Simple_geometry_cursor>(Simple_geometry_cursor::Geometry_vector(lines)), nullptr, nullptr);
    // Areas stand in for the faces, so the comparison depends neither on the order in which the
    // two sides give them nor on their start vertices.
    std::vector<double> engine;
    for (const auto& face : drain(*cursor))
        engine.push_back(face->calculate_area_2D());

    std::vector<GEOSGeometry*> areas;
    for (const auto& polygon : polygons)
        areas.push_back(to_geos(context, *polygon));
    // The random polygons may overlap. Their union drops the edges that run inside a neighbour, so
    // these cannot bound a face.
    const Geos_ptr covered = oracle.union_of(areas);
    std::vector<GEOSGeometry*> linework;
    for (const auto& line : lines)
        linework.push_back(to_geos(context, *line));
    const Geos_ptr line_set = oracle.union_of(linework);
    const Geos_ptr boundary = oracle.own(GEOSBoundary_r(context, covered.get()));
    // The prepared geometry refers to the boundary without owning it, so the boundary has to stay
    // alive until the explicit destroy below.
    const GEOSPreparedGeometry* on_boundary = GEOSPrepare_r(context, boundary.get());
    // Clones, because union_of consumes what it gets while both originals keep their owners. The
    // union splits the linework at each crossing: two crossing lines become four edges that meet
    // in a node. The polygonizer finds faces only along such edges and leaves out dangling ends.
    const Geos_ptr noded
        = oracle.union_of({ GEOSGeom_clone_r(context, line_set.get()), GEOSGeom_clone_r(context, boundary.get()) });
    const GEOSGeometry* operands[] = { noded.get() };
    const Geos_ptr faces = oracle.own(GEOSPolygonize_r(context, operands, 1));
    std::vector<double> expected;
    for (int i = 0, n = GEOSGetNumGeometries_r(context, faces.get()); i < n; ++i) {
        const GEOSGeometry* face = GEOSGetGeometryN_r(context, faces.get(), i);
        // The whole boundary is part of the linework, so a face lies either inside the polygons or
        // outside them, and one interior point decides. A centroid would not do, as it can fall
        // outside a concave face.
        const Geos_ptr inside = oracle.own(GEOSPointOnSurface_r(context, face));
        if (GEOSContains_r(context, covered.get(), inside.get()) == 1)
            continue;
        const Geos_ptr rim = oracle.own(GEOSBoundary_r(context, face));
        // What is not the polygons' boundary is a line. The noding
        // rounds the vertices it adds where a line crosses the boundary,
        // so an edge of the boundary beside one leaves the boundary's
        // line by a rounding error, and an overlay with the boundary
        // would count all of it as drawn (a hole crossed by a line that
        // ends inside it would be a face): an edge is on the boundary
        // when its midpoint is.
        if (drawn_length(context, rim.get(), on_boundary) <= 1e-7)
            continue;
        expected.push_back(oracle.area(face));
    }

    // No owning pointer holds the prepared geometry, so it is freed by hand, before the boundary
    // it refers to.
    GEOSPreparedGeom_destroy_r(context, on_boundary);
    std::sort(engine.begin(), engine.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(engine.size(), expected.size());
    // The loop below indexes both lists with one counter. The unequal sizes are already recorded
    // as a failure, so the 0 cannot hide them.
    if (engine.size() != expected.size())
        return 0;
    // Sorted, the lists pair up by size. The tolerance is relative for areas above 1 and a fixed
    // 1e-9 for smaller ones, where a relative one would ask for too much.
    for (std::size_t i = 0; i < engine.size(); ++i)
        EXPECT_NEAR(engine[i], expected[i], 1e-9 * std::max(1.0, expected[i]));
    return int(engine.size());
}

TEST(Edit_operators_geos_oracle, auto_complete_gives_the_polygonized_faces_outside_the_polygons)
{
    const Oracle oracle;
    Random_shapes random(794);
    const Envelope_2D area(0, 0, 100, 100);
    int faces_seen = 0;
    for (int round = 0; round < 100; ++round) {
        // Adds the round to the messages of the checks inside the helper, which does not know it.
        SCOPED_TRACE(round);
        Geometries polygons;
        for (int i = 0, n = random.integer(1, 3); i < n; ++i) {
            // One draw per statement, so every compiler makes the same shapes.
            const int holes = random.integer(0, 2);
            const double radius = random.uniform(10, 30);
            const Point_2D centre = random.point_in(area);
            polygons.push_back(random.polygon_with_holes(centre, radius, holes, false));
        }
        Geometries lines;
        for (int i = 0, n = random.integer(3, 12); i < n; ++i) {
            const Point_2D a = random.point_in(Envelope_2D(-10, -10, 110, 110));
            const Point_2D b = random.point_in(Envelope_2D(-10, -10, 110, 110));
            auto line = std::make_shared<Polyline>();
            line->start_path(a.x, a.y);
            line->line_to(b.x, b.y);
            lines.push_back(line);
        }
        const int faces = expect_the_peer_faces(oracle, polygons, lines);
        // The helper's checks do not stop the test, so it ends here at the first bad round instead
        // of repeating the failure.
        if (HasFailure())
            return;
        faces_seen += faces;
    }
    EXPECT_GT(faces_seen, 100);
}

// A line across a polygon that ends inside one of its holes: the hole is no
// face, though the peer's noding leaves the hole's edges beside the crossing
// a rounding error off their line (a random case of seed 794 drawn in the
// other argument order).
TEST(Edit_operators_geos_oracle, auto_complete_leaves_a_hole_a_line_ends_in)
{
    auto polygon = std::make_shared<Polygon>();
    // The first ring is the outer one and the other two are holes. The line starts outside and
    // ends inside the last ring, the triangle.
    const std::vector<std::vector<Point_2D>> rings {
        { { 62.865092686998437, 88.760603321710391 }, { 55.264291385514888, 68.556532169222862 },
            { 50.406107335525498, 71.644652604439216 }, { 29.843088090840222, 73.578872769140105 },
            { 30.132985450129961, 80.08156450738484 }, { 25.90684816338144, 103.96082984014826 },
            { 33.258613641012126, 105.66519017900792 }, { 44.41437207312083, 111.37729768240212 },
            { 61.630925041581776, 110.02579518253384 }, { 64.512579608075782, 99.553301234953835 } },
        { { 46.371220309884428, 88.492902304514544 }, { 42.227166867988089, 87.156774873432141 },
            { 42.834486908262178, 83.641322088903308 }, { 47.079153851827293, 86.22546653989221 } },
        { { 52.273526449530266, 88.267110450969454 }, { 50.812881010727267, 85.13696298919551 },
            { 52.908074458452546, 84.938502056848236 } },
    };
    for (const auto& ring : rings) {
        polygon->start_path(ring[0].x, ring[0].y);
        for (std::size_t i = 1; i < ring.size(); ++i)
            polygon->line_to(ring[i].x, ring[i].y);
    }
    auto line = std::make_shared<Polyline>();
    line->start_path(87.489263367896385, 52.743031517167516);
    line->line_to(51.190660252266305, 85.407744955016071);
    // A line that stops inside the hole encloses nothing, so both sides must find no face. The
    // temporary oracle lives until the call is done.
    EXPECT_EQ(expect_the_peer_faces(Oracle(), { polygon }, { line }), 0);
}

TEST(Edit_operators_geos_oracle, the_parts_of_a_multipolygon_are_the_peer_parts)
{
    const Oracle oracle;
    GEOSContextHandle_t context = oracle.context();
    const auto& splitter = get<Operator_multi_part_to_single_part>(Operator_type::Multi_part_to_single_part);
    Random_shapes random(795);
    for (int round = 0; round < 100; ++round) {
        // Disjoint parts on a row, in a random order, all rings the one way
        // round or all the other.
        const bool reversed = random.integer(0, 1) == 1;
        const int count = random.integer(1, 6);
        std::vector<int> order(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            order[std::size_t(i)] = i;
        // The shuffle has a generator of its own, seeded by the round, and so takes no draws from
        // the one that makes the shapes.
        std::shuffle(order.begin(), order.end(), std::mt19937(unsigned(round)));
        auto multipolygon = std::make_shared<Polygon>();
        for (const int i : order) {
            const int holes = random.integer(0, 4);
            const double radius = random.uniform(10, 45);
            // Circles of radius 45 at most, on centres 100 apart, leave at least 10 between
            // neighbours, so the parts stay disjoint. The centre depends on i and not on the
            // position in the loop, so the shuffle changes only the order in which the parts are
            // added.
            const auto part = random.polygon_with_holes(Point_2D(100.0 * i, 0), radius, holes, reversed);
            multipolygon->add(*part, false);
        }
        const Geometries parts
            = drain(*splitter.execute(std::make_shared<Simple_geometry_cursor>(multipolygon), nullptr, nullptr));

        const Geos_ptr expected = oracle.of(*multipolygon);
        ASSERT_EQ(int(parts.size()), GEOSGetNumGeometries_r(context, expected.get())) << round;
        // A part is used up by its first match. Otherwise one part given twice could answer for
        // two peers while another was missing.
        std::vector<bool> matched(parts.size(), false);
        for (int i = 0; i < count; ++i) {
            const GEOSGeometry* peer = GEOSGetGeometryN_r(context, expected.get(), i);
            const double scale = 1e-9 * oracle.area(peer);
            bool found = false;
            for (std::size_t j = 0; j < parts.size() && !found; ++j) {
                if (matched[j])
                    continue;
                const Geos_ptr part = oracle.of(*parts[j]);
                // The count refuses a part that still holds several polygons.
                if (GEOSGetNumGeometries_r(context, part.get()) == 1
                    && oracle.symmetric_difference_area(part.get(), peer) <= scale) {
                    matched[j] = found = true;
                }
            }
            EXPECT_TRUE(found) << round << " part " << i;
        }
    }
}

} // namespace edit_operators_geos_oracle_test
