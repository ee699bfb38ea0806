// The relational operators beside GEOS on seeded random pairs of every type
// pair, on an integer grid where shared edges, vertices and end points occur
// exactly: the full DE-9IM matrix through the relate operator, and every
// named relation through its operator, also with either operand accelerated
// at each degree. The oracle is linked into this test only.
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Multi_vertex_geometry.h"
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

Operand random_operand(Grid_shapes& shapes, int kind)
{
    switch (kind) {
    case 0:
        return { shapes.polygon(), nullptr };
    case 1:
        return { shapes.polyline(), nullptr };
    case 2:
        return { shapes.multi_point(), nullptr };
    case 3:
        return { shapes.point(), nullptr };
    default: {
        int xmin, ymin, xmax, ymax;
        shapes.rectangle(xmin, ymin, xmax, ymax);
        const auto x0 = std::to_string(xmin), y0 = std::to_string(ymin);
        const auto x1 = std::to_string(xmax), y1 = std::to_string(ymax);
        return { "POLYGON ((" + x0 + " " + y0 + ", " + x0 + " " + y1 + ", " + x1 + " " + y1 + ", " + x1 + " " + y0
                + ", " + x0 + " " + y0 + "))",
            std::make_shared<Envelope>(xmin, ymin, xmax, ymax) };
    }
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

// Contains of a polyline and a multipoint with a point on the polyline's
// boundary is false here by design, where the peer also asks whether other
// points lie in the interior (within the other way round).
bool differs_by_design(const Geometry& a, const Geometry& b, const std::string& name)
{
    const bool contains_case = name == "contains" && a.get_type() == Geometry_type::Polyline
        && b.get_type() == Geometry_type::Multi_point;
    const bool within_case = name == "within" && a.get_type() == Geometry_type::Multi_point
        && b.get_type() == Geometry_type::Polyline;
    if (!contains_case && !within_case)
        return false;
    const Geometry& line = contains_case ? a : b;
    const auto& points = static_cast<const Multi_vertex_geometry&>(contains_case ? b : a);
    const auto boundary = line.get_boundary();
    const auto& ends = static_cast<const Multi_vertex_geometry&>(*boundary);
    for (int i = 0; i < points.get_point_count(); ++i)
        for (int j = 0; j < ends.get_point_count(); ++j)
            if (points.get_xy(i) == ends.get_xy(j))
                return true;
    return false;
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
        if (differs_by_design(*a.engine, *b.engine, relation.name))
            continue;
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

} // namespace Relational_operators_geos_oracle_test
