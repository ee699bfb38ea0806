// The flat-ring polygon clip held to the clip inside the Edit_shape: the two
// must give the same rings, vertex for vertex and bit for bit, in the same
// order, on seeded random polygons of every shape the clip meets.
#include "geometry/clipping/Envelope_clipper.h"
#include "geometry/clipping/Flat_ring_clipper.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/storage/Attribute_stream_of_int_8.h"
#include "support/Random_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Flat_ring_clipper_test {

using namespace Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Geometry::Testing;

constexpr double pi = 3.14159265358979323846;

std::shared_ptr<Polygon> polygon_of(const std::vector<std::vector<Point_2D>>& rings)
{
    auto polygon = std::make_shared<Polygon>();
    for (const auto& ring : rings)
        static_cast<Multi_path_impl&>(*polygon->get_impl()).insert_path(-1, ring.data(), 0, int(ring.size()), true);
    return polygon;
}

// A ring of n vertices round a centre, its radius wobbling by up to a tenth,
// so that near a side it crosses the side line again and again; the
// vertices rounded to a grid of the given step when it is positive, so that
// many fall exactly on the sides of a rectangle on the same grid.
std::vector<Point_2D> wobbly_ring(std::mt19937& random, int n, const Point_2D& centre, double radius, double grid)
{
    std::uniform_real_distribution<double> wobble(0.9, 1.0);
    std::vector<Point_2D> ring;
    for (int i = 0; i < n; ++i) {
        const double angle = -2 * pi * i / n;
        const double r = radius * wobble(random);
        Point_2D p(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle));
        if (grid > 0)
            p = Point_2D(std::round(p.x / grid) * grid, std::round(p.y / grid) * grid);
        ring.push_back(p);
    }
    return ring;
}

// A ring of random points on a small lattice: it crosses itself, runs back
// over its own edges and repeats vertices, the cases where the repair along
// the sides has work to do.
std::vector<Point_2D> lattice_scribble(std::mt19937& random, int n)
{
    std::uniform_int_distribution<int> coordinate(-6, 6);
    std::vector<Point_2D> ring;
    for (int i = 0; i < n; ++i)
        ring.emplace_back(coordinate(random), coordinate(random));
    return ring;
}

// A clockwise comb whose teeth rise through the top of the rectangle: every
// tooth leaves and re-enters through the same side.
std::vector<Point_2D> comb(std::mt19937& random, int teeth, double grid)
{
    std::uniform_real_distribution<double> unit(0.2, 1.0);
    const auto snap = [grid](double v) { return grid > 0 ? std::round(v / grid) * grid : v; };
    std::vector<Point_2D> ring { { -10, -10 }, { -10, 0 } };
    double x = -10;
    for (int i = 0; i < teeth; ++i) {
        const double start = snap(x + unit(random) * 2);
        const double end = snap(start + unit(random) * 2);
        const double top = snap(unit(random) * 20);
        ring.insert(ring.end(), { { start, 0 }, { start, top }, { end, top }, { end, 0 } });
        x = end;
    }
    ring.insert(ring.end(), { { x + 3, 0 }, { x + 3, -10 } });
    return ring;
}

std::shared_ptr<Polygon> random_polygon(std::mt19937& random, Random_shapes& shapes, int kind)
{
    std::uniform_real_distribution<double> place(-8, 8);
    switch (kind) {
    case 0:
        // Loaded run by run: more vertices than a whole load takes.
        return polygon_of({ wobbly_ring(random, 100 + int(random() % 900), { place(random), place(random) }, 10, 0) });
    case 1:
        return polygon_of(
            { wobbly_ring(random, 100 + int(random() % 400), { place(random), place(random) }, 10, 0.5) });
    case 2: {
        // Small, loaded whole, with holes.
        auto polygon = shapes.polygon_with_holes({ place(random), place(random) }, 12, shapes.integer(0, 4), false);
        return std::shared_ptr<Polygon>(std::move(polygon));
    }
    case 3:
        return polygon_of({ lattice_scribble(random, 3 + int(random() % 40)) });
    case 4:
        return polygon_of({ lattice_scribble(random, 70 + int(random() % 60)) });
    case 5:
        return polygon_of({ comb(random, 1 + int(random() % 12), 0) });
    case 6:
        return polygon_of({ comb(random, 15 + int(random() % 20), 0.5) });
    default:
        // Several rings, large and small.
        return polygon_of({ wobbly_ring(random, 200, { -5, 0 }, 8, 0), wobbly_ring(random, 30, { 6, 2 }, 4, 1),
            lattice_scribble(random, 12) });
    }
}

Envelope_2D random_rectangle(std::mt19937& random, bool on_grid)
{
    std::uniform_real_distribution<double> corner(-14, 8);
    std::uniform_real_distribution<double> size(0.5, 20);
    double x = corner(random);
    double y = corner(random);
    double w = size(random);
    double h = size(random);
    if (on_grid) {
        x = std::round(x * 2) / 2;
        y = std::round(y * 2) / 2;
        w = std::round(w * 2) / 2 + 0.5;
        h = std::round(h * 2) / 2 + 0.5;
    }
    return Envelope_2D(x, y, x + w, y + h);
}

// Same type, description, rings, ring flags and coordinates, bit for bit.
void expect_same(const Geometry& flat, const Geometry& shape, const std::string& where)
{
    ASSERT_EQ(flat.get_type(), shape.get_type()) << where;
    ASSERT_EQ(flat.get_description(), shape.get_description()) << where;
    ASSERT_EQ(flat.is_empty(), shape.is_empty()) << where;
    if (shape.is_empty())
        return;
    const auto& a = static_cast<const Multi_path_impl&>(*flat.get_impl());
    const auto& b = static_cast<const Multi_path_impl&>(*shape.get_impl());
    ASSERT_EQ(a.get_point_count(), b.get_point_count()) << where;
    ASSERT_EQ(a.get_path_count(), b.get_path_count()) << where;
    for (int p = 0; p <= a.get_path_count(); ++p) {
        if (p < a.get_path_count()) {
            ASSERT_EQ(a.get_path_start(p), b.get_path_start(p)) << where << " ring " << p;
        }
        EXPECT_EQ(a.get_path_flags_stream_ref()->read(p), b.get_path_flags_stream_ref()->read(p)) << where;
    }
    for (int i = 0; i < a.get_point_count(); ++i) {
        const Point_2D pa = a.get_xy(i);
        const Point_2D pb = b.get_xy(i);
        ASSERT_EQ(std::memcmp(&pa, &pb, sizeof pa), 0)
            << where << " vertex " << i << ": " << pa.x << " " << pa.y << " vs " << pb.x << " " << pb.y;
    }
}

TEST(Flat_ring_clipper, gives_what_the_shape_clip_gives)
{
    std::mt19937 random(2024);
    Random_shapes shapes(2025);
    int settled = 0;
    int repaired = 0;
    int emptied = 0;
    for (int round = 0; round < 4000; ++round) {
        const std::shared_ptr<Polygon> polygon = random_polygon(random, shapes, round % 8);
        // Now and then with a segment tree, which loads only the strip
        // through the rectangle.
        if (round % 5 == 4)
            polygon->get_impl()->build_segment_quad_tree();
        const auto& source = static_cast<const Multi_path_impl&>(*polygon->get_impl());
        ASSERT_TRUE(Flat_ring_clipper::takes(source)) << round;
        const Envelope_2D rectangle = random_rectangle(random, round % 3 != 0);
        // Now and then the new edges along the sides are densified too.
        const double densify = round % 7 == 0 ? 0.75 : 0.0;
        const std::string where = "round " + std::to_string(round);

        Envelope_clipper flat(rectangle);
        Envelope_clipper shape(rectangle);
        expect_same(*flat.clip_polygon(polygon, densify), *shape.clip_polygon_in_shape(polygon, densify), where);
        if (HasFatalFailure())
            return;

        // Which way the flat clip went, so that both are seen to be taken.
        Envelope_2D bounds;
        polygon->query_loose_envelope_2D(bounds);
        Flat_ring_clipper probe(rectangle);
        if (!probe.clip_sides(source, bounds))
            ++emptied;
        else if (probe.settle_boundary())
            ++settled;
        else
            ++repaired;
    }
    EXPECT_GT(settled, 400);
    EXPECT_GT(repaired, 400);
    EXPECT_GT(emptied, 20);
}

TEST(Flat_ring_clipper, reads_positions_beyond_one_stream_block)
{
    // More vertices than one block of the position stream holds: the
    // positions are copied out rather than read in place.
    std::mt19937 random(11);
    for (int round = 0; round < 6; ++round) {
        const auto polygon = polygon_of({ wobbly_ring(random, 20000 + 5000 * round, { 0, 0 }, 10, 0) });
        const Envelope_2D rectangle = random_rectangle(random, false);
        Envelope_clipper flat(rectangle);
        Envelope_clipper shape(rectangle);
        expect_same(
            *flat.clip_polygon(polygon, 0), *shape.clip_polygon_in_shape(polygon, 0), "round " + std::to_string(round));
    }
}

TEST(Flat_ring_clipper, leaves_to_the_shape_what_it_cannot_take)
{
    std::mt19937 random(7);
    const auto polygon = polygon_of({ wobbly_ring(random, 200, { 0, 0 }, 10, 0) });
    EXPECT_TRUE(Flat_ring_clipper::takes(static_cast<const Multi_path_impl&>(*polygon->get_impl())));

    // z travels with the vertices, and is cut along with them.
    const auto with_z = polygon_of({ wobbly_ring(random, 200, { 0, 0 }, 10, 0) });
    with_z->add_attribute(Semantics::z);
    EXPECT_FALSE(Flat_ring_clipper::takes(static_cast<const Multi_path_impl&>(*with_z->get_impl())));
    Envelope_clipper a(Envelope_2D(-3, -20, 20, 4));
    Envelope_clipper b(Envelope_2D(-3, -20, 20, 4));
    expect_same(*a.clip_polygon(with_z, 0), *b.clip_polygon_in_shape(with_z, 0), "with z");
}

} // namespace Flat_ring_clipper_test
