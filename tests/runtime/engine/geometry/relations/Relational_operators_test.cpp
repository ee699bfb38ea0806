// The nine operators through the factory: their codes, intersects as not
// disjoint, and the acceleration they share.
#include "geometry/topology_operators/relational/Operator_contains.h"
#include "geometry/topology_operators/relational/Operator_crosses.h"
#include "geometry/topology_operators/relational/Operator_disjoint.h"
#include "geometry/topology_operators/relational/Operator_equals.h"
#include "geometry/topology_operators/relational/Operator_intersects.h"
#include "geometry/topology_operators/relational/Operator_overlaps.h"
#include "geometry/topology_operators/relational/Operator_relate.h"
#include "geometry/topology_operators/relational/Operator_touches.h"
#include "geometry/topology_operators/relational/Operator_within.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Geometry_accelerators.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/relations/Relation.h"
#include "geometry/relations/Relational_operations.h"
#include "geometry/support/Xml_operand.h"
#include "geometry/topology/calculate_tolerance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace Relational_operators_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Internal_error_exception;
using Vexa_runtimecore::Common::Invalid_argument_exception;

// A star-free ring of n vertices around (0, 0).
std::unique_ptr<Polygon> ring(int n)
{
    auto polygon = std::make_unique<Polygon>();
    for (int i = 0; i < n; ++i) {
        // The minus sign makes the vertices run clockwise, the same direction as the polygon texts
        // in these tests. With n = 20 each step turns 18 degrees, from (10, 0) down towards
        // negative y.
        const double angle = -2.0 * M_PI * i / n;
        if (i == 0)
            polygon->start_path(10 * std::cos(angle), 10 * std::sin(angle));
        else
            polygon->line_to(10 * std::cos(angle), 10 * std::sin(angle));
    }
    // The loop adds n different points and never repeats the first, so the ring is closed here and
    // not by an extra vertex. The acceleration test depends on this, since it compares rings of 19
    // and 20 vertices.
    polygon->close_all_paths();
    return polygon;
}

// Every named operator with the relation code the engine answers it by
// (intersects as disjoint, negated).
struct Named_relation
{
    std::shared_ptr<Operator_simple_relation> op;
    int relation;
    // The expected answer is the engine's answer != negated. For intersects on two boxes far
    // apart, the engine says disjoint is true, negated is true, and so the operator must return
    // false.
    bool negated;
};

// Relate has no row, because its execute also takes a matrix and so can't be called in the same
// loop as the others.
std::vector<Named_relation> named_relations()
{
    return { { Operator_contains::local(), Relation::contains, false },
        { Operator_within::local(), Relation::within, false }, { Operator_equals::local(), Relation::equals, false },
        { Operator_disjoint::local(), Relation::disjoint, false },
        { Operator_intersects::local(), Relation::disjoint, true },
        { Operator_touches::local(), Relation::touches, false },
        { Operator_crosses::local(), Relation::crosses, false },
        { Operator_overlaps::local(), Relation::overlaps, false } };
}

TEST(Relational_operators, the_factory_holds_the_nine_codes)
{
    const auto& factory = Operator_factory_local::get_instance();
    const Operator_type types[] = { Operator_type::Relate, Operator_type::Equals, Operator_type::Disjoint,
        Operator_type::Intersects, Operator_type::Touches, Operator_type::Crosses, Operator_type::Within,
        Operator_type::Contains, Operator_type::Overlaps };
    for (const Operator_type type : types) {
        // Fatal on failure, so the lookup on the next line is reached only for a type the factory
        // reports as supported.
        ASSERT_TRUE(factory->is_operator_supported(type));
        EXPECT_EQ(factory->get_operator(type)->get_type(), type);
    }
    // The factory looks operators up by code, while the other tests get theirs through local();
    // these two lines check that local() gives an operator with the matching code.
    EXPECT_EQ(Operator_relate::local()->get_type(), Operator_type::Relate);
    EXPECT_EQ(Operator_overlaps::local()->get_type(), Operator_type::Overlaps);
}

TEST(Relational_operators, each_answers_its_relation)
{
    const auto outer = read_xml_operand("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    const auto inner = read_xml_operand("POLYGON ((2 2, 2 4, 4 4, 4 2, 2 2))");
    const auto far = read_xml_operand("POLYGON ((20 20, 20 30, 30 30, 30 20, 20 20))");
    // Starts inside outer at (5, 5), leaves through its right side at (10, 5) and ends outside at
    // (15, 5). It therefore crosses outer, and since the interiors meet it can't merely touch it.
    const auto line = read_xml_operand("LINESTRING (5 5, 15 5)");
    EXPECT_TRUE(Operator_contains::local()->execute(*outer, *inner, nullptr, nullptr));
    EXPECT_TRUE(Operator_within::local()->execute(*inner, *outer, nullptr, nullptr));
    EXPECT_FALSE(Operator_within::local()->execute(*outer, *inner, nullptr, nullptr));
    // The same object is passed as both operands, so this also covers a geometry compared with
    // itself.
    EXPECT_TRUE(Operator_equals::local()->execute(*outer, *outer, nullptr, nullptr));
    EXPECT_TRUE(Operator_disjoint::local()->execute(*outer, *far, nullptr, nullptr));
    EXPECT_FALSE(Operator_intersects::local()->execute(*outer, *far, nullptr, nullptr));
    EXPECT_TRUE(Operator_intersects::local()->execute(*outer, *line, nullptr, nullptr));
    EXPECT_TRUE(Operator_crosses::local()->execute(*line, *outer, nullptr, nullptr));
    EXPECT_FALSE(Operator_touches::local()->execute(*line, *outer, nullptr, nullptr));
    // Overlapping needs each polygon to have some area outside the other, and inner lies wholly
    // within outer.
    EXPECT_FALSE(Operator_overlaps::local()->execute(*outer, *inner, nullptr, nullptr));
    // The matrix reads by rows: interior, boundary and exterior of outer against those of the
    // line. 1, 0, 2: a stretch of the line and its end (5, 5) lie inside. 0, F, 1: the boundary
    // meets the line's interior at the one point (10, 5) and neither of its ends. 1, 0, 2: the
    // rest of the line and its end (15, 5) lie outside.
    EXPECT_TRUE(Operator_relate::local()->execute(*outer, *line, nullptr, "1020F1102", nullptr));
}

TEST(Relational_operators, envelope_decided_pairs_answer_as_the_relation_engine_and_follow_edits)
{
    // The operators answer the pairs that the envelope copies on polygon and
    // polyline handles decide without calling the relation engine: the same
    // answers as relate_predicate, for boxes apart, apart by less than the
    // tolerance, touching, nested and equal, and the new ones after an edit.
    const auto operators = named_relations();
    const auto square = read_xml_operand("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    // Against the square, in order: far apart, a gap of about 1e-14 on the right, a shared right
    // side, nested, equal, a line passing right through, and an upright line one unit off to the
    // right.
    const char* others[] = { "POLYGON ((20 20, 20 30, 30 30, 30 20, 20 20))",
        "POLYGON ((10.00000000000001 0, 10.00000000000001 10, 20 10, 20 0, 10.00000000000001 0))",
        "POLYGON ((10 0, 10 10, 20 10, 20 0, 10 0))", "POLYGON ((2 2, 2 4, 4 4, 4 2, 2 2))",
        "POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))", "LINESTRING (-5 5, 15 5)", "LINESTRING (11 -1, 11 11)" };
    const auto check = [&](const Geometry& a, const Geometry& b) {
        for (const Named_relation& named : operators) {
            // The engine is asked directly on the same two handles, so its answer is the reference
            // and no expected values need to be listed for each pair.
            const bool engine = Relational_operations::relate_predicate(a, b, nullptr, named.relation, nullptr);
            EXPECT_EQ(named.op->execute(a, b, nullptr, nullptr), engine != named.negated)
                << int(named.op->get_type()) << " " << write_xml_result(a) << " " << write_xml_result(b);
        }
    };
    for (const char* text : others) {
        const auto other = read_xml_operand(text);
        check(*square, *other);
        // Both orders are needed because contains and within change their answer when the operands
        // are swapped.
        check(*other, *square);
    }
    auto moved = read_xml_operand("POLYGON ((20 20, 20 30, 30 30, 30 20, 20 20))");
    // Asked before the edit so that the handles have already been used for an answer at the old
    // position. An envelope copy kept from here would make the checks after the move fail.
    EXPECT_TRUE(Operator_disjoint::local()->execute(*square, *moved, nullptr, nullptr));
    // Refers to the same object as *moved, so the edits below act on the very handle that was just
    // asked. The cast holds because the text read above is a polygon.
    auto& polygon = static_cast<Polygon&>(*moved);
    for (int i = 0; i < polygon.get_point_count(); ++i)
        polygon.set_xy(i, polygon.get_xy(i).x - 18.0, polygon.get_xy(i).y - 18.0);
    // Now (2 2, 2 12, 12 12, 12 2): overlapping the square.
    EXPECT_FALSE(Operator_disjoint::local()->execute(*square, *moved, nullptr, nullptr));
    EXPECT_TRUE(Operator_overlaps::local()->execute(*square, *moved, nullptr, nullptr));
    check(*square, *moved);
    // Takes 2 and 12 to 0 and 10, which puts the corners exactly on those of the square. These
    // small whole numbers subtract without rounding, so equality doesn't lean on the tolerance.
    for (int i = 0; i < polygon.get_point_count(); ++i)
        polygon.set_xy(i, polygon.get_xy(i).x - 2.0, polygon.get_xy(i).y - 2.0);
    EXPECT_TRUE(Operator_equals::local()->execute(*square, *moved, nullptr, nullptr));
    check(*moved, *square);
}

// The box around (0, 0)-(size, size), its right side moved by dx.
std::unique_ptr<Polygon> box(double size, double dx)
{
    // A negative dx pulls the right side in and a positive one pushes it out; the other three
    // sides stay on their lines, so two boxes of one size differ only in xmax.
    auto polygon = std::make_unique<Polygon>();
    polygon->start_path(0, 0);
    polygon->line_to(0, size);
    polygon->line_to(size + dx, size);
    polygon->line_to(size + dx, 0);
    return polygon;
}

TEST(Relational_operators, pairs_on_the_tolerance_edge_answer_as_the_relation_engine_at_every_magnitude)
{
    // The envelope copies bound the tolerance by their coordinates' reach
    // and decide most pairs without it: a box against the same box with one
    // side moved by a few tolerances either way, where only the tolerance
    // itself decides, at sizes from 1 to beyond the float range (whose
    // reach no float holds), must answer as relate_predicate does.
    const auto operators = named_relations();
    // The largest float is about 3.4e38, so 1e39 fits a double but not a float.
    const double sizes[] = { 1.0, 1e6, 1e12, 1e39 };
    // Multiples of the tolerance: 0.99 and 1.01 sit just either side of it, and 0.0 gives a box
    // identical to a.
    const double steps[] = { -2.0, -1.0, -0.5, 0.0, 0.5, 0.99, 1.01, 2.0 };
    // Proves that the loop really reaches pairs the tolerance decides; agreement between operator
    // and engine alone wouldn't show that.
    int decided_by_tolerance = 0;
    for (const double size : sizes) {
        const auto a = box(size, 0.0);
        Envelope_2D extent;
        a->query_envelope_2D(extent);
        // Taken from the extent of a at the current size, so the steps are measured in the
        // tolerance that belongs to that magnitude.
        const double t = calculate_tolerance(0.0, extent, false);
        for (const double step : steps) {
            const auto b = box(size, step * t);
            for (const Named_relation& named : operators) {
                const bool engine = Relational_operations::relate_predicate(*a, *b, nullptr, named.relation, nullptr);
                EXPECT_EQ(named.op->execute(*a, *b, nullptr, nullptr), engine != named.negated)
                    << int(named.op->get_type()) << " size " << size << " step " << step;
                // With the operands swapped, the moved box comes first, so the larger and the
                // smaller box each take both places.
                const bool flipped = Relational_operations::relate_predicate(*b, *a, nullptr, named.relation, nullptr);
                EXPECT_EQ(named.op->execute(*b, *a, nullptr, nullptr), flipped != named.negated)
                    << int(named.op->get_type()) << " size " << size << " step " << step << " flipped";
            }
            // Within the tolerance the larger box still counts as equal.
            if (step > 0.0 && step < 1.0 && Operator_equals::local()->execute(*a, *b, nullptr, nullptr))
                ++decided_by_tolerance;
        }
    }
    // Only the steps 0.5 and 0.99 lie strictly between 0 and 1, and both must count as equal at
    // each of the four sizes, which makes 8.
    EXPECT_EQ(decided_by_tolerance, 2 * 4);
}

TEST(Relational_operators, what_acceleration_builds)
{
    const auto op = Operator_contains::local();
    Point point(1, 1);
    Multi_point points;
    points.add(point);
    Envelope box(0, 0, 1, 1);
    Polygon empty;
    // Points, multipoints, envelopes and a polygon without vertices can't be accelerated. Asking
    // for it anyway returns false and doesn't throw.
    for (Geometry* g : std::initializer_list<Geometry*> { &point, &points, &box, &empty }) {
        EXPECT_FALSE(op->can_accelerate_geometry(*g));
        EXPECT_FALSE(op->accelerate_geometry(*g, nullptr, 2));
    }
    EXPECT_FALSE(points.get_impl()->get_accelerators());

    // The result can be empty when nothing has been built, so it has to be tested before use
    // wherever acceleration may have been refused.
    const auto accelerators_of = [](const Geometry& g) { return g.get_impl()->get_accelerators(); };
    // One vertex below the size at which quad trees are built: even at degree 2 it gets only the
    // raster, while the ring of 20 below gets both trees as well.
    auto small = ring(19);
    EXPECT_TRUE(op->can_accelerate_geometry(*small));
    EXPECT_TRUE(op->accelerate_geometry(*small, nullptr, 2));
    EXPECT_TRUE(accelerators_of(*small)->get_raster());
    EXPECT_FALSE(accelerators_of(*small)->get_quad_tree());

    // Large enough for the trees, but degree 0 stops at the raster.
    auto at_zero = ring(20);
    EXPECT_TRUE(op->accelerate_geometry(*at_zero, nullptr, 0));
    EXPECT_TRUE(accelerators_of(*at_zero)->get_raster());
    EXPECT_FALSE(accelerators_of(*at_zero)->get_quad_tree());
    EXPECT_FALSE(accelerators_of(*at_zero)->get_path_quad_tree());

    for (const int degree : { 1, 2 }) {
        // A new ring for each degree, so that nothing built at degree 1 can satisfy the checks for
        // degree 2.
        auto large = ring(20);
        EXPECT_TRUE(op->accelerate_geometry(*large, nullptr, degree));
        EXPECT_TRUE(accelerators_of(*large)->get_raster());
        EXPECT_TRUE(accelerators_of(*large)->get_quad_tree());
        EXPECT_TRUE(accelerators_of(*large)->get_path_quad_tree());
    }
    auto bad = ring(20);
    // The ring itself can be accelerated, so the exception comes from the degree: 0, 1 and 2 are
    // accepted above, 3 is not.
    EXPECT_THROW(op->accelerate_geometry(*bad, nullptr, 3), Internal_error_exception);
    // Non-finite coordinates are refused before anything is built: the
    // relations trust an accelerated geometry's coordinates.
    auto nan_vertex = ring(20);
    nan_vertex->set_xy(3, std::nan(""), 1.0);
    EXPECT_THROW(op->accelerate_geometry(*nan_vertex, nullptr, 1), Invalid_argument_exception);
    // Holds both when no accelerators exist and when they exist without a raster; the first
    // operand keeps an empty result from being dereferenced.
    EXPECT_FALSE(accelerators_of(*nan_vertex) && accelerators_of(*nan_vertex)->get_raster());
}

TEST(Relational_operators, answers_stay_the_same_after_acceleration)
{
    auto a = ring(64);
    const auto b = read_xml_operand("POLYGON ((0 0, 0 20, 20 20, 20 0, 0 0))");
    const auto line = read_xml_operand("LINESTRING (0 0, 3 1)");
    // Lies 0.01 inside the ring's first vertex (10, 0), so the question is asked close to the
    // boundary.
    const auto point = read_xml_operand("POINT (9.99 0)");
    // These answers must be taken first, because accelerate_geometry works on a itself and leaves
    // no plain copy to ask afterwards.
    const bool before[] = { Operator_overlaps::local()->execute(*a, *b, nullptr, nullptr),
        Operator_contains::local()->execute(*a, *line, nullptr, nullptr),
        Operator_touches::local()->execute(*a, *point, nullptr, nullptr) };
    // Fatal on failure, since without acceleration the comparisons below would only set the plain
    // polygon against itself.
    ASSERT_TRUE(Operator_relate::local()->accelerate_geometry(*a, nullptr, 2));
    EXPECT_EQ(Operator_overlaps::local()->execute(*a, *b, nullptr, nullptr), before[0]);
    EXPECT_EQ(Operator_contains::local()->execute(*a, *line, nullptr, nullptr), before[1]);
    EXPECT_EQ(Operator_touches::local()->execute(*a, *point, nullptr, nullptr), before[2]);
    // Rules out agreement on a wrong false: the square covers only the quarter of the ring with
    // positive x and y, and the line, about 3.2 long from the centre, stays well inside the radius
    // of 10.
    EXPECT_TRUE(before[0]);
    EXPECT_TRUE(before[1]);
}

} // namespace Relational_operators_test
