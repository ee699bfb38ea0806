/*
 * Checks that the reshape, extend and offset operators pass their arguments on to the code that
 * does the work, return its result and refuse geometry kinds they cannot handle. Inputs are
 * written as text and read by one helper, and results are judged mainly by their bounds, lengths
 * and areas. The offset tests also call the offset function directly and take its output and its
 * number of progress calls as the measure for the operator.
 */
#include "geometry/topology_operators/edit/Operator_extend.h"
#include "geometry/topology_operators/edit/Operator_offset.h"
#include "geometry/topology_operators/edit/Operator_reshape.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/construction/offset/offset_geometry.h"
#include "geometry/model/Geometry.h"
#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"
#include "geometry/support/Xml_operand.h"
#include "geometry/topology/calculate_tolerance.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace edit_operators_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Invalid_argument_exception;
using Vexa_runtimecore::Common::Not_implemented_exception;

// T must be the class registered under the type, as the cast is not checked.
template <typename T>
const T& get(Operator_type type)
{
    return static_cast<const T&>(*Operator_factory_local::get_instance()->get_operator(type));
}

const Operator_reshape& reshape_operator()
{
    return get<Operator_reshape>(Operator_type::Reshape);
}

const Operator_extend& extend_operator()
{
    return get<Operator_extend>(Operator_type::Extend);
}

const Operator_offset& offset_operator()
{
    return get<Operator_offset>(Operator_type::Offset);
}

std::shared_ptr<Geometry> wkt(const char* text)
{
    return read_xml_operand(text);
}

Envelope_2D bounds_of(const Geometry& g)
{
    Envelope_2D e;
    g.query_envelope_2D(e);
    return e;
}

TEST(Operator_reshape, hands_its_arguments_to_the_body_and_returns_its_result)
{
    const auto line = wkt("LINESTRING (0 0, 10 0)");
    // The bump leaves the line at x = 2 and returns at x = 6, and the reshaper's ends below the
    // line are dropped, so the bounds start at y = 0. The length is 2 + 3 + 4 + 3 + 4 = 16.
    const auto bumped = reshape_operator().execute(*line, *wkt("LINESTRING (2 -1, 2 3, 6 3, 6 -1)"), nullptr, nullptr);
    ASSERT_TRUE(bumped);
    EXPECT_EQ(bumped->get_type(), Geometry_type::Polyline);
    EXPECT_TRUE(bounds_of(*bumped).equals(Envelope_2D(0, 0, 10, 3)));
    EXPECT_DOUBLE_EQ(bumped->calculate_length_2D(), 16.0);
    // The operator has kept no share of the input, nor has it returned the input itself.
    EXPECT_EQ(line.use_count(), 1);

    const auto square = wkt("POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0))");
    // The reshaper crosses the sides at (0, 9) and (1, 10), cutting off a corner of area 0.5.
    const auto cut = reshape_operator().execute(*square, *wkt("LINESTRING (-1 8, 2 11)"), nullptr, nullptr);
    ASSERT_TRUE(cut);
    EXPECT_LT(cut->calculate_area_2D(), 100.0);

    // An empty input gives null and no exception, while a reshaper of two paths is refused by one.
    EXPECT_FALSE(reshape_operator().execute(*wkt("LINESTRING EMPTY"), *wkt("LINESTRING (0 0, 1 1)"), nullptr, nullptr));
    EXPECT_THROW(
        reshape_operator().execute(*line, *wkt("MULTILINESTRING ((2 -1, 2 3), (6 3, 6 -1))"), nullptr, nullptr),
        Not_implemented_exception);
}

TEST(Operator_reshape, refuses_geometries_it_has_no_meaning_for)
{
    const auto line = wkt("LINESTRING (0 0, 10 0)");
    const auto reshaper = wkt("LINESTRING (2 -1, 2 3, 6 3, 6 -1)");
    EXPECT_THROW(reshape_operator().execute(*wkt("MULTIPOINT ((0 0), (1 1))"), *reshaper, nullptr, nullptr),
        Invalid_argument_exception);
    EXPECT_THROW(reshape_operator().execute(*line, *wkt("POLYGON ((0 0, 0 1, 1 1, 0 0))"), nullptr, nullptr),
        Invalid_argument_exception);
}

TEST(Operator_extend, hands_options_to_the_body_and_ignores_the_tracker)
{
    const auto line = wkt("LINESTRING (2 0, 4 0)");
    const auto walls = wkt("MULTILINESTRING ((0 -5, 0 5), (8 -5, 8 5))");
    // With no options both ends grow to the walls at x = 0 and x = 8.
    const auto extended = extend_operator().execute(*line, *walls, nullptr, 0, nullptr);
    ASSERT_TRUE(extended);
    EXPECT_TRUE(bounds_of(*extended).equals(Envelope_2D(0, 0, 8, 0)));

    // Option 16 holds the end of the line at x = 4 while its start still runs to the wall at x =
    // 0.
    const auto starts_only = extend_operator().execute(*line, *walls, nullptr, 16, nullptr);
    ASSERT_TRUE(starts_only);
    EXPECT_TRUE(bounds_of(*starts_only).equals(Envelope_2D(0, 0, 4, 0)));

    // With 8 and 16 together nothing is extended and the result is null, not a copy of the line.
    // The pair 2 and 4 is refused as an argument error.
    EXPECT_FALSE(extend_operator().execute(*line, *walls, nullptr, 8 | 16, nullptr));
    EXPECT_THROW(extend_operator().execute(*line, *walls, nullptr, 2 | 4, nullptr), Invalid_argument_exception);
    EXPECT_THROW(extend_operator().execute(*wkt("POLYGON ((0 0, 0 1, 1 1, 0 0))"), *walls, nullptr, 0, nullptr),
        Invalid_argument_exception);
    // The inputs are left as they were.
    EXPECT_TRUE(bounds_of(*line).equals(Envelope_2D(2, 0, 4, 0)));
}

// The tracker's owner is the shared counter, so the callback reaches it without a global.
void count_call(Progress_tracker* tracker)
{
    ++*static_cast<int*>(tracker->owner.get());
}

TEST(Operator_offset, distance_zero_returns_the_input_and_points_are_refused)
{
    const auto line = wkt("LINESTRING (0 0, 10 0, 10 10)");
    // These compare pointers: for a distance of zero, and for an empty line at any distance tried
    // here, the very same object comes back.
    EXPECT_EQ(offset_operator().execute(line, nullptr, 0.0, 0, 4.0, 0.0, nullptr), line);
    const auto empty = wkt("LINESTRING EMPTY");
    EXPECT_EQ(offset_operator().execute(empty, nullptr, 2.0, 0, 4.0, 0.0, nullptr), empty);
    EXPECT_THROW(offset_operator().execute(wkt("MULTIPOINT ((0 0), (1 1))"), nullptr, 1.0, 0, 4.0, 0.0, nullptr),
        Invalid_argument_exception);
}

TEST(Operator_offset, a_flatten_error_of_zero_or_less_is_derived_from_the_extent)
{
    // A right turn to the outside (the left of travel): its round join is
    // an arc, the finer the smaller the flatten error.
    const auto line = wkt("LINESTRING (0 0, 1000 0, 1000 -1000)");
    const double derived = calculate_tolerance(nullptr, bounds_of(*line), true);
    // Calls the offset function without the operator, so a difference in the result can only come
    // from what the operator passes on.
    const auto by_body
        = [&](double flatten) { return offset_geometry(line, Offset_join::round, nullptr, -50.0, 4.0, flatten); };
    for (const double given : { 0.0, -1.0 }) {
        const auto result = offset_operator().execute(line, nullptr, -50.0, Offset_join::round, 4.0, given, nullptr);
        EXPECT_TRUE(result->equals(*by_body(derived))) << given;
    }
    const auto coarse = offset_operator().execute(line, nullptr, -50.0, Offset_join::round, 4.0, 5.0, nullptr);
    EXPECT_TRUE(coarse->equals(*by_body(5.0)));
    // Shows that the flatten error has an effect on this shape. If both had the same number of
    // points, the equalities above would prove little.
    EXPECT_LT(coarse->get_impl()->get_point_count(), by_body(derived)->get_impl()->get_point_count());
}

TEST(Operator_offset, the_cursor_polls_once_per_input_and_reports_its_ids_the_single_form_never)
{
    auto calls = std::make_shared<int>(0);
    Progress_tracker tracker { calls, count_call };
    const std::vector<std::shared_ptr<Geometry>> lines
        = { wkt("LINESTRING (0 0, 10 0)"), wkt("LINESTRING (0 5, 10 5)"), wkt("LINESTRING (0 9, 10 9)") };
    // What the offset body reports of its own for one of these lines.
    offset_geometry(lines[0], Offset_join::bevel, &tracker, 1.0, 4.0, 1e-9);
    // Measured, not written down as a number, so the test holds however often the offset function
    // polls.
    const int body_calls = *calls;

    *calls = 0;
    const auto cursor = offset_operator().execute(
        std::make_shared<Simple_geometry_cursor>(Simple_geometry_cursor::Geometry_vector(lines)), nullptr, 1.0,
        Offset_join::bevel, 4.0, 1e-9, &tracker);
    // Before the first geometry is read there is no id to report, hence -1.
    EXPECT_EQ(cursor->get_geometry_id(), -1);
    for (int i = 0; i < 3; ++i) {
        const auto offset = cursor->next();
        ASSERT_TRUE(offset);
        // The cursor adds one poll of its own per input. If the offset function polled twice, the
        // counts would be 3, 6 and 9.
        EXPECT_EQ(*calls, (i + 1) * (1 + body_calls));
        EXPECT_EQ(cursor->get_geometry_id(), i);
        // The lines run towards positive x and a positive distance moves them to the right of
        // travel, so their y drops from 0, 5 and 9 to -1, 4 and 8.
        EXPECT_DOUBLE_EQ(bounds_of(*offset).ymin, bounds_of(*lines[std::size_t(i)]).ymin - 1.0);
    }
    EXPECT_EQ(cursor->next(), nullptr);
    // The call that finds the end of the input does not poll.
    EXPECT_EQ(*calls, 3 * (1 + body_calls));

    // The single form adds no poll of its own to the body's.
    *calls = 0;
    offset_operator().execute(lines[0], nullptr, 1.0, Offset_join::bevel, 4.0, 1e-9, &tracker);
    EXPECT_EQ(*calls, body_calls);
}

} // namespace edit_operators_test
