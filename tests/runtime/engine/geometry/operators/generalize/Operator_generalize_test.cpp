/*
 * Checks how the generalize operator thins paths within a maximum deviation, both for a single
 * geometry and for a stream pulled from a cursor. Test paths are built from plain vertex lists,
 * run through one or both forms, and read back as lists, so that order, direction and closedness
 * are compared exactly. Further cases cover which inputs come back as the same object, how
 * envelopes, segments and curves are converted, and how vertex attributes survive. The tracker
 * cases matter for the cursor's state, since its count of examined vertices runs on from one
 * geometry to the next.
 */
#include "geometry/operators/generalize/OperatorGeneralizeCursor.h"
#include "geometry/operators/generalize/Operator_generalize.h"

#include "generalize_test_paths.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/segments/Elliptic_arc.h"
#include "geometry/segments/Line.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Operator_generalize_test {

using namespace Vexa_runtimecore::Geometry;
using namespace generalize_test;
using Vexa_runtimecore::Common::Invalid_argument_exception;

std::shared_ptr<Operator_generalize> generalize()
{
    return Operator_generalize::local();
}

// Every result of a cursor over the given geometries.
std::vector<std::shared_ptr<Geometry>> generalize_all(std::vector<std::shared_ptr<Geometry>> inputs,
    double max_deviation, bool remove_degenerate_parts, Progress_tracker* tracker = nullptr)
{
    // The tracker is passed on as a raw pointer, so it has to outlive the loop below, in which the
    // cursor does its work.
    const auto cursor = generalize()->execute(
        std::make_shared<Simple_geometry_cursor>(std::move(inputs)), max_deviation, remove_degenerate_parts, tracker);
    std::vector<std::shared_ptr<Geometry>> results;
    // A null pointer marks the end of the stream. An exception from next would leave this function
    // and lose the results gathered so far.
    while (auto g = cursor->next())
        results.push_back(std::move(g));
    return results;
}

// One input with its settings and the exact paths expected from it. The vectors are compared
// element by element, so a ring starting at another vertex or running the other way would fail.
struct Edge_case
{
    std::string name;
    bool polygon;
    std::vector<Path> input;
    double max_deviation;
    bool remove_degenerate_parts;
    std::vector<Path> expected;
};

// The line and ring cases live as data (tests/data/geometry/generalize/),
// compared in the peer's normal form, which forgives another start or
// direction of a path. Here: what that form cannot show.
std::vector<Edge_case> order_cases()
{
    // c lies 0.5 from the chord between a and b, so a deviation of 1 removes it and leaves a ring
    // of two vertices. The second is then written twice to give the ring three.
    const Point_2D a(0, 0), b(10, 0), c(5, 0.5);
    // The farthest corner is about 0.42 from the first vertex, within the deviation of 1. Such a
    // ring is kept whole instead of collapsing, even when degenerate parts are to be removed.
    const Path ring { { { 0, 0 }, { 0.3, 0 }, { 0.3, 0.3 }, { 0, 0.3 } }, true };
    const Path reversed_ring { { { 0, 0 }, { 0, 0.3 }, { 0.3, 0.3 }, { 0.3, 0 } }, true };
    // In the direction case (5, 3) is 3 from the chord and stays, while (3, 1.5) is about 0.26
    // from the piece between (5, 3) and (0, 0) and goes.
    return {
        { "a_ring_within_d_of_its_first_vertex_comes_back_whole_and_in_its_direction", false, { ring, reversed_ring },
            1.0, true, { ring, reversed_ring } },
        { "a_ring_of_two_kept_vertices_gets_its_second_twice", false, { { { a, b, c }, true } }, 1.0, false,
            { { { a, b, b }, true } } },
        { "a_path_keeps_its_direction", false, { { { { 10, 0 }, { 5, 3 }, { 3, 1.5 }, { 0, 0 } } } }, 1.0, false,
            { { { { 10, 0 }, { 5, 3 }, { 0, 0 } } } } },
        { "a_one_vertex_path_is_dropped", false, { { { { 1, 1 } } }, { { { 0, 0 }, { 4, 0.1 }, { 10, 0 } } } }, 1.0,
            false, { { { { 0, 0 }, { 10, 0 } } } } },
    };
}

TEST(Operator_generalize, paths_keep_their_order_and_direction_in_both_forms)
{
    for (const Edge_case& test : order_cases()) {
        SCOPED_TRACE(test.name);
        const auto input = make_multi_path(test.polygon, test.input);
        const auto single = generalize()->execute(input, test.max_deviation, test.remove_degenerate_parts, nullptr);
        ASSERT_TRUE(single);
        // The result is a new object even for the rings that lose no vertex; handing back the
        // input itself is left to generalize_unless_kept.
        EXPECT_NE(single, input);
        EXPECT_EQ(single->get_type(), input->get_type());
        EXPECT_EQ(paths_of(*single), test.expected);

        const auto streamed = generalize_all({ input }, test.max_deviation, test.remove_degenerate_parts);
        ASSERT_EQ(streamed.size(), 1u);
        // The streamed form must match the single one in content, though each builds its own
        // object.
        EXPECT_TRUE(streamed[0]->equals(*single));
        // The input is left as it was.
        EXPECT_EQ(paths_of(*input), test.input);
    }
}

TEST(Operator_generalize, points_and_empty_multipaths_come_back_as_the_same_object)
{
    // A default-constructed point, polyline or polygon is empty, so the list mixes points with
    // empty multipaths.
    auto multi_point = std::make_shared<Multi_point>();
    multi_point->add(Point(1, 2));
    const std::vector<std::shared_ptr<Geometry>> inputs = { std::make_shared<Point>(1, 2), multi_point,
        std::make_shared<Point>(), std::make_shared<Polyline>(), std::make_shared<Polygon>() };
    // Comparing shared pointers tests identity, so an equal copy would fail here.
    for (const auto& input : inputs) {
        SCOPED_TRACE(input->get_type());
        EXPECT_EQ(generalize()->execute(input, 1.0, true, nullptr), input);
    }
    const auto streamed = generalize_all(inputs, 1.0, true);
    ASSERT_EQ(streamed.size(), inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i)
        EXPECT_EQ(streamed[i], inputs[i]);
}

// The form for callers that only read the result: the input itself where
// the generalization would be a copy of it, else the generalization.
TEST(Operator_generalize, a_multipath_kept_whole_comes_back_itself_to_a_reader)
{
    const Point_2D a(0, 0), b(10, 0), c(5, 0.5);
    const Path open { { { 0, 0 }, { 5, 3 }, { 10, 0 } } };
    const Path thinned { { { 10, 0 }, { 5, 3 }, { 3, 1.5 }, { 0, 0 } } };
    const Path small_ring { { { 0, 0 }, { 0.3, 0 }, { 0.3, 0.3 }, { 0, 0.3 } }, true };
    const Path square { { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } }, true };
    struct Case
    {
        // A multipath with the answer to one question: may a reader be given the input itself in
        // place of a new geometry?
        std::string name;
        bool polygon;
        std::vector<Path> input;
        bool remove_degenerate_parts;
        // True where the result must be the very pointer passed in; false where it must be another
        // object.
        bool itself;
    };
    // The case with a thinned last path matters most: two paths have already been found whole when
    // the third changes, and the new geometry must still contain them. The last case has nothing
    // to thin, but with removal switched on a path of two vertices rules out returning the input.
    const std::vector<Case> cases {
        { "every_vertex_kept", false, { open, square }, false, true },
        { "a_ring_within_d_of_its_first_vertex", false, { small_ring, open }, false, true },
        { "a_polygon_kept_whole", true, { square }, false, true },
        { "a_path_thinned_after_paths_kept_whole", false, { open, small_ring, thinned }, false, false },
        { "a_ring_of_two_kept_vertices", false, { open, { { a, b, c }, true } }, false, false },
        { "a_one_vertex_path", false, { open, { { { 1, 1 } } } }, false, false },
        { "a_path_of_two_that_may_be_dropped", false, { { { a, b } } }, true, false },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto input = make_multi_path(test.polygon, test.input);
        const auto expected = generalize()->execute(input, 1.0, test.remove_degenerate_parts, nullptr);
        // The input cursor is null because nothing is pulled from a stream; the geometry goes
        // straight to the method.
        OperatorGeneralizeCursor cursor(nullptr, 1.0, test.remove_degenerate_parts, nullptr);
        const auto result = cursor.generalize_unless_kept(input);
        EXPECT_EQ(result == input, test.itself);
        EXPECT_EQ(result->get_type(), input->get_type());
        // Whichever object comes back, its paths must equal those of the ordinary form, so a wrong
        // shortcut shows up here as well.
        EXPECT_EQ(paths_of(*result), paths_of(*expected));
        EXPECT_EQ(paths_of(*input), test.input);
    }
    // A curve is replaced by chords: never the input itself.
    Elliptic_arc arc;
    // The arguments are the start, the end and a point in between, which makes the upper half
    // circle of radius 10.
    arc.construct_three_point({ 10, 0 }, { -10, 0 }, { 0, 10 });
    auto curved = std::make_shared<Polyline>();
    storage(*curved).add_segment(arc, true);
    // The deviation of 100 is far larger than the arc, so the refusal to return the input rests on
    // the curve and not on the size of the deviation.
    OperatorGeneralizeCursor cursor(nullptr, 100.0, false, nullptr);
    EXPECT_NE(cursor.generalize_unless_kept(curved), curved);
}

TEST(Operator_generalize, null_inputs_are_refused)
{
    // A try block is used because the message, code and facility are checked too, which
    // EXPECT_THROW can't do. ADD_FAILURE is reached if the call returns normally.
    try {
        generalize()->execute(std::shared_ptr<Geometry>(), 1.0, false, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const Invalid_argument_exception& e) {
        EXPECT_EQ(e.message(), "null param is not allowed.");
        EXPECT_EQ(e.code(), 3);
        EXPECT_EQ(e.facility(), 7);
    }
    // The type of the null pointer selects the overload: the call above reaches the single form,
    // this one the cursor form.
    EXPECT_THROW(
        generalize()->execute(std::shared_ptr<Geometry_cursor>(), 1.0, false, nullptr), Invalid_argument_exception);
    // An empty input stream is no error.
    EXPECT_TRUE(generalize_all({}, 1.0, false).empty());
}

TEST(Operator_generalize, an_envelope_becomes_a_polygon_and_a_segment_a_polyline)
{
    const auto envelope = std::make_shared<Envelope>(0, 0, 10, 4);
    const auto fine = generalize()->execute(envelope, 1.0, false, nullptr);
    EXPECT_EQ(fine->get_type(), Geometry_type::Polygon);
    // No corner is within 1 of the diagonal, so all four stay, starting at the lower left and
    // going up first.
    EXPECT_EQ(paths_of(*fine), (std::vector<Path> { { { { 0, 0 }, { 0, 4 }, { 10, 4 }, { 10, 0 } }, true } }));
    // The other two corners lie 3.71 from the diagonal.
    const auto coarse = generalize()->execute(envelope, 5.0, false, nullptr);
    // At a deviation of 5 both other corners go, and the remaining ring of two vertices has its
    // second repeated.
    EXPECT_EQ(paths_of(*coarse), (std::vector<Path> { { { { 0, 0 }, { 10, 4 }, { 10, 4 } }, true } }));
    // With degenerate parts removed the same ring is dropped, which leaves an empty result instead
    // of a null one.
    EXPECT_TRUE(generalize()->execute(envelope, 5.0, true, nullptr)->is_empty());

    const auto line = std::make_shared<Line>(0, 0, 3, 4);
    const auto polyline = generalize()->execute(line, 1.0, false, nullptr);
    EXPECT_EQ(polyline->get_type(), Geometry_type::Polyline);
    EXPECT_EQ(paths_of(*polyline), (std::vector<Path> { { { { 0, 0 }, { 3, 4 } } } }));
}

TEST(Operator_generalize, kept_vertices_carry_all_their_attributes)
{
    auto polyline = std::make_shared<Polyline>();
    Multi_path_impl& mp = storage(*polyline);
    // Each row holds x, y, z and m. The z and m values differ from row to row, so a kept vertex
    // with another vertex's attributes would be noticed.
    const double xyzm[][4]
        = { { 0, 0, 1, 10 }, { 5, 0.1, 2, 20 }, { 10, 0, 3, 30 }, { 10.2, 5, 4, 40 }, { 10, 10, 5, 50 } };
    for (const auto& v : xyzm) {
        Point point(v[0], v[1], v[2]);
        point.set_attribute(Semantics::m, 0, v[3]);
        // v is a reference into the array, so its address tells the first row, which starts the
        // path, from the rows that extend it.
        if (&v == &xyzm[0])
            mp.start_path(point);
        else
            mp.line_to(point);
    }
    const auto result = generalize()->execute(polyline, 1.0, false, nullptr);
    // The description of the result must match the input's, so z and m are carried as attributes
    // and not just dropped to plain xy.
    EXPECT_EQ(result->get_description(), polyline->get_description());
    const Multi_path_impl& out = storage(*result);
    ASSERT_EQ(out.get_point_count(), 3);
    // Vertex 1 is 0.1 from the chord between 0 and 2, and vertex 3 is 0.2 from the chord between 2
    // and 4, so both go. Vertex 2 is the corner, about 7.07 from the chord between the ends.
    const int kept[] = { 0, 2, 4 };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& v = xyzm[kept[i]];
        EXPECT_EQ(out.get_xy(i), Point_2D(v[0], v[1]));
        EXPECT_EQ(out.get_attribute_as_dbl(Semantics::z, i, 0), v[2]);
        EXPECT_EQ(out.get_attribute_as_dbl(Semantics::m, i, 0), v[3]);
    }
}

// The tracker's owner holds the number of calls.
void count_call(Progress_tracker* tracker)
{
    // The owner is cast without a check, so it must hold an int.
    ++*static_cast<int*>(tracker->owner.get());
}

// Expected numbers of tracker calls for the same geometries, run once through one cursor and once
// through separate single-form calls.
struct Tracker_case
{
    std::vector<int> vertex_counts; // straight paths, one geometry each
    // The count runs on between geometries: 514, 514 and 3 vertices give 512 + 512 + 1 = 1025
    // examined, and the 1025th brings the first call. Exactly 1024 bring none.
    int cursor_calls;
    // Each call counts from zero, so those same three geometries reach at most 512 and bring no
    // call. Two paths of 1500 examine 1498 each and bring one call apiece.
    int single_form_calls;
};

TEST(Operator_generalize, the_tracker_is_called_every_1024_examined_vertices_across_geometries)
{
    // A straight path of n vertices has n - 2 examined.
    const Tracker_case cases[] = {
        { { 1026 }, 0, 0 },
        { { 1027 }, 1, 1 },
        { { 2050 }, 1, 1 },
        { { 2051 }, 2, 2 },
        { { 514, 514 }, 0, 0 },
        { { 514, 514, 3 }, 1, 0 },
        { { 1500, 1500 }, 2, 2 },
    };
    for (const Tracker_case& test : cases) {
        SCOPED_TRACE(::testing::PrintToString(test.vertex_counts));
        std::vector<std::shared_ptr<Geometry>> inputs;
        for (int n : test.vertex_counts)
            inputs.push_back(make_multi_path(false, { straight_path(n) }));

        Progress_tracker tracker;
        tracker.owner = std::make_shared<int>(0);
        tracker.callback = count_call;
        // The reference reads the counter inside the owner, so it shows calls made after this line
        // too.
        const int& calls = *static_cast<int*>(tracker.owner.get());
        generalize_all(inputs, 0.01, false, &tracker);
        EXPECT_EQ(calls, test.cursor_calls);

        // Reassigning the owner lets go of the first counter, so its check has to come before this
        // line and the second run needs a reference of its own.
        tracker.owner = std::make_shared<int>(0);
        const int& single_calls = *static_cast<int*>(tracker.owner.get());
        for (const auto& input : inputs)
            generalize()->execute(input, 0.01, false, &tracker);
        EXPECT_EQ(single_calls, test.single_form_calls);
    }
}

// The call is counted before the throw, so the tests can tell how often the tracker was reached.
void count_and_throw(Progress_tracker* tracker)
{
    count_call(tracker);
    throw std::runtime_error("cancelled");
}

TEST(Operator_generalize, a_throwing_tracker_ends_next_and_the_cursor_goes_on_with_the_next_input)
{
    Progress_tracker tracker;
    tracker.owner = std::make_shared<int>(0);
    tracker.callback = count_and_throw;
    const int& calls = *static_cast<int*>(tracker.owner.get());
    // The first and third paths examine 1998 and 1198 vertices, enough to reach the tracker; the
    // second examines 8 and passes between them undisturbed.
    const auto cursor = generalize()->execute(
        std::make_shared<Simple_geometry_cursor>(
            Simple_geometry_cursor::Geometry_vector { make_multi_path(false, { straight_path(2000) }),
                make_multi_path(false, { straight_path(10) }), make_multi_path(false, { straight_path(1200) }) }),
        0.01, false, &tracker);

    EXPECT_THROW(cursor->next(), std::runtime_error);
    EXPECT_EQ(calls, 1);
    // The id already names the geometry whose generalization was broken off, so a caller can tell
    // which input failed.
    EXPECT_EQ(cursor->get_geometry_id(), 0);
    // The failed input has been consumed: next moves on to the second geometry and doesn't retry
    // the first.
    const auto second = cursor->next();
    ASSERT_TRUE(second);
    EXPECT_EQ(cursor->get_geometry_id(), 1);
    EXPECT_EQ(paths_of(*second), (std::vector<Path> { { { { 0, 0 }, { 18, 9 } } } }));
    EXPECT_THROW(cursor->next(), std::runtime_error);
    EXPECT_EQ(calls, 2);
    // The last input failed as well, and the stream then ends normally with a null pointer.
    EXPECT_EQ(cursor->next(), nullptr);

    // The single form lets the tracker's exception through too, here for a polygon.
    EXPECT_THROW(generalize()->execute(make_multi_path(true, { straight_path(1100) }), 0.01, false, &tracker),
        std::runtime_error);
    EXPECT_EQ(calls, 3);
}

// Random rings and paths, some short, through both forms.
TEST(Operator_generalize, the_single_geometry_form_equals_the_cursor_form)
{
    // The fixed seed makes a failure repeatable on the same library.
    std::mt19937 random(122);
    std::uniform_real_distribution<double> step(-1.0, 1.0);
    std::vector<std::shared_ptr<Geometry>> inputs;
    for (int g = 0; g < 12; ++g) {
        std::vector<Path> paths;
        for (int p = 0; p < 1 + g % 3; ++p) {
            Path path;
            Point_2D at(0, 0);
            // Lengths run from 1 to 300, so paths too short to keep can turn up among the long
            // ones.
            const int n = 1 + int(random() % 300);
            for (int i = 0; i < n; ++i) {
                at = at + Point_2D(step(random), step(random));
                path.vertices.push_back(at);
            }
            // Closed and open paths alternate within a geometry, and every fourth geometry is a
            // polygon.
            path.closed = (g + p) % 2 == 0;
            paths.push_back(path);
        }
        inputs.push_back(make_multi_path(g % 4 == 0, paths));
    }
    for (double d : { 0.0, 0.3, 2.0 }) {
        for (bool remove : { false, true }) {
            const auto streamed = generalize_all(inputs, d, remove);
            ASSERT_EQ(streamed.size(), inputs.size());
            for (std::size_t i = 0; i < inputs.size(); ++i) {
                SCOPED_TRACE(::testing::Message() << "d " << d << " remove " << remove << " geometry " << i);
                const auto single = generalize()->execute(inputs[i], d, remove, nullptr);
                EXPECT_TRUE(single->equals(*streamed[i]));
                // The allowance of one vertex is for a ring left with two vertices, whose second
                // is written twice: a ring that starts with two could end with three.
                EXPECT_LE(storage(*single).get_point_count(), storage(*inputs[i]).get_point_count() + 1);
            }
        }
    }
}

// The upper half circle of radius 10 about the origin, from (10, 0) to
// (-10, 0).
std::shared_ptr<Elliptic_arc> upper_half_circle()
{
    auto arc = std::make_shared<Elliptic_arc>();
    arc->construct_three_point({ 10, 0 }, { -10, 0 }, { 0, 10 });
    return arc;
}

// A half disc: the half circle closed by its diameter.
std::shared_ptr<Geometry> half_disc()
{
    auto polygon = std::make_shared<Polygon>();
    storage(*polygon).add_segment(*upper_half_circle(), true);
    return polygon;
}

TEST(Operator_generalize, a_curve_becomes_chords_within_the_deviation)
{
    // The deviation is shared between two steps: the curve is first cut into chords within 5% of
    // it, 0.025 here, and those are thinned within the other 95%, 0.475. Together they stay within
    // 0.5.
    const double d = 0.5;
    const auto arc = upper_half_circle();
    const auto result = generalize()->execute(arc, d, false, nullptr);
    EXPECT_EQ(result->get_type(), Geometry_type::Polyline);
    const Multi_path_impl& chords = storage(*result);
    // No curve may remain; the result consists of straight segments in a single path.
    EXPECT_EQ(chords.get_curve_count(), 0);
    ASSERT_EQ(chords.get_path_count(), 1);
    const int n = chords.get_point_count();
    EXPECT_EQ(chords.get_xy(0), Point_2D(10, 0));
    EXPECT_EQ(chords.get_xy(n - 1), Point_2D(-10, 0));
    // Chords of 5% of d alone would take 23 pieces.
    EXPECT_LT(n, 12);
    // The walk starts at (10, 0), whose angle is 0. A chord may stray 10 * (1 - cos(half its
    // angle)) from the arc, so a limit of 0.5 allows about 36.4 degrees per chord and needs at
    // least 5 chords for the half circle.
    double previous_angle = 0.0;
    for (int i = 1; i < n; ++i) {
        const Point_2D v = chords.get_xy(i);
        // Thinning selects from points on the arc, so the kept vertices stay at radius 10.
        EXPECT_NEAR(std::hypot(v.x, v.y), 10.0, 1e-9);
        const double angle = std::atan2(v.y, v.x);
        // How far the arc strays from the chord between two kept vertices.
        EXPECT_LE(10.0 * (1.0 - std::cos((angle - previous_angle) / 2.0)), d);
        previous_angle = angle;
    }
}

// The fault mended: a cursor once kept its deviation lowered to 95% after
// each curved geometry, so that the second of two equal curved inputs was
// thinned within 0.9025 d, the hundredth within 0.006 d.
TEST(Operator_generalize, equal_curved_inputs_give_equal_results_along_a_cursor)
{
    const double d = 1.0;
    const auto single = generalize()->execute(half_disc(), d, false, nullptr);
    EXPECT_EQ(storage(*single).get_curve_count(), 0);
    // Three separate but equal objects pass through one cursor, so a difference between results
    // could only come from state the cursor carries along.
    const auto streamed = generalize_all({ half_disc(), half_disc(), half_disc() }, d, false);
    ASSERT_EQ(streamed.size(), 3u);
    for (const auto& result : streamed)
        EXPECT_TRUE(result->equals(*single));
    // The second result under the fault, which this shape tells apart: a
    // ring of 6 vertices instead of 5.
    const auto lowered = generalize()->execute(half_disc(), 0.95 * d, false, nullptr);
    EXPECT_EQ(storage(*single).get_point_count(), 5);
    EXPECT_EQ(storage(*lowered).get_point_count(), 6);
}

TEST(Operator_generalize, a_geometry_with_curves_is_thinned_within_95_percent_of_the_deviation)
{
    // 0.97 from its neighbours' chord: beyond 0.95 d but within d.
    const Path bent { { { 0, 0 }, { 5, 0.97 }, { 10, 0 } } };
    // Without a curve the full deviation applies: 0.97 is below 1, so the middle vertex goes.
    const auto straight = make_multi_path(false, { bent });
    EXPECT_EQ(paths_of(*generalize()->execute(straight, 1.0, false, nullptr)),
        (std::vector<Path> { { { { 0, 0 }, { 10, 0 } } } }));

    const auto curved = make_multi_path(false, { bent });
    // The arc becomes a second path. The lowered limit of 0.95 then holds for the whole geometry,
    // so the straight first path keeps its middle vertex at 0.97.
    storage(*curved).add_segment(*upper_half_circle(), true);
    const std::vector<Path> paths = paths_of(*generalize()->execute(curved, 1.0, false, nullptr));
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], bent);
}

} // namespace Operator_generalize_test
