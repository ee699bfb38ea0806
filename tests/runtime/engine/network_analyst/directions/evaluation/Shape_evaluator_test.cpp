// Element and adjacency shapes cut from the source features of a route read
// from a fixture, their measures from the impedance, and the elevation
// change along elements.

#include "network_analyst/directions/evaluation/Delta_Z_evaluator.h"
#include "network_analyst/directions/evaluation/Eid_evaluator.h"
#include "network_analyst/directions/evaluation/Shape_evaluator.h"
#include "network_analyst/directions/evaluation/fixture_route.h"
#include "network_analyst/directions/evaluation/shape_leg.h"
#include "network_analyst/records/Route_settings.h"
#include "network_analyst/support/expect_runtime_error.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/vertex_semantics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Shape_evaluator_test {

namespace Common = Vexa_runtimecore::Common;
namespace Geo = Vexa_runtimecore::Geometry;
namespace Na = Vexa_runtimecore::Network_analyst;
using Geometry_handle = Na::Recognition_data::Evaluator_base::Geometry_handle;
using Points = std::vector<std::pair<double, double>>;

// The first argument differs from test to test, while most tests share the file forks.json.
std::unique_ptr<fixture_route::Loaded_route> load(const std::string& name, const std::string& file)
{
    return fixture_route::load_route(name, std::string(DIRECTIONS_ROUTE_FIXTURES) + "/" + file);
}

// The handle must not be null. A shape that is not a polyline makes the cast throw std::bad_cast.
// The reference lives no longer than the shape, so with a temporary handle it may be used only
// within the same expression.
const Geo::Polyline& line(const Geometry_handle& shape)
{
    return dynamic_cast<const Geo::Polyline&>(*shape);
}

Points points(const Geometry_handle& shape)
{
    Points out;
    for (int k = 0; k < line(shape).get_point_count(); ++k)
        out.emplace_back(line(shape).get_xy(k).x, line(shape).get_xy(k).y);
    return out;
}

// The geodatabase stores coordinates on its grid.
void expect_points(const Geometry_handle& shape, const Points& expected, const std::string& where = {})
{
    // Compares the number of points first, then each coordinate within 1e-9. The assertion leaves
    // only this helper; the calling test goes on.
    const Points found = points(shape);
    ASSERT_EQ(found.size(), expected.size()) << where;
    for (std::size_t k = 0; k < found.size(); ++k) {
        EXPECT_NEAR(found[k].first, expected[k].first, 1e-9) << where << " point " << k;
        EXPECT_NEAR(found[k].second, expected[k].second, 1e-9) << where << " point " << k;
    }
}

// Reads the m value at the first and the last vertex. The shape needs at least one point, as an
// empty one would ask for vertex -1.
std::pair<double, double> end_measures(const Geometry_handle& shape)
{
    const Geo::Polyline& l = line(shape);
    return { l.get_attribute_as_dbl(Geo::Semantics::m, 0, 0),
        l.get_attribute_as_dbl(Geo::Semantics::m, l.get_point_count() - 1, 0) };
}

// Bundles the evaluators with the settings they are primed from; the route is only referenced and
// has to outlive this object.
struct Shapes
{
    explicit Shapes(
        fixture_route::Loaded_route& loaded, std::int32_t output_lines = 2, std::string impedance = "Minutes")
        : route(loaded)
    {
        settings.output_lines = output_lines;
        settings.impedance_attribute_name = std::move(impedance);
        // Last, because the settings have to be complete before the evaluators see them.
        prime();
    }
    // Kept apart from the constructor so that a test can start a new leg on the same route. The
    // elevation evaluator reads the other two and is primed after them.
    void prime()
    {
        Na::Evaluation_context context;
        context.traversal = route.traversal.get();
        context.settings = &settings;
        shape.prime(context);
        eid.prime(context);
        delta_z.prime(context);
    }
    Geometry_handle element(std::int32_t i)
    {
        Geometry_handle out;
        shape.geometry_value(i, out);
        return out;
    }

    fixture_route::Loaded_route& route;
    Na::Route_settings settings;
    Na::Shape_evaluator shape;
    Na::Eid_evaluator eid;
    // Declared below eid and shape, since it is constructed with references to both.
    Na::Delta_Z_evaluator delta_z { eid, shape };
};

TEST(Shape_evaluator, element_shapes_are_the_pieces_of_their_features_with_impedance_measures)
{
    const auto route = load("shape_elements", "forks.json");
    Shapes shapes(*route);
    EXPECT_EQ(shapes.shape.value_type(), 12);
    // Half of edge 1, then edge 2 whole, and half of edge 5 at the end.
    expect_points(shapes.element(0), { { 0, 0.0005 }, { 0, 0.001 } });
    expect_points(shapes.element(1), { { 0, 0.001 }, { 0, 0.002 } });
    expect_points(shapes.element(4), { { 0, 0.004 }, { 0, 0.0045 } });
    // Minutes 0.5, 1, 1, 1, 0.5 accumulated along the leg, asked out of order.
    EXPECT_EQ(end_measures(shapes.element(3)), std::make_pair(2.5, 3.5));
    // Element 3 was asked before this one, and yet the leg starts here at 0 and reaches 0.5:
    // measures do not depend on the order of the calls.
    EXPECT_EQ(end_measures(shapes.element(0)), std::make_pair(0.0, 0.5));
    // The elements before take 0.5 + 1 + 1 + 1 = 3.5 minutes, and its own half minute ends the leg
    // at 4.0.
    EXPECT_EQ(end_measures(shapes.element(4)), std::make_pair(3.5, 4.0));
    // One shape per element and leg, shared.
    EXPECT_EQ(shapes.element(1).get(), shapes.element(1).get());
    // Holding the handle keeps the old shape alive. Were it freed, the new shape could land at the
    // same address and the comparison of pointers would mean nothing.
    const Geometry_handle first = shapes.element(1);
    shapes.prime();
    EXPECT_NE(shapes.element(1).get(), first.get());
    // The recomputed shape has the same measures again, so the accumulated minutes start over with
    // each prime.
    EXPECT_EQ(end_measures(shapes.element(1)), std::make_pair(0.5, 1.5));

    // The route has five elements, so 5 is the first index past the end.
    EXPECT_THROW(shapes.element(5), Common::Out_of_range_exception);
    EXPECT_THROW(shapes.element(-1), Common::Out_of_range_exception);
}

// Compares each adjacency at the junction after element 0 with the two points of its source
// feature, in the direction that leaves the junction.
TEST(Shape_evaluator, adjacency_shapes_run_away_from_the_junction)
{
    const auto route = load("shape_adjacencies", "forks.json");
    Shapes shapes(*route);
    Na::Traversal_result& traversal = *route->traversal;
    const std::int32_t count = traversal.get_adjacency_count(0);
    // Without an adjacency the loop would check nothing.
    ASSERT_GT(count, 0);
    for (std::int32_t j = 0; j < count; ++j) {
        Geometry_handle out;
        shapes.shape.adjacent_geometry_value(0, j, out);
        const std::int64_t eid = traversal.get_adjacency(0, j).eid;
        // The two directions of an edge have neighbouring ids, odd along the digitization and even
        // against it: 1 and 2 give feature 0, 11 gives feature 5.
        const Geo::Polyline& feature = *route->edge_shapes.at(static_cast<std::size_t>((eid - 1) / 2));
        Points expected { { feature.get_xy(0).x, feature.get_xy(0).y }, { feature.get_xy(1).x, feature.get_xy(1).y } };
        // An even id runs against its feature, so the expected points are turned round.
        if (eid % 2 == 0)
            std::swap(expected[0], expected[1]);
        expect_points(out, expected, std::to_string(eid));
        Geometry_handle again;
        // A second read has to give the same object, not an equal copy.
        shapes.shape.adjacent_geometry_value(0, j, again);
        EXPECT_EQ(again.get(), out.get());
        std::int64_t read = 0;
        shapes.eid.adjacent_int64_value(0, j, read);
        EXPECT_EQ(read, eid);
    }
    Geometry_handle out;
    EXPECT_THROW(shapes.shape.adjacent_geometry_value(0, count, out), Common::Out_of_range_exception);
    EXPECT_THROW(shapes.shape.adjacent_geometry_value(0, -1, out), Common::Out_of_range_exception);
}

TEST(Shape_evaluator, measures_only_for_true_shapes_of_a_carried_impedance)
{
    const auto route = load("shape_measures", "forks.json");
    Shapes straight(*route, 1);
    // Without measures only the first point gets one, 0.
    const auto [first, last] = end_measures(straight.element(2));
    EXPECT_EQ(first, 0.0);
    // NaN equals nothing, itself included, so it has to be tested with std::isnan.
    EXPECT_TRUE(std::isnan(last)) << last;
    Shapes unknown(*route, 2, "Meters");
    // The constructor has already primed with the unknown name and is expected to succeed; the
    // failure comes with the first shape.
    expect_runtime_error("Invalid cost attribute name.", [&] { unknown.element(0); });
}

TEST(Shape_evaluator, an_element_on_no_edge_has_an_empty_shape_and_no_rise)
{
    const auto route = load("shape_junction_only", "integer_restriction.json");
    Shapes shapes(*route);
    // Starts at 0 so that the expected -1 must have been written by the call.
    std::int64_t eid = 0;
    shapes.eid.int64_value(0, eid);
    EXPECT_EQ(eid, -1);
    // The same element has no edge but does have a junction, and that id is read by a separate
    // operation.
    shapes.eid.junction_int64_value(0, eid);
    EXPECT_EQ(eid, 1);
    EXPECT_EQ(line(shapes.element(0)).get_point_count(), 0);
    // The start value differs from the expected 0.0, so an output left unwritten would show.
    double rise = -1;
    shapes.delta_z.double_value(0, rise);
    EXPECT_EQ(rise, 0.0);
    // Shapes cut from features without z rise nothing either.
    shapes.delta_z.double_value(1, rise);
    EXPECT_EQ(rise, 0.0);
    EXPECT_THROW(shapes.delta_z.double_value(3, rise), Common::Out_of_range_exception);
}

// Builds a line along the x axis with one vertex per z value. An empty list gives a line without
// points and without a z attribute.
Geometry_handle rising(const std::vector<double>& z)
{
    auto line = std::make_shared<Geo::Polyline>();
    for (std::size_t k = 0; k < z.size(); ++k) {
        // The first vertex has to open the path before line_to can extend it.
        if (k == 0)
            line->start_path(0, 0);
        else
            line->line_to(static_cast<double>(k), 0);
    }
    if (!z.empty()) {
        // The attribute is added to the line before values are set on its vertices.
        line->add_attribute(Geo::Semantics::z);
        for (std::size_t k = 0; k < z.size(); ++k)
            line->set_attribute(Geo::Semantics::z, static_cast<int>(k), 0, z[k]);
    }
    return line;
}

// Uses real element ids but made-up shapes, so that z values can be chosen freely and the reads
// counted.
TEST(Delta_Z_evaluator, the_last_z_less_the_first)
{
    const auto route = load("delta_z", "forks.json");
    Na::Eid_evaluator eid;
    // Shapes with z values, as a SHAPE of 3D features answers them.
    shape_leg::Leg_shapes shapes;
    // The rises are 12.5 - 10 = 2.5 with the 50 between ignored, -3 - 7 = -10, 0 for the line
    // without points, and 4 - 4 = 0. The last shape is null and belongs to the element that must
    // not be read.
    shapes.shapes = { rising({ 10, 50, 12.5 }), rising({ 7, -3 }), rising({}), rising({ 4, 4 }), nullptr };
    Na::Delta_Z_evaluator delta_z(eid, shapes);
    Na::Evaluation_context context;
    context.traversal = route->traversal.get();
    eid.prime(context);
    delta_z.prime(context);
    const double expected[] = { 2.5, -10.0, 0.0, 0.0 };
    for (std::int32_t i = 0; i < 4; ++i) {
        double rise = -1;
        delta_z.double_value(i, rise);
        EXPECT_EQ(rise, expected[i]) << i;
    }
    // An element on no edge never reads its shape.
    route->traversal->elements[4].edge_eid = -1;
    // The element was changed after priming, and the evaluators are expected to notice without a
    // new prime. The count taken here must be the same after the call.
    const int reads = shapes.reads;
    double rise = -1;
    delta_z.double_value(4, rise);
    EXPECT_EQ(rise, 0.0);
    EXPECT_EQ(shapes.reads, reads);
    EXPECT_EQ(delta_z.value_type(), 6);
    EXPECT_EQ(eid.value_type(), 3);
}

} // namespace Shape_evaluator_test
