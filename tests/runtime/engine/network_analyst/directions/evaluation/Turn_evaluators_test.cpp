// Headings, turn and curve angles, positions and cumulative lengths over
// generated legs whose elements are straight segments at chosen headings.

#include "network_analyst/directions/evaluation/Azimuth_evaluator.h"
#include "network_analyst/directions/evaluation/Cumulative_length_evaluator.h"
#include "network_analyst/directions/evaluation/Curve_angle_evaluator.h"
#include "network_analyst/directions/evaluation/Position_evaluators.h"
#include "network_analyst/directions/evaluation/Records_count_evaluator.h"
#include "network_analyst/directions/evaluation/Stop_record_evaluators.h"
#include "network_analyst/directions/evaluation/Turn_angle_evaluator.h"
#include "network_analyst/directions/evaluation/shape_leg.h"
#include "network_analyst/records/Route_settings.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/model/Point.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Turn_evaluators_test {

namespace Common = Vexa_runtimecore::Common;

using namespace shape_leg;

// The evaluators of the headings over one leg of segments.
struct Turns
{
    explicit Turns(const std::string& name)
        : leg(name)
    { }

    // Sets the leg's elements first, since the calculator is prepared over that traversal. The
    // observers are primed next, with from and to ahead of turn and curve, which are built on
    // those two. The defaults describe a route's first leg, where the incoming heading has no say.
    void prime(const std::vector<double>& headings, bool not_first_leg = false, double incoming = 0.0)
    {
        leg.set(segments_at(headings));
        calculator.prepare(leg.traversal);
        Na::Evaluation_context context;
        context.traversal = &leg.traversal;
        context.not_first_leg = not_first_leg;
        context.incoming_heading = incoming;
        for (Na::Leg_observer* observer :
            std::initializer_list<Na::Leg_observer*> { &from, &to, &turn, &curve })
            observer->prime(context);
    }

    // Starts from -1, which no heading or angle expected here equals, so an evaluator that leaves
    // its output unset can't pass for one that answers 0.
    double value(Na::Recognition_data::Evaluator_base& evaluator, std::int32_t i)
    {
        double out = -1;
        evaluator.double_value(i, out);
        return out;
    }

    // The order of these members matters: they are initialized as declared, and the calculator
    // takes the leg's evaluator, from and to take the calculator, and turn and curve take from and
    // to.
    Leg leg;
    Na::Azimuth_calculator calculator { leg.evaluator, leg.evaluator, Geo::Spatial_reference::create(3857) };
    Na::Azimuth_evaluator from { calculator, Na::Azimuth_evaluator::from };
    Na::Azimuth_evaluator to { calculator, Na::Azimuth_evaluator::to };
    Na::Turn_angle_evaluator turn { from, to };
    Na::Curve_angle_evaluator curve { from, to };
};

TEST(Turn_evaluators, turn_angles_run_clockwise_from_straight_on)
{
    Turns turns("turn_angles");
    const struct
    {
        double before;
        double after;
        double expected;
    } cases[] = {
        { 350, 260, 270 },
        { 10, 100, 90 },
        { 90, 90, 0 },
        { 0, 180, 180 },
        { 270, 0, 90 },
        { 45, 0, 315 },
    };
    // The expected angle is the heading after minus the heading before, brought into one turn: 350
    // to 260 is -90 and so 270, 270 to 0 is -270 and so 90, and 45 to 0 is -45 and so 315.
    for (const auto& c : cases) {
        turns.prime({ c.before, c.after });
        // The turn at element 1 lies between the end heading of element 0 and the start heading of
        // element 1. Both are checked first, so a wrong angle can be told from a wrong heading.
        EXPECT_NEAR(turns.value(turns.from, 1), c.after, 1e-9);
        EXPECT_NEAR(turns.value(turns.to, 0), c.before, 1e-9);
        // Adding 540, taking the remainder by 360 and subtracting 180 folds the difference into
        // -180 to 180. An angle of 359.9999999999 against an expected 0 gives 179.9999999999 -
        // 180, within the tolerance.
        const double angle = turns.value(turns.turn, 1);
        // 0 and 360 are one heading.
        EXPECT_NEAR(std::fmod(angle - c.expected + 540.0, 360.0) - 180.0, 0.0, 1e-9) << c.before << " -> " << c.after;
        // The folded comparison would also accept 360 for 0, so the half-open range is checked on
        // its own.
        EXPECT_GE(angle, 0.0);
        EXPECT_LT(angle, 360.0);
        EXPECT_EQ(turns.value(turns.turn, 0), 0.0) << "first leg";
    }
    // A later leg turns from the heading it came in on.
    turns.prime({ 100, 200 }, true, 130);
    // Element 0 heads 100 after coming in on 130, which makes -30 and so 330. Coming in on 10
    // makes 90. The second element's heading of 200 plays no part.
    EXPECT_NEAR(turns.value(turns.turn, 0), 330.0, 1e-9);
    turns.prime({ 100, 200 }, true, 10);
    EXPECT_NEAR(turns.value(turns.turn, 0), 90.0, 1e-9);
    EXPECT_EQ(turns.turn.value_type(), 6);
    EXPECT_EQ(turns.from.name(), "FROMAZIMUTH");
    EXPECT_EQ(turns.to.name(), "TOAZIMUTH");
}

TEST(Turn_evaluators, curve_angles_bend_within_an_element)
{
    Turns turns("curve_angles");
    turns.prime({ 0 });
    // North for 100, then east: the element bends right.
    turns.leg.evaluator.shapes[0] = polyline({ { 0, 0 }, { 0, 100 }, { 100, 100 } });
    // The angle is the end heading minus the start heading, 90 - 0 here and 270 - 0 for the bend
    // to the left below. The shape is replaced after priming, so the test relies on it being read
    // when the value is asked for.
    EXPECT_NEAR(turns.value(turns.curve, 0), 90.0, 1e-9);
    turns.prime({ 0 });
    turns.leg.evaluator.shapes[0] = polyline({ { 0, 0 }, { 0, 100 }, { -100, 100 } });
    EXPECT_NEAR(turns.value(turns.curve, 0), 270.0, 1e-9);
    // The leg has one element, so index 1 is already past its end.
    EXPECT_THROW(turns.value(turns.curve, 1), Common::Out_of_range_exception);
}

TEST(Turn_evaluators, positions_of_elements_along_their_edges)
{
    Leg leg("turn_positions");
    leg.set(segments_at({ 0, 0, 0 }));
    // Element 0 covers the last three quarters of its edge, element 1 keeps what segments_at gave
    // it, and element 2 has no edge but still a from position. That leftover 0.5 must not show up
    // in the difference, which is 0 without an edge.
    leg.traversal.elements[0].from_position = 0.25;
    leg.traversal.elements[0].to_position = 1.0;
    leg.traversal.elements[2].edge_eid = -1;
    leg.traversal.elements[2].from_position = 0.5;
    Na::From_position_evaluator from;
    Na::To_position_evaluator to;
    Na::Position_difference_evaluator difference;
    Na::Evaluation_context context;
    context.traversal = &leg.traversal;
    for (Na::Traversal_result_access_evaluator* evaluator :
        std::initializer_list<Na::Traversal_result_access_evaluator*> { &from, &to, &difference })
        evaluator->prime(context);
    double out = 0;
    from.double_value(0, out);
    EXPECT_EQ(out, 0.25);
    to.double_value(0, out);
    EXPECT_EQ(out, 1.0);
    difference.double_value(0, out);
    EXPECT_EQ(out, 0.75);
    difference.double_value(1, out);
    // The untouched element covers its whole edge.
    EXPECT_EQ(out, 1.0);
    difference.double_value(2, out);
    EXPECT_EQ(out, 0.0);
    EXPECT_THROW(from.double_value(3, out), Common::Out_of_range_exception);
    EXPECT_THROW(difference.double_value(-1, out), Common::Out_of_range_exception);
}

// Lengths per element and per stop, as LENGTH answers them.
class Length_table : public Na::Evaluator_observer
{
public:
    Length_table()
        : Evaluator_observer("LENGTH", 6)
    { }

    // Elements 0, 1 and 2 are 10, 20 and 30 long, which makes the running sums 10, 30 and 60. The
    // stops' halves make it visible in a sum whether a stop's length was added.
    void double_value(std::int32_t i, double& out) override { out = 10.0 * (i + 1); }
    void stop_double_value(std::int32_t k, double& out) override { out = 0.5 + k; }
};

TEST(Turn_evaluators, cumulative_lengths_start_at_the_leg_start)
{
    Leg leg("turn_cumulative");
    leg.set(segments_at({ 0, 0, 0 }));
    Na::Route_settings settings;
    for (const char* stop : { "Depot", "Market" })
        settings.stops.emplace_back(stop, Geo::Point(0, 0));
    Na::Records_count_evaluator records_count;
    Na::Stops_evaluator stops(records_count);
    Na::Stop_type_evaluator types(stops);
    Length_table length;
    Na::Cumulative_length_evaluator cumulative(length, stops, types);

    // Three elements give four expected values: value i is the length before element i, and the
    // last one is the leg's end. The first row runs 0.5, then + 10, + 20 and + 30. In the second
    // the leg starts at 7, so the stop's 0.5 is left out.
    const struct
    {
        std::int32_t from;
        double leg_start;
        std::vector<double> expected;
    } cases[] = {
        // The route's first stop adds its own length on a leg from zero.
        { 0, 0.0, { 0.5, 10.5, 30.5, 60.5 } },
        { 0, 7.0, { 7.0, 17.0, 37.0, 67.0 } },
        // A later stop adds nothing.
        { 1, 0.0, { 0.0, 10.0, 30.0, 60.0 } },
    };
    // The same evaluators serve the three cases, so priming must also drop the sums of the case
    // before.
    for (const auto& c : cases) {
        Na::Evaluation_context context;
        context.traversal = &leg.traversal;
        context.settings = &settings;
        context.stop_sequence = { 0, 1 };
        context.from_stop = c.from;
        // With two stops the leg ends at the other one: 1 for a start at 0, and 0 for a start at
        // 1.
        context.to_stop = 1 - c.from;
        context.leg_start_value = c.leg_start;
        // Each evaluator is primed after those it was built on: the stops after the records count,
        // the types after the stops, and the cumulative length last.
        for (Na::Leg_observer* observer :
            std::initializer_list<Na::Leg_observer*> {
                &records_count, &stops, &types, &cumulative })
            observer->prime(context);
        std::vector<double> values;
        for (std::int32_t i = 0; i < 4; ++i) {
            double out = 0;
            cumulative.double_value(i, out);
            values.push_back(out);
        }
        EXPECT_EQ(values, c.expected) << c.from << " from " << c.leg_start;
        double out = 0;
        EXPECT_THROW(cumulative.double_value(4, out), Common::Out_of_range_exception);
    }
}

} // namespace Turn_evaluators_test
