// The matrix of small polygons in general position, which the relations
// answer without a topology graph, beside the graph's own answers and the
// peer's. Seeded random polygons on an integer grid (stars, shells with
// holes, parts apart, shifted copies sharing edges and vertices, rings run
// the wrong way round) and pairs that come within a few tolerances: every
// matrix the shortcut gives must be the peer's, and every relation of the
// pair the same as for its densified twin, whose vertex count lies beyond
// the shortcut so that the graph answers it. The oracle is linked into this
// test only.
#include "geometry/relations/general_position_matrix.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/support/multi_path_of.h"
#include "geometry/topology/calculate_tolerance.h"
#include "geometry/topology_operators/relational/Operator_contains.h"
#include "geometry/topology_operators/relational/Operator_crosses.h"
#include "geometry/topology_operators/relational/Operator_disjoint.h"
#include "geometry/topology_operators/relational/Operator_equals.h"
#include "geometry/topology_operators/relational/Operator_intersects.h"
#include "geometry/topology_operators/relational/Operator_overlaps.h"
#include "geometry/topology_operators/relational/Operator_relate.h"
#include "geometry/topology_operators/relational/Operator_touches.h"
#include "geometry/topology_operators/relational/Operator_within.h"
#include "support/Geos_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace general_position_matrix_test {

using namespace Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Geometry::Testing;

using Ring = std::vector<Point_2D>;
using Rings = std::vector<Ring>;

// Pieces per edge of the densified twin: a power of two keeps the inserted
// vertices exact, and even a triangle gets past the shortcut's limit.
constexpr int pieces = 16;
static_assert(3 * pieces > general_position_vertex_limit);

std::shared_ptr<Polygon> engine_polygon(const Rings& rings)
{
    return multi_path_of<Polygon>(rings);
}

// The same point set with every edge cut into equal pieces.
Rings densified(const Rings& rings)
{
    Rings out;
    for (const Ring& ring : rings) {
        Ring dense;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const Point_2D& p = ring[i];
            const Point_2D& q = ring[(i + 1) % ring.size()];
            for (int k = 0; k < pieces; ++k)
                dense.emplace_back(p.x + (q.x - p.x) * k / pieces, p.y + (q.y - p.y) * k / pieces);
        }
        out.push_back(dense);
    }
    return out;
}

// Shortest round-trip text, so the peer reads the very coordinates.
std::string number(double value)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::string wkt(const Rings& rings)
{
    std::string text = "POLYGON (";
    for (std::size_t r = 0; r < rings.size(); ++r) {
        text += r == 0 ? "(" : ", (";
        for (std::size_t i = 0; i <= rings[r].size(); ++i) {
            const Point_2D& p = rings[r][i % rings[r].size()];
            text += (i == 0 ? "" : ", ") + number(p.x) + " " + number(p.y);
        }
        text += ")";
    }
    return text + ")";
}

std::string matrix_text(const int cells[9])
{
    std::string text;
    for (int i = 0; i < 9; ++i)
        text += cells[i] == -1 ? 'F' : char('0' + cells[i]);
    return text;
}

double tolerance_of(const Polygon& a, const Polygon& b)
{
    Envelope_2D ea, eb;
    a.query_envelope_2D(ea);
    b.query_envelope_2D(eb);
    ea.merge(eb);
    return calculate_tolerance(nullptr, ea, false);
}

// Random operands on a grid of 13 by 13 points.
class Grid_polygons
{
public:
    explicit Grid_polygons(unsigned seed)
        : random_(seed)
    { }

    Rings next()
    {
        Rings rings;
        switch (integer(0, 3)) {
        case 0:
        case 1:
            rings = { star() };
            break;
        case 2:
            rings = shell_with_hole();
            break;
        default:
            rings = { rectangle(0, 5), rectangle(7, 12) };
            break;
        }
        // Now and then a polygon whose rings run the wrong way round.
        if (integer(0, 7) == 0)
            for (Ring& ring : rings)
                std::reverse(ring.begin(), ring.end());
        return rings;
    }

    // The polygon moved by up to two cells: edges and vertices shared.
    Rings shifted(Rings rings)
    {
        const double dx = integer(-2, 2), dy = integer(-2, 2);
        for (Ring& ring : rings)
            for (Point_2D& p : ring)
                p = Point_2D(p.x + dx, p.y + dy);
        return rings;
    }

    int integer(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

private:
    // Up to seven vertices at falling angles round a centre, clockwise,
    // rounded to the grid; repeated vertices dropped.
    Ring star()
    {
        for (;;) {
            const double cx = integer(3, 9), cy = integer(3, 9);
            std::vector<int> sectors;
            for (int s = 0; s < 16; ++s)
                sectors.push_back(s);
            std::shuffle(sectors.begin(), sectors.end(), random_);
            sectors.resize(std::size_t(integer(3, 7)));
            std::sort(sectors.rbegin(), sectors.rend());
            Ring ring;
            for (const int s : sectors) {
                const double angle = s * 3.14159265358979323846 / 8;
                const double r = integer(1, 4);
                const Point_2D p(std::round(cx + r * std::cos(angle)), std::round(cy + r * std::sin(angle)));
                if (ring.empty() || ring.back() != p)
                    ring.push_back(p);
            }
            while (ring.size() > 1 && ring.back() == ring.front())
                ring.pop_back();
            double twice_area = 0.0;
            for (std::size_t i = 0; i < ring.size(); ++i) {
                const Point_2D& p = ring[i];
                const Point_2D& q = ring[(i + 1) % ring.size()];
                twice_area += p.x * q.y - q.x * p.y;
            }
            // Rounding can fold a ring flat; such a ring is no area.
            if (ring.size() >= 3 && twice_area != 0.0)
                return ring;
        }
    }

    // Clockwise, between low and high in both directions.
    Ring rectangle(int low, int high)
    {
        const double x0 = integer(low, high - 2), y0 = integer(low, high - 2);
        const double x1 = integer(int(x0) + 1, high), y1 = integer(int(y0) + 1, high);
        return { { x0, y0 }, { x0, y1 }, { x1, y1 }, { x1, y0 } };
    }

    // A clockwise shell and an anticlockwise hole strictly inside it.
    Rings shell_with_hole()
    {
        const double x0 = integer(0, 5), y0 = integer(0, 5);
        const double x1 = x0 + integer(3, 7), y1 = y0 + integer(3, 7);
        const double hx0 = integer(int(x0) + 1, int(x1) - 2), hy0 = integer(int(y0) + 1, int(y1) - 2);
        const double hx1 = integer(int(hx0) + 1, int(x1) - 1), hy1 = integer(int(hy0) + 1, int(y1) - 1);
        return { { { x0, y0 }, { x0, y1 }, { x1, y1 }, { x1, y0 } },
            { { hx0, hy0 }, { hx1, hy0 }, { hx1, hy1 }, { hx0, hy1 } } };
    }

    std::mt19937_64 random_;
};

struct Named_relation
{
    const char* name;
    std::shared_ptr<Operator_simple_relation> engine;
};

std::vector<Named_relation> named_relations()
{
    return {
        { "equals", Operator_equals::local() },
        { "disjoint", Operator_disjoint::local() },
        { "intersects", Operator_intersects::local() },
        { "touches", Operator_touches::local() },
        { "crosses", Operator_crosses::local() },
        { "within", Operator_within::local() },
        { "contains", Operator_contains::local() },
        { "overlaps", Operator_overlaps::local() },
    };
}

// How often the shortcut answered, and how.
struct Tally
{
    int crossing = 0;
    int apart = 0;
    int declined = 0;
};

// The peer's matrix, or empty when it takes either polygon for invalid.
std::string peer_matrix(GEOSContextHandle_t context, const Rings& a, const Rings& b)
{
    GEOSWKTReader* reader = GEOSWKTReader_create_r(context);
    GEOSGeometry* ga = GEOSWKTReader_read_r(context, reader, wkt(a).c_str());
    GEOSGeometry* gb = GEOSWKTReader_read_r(context, reader, wkt(b).c_str());
    GEOSWKTReader_destroy_r(context, reader);
    std::string matrix;
    if (GEOSisValid_r(context, ga) == 1 && GEOSisValid_r(context, gb) == 1) {
        char* text = GEOSRelate_r(context, ga, gb);
        matrix = text;
        GEOSFree_r(context, text);
    }
    GEOSGeom_destroy_r(context, ga);
    GEOSGeom_destroy_r(context, gb);
    return matrix;
}

// The shortcut's matrix, when it gives one, is the peer's and the graph's
// (which answers the densified twin), and so is every relation of the pair.
// A pair the shortcut leaves takes the scans and the graph as before.
void expect_pair_agrees(GEOSContextHandle_t context, const Rings& a, const Rings& b, Tally& tally)
{
    const auto pa = engine_polygon(a);
    const auto pb = engine_polygon(b);
    const auto da = engine_polygon(densified(a));
    const auto db = engine_polygon(densified(b));
    const std::string pair = wkt(a) + " and " + wkt(b);
    int cells[9];
    ASSERT_FALSE(general_position_matrix(*da, *db, tolerance_of(*da, *db), cells)) << "densified " << pair;
    if (!general_position_matrix(*pa, *pb, tolerance_of(*pa, *pb), cells)) {
        ++tally.declined;
        return;
    }
    ++(cells[4] == 0 ? tally.crossing : tally.apart);
    const std::string matrix = matrix_text(cells);
    const std::string peer = peer_matrix(context, a, b);
    if (!peer.empty()) {
        EXPECT_EQ(matrix, peer) << pair;
    }
    EXPECT_TRUE(Operator_relate::local()->execute(*da, *db, nullptr, matrix, nullptr))
        << "the graph differs from " << matrix << " for " << pair;
    for (const Named_relation& relation : named_relations())
        EXPECT_EQ(
            relation.engine->execute(*pa, *pb, nullptr, nullptr), relation.engine->execute(*da, *db, nullptr, nullptr))
            << relation.name << " of " << pair;
}

TEST(General_position_matrix, random_grid_pairs_agree_with_the_graph_and_the_peer)
{
    Geos_context geos;
    Grid_polygons shapes(7601u);
    Tally tally;
    for (int trial = 0; trial < 600; ++trial) {
        const Rings a = shapes.next();
        const Rings b = shapes.integer(0, 3) == 0 ? shapes.shifted(a) : shapes.next();
        expect_pair_agrees(geos.get(), a, b, tally);
        if (HasFailure())
            return;
    }
    // The fixture reaches every branch: crossings, rings apart or nested,
    // and the pairs (touching, sharing, misoriented) left to the graph.
    EXPECT_GT(tally.crossing, 50);
    EXPECT_GT(tally.apart, 50);
    EXPECT_GT(tally.declined, 50);
}

// Near misses at the scale of the tolerance: a vertex of b, or an edge of
// b, a few tolerances from a's boundary, outside and inside. The graph
// joins what lies within one tolerance; the shortcut leaves everything
// within its margin to the graph, and answers the rest as the graph does.
TEST(General_position_matrix, pairs_within_a_few_tolerances_answer_as_the_graph)
{
    Geos_context geos;
    const Rings square = { { { 0, 0 }, { 0, 4 }, { 4, 4 }, { 4, 0 } } };
    const double t = tolerance_of(*engine_polygon(square), *engine_polygon({ { { 4, 0 }, { 4, 4 }, { 8, 4 } } }));
    Tally tally;
    for (const double gap : { -100.0, -20.0, -2.0, -0.5, 0.0, 0.5, 2.0, 20.0, 100.0 }) {
        const double x = 4 + gap * t;
        // A triangle pointing at the square's right side, and one whose
        // left side runs along it.
        const Rings point_at = { { { x, 2 }, { x + 3, 4 }, { x + 3, 0 } } };
        const Rings along = { { { x, 1 }, { x, 3 }, { x + 3, 3 }, { x + 3, 1 } } };
        // A triangle crossing the square's right side near its corner.
        const Rings near_corner = { { { 3, 4 + gap * t }, { 5, 5 }, { 5, 4 + gap * t - 1 } } };
        for (const Rings* b : { &point_at, &along, &near_corner }) {
            expect_pair_agrees(geos.get(), square, *b, tally);
            expect_pair_agrees(geos.get(), *b, square, tally);
        }
    }
    EXPECT_GT(tally.apart, 0);
    EXPECT_GT(tally.declined, 0);
}

} // namespace general_position_matrix_test
