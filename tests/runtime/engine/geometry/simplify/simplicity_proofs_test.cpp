// The cheap proofs that let the cluster and crack checks skip their sweeps:
// whenever a proof holds, the sweep it stands for must find nothing, on
// small rings and paths that touch, cross, repeat vertices and miss each
// other by a few tolerances.
#include "geometry/simplify/OperatorSimplifyLocalHelper.h"
#include "geometry/topology/segment_separation.h"
#include "geometry/topology/star_ring_separation.h"

#include "geometry/base/Point_2D.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/support/multi_path_of.h"
#include "geometry/topology/Coincident_vertex_resolver.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/Sweep_comparator.h"
#include "geometry/topology/crack_and_cluster.h"
#include "geometry/topology/ring_separation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace simplicity_proofs_test {

using namespace Vexa_runtimecore::Geometry;
using Testing::multi_path_of;

using Path = std::vector<Point_2D>;

struct Tally
{
    int clusters_proved = 0;
    int clusters_left = 0;
    int cracks_proved = 0;
    int cracks_left = 0;
};

void expect_same_report(const Non_simple_result& a, const Non_simple_result& b)
{
    EXPECT_EQ(a.reason, b.reason);
    EXPECT_EQ(a.vertex_index1, b.vertex_index1);
    EXPECT_EQ(a.vertex_index2, b.vertex_index2);
}

// Both rule sets, as polygon and as polyline: a proof that holds must leave
// its sweep nothing to find, so the checks with their proofs give what the
// sweeps alone give, report included.
void expect_proofs_hold(const std::vector<Path>& paths, Tally& tally, const std::string& name)
{
    for (const bool as_polygon : { true, false }) {
        const std::shared_ptr<Geometry> g
            = as_polygon ? std::shared_ptr<Geometry>(multi_path_of<Polygon>(paths)) : multi_path_of<Polyline>(paths);
        for (const bool ogc : { false, true }) {
            SCOPED_TRACE(name + (as_polygon ? " polygon" : " polyline") + (ogc ? " OGC" : " planar"));
            for (const bool cracks : { false, true }) {
                OperatorSimplifyLocalHelper checked(*g, nullptr, -1, nullptr, ogc);
                OperatorSimplifyLocalHelper swept(*g, nullptr, -1, nullptr, ogc);
                if (cracks)
                    EXPECT_EQ(checked.check_cracks(), swept.check_cracks_by_sweep());
                else
                    EXPECT_EQ(checked.check_clusters(), swept.check_clusters_by_sweep());
                expect_same_report(checked.report(), swept.report());
            }
            OperatorSimplifyLocalHelper helper(*g, nullptr, -1, nullptr, ogc);
            if (helper.clusters_ruled_out()) {
                ++tally.clusters_proved;
                EXPECT_TRUE(helper.check_clusters_by_sweep()) << helper.report().reason;
            } else {
                ++tally.clusters_left;
            }
            if (helper.cracks_ruled_out()) {
                ++tally.cracks_proved;
                EXPECT_TRUE(helper.check_cracks_by_sweep()) << helper.report().reason;
            } else {
                ++tally.cracks_left;
            }
        }
    }
}

// Rings around a centre with radii on a coarse grid, rounded to whole
// numbers: most are simple, many touch themselves or repeat a vertex.
Path rounded_star(std::mt19937& random, int vertices, double cx, double cy)
{
    std::uniform_int_distribution<int> radius(2, 5);
    Path ring;
    for (int k = 0; k < vertices; ++k) {
        const double angle = -2 * M_PI * k / vertices;
        const double r = radius(random);
        ring.push_back({ std::round(cx + r * std::cos(angle)), std::round(cy + r * std::sin(angle)) });
    }
    return ring;
}

// Vertices anywhere on a small grid: crossings, overlaps and repeats, and
// now and then a vertex a fraction of the tolerance (some 2e-13 here) off
// an earlier one.
Path grid_walk(std::mt19937& random, int vertices)
{
    std::uniform_int_distribution<int> coordinate(0, 5);
    std::uniform_int_distribution<int> chance(0, 5);
    Path ring;
    for (int k = 0; k < vertices; ++k) {
        if (k > 1 && chance(random) == 0)
            ring.push_back({ ring[std::size_t(k - 2)].x + 1e-13, ring[std::size_t(k - 2)].y });
        else
            ring.push_back({ double(coordinate(random)), double(coordinate(random)) });
    }
    return ring;
}

TEST(Simplicity_proofs, hold_on_random_small_rings)
{
    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> size(10, 18);
    Tally tally;
    for (int round = 0; round < 400; ++round) {
        const std::string name = "round " + std::to_string(round);
        expect_proofs_hold({ rounded_star(random, size(random), 10, 10) }, tally, name + " star");
        expect_proofs_hold({ rounded_star(random, size(random), 10, 10), rounded_star(random, 10, 13, 11) }, tally,
            name + " two stars");
        expect_proofs_hold({ grid_walk(random, size(random)) }, tally, name + " grid walk");
    }
    // Both outcomes of both proofs were met, or the test shows nothing.
    EXPECT_GT(tally.clusters_proved, 1000);
    EXPECT_GT(tally.clusters_left, 0);
    EXPECT_GT(tally.cracks_proved, 200);
    EXPECT_GT(tally.cracks_left, 1000);
}

// A square of 12 vertices (collinear ones on its sides) around 1000, and a
// triangle inside whose apex comes within a given number of tolerances of
// the square's top side, of its corner, or of its own base as a spike.
std::vector<Path> near_miss(double tolerances, int where, double& tolerance)
{
    const Path square { { 1000, 1000 }, { 1000, 1005 }, { 1000, 1010 }, { 1005, 1010 }, { 1007.5, 1010 },
        { 1010, 1010 }, { 1010, 1005 }, { 1010, 1000 }, { 1007.5, 1000 }, { 1005, 1000 }, { 1002.5, 1000 },
        { 1001, 1000 } };
    Polygon frame;
    static_cast<Multi_path_impl&>(*frame.get_impl()).insert_path(-1, square.data(), 0, int(square.size()), true);
    tolerance = OperatorSimplifyLocalHelper(frame, nullptr, -1, nullptr, false).tolerance();
    const double gap = tolerances * tolerance;
    switch (where) {
    case 0: // the apex below the top side
        return { square, { { 1004, 1002 }, { 1006.25, 1010 - gap }, { 1008, 1002 } } };
    case 1: // the apex near the top right corner, along the diagonal
        return { square, { { 1004, 1006 }, { 1010 - gap, 1010 - gap }, { 1006, 1004 } } };
    default: { // a spike: the way back from the apex starts the gap off the way up
        const Point_2D u { 1004, 1002 };
        const Point_2D v { 1006, 1008 };
        const double length = std::hypot(u.x - v.x, u.y - v.y);
        const Point_2D d { (u.x - v.x) / length, (u.y - v.y) / length };
        const Point_2D w { v.x + 0.5 * d.x - gap * d.y, v.y + 0.5 * d.y + gap * d.x };
        return { square, { u, v, w, { 1008, 1002 } } };
    }
    }
}

TEST(Simplicity_proofs, decline_within_the_sweeps_reach_and_hold_beyond_it)
{
    Tally tally;
    for (int where = 0; where < 3; ++where) {
        for (const double tolerances : { 0.0, 0.5, 1.0, 2.0, 5.0, 9.0, 10.0, 11.0, 14.0, 16.0, 20.0, 40.0, 1e3 }) {
            double tolerance = 0.0;
            const auto paths = near_miss(tolerances, where, tolerance);
            const std::string name = "case " + std::to_string(where) + " at " + std::to_string(tolerances);
            expect_proofs_hold(paths, tally, name);
            const auto polygon = multi_path_of<Polygon>(paths);
            OperatorSimplifyLocalHelper helper(*polygon, nullptr, -1, nullptr, false);
            if (tolerances <= Sweep_comparator::reach) {
                EXPECT_FALSE(helper.cracks_ruled_out()) << name;
            } else if (tolerances >= 20.0) {
                EXPECT_TRUE(helper.cracks_ruled_out()) << name;
            }
        }
    }
}

TEST(Simplicity_proofs, vertices_closer_than_the_tolerance_are_left_to_the_sweep)
{
    double tolerance = 0.0;
    near_miss(0, 0, tolerance);
    for (const double tolerances : { 0.0, 0.5, 0.99, 1.01, 2.0, 3.0 }) {
        auto ring = near_miss(40, 0, tolerance);
        // The triangle's first vertex next to the square's first one.
        ring[1][0] = { 1000 + tolerances * tolerance, 1000 };
        ring[1][1] = { 1004, 1002 };
        ring[1][2] = { 1002, 1004 };
        const auto g = multi_path_of<Polyline>(ring);
        OperatorSimplifyLocalHelper helper(*g, nullptr, -1, nullptr, false);
        const bool too_close = tolerances > 0.0 && tolerances < 1.0;
        EXPECT_EQ(helper.clusters_ruled_out(), !too_close) << tolerances;
        EXPECT_EQ(helper.check_clusters(), !too_close) << tolerances;
        if (too_close) {
            EXPECT_EQ(helper.report().reason, 3);
        }
    }
}

// Positions that are not numbers are no proof: the sweeps keep their own
// verdicts and errors for them.
TEST(Simplicity_proofs, decline_on_positions_that_are_not_finite)
{
    double tolerance = 0.0;
    for (const double bad : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() }) {
        auto paths = near_miss(1e3, 0, tolerance);
        paths[0][4].y = bad;
        const auto g = multi_path_of<Polygon>(paths);
        OperatorSimplifyLocalHelper helper(*g, nullptr, -1, nullptr, false);
        EXPECT_FALSE(helper.clusters_ruled_out());
        EXPECT_FALSE(helper.cracks_ruled_out());
        EXPECT_ANY_THROW(helper.check_cracks());
    }
}

// The polygon repair's proof: whenever it holds, the topology's round trip
// (cracking, clustering and ring resolution at the enlarged tolerance) must
// give back the ring's own vertices in their order, which is what the
// repair then returns without it.
std::vector<Point_2D> vertices_of(const Geometry& g)
{
    const auto& impl = static_cast<const Multi_path_impl&>(*g.get_impl());
    std::vector<Point_2D> xy;
    for (int v = 0; v < impl.get_point_count(); ++v)
        xy.push_back(impl.get_xy(v));
    return xy;
}

bool expect_repair_proof_holds(const std::vector<Path>& paths, const std::string& name)
{
    SCOPED_TRACE(name);
    const auto polygon = multi_path_of<Polygon>(paths);
    OperatorSimplifyLocalHelper helper(*polygon, nullptr, -1, nullptr, false);
    auto shape = std::make_shared<Edit_shape>();
    const int g = shape->add_geometry(*polygon);
    crack_and_cluster(*shape, nullptr, helper.enlarged_tolerance());
    Coincident_vertex_resolver::execute(*shape, g, false);
    const auto by_topology = shape->get_geometry(g);
    const auto repaired = helper.simplify_polygon(polygon);
    EXPECT_EQ(vertices_of(*repaired), vertices_of(*by_topology));
    EXPECT_EQ(static_cast<const Multi_path_impl&>(*repaired->get_impl()).get_path_count(),
        static_cast<const Multi_path_impl&>(*by_topology->get_impl()).get_path_count());
    if (!helper.polygon_repair_ruled_out())
        return false;
    EXPECT_EQ(vertices_of(*by_topology), vertices_of(*polygon));
    return true;
}

// One-degree-like cells in both orientations, stars whose vertices come a
// few tolerances near an earlier vertex or the chord of two others, rings
// that close with a repeated vertex, and two rings.
TEST(Simplicity_proofs, polygon_repair_proof_holds_on_random_rings)
{
    std::mt19937 random(96);
    std::uniform_real_distribution<double> corner(-100, 100);
    std::uniform_real_distribution<double> reach(2, 10);
    std::uniform_int_distribution<int> size(5, 40);
    std::uniform_int_distribution<int> chance(0, 7);
    double tolerance = 0.0;
    near_miss(0, 0, tolerance);
    int proved = 0;
    int left = 0;
    for (int round = 0; round < 300; ++round) {
        const std::string name = "round " + std::to_string(round);
        const double x = corner(random);
        const double y = corner(random);
        Path cell { { x, y }, { x, y + 1 }, { x + 1, y + 1 }, { x + 1, y } };
        if (round % 2 == 1)
            std::reverse(cell.begin(), cell.end());
        (expect_repair_proof_holds({ cell }, name + " cell") ? proved : left) += 1;
        Path star;
        const int n = size(random);
        for (int k = 0; k < n; ++k) {
            const double angle = -2 * M_PI * k / n;
            const double r = reach(random);
            star.push_back({ x + r * std::cos(angle), y + r * std::sin(angle) });
            const int what = chance(random);
            if (k > 1 && what == 0) // a vertex a few tolerances off the one before
                star.push_back({ star.back().x + 3 * tolerance * (round % 7), star.back().y });
            if (k > 2 && what == 1) // back onto the chord of the two before, a few tolerances off
                star.push_back({ (star[star.size() - 2].x + star[star.size() - 3].x) / 2 + 5 * tolerance * (round % 5),
                    (star[star.size() - 2].y + star[star.size() - 3].y) / 2 });
        }
        (expect_repair_proof_holds({ star }, name + " star") ? proved : left) += 1;
        Path closed = star;
        closed.push_back(star.front());
        EXPECT_FALSE(expect_repair_proof_holds({ closed }, name + " closed star"));
        EXPECT_FALSE(expect_repair_proof_holds({ star, cell }, name + " two rings"));
    }
    // Both outcomes were met, or the test shows nothing.
    EXPECT_GT(proved, 150);
    EXPECT_GT(left, 200);
}

// A ring whose lowest vertex leads on, to its left, into a piece some
// tolerances long that runs nearly in line with the side arriving there, as
// a template arc's last piece runs on from a buffer's offset side: the
// sweep weighs the piece's far end against that side only within its
// tolerance, so the proof takes it a few tolerances off the side's line,
// well inside the comparator's wider reach, and leaves it to the topology
// nearer than that. Whenever the proof holds, the topology gives the ring
// back as it is.
TEST(Simplicity_proofs, ring_proof_takes_short_pieces_nearly_in_line_with_their_neighbour)
{
    const Point_2D v { 1000, 1000 };
    const Path frame { { 1001, 1000.00001 }, v, { 995, 1005 }, { 1000, 1010 }, { 1005, 1005 } };
    OperatorSimplifyLocalHelper probe(*multi_path_of<Polygon>({ frame }), nullptr, -1, nullptr, false);
    const double t = probe.enlarged_tolerance();
    struct Case
    {
        double length; // of the piece, in tolerances
        double off; // its far end off the side's line, in tolerances
        bool proved;
    };
    // Shorter than the comparator's reach, the piece leaves the sides
    // on either side of it too near each other.
    const Case cases[] = { { 12, 10, false }, { 30, 0.5, false }, { 30, 1, false }, { 30, 5, true }, { 30, 10, true },
        { 100, 0.25, false }, { 100, 6, true }, { 1e4, 1, false }, { 1e4, 40, true } };
    for (const Case& c : cases) {
        // Along the side's line beyond v, then off it upwards.
        const Point_2D along { -1, -0.00001 };
        const double unit = std::hypot(along.x, along.y);
        const Point_2D w { v.x + (c.length * along.x + c.off * along.y) * t / unit,
            v.y + (c.length * along.y - c.off * along.x) * t / unit };
        ASSERT_GT(w.y, v.y);
        Path ring = frame;
        ring.insert(ring.begin() + 2, w);
        const std::string name = "length " + std::to_string(c.length) + " off " + std::to_string(c.off);
        EXPECT_EQ(expect_repair_proof_holds({ ring }, name), c.proved) << name;
    }
}

// The proof for rings of any number: whenever it holds, crack and cluster
// at the tolerance must leave every vertex where it is. Kites in the cells
// of a grid share corners with their neighbours exactly, their sides
// meeting there at an angle (as the rings of a union touch), come twice,
// or miss a neighbour's corner by a few tolerances.
TEST(Simplicity_proofs, rings_apart_proof_holds_where_rings_touch_and_nearly_touch)
{
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> cell(0, 12);
    std::uniform_int_distribution<int> count(2, 12);
    std::uniform_int_distribution<int> chance(0, 5);
    double tolerance = 0.0;
    near_miss(0, 0, tolerance);
    int proved = 0;
    int touching = 0;
    int left = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<Path> rings;
        for (int r = 0, n = count(random); r < n; ++r) {
            const double x = 1000 + 2 * cell(random);
            const double y = 1000 + 2 * cell(random);
            const double nudge = chance(random) == 0 ? (round % 13) * tolerance : 0.0;
            Path ring { { x + 0.5, y + nudge }, { x, y + 1 }, { x + 0.5, y + 2 }, { x + 2, y + 1 } };
            if (r % 2 == 1)
                std::reverse(ring.begin(), ring.end());
            rings.push_back(ring);
        }
        const auto polygon = multi_path_of<Polygon>(rings);
        OperatorSimplifyLocalHelper helper(*polygon, nullptr, -1, nullptr, false);
        const auto& impl = static_cast<const Multi_path_impl&>(*polygon->get_impl());
        std::vector<int> starts;
        for (int p = 0; p <= impl.get_path_count(); ++p)
            starts.push_back(p < impl.get_path_count() ? impl.get_path_start(p) : impl.get_point_count());
        const auto xy = vertices_of(*polygon);
        if (!rings_clearly_apart(xy, starts, helper.enlarged_tolerance())) {
            ++left;
            continue;
        }
        ++proved;
        auto sorted = xy;
        std::sort(sorted.begin(), sorted.end(),
            [](const Point_2D& a, const Point_2D& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
        touching += std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
        Edit_shape shape;
        const int g = shape.add_geometry(*polygon);
        crack_and_cluster(shape, nullptr, helper.enlarged_tolerance());
        EXPECT_EQ(vertices_of(*shape.get_geometry(g)), xy) << "round " << round;
        EXPECT_TRUE(helper.crack_and_cluster_ruled_out());
    }
    // Both outcomes were met, touching rings among those proved.
    EXPECT_GT(proved, 30);
    EXPECT_GT(touching, 10);
    EXPECT_GT(left, 30);
}

double point_to_segment(const Point_2D& p, const Point_2D& a, const Point_2D& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double t = std::min(1.0, std::max(0.0, ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy)));
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

double side(const Point_2D& a, const Point_2D& b, const Point_2D& p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

double segment_distance(const Point_2D& a, const Point_2D& b, const Point_2D& c, const Point_2D& d)
{
    if (side(a, b, c) * side(a, b, d) <= 0.0 && side(c, d, a) * side(c, d, b) <= 0.0)
        return 0.0;
    return std::min(std::min(point_to_segment(a, c, d), point_to_segment(b, c, d)),
        std::min(point_to_segment(c, a, b), point_to_segment(d, a, b)));
}

// The nearest two segments of a closed ring that share no vertex, by
// trying every pair.
double nearest_non_neighbours(const Path& ring)
{
    const std::size_t n = ring.size();
    double nearest = INFINITY;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue;
            nearest = std::min(nearest, segment_distance(ring[i], ring[(i + 1) % n], ring[j], ring[(j + 1) % n]));
        }
    return nearest;
}

// A clockwise ring round a centre, turning the given number of rounds,
// its radii drawn between low and 10.
Path random_star(std::mt19937& random, int vertices, Point_2D centre, double low, double turns)
{
    std::uniform_real_distribution<double> radius(low, 10);
    Path ring;
    for (int k = 0; k < vertices; ++k) {
        const double angle = -2 * M_PI * turns * k / vertices;
        const double r = radius(random);
        ring.push_back({ centre.x + r * std::cos(angle), centre.y + r * std::sin(angle) });
    }
    return ring;
}

// The star proof against every pair: clockwise stars round a centre,
// dense ones with long zigzag edges among them, with a vertex pulled to a
// few reaches of a segment that is not its neighbour, counter-clockwise,
// winding twice, or not star-shaped at all.
TEST(Simplicity_proofs, star_ring_proof_holds_against_every_pair)
{
    std::mt19937 random(1996);
    std::uniform_real_distribution<double> place(-50, 50);
    std::uniform_int_distribution<int> size(3, 300);
    std::uniform_int_distribution<int> kind(0, 6);
    const double reach = 1e-3;
    int proved = 0;
    int left = 0;
    for (int round = 0; round < 400; ++round) {
        const double cx = place(random);
        const double cy = place(random);
        const int n = size(random);
        const int what = kind(random);
        Path ring = random_star(random, n, { cx, cy }, what == 1 ? 0.2 : 2.0, what == 4 ? 2.0 : 1.0);
        if (what == 2 && n > 5) { // a vertex pulled near a far segment's middle
            const std::size_t j = std::size_t(n / 2);
            const Point_2D m { (ring[j].x + ring[j + 1].x) / 2, (ring[j].y + ring[j + 1].y) / 2 };
            const double pull = std::uniform_real_distribution<double>(0.5, 5)(random) * reach;
            const double length = std::hypot(m.x - cx, m.y - cy);
            ring[0] = { m.x - (m.x - cx) / length * pull, m.y - (m.y - cy) / length * pull };
        }
        if (what == 3)
            std::reverse(ring.begin(), ring.end());
        if (what == 5 && n > 4) // not star-shaped: a vertex thrown far across
            ring[std::size_t(n / 3)] = { cx + place(random), cy + place(random) };
        const std::string name = "round " + std::to_string(round) + " kind " + std::to_string(what);
        if (star_ring_clearly_apart(ring, reach)) {
            ++proved;
            EXPECT_GT(nearest_non_neighbours(ring), reach) << name;
        } else {
            ++left;
        }
    }
    EXPECT_GT(proved, 100);
    EXPECT_GT(left, 100);
}

// A dense star of long zigzag edges, too many of whose boxes meet for the
// boxes' proof, is proved by the star's; the same ring turned round or
// with one vertex thrown across it is not.
TEST(Simplicity_proofs, star_ring_proof_holds_where_boxes_meet_too_often)
{
    std::mt19937 random(5);
    Path ring = random_star(random, 10000, { 10, 45 }, 2.0, 1.0);
    std::vector<Segment_ends> segments;
    for (int i = 0; i + 1 < int(ring.size()); ++i)
        segments.push_back({ i, i + 1 });
    segments.push_back({ int(ring.size()) - 1, 0 });
    const double reach = 1e-6;
    EXPECT_FALSE(segments_clearly_apart(ring, segments, reach));
    EXPECT_TRUE(star_ring_clearly_apart(ring, reach));
    Path reversed(ring.rbegin(), ring.rend());
    EXPECT_FALSE(star_ring_clearly_apart(reversed, reach));
    ring[5000] = { 30, 60 };
    EXPECT_FALSE(star_ring_clearly_apart(ring, reach));
}

} // namespace simplicity_proofs_test
