// The relational operators beside GEOS on seeded random pairs of every type
// pair, on an integer grid where shared edges, vertices and end points occur
// exactly: the full DE-9IM matrix through the relate operator, and every
// named relation through its operator, also with either operand accelerated
// at each degree. The oracle is linked into this test only.
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Geometry.h"
#include "geometry/support/Xml_operand.h"
#include "geometry/topology_operators/relational/Operator_contains.h"
#include "geometry/topology_operators/relational/Operator_crosses.h"
#include "geometry/topology_operators/relational/Operator_disjoint.h"
#include "geometry/topology_operators/relational/Operator_equals.h"
#include "geometry/topology_operators/relational/Operator_intersects.h"
#include "geometry/topology_operators/relational/Operator_overlaps.h"
#include "geometry/topology_operators/relational/Operator_relate.h"
#include "geometry/topology_operators/relational/Operator_touches.h"
#include "geometry/topology_operators/relational/Operator_within.h"
#include "support/Grid_shapes.h"
#include "support/Geos_context.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>

namespace Relational_operators_geos_oracle_test {

using namespace Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Geometry::Testing;

using Geos_predicate = char (*)(GEOSContextHandle_t, const GEOSGeometry*, const GEOSGeometry*);

// One operand: the engine's geometry and the peer's text. An envelope is an
// Envelope for the engine and a rectangle for the peer.
struct Operand
{
    std::string text;
    std::shared_ptr<Geometry> engine;
};

// An envelope operand. The peer sees a box of no width or no height as the
// segment it is, and one of neither as its point.
Operand envelope_operand(int xmin, int ymin, int xmax, int ymax)
{
    const auto x0 = std::to_string(xmin), y0 = std::to_string(ymin);
    const auto x1 = std::to_string(xmax), y1 = std::to_string(ymax);
    std::string text;
    if (xmin == xmax && ymin == ymax)
        text = "POINT (" + x0 + " " + y0 + ")";
    else if (xmin == xmax || ymin == ymax)
        text = "LINESTRING (" + x0 + " " + y0 + ", " + x1 + " " + y1 + ")";
    else
        text = "POLYGON ((" + x0 + " " + y0 + ", " + x0 + " " + y1 + ", " + x1 + " " + y1 + ", " + x1 + " " + y0 + ", "
            + x0 + " " + y0 + "))";
    return { text, std::make_shared<Envelope>(xmin, ymin, xmax, ymax) };
}

// Kinds: 0 polygon, 1 polyline, 2 multipoint, 3 point, 4 envelope at least
// a cell wide and high, 5 envelope of any shape class (line-like and
// point-like as often as not).
Operand random_operand(Grid_shapes& shapes, int kind)
{
    int xmin, ymin, xmax, ymax;
    switch (kind) {
    case 0:
        return { shapes.polygon(), nullptr };
    case 1:
        return { shapes.polyline(), nullptr };
    case 2:
        return { shapes.multi_point(), nullptr };
    case 3:
        return { shapes.point(), nullptr };
    case 4:
        shapes.rectangle(xmin, ymin, xmax, ymax);
        return envelope_operand(xmin, ymin, xmax, ymax);
    default:
        shapes.box(xmin, ymin, xmax, ymax);
        return envelope_operand(xmin, ymin, xmax, ymax);
    }
}

Operand loaded(Operand operand)
{
    if (!operand.engine)
        operand.engine = read_xml_operand(operand.text);
    return operand;
}

// The peer's two geometries of one pair.
class Peer_pair
{
public:
    Peer_pair(GEOSContextHandle_t context, const std::string& a, const std::string& b)
        : context_(context)
    {
        GEOSWKTReader* reader = GEOSWKTReader_create_r(context);
        a_ = GEOSWKTReader_read_r(context, reader, a.c_str());
        b_ = GEOSWKTReader_read_r(context, reader, b.c_str());
        GEOSWKTReader_destroy_r(context, reader);
    }
    ~Peer_pair()
    {
        GEOSGeom_destroy_r(context_, a_);
        GEOSGeom_destroy_r(context_, b_);
    }
    Peer_pair(const Peer_pair&) = delete;
    Peer_pair& operator=(const Peer_pair&) = delete;

    std::string matrix() const
    {
        char* text = GEOSRelate_r(context_, a_, b_);
        std::string m(text);
        GEOSFree_r(context_, text);
        return m;
    }

    bool ask(Geos_predicate predicate) const { return predicate(context_, a_, b_) == 1; }

private:
    GEOSContextHandle_t context_;
    GEOSGeometry* a_;
    GEOSGeometry* b_;
};

struct Named_relation
{
    const char* name;
    std::shared_ptr<Operator_simple_relation> engine;
    Geos_predicate peer;
};

std::vector<Named_relation> named_relations()
{
    return {
        { "equals", Operator_equals::local(), GEOSEquals_r },
        { "disjoint", Operator_disjoint::local(), GEOSDisjoint_r },
        { "intersects", Operator_intersects::local(), GEOSIntersects_r },
        { "touches", Operator_touches::local(), GEOSTouches_r },
        { "crosses", Operator_crosses::local(), GEOSCrosses_r },
        { "within", Operator_within::local(), GEOSWithin_r },
        { "contains", Operator_contains::local(), GEOSContains_r },
        { "overlaps", Operator_overlaps::local(), GEOSOverlaps_r },
    };
}

void expect_pair_agrees(GEOSContextHandle_t context, const Operand& a, const Operand& b)
{
    const Peer_pair peer(context, a.text, b.text);
    const std::string pair = a.text + " and " + b.text;
    const std::string matrix = peer.matrix();
    EXPECT_TRUE(Operator_relate::local()->execute(*a.engine, *b.engine, nullptr, matrix, nullptr))
        << "matrix " << matrix << " of " << pair;

    std::shared_ptr<Geometry> accelerated[2][3];
    for (int degree = 0; degree < 3; ++degree) {
        accelerated[0][degree] = a.engine->clone();
        accelerated[1][degree] = b.engine->clone();
        Operator_relate::local()->accelerate_geometry(*accelerated[0][degree], nullptr, degree);
        Operator_relate::local()->accelerate_geometry(*accelerated[1][degree], nullptr, degree);
    }
    for (const Named_relation& relation : named_relations()) {
        const bool expected = peer.ask(relation.peer);
        EXPECT_EQ(relation.engine->execute(*a.engine, *b.engine, nullptr, nullptr), expected)
            << relation.name << " of " << pair;
        for (int degree = 0; degree < 3; ++degree) {
            EXPECT_EQ(relation.engine->execute(*accelerated[0][degree], *b.engine, nullptr, nullptr), expected)
                << relation.name << " of " << pair << " with a accelerated at degree " << degree;
            EXPECT_EQ(relation.engine->execute(*a.engine, *accelerated[1][degree], nullptr, nullptr), expected)
                << relation.name << " of " << pair << " with b accelerated at degree " << degree;
        }
    }
}

// Kinds: 0 polygon, 1 polyline, 2 multipoint, 3 point, 4 envelope.
class Relational_operators_oracle : public testing::TestWithParam<int>
{ };

TEST_P(Relational_operators_oracle, random_grid_pairs_agree_with_the_peer)
{
    const int kind_a = GetParam() / 5;
    const int kind_b = GetParam() % 5;
    Geos_context geos;
    Grid_shapes shapes(geos.get(), 7600u + unsigned(GetParam()));
    for (int trial = 0; trial < 60; ++trial) {
        const Operand a = loaded(random_operand(shapes, kind_a));
        const Operand b = loaded(random_operand(shapes, kind_b));
        expect_pair_agrees(geos.get(), a, b);
        if (HasFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Every_type_pair, Relational_operators_oracle, testing::Range(0, 25));

// The pairs whose rules turn on where points and boxes sit: envelopes of
// every shape class against each kind in either order, and polylines and
// multipoints against multipoints made partly of their points, on a grid
// around 0.
struct Edge_pair
{
    const char* name;
    int kind_a;
    int kind_b;
    // The multipoint (b, or a against a polyline b) holds points of the
    // other operand.
    bool shared_points;
};

const Edge_pair edge_pairs[] = {
    { "polyline_box", 1, 5, false },
    { "box_polyline", 5, 1, false },
    { "multipoint_box", 2, 5, false },
    { "box_multipoint", 5, 2, false },
    { "polygon_box", 0, 5, false },
    { "box_polygon", 5, 0, false },
    { "point_box", 3, 5, false },
    { "box_point", 5, 3, false },
    { "box_box", 5, 5, false },
    { "polyline_multipoint", 1, 2, true },
    { "multipoint_polyline", 2, 1, true },
    { "multipoint_multipoint", 2, 2, true },
};

class Relational_operators_edge_oracle : public testing::TestWithParam<int>
{
};

TEST_P(Relational_operators_edge_oracle, pairs_at_ends_vertices_and_degenerate_boxes_agree_with_the_peer)
{
    const Edge_pair& pair = edge_pairs[GetParam()];
    Geos_context geos;
    Grid_shapes shapes(geos.get(), 7700u + unsigned(GetParam()), -4);
    for (int trial = 0; trial < 150; ++trial) {
        Operand a = random_operand(shapes, pair.kind_a);
        Operand b = random_operand(shapes, pair.kind_b);
        if (pair.shared_points && pair.kind_b == 1)
            a.text = shapes.multi_point_on(b.text);
        else if (pair.shared_points)
            b.text = shapes.multi_point_on(a.text);
        expect_pair_agrees(geos.get(), loaded(a), loaded(b));
        if (HasFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Edge_pairs, Relational_operators_edge_oracle, testing::Range(0, int(std::size(edge_pairs))),
    [](const testing::TestParamInfo<int>& info) { return std::string(edge_pairs[info.param].name); });

// The shapes each rule was found wrong on, in either order.
TEST(Relational_operators_edge_oracle, the_shapes_the_faults_were_found_on_agree_with_the_peer)
{
    Geos_context geos;
    const Operand line_to_end = loaded({ "MULTILINESTRING ((0.5 2.5, 0.5 -2))", nullptr });
    const Operand end_and_inside = loaded({ "MULTIPOINT ((0.5 -2), (0.5 0.5))", nullptr });
    const Operand four_points = loaded({ "MULTIPOINT ((-1 1), (-3 -2), (3 0.5), (-2 -1))", nullptr });
    const Operand upright_line = { "LINESTRING (-2.5 -2.5, -2.5 2)", std::make_shared<Envelope>(-2.5, -2.5, -2.5, 2) };
    const Operand zigzag = loaded({ "MULTILINESTRING ((-3 1, 1.5 3, -2.5 0.5, 0.5 0.5))", nullptr });
    const Operand along = { "LINESTRING (-1.5 0.5, 1 0.5)", std::make_shared<Envelope>(-1.5, 0.5, 1, 0.5) };
    for (const auto& [a, b] : { std::make_pair(&line_to_end, &end_and_inside),
             std::make_pair(&four_points, &upright_line), std::make_pair(&zigzag, &along) }) {
        expect_pair_agrees(geos.get(), *a, *b);
        expect_pair_agrees(geos.get(), *b, *a);
    }
}

} // namespace Relational_operators_geos_oracle_test
