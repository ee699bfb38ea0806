// Label points of polygons through the map renderer's tessellator: the
// square's centre, the collinear ring's (0, 0), the convex pieces of a fan
// ring, and random polygons with holes checked by GEOS, alone and as the
// anchors of the labels a placement pass shows.

#include "labeling/engine/Feature_family.h"
#include "labeling/engine/Label_family.h"
#include "labeling/engine/Label_part.h"
#include "labeling/placement/Placement_pass.h"
#include "labeling/placement/convex_pieces.h"
#include "labeling/placement/part_label_point.h"
#include "labeling/placement/part_points.h"
#include "labeling/placement/polygon_label_point.h"
#include "labeling/placement/polygon_tessellation.h"
#include "map_renderer/sequences/Simple_2Dtessellator.h"

#include "../engine/engine_fixtures.h"
#include "support/Geos_context.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace polygon_label_point_test {

using namespace labeling_engine_fixtures;
using Vexa_runtimecore::Geometry::Testing::Geos_context;
using Vexa_runtimecore::Map_renderer::Simple_2Dtessellator;
using Ring = std::vector<Point_2D>;

class Polygon_label_point : public ::testing::Test
{
protected:
    void SetUp() override { set_polygon_tessellation(&Simple_2Dtessellator::triangles_of); }
};

TEST_F(Polygon_label_point, centres_the_square_and_gives_up_on_a_line)
{
    const Ring square { { 0, 0 }, { 2, 0 }, { 2, 2 }, { 0, 2 }, { 0, 0 } };
    EXPECT_EQ(polygon_label_point(square, {}), Point_2D(1, 1));
    EXPECT_EQ(part_label_point(Label_part(square), {}), Point_2D(1, 1));

    const Ring collinear { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 }, { 0, 0 } };
    EXPECT_EQ(polygon_label_point(collinear, {}), Point_2D(0, 0));
    EXPECT_EQ(polygon_label_point({}, {}), Point_2D(0, 0));
    EXPECT_EQ(polygon_label_point({ { 5, 6 }, { 7, 8 } }, {}), Point_2D(5, 6));
}

TEST_F(Polygon_label_point, is_cached_in_the_part)
{
    const Label_part big { { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 }, { 0, 0 } } };
    const Ring hole { { 3, 3 }, { 7, 3 }, { 7, 7 }, { 3, 7 }, { 3, 3 } };
    const Point_2D first = part_label_point(big, { hole });
    EXPECT_TRUE(big.cache_flags() & Label_part::label_point_valid);
    EXPECT_FALSE(contains(hole, first));
    // A cached point is answered without looking at the holes again.
    EXPECT_EQ(part_label_point(big, {}), first);
}

TEST_F(Polygon_label_point, lands_in_the_larger_arm_of_an_l)
{
    // The centroid lies in the notch; the long arm is the larger piece.
    const Ring l_shape { { 0, 0 }, { 0, 10 }, { 2, 10 }, { 2, 2 }, { 5, 2 }, { 5, 0 }, { 0, 0 } };
    const Point_2D p = polygon_label_point(l_shape, {});
    EXPECT_TRUE(contains(l_shape, p));
    EXPECT_LT(p.x, 2);
}

TEST_F(Polygon_label_point, takes_a_fan_of_thousands_of_triangles_in_its_stride)
{
    // A slice whose crust has 1000 teeth: the tessellation fans the slice
    // out from its tip, and the fan's ring is far too large to split into
    // convex pieces edge by edge. The point still lies inside.
    Ring slice { { 0, 0 } };
    for (int i = 0; i < 2000; ++i) {
        const double angle = 1.5 * i / 2000;
        const double radius = i % 2 ? 100.0 : 90.0;
        slice.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    slice.push_back(slice.front());
    const Point_2D p = polygon_label_point(slice, {});
    EXPECT_TRUE(contains(slice, p)) << p.x << ", " << p.y;
    EXPECT_GT(std::hypot(p.x, p.y), 1.0);
}

TEST(Convex_pieces, split_a_notched_ring_where_it_turns_back)
{
    // A square with a notch at the top: the reflex vertex (2, 2) refuses the
    // first piece the turn to (0, 4), which starts the second. That piece
    // must not close over the notch: (2, 2) only touches the chord from
    // (0, 4) to (4, 4), whose middle lies outside.
    const Ring notched { { 0, 0 }, { 4, 0 }, { 4, 4 }, { 2, 2 }, { 0, 4 } };
    const auto pieces = convex_pieces(notched);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], (Ring { { 0, 0 }, { 4, 0 }, { 4, 4 }, { 2, 2 } }));
    EXPECT_EQ(pieces[1], (Ring { { 0, 4 }, { 0, 0 }, { 4, 0 }, { 2, 2 } }));

    const Ring square { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
    EXPECT_EQ(convex_pieces(square), std::vector<Ring> { square });
    EXPECT_TRUE(convex_pieces({}).empty());
}

// Star-shaped rings around the origin are simple: each vertex at its own
// angle. Without holes: spiky stars of 3 to 40 vertices at radii of 0.15 to
// 1, or crescents. With up to three holes of radius at most
// 0.1 (one at the centre, two at 0.3 to 0.4 out): 12 to 40 vertices at radii
// of 0.6 to 1, so that no gap between neighbours exceeds 54 degrees and the
// ring holds the disk of radius 0.53 that the holes keep inside. One random
// value per statement, so that every compiler draws the same.
class Random_polygons
{
public:
    explicit Random_polygons(unsigned seed)
        : random_(seed)
    { }

    void next(Ring& ring, std::vector<Ring>& holes)
    {
        std::uniform_int_distribution<int> hole_count(0, 3);
        std::uniform_int_distribution<int> spiky_vertex_count(3, 40);
        std::uniform_int_distribution<int> holed_vertex_count(12, 40);
        std::uniform_int_distribution<int> hole_vertex_count(3, 12);
        std::uniform_real_distribution<double> unit(0, 1);
        const int h = hole_count(random_);
        holes.clear();
        // Clockwise with y up, as outer rings are.
        if (h == 0) {
            const int n = spiky_vertex_count(random_);
            const double shape = unit(random_);
            ring = shape < 0.5 ? star(n, 0, 0, 0.15, 1.0, false) : crescent(n);
            return;
        }
        const int n = holed_vertex_count(random_);
        ring = star(n, 0, 0, 0.6, 1.0, false);
        for (int k = 0; k < h; ++k) {
            const double distance = k == 0 ? 0.0 : 0.3 + 0.1 * unit(random_);
            const double angle = k == 2 ? 3.141592653589793 : 0.0;
            const int m = hole_vertex_count(random_);
            holes.push_back(star(m, distance * std::cos(angle), distance * std::sin(angle), 0.04, 0.1, true));
        }
    }

private:
    // An annulus sector of 200 to 340 degrees, its arcs at jittered radii
    // (outer 0.8 to 1, inner 0.3 to 0.6): its centroid often falls in the
    // gap.
    Ring crescent(int n)
    {
        std::uniform_real_distribution<double> unit(0, 1);
        const double sweep_degrees = 200 + 140 * unit(random_);
        const double sweep = sweep_degrees * 3.141592653589793 / 180;
        const int steps = std::max(n / 2, 2);
        Ring ring;
        for (int i = 0; i <= steps; ++i) {
            const double radius = 0.8 + 0.2 * unit(random_);
            const double angle = -sweep * i / steps;
            ring.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
        }
        for (int i = steps; i >= 0; --i) {
            const double radius = 0.3 + 0.3 * unit(random_);
            const double angle = -sweep * i / steps;
            ring.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
        }
        ring.push_back(ring.front());
        return ring;
    }

    Ring star(int n, double cx, double cy, double r0, double r1, bool counter_clockwise)
    {
        std::uniform_real_distribution<double> unit(0, 1);
        Ring ring;
        for (int i = 0; i < n; ++i) {
            const double jitter = unit(random_);
            const double radius = r0 + (r1 - r0) * unit(random_);
            const double turn = (i + 0.8 * jitter) / n * 2 * 3.141592653589793;
            const double angle = counter_clockwise ? turn : -turn;
            ring.emplace_back(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
        }
        ring.push_back(ring.front());
        return ring;
    }

    std::mt19937 random_;
};

class Geos_polygon
{
public:
    Geos_polygon(GEOSContextHandle_t context, const Ring& ring, const std::vector<Ring>& holes)
        : context_(context)
    {
        std::vector<GEOSGeometry*> inner;
        for (const Ring& hole : holes)
            inner.push_back(linear_ring(hole));
        polygon_ = GEOSGeom_createPolygon_r(
            context, linear_ring(ring), inner.data(), static_cast<unsigned>(inner.size()));
    }
    ~Geos_polygon() { GEOSGeom_destroy_r(context_, polygon_); }
    Geos_polygon(const Geos_polygon&) = delete;
    Geos_polygon& operator=(const Geos_polygon&) = delete;

    bool valid() const { return GEOSisValid_r(context_, polygon_) == 1; }
    bool contains(Point_2D p) const
    {
        GEOSGeometry* point = GEOSGeom_createPointFromXY_r(context_, p.x, p.y);
        const bool inside = GEOSContains_r(context_, polygon_, point) == 1;
        GEOSGeom_destroy_r(context_, point);
        return inside;
    }

private:
    GEOSGeometry* linear_ring(const Ring& ring) const
    {
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context_, static_cast<unsigned>(ring.size()), 2);
        for (unsigned i = 0; i < ring.size(); ++i)
            GEOSCoordSeq_setXY_r(context_, sequence, i, ring[i].x, ring[i].y);
        return GEOSGeom_createLinearRing_r(context_, sequence);
    }

    GEOSContextHandle_t context_;
    GEOSGeometry* polygon_;
};

TEST_F(Polygon_label_point, lies_inside_a_thousand_random_polygons_and_outside_their_holes)
{
    const Geos_context geos;
    Random_polygons polygons(152);
    Ring ring;
    std::vector<Ring> holes;
    int with_holes = 0;
    int centroid_outside = 0;
    for (int i = 0; i < 1000; ++i) {
        polygons.next(ring, holes);
        const Geos_polygon oracle(geos.get(), ring, holes);
        ASSERT_TRUE(oracle.valid()) << "polygon " << i;
        const Point_2D p = polygon_label_point(ring, holes);
        EXPECT_TRUE(oracle.contains(p)) << "polygon " << i << " at " << p.x << ", " << p.y;
        with_holes += !holes.empty();
        centroid_outside += holes.empty() && !oracle.contains(ring_centroid(ring));
    }
    // The draw covers polygons with holes and without, and among these the
    // ones whose centroid misses them.
    EXPECT_GT(with_holes, 600);
    EXPECT_LT(with_holes, 900);
    EXPECT_GT(centroid_outside, 10);
}

TEST_F(Polygon_label_point, anchors_every_shown_label_of_a_scene_inside_its_polygon)
{
    const Geos_context geos;
    Random_polygons polygons(2026);
    std::mt19937 placing(7);
    std::uniform_real_distribution<double> x(60, 964);
    std::uniform_real_distribution<double> y(60, 708);
    std::uniform_real_distribution<double> size(20, 60);
    auto label_class = make_class(26);
    label_class->set_conflict_buffer(0);
    std::vector<std::shared_ptr<Feature_family>> features;
    std::vector<std::unique_ptr<Geos_polygon>> oracles;
    Ring ring;
    std::vector<Ring> holes;
    for (int i = 0; i < 150; ++i) {
        polygons.next(ring, holes);
        const double cx = x(placing);
        const double cy = y(placing);
        const double scale = size(placing);
        const auto place = [&](Ring& r) {
            for (Point_2D& p : r)
                p = Point_2D(cx + scale * p.x, cy + scale * p.y);
        };
        place(ring);
        for (Ring& hole : holes)
            place(hole);
        auto feature = std::make_shared<Feature_family>(Feature_key { 0, i });
        feature->geometry_kind = Feature_family::polygon;
        feature->working_parts.push_back(Label_part(ring));
        feature->holes = holes;
        Label_family& family = feature->find_or_add_label_family(label_class);
        family.resize_records(1, nullptr);
        family.set_text("P" + std::to_string(i));
        family.measure_text();
        features.push_back(feature);
        oracles.push_back(std::make_unique<Geos_polygon>(geos.get(), ring, holes));
    }
    Test_extent view { Envelope_2D(0, 0, 1024, 768) };
    Recording_layer layer;
    Placement_pass pass(layer, view, {});
    ASSERT_TRUE(pass.run(features));
    int shown = 0;
    for (std::size_t i = 0; i < features.size(); ++i) {
        const Position_record& record = features[i]->label_families.front()->records().front();
        if (!record.shown)
            continue;
        ++shown;
        const Point_2D anchor = record.render_position.point();
        EXPECT_TRUE(oracles[i]->contains(anchor)) << "polygon " << i << " at " << anchor.x << ", " << anchor.y;
    }
    // Conflicts hide some of the crowded labels, not all.
    EXPECT_GT(shown, 50);
    EXPECT_LT(shown, 150);
}

} // namespace polygon_label_point_test
