// The two simplify operators through the factory: their tests, their
// single-geometry forms and their cursors.
#include "geometry/simplify/Operator_simplify.h"
#include "geometry/simplify/Operator_simplify_OGC.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/support/Xml_operand.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Operator_simplify_test {

namespace Common = Vexa_runtimecore::Common;
using namespace Vexa_runtimecore::Geometry;

// Shared between a test and its tracker: the test reads the count that the callback raises.
struct Counter
{
    int calls = 0;
};

// The cast is unchecked, so a tracker given this callback must have a Counter as its owner.
void count_call(Shared_callback_ref* tracker)
{
    ++static_cast<Counter*>(tracker->owner.get())->calls;
}

TEST(Operator_simplify, the_factory_holds_both_operators)
{
    EXPECT_EQ(Operator_simplify::local()->get_type(), Operator_type::Simplify);
    EXPECT_EQ(Operator_simplify_OGC::local()->get_type(), Operator_type::Simplify_OGC);
    EXPECT_TRUE(Operator_factory_local::get_instance()->is_operator_supported(Operator_type::Simplify));
    EXPECT_TRUE(Operator_factory_local::get_instance()->is_operator_supported(Operator_type::Simplify_OGC));
}

TEST(Operator_simplify, the_tests_answer_by_their_rules)
{
    // The first and last segments cross at (2, 2). The plain test accepts that, while the strict
    // and the OGC tests refuse it with the same reason.
    const auto crossing = read_xml_operand("LINESTRING (0 0, 4 4, 4 0, 0 4)");
    const auto op = Operator_simplify::local();
    Non_simple_result report;
    EXPECT_TRUE(op->is_simple(*crossing, nullptr, nullptr));
    EXPECT_FALSE(op->is_simple_strict(*crossing, nullptr, false, &report, nullptr));
    EXPECT_EQ(report.reason, 4);
    EXPECT_FALSE(Operator_simplify_OGC::local()->is_simple(*crossing, nullptr, false, &report, nullptr));
    EXPECT_EQ(report.reason, 4);

    const auto simple = read_xml_operand("LINESTRING (0 0, 4 4, 4 0)");
    EXPECT_TRUE(op->is_simple(*simple, nullptr, true, &report, nullptr));
    // The report still held 4 from the checks above, so 0 shows that a passing test resets it.
    EXPECT_EQ(report.reason, 0);
    // Found strongly simple, the polyline comes back as itself unless forced.
    EXPECT_EQ(op->execute(simple, nullptr, false, nullptr), simple);
    // Pointers are compared here, not coordinates: forcing must yield a new object even though the
    // input was already simple.
    EXPECT_NE(op->execute(simple, nullptr, true, nullptr), simple);
}

TEST(Operator_simplify, the_cursors_copy_ids_and_call_the_tracker_once_per_geometry)
{
    // Geometries the bodies settle without the topology engine, which calls
    // the tracker on its own.
    const std::vector<std::shared_ptr<Geometry>> inputs { std::make_shared<Envelope>(0, 0, 1, 1),
        std::make_shared<Point>(3, 3), std::make_shared<Polyline>() };
    for (const bool ogc : { false, true }) {
        SCOPED_TRACE(ogc);
        auto counter = std::make_shared<Counter>();
        // The cursor is given this tracker's address and calls it during next(), so the tracker
        // has to outlive the cursor; it is declared first for that reason. Counter and input are
        // made anew for each operator, since the count must start at 0 and a cursor is used up by
        // reading.
        Progress_tracker tracker { counter, count_call };
        auto input = std::make_shared<Simple_geometry_cursor>(Simple_geometry_cursor::Geometry_vector(inputs));
        const auto cursor = ogc ? Operator_simplify_OGC::local()->execute(input, nullptr, false, &tracker)
                                : Operator_simplify::local()->execute(input, nullptr, false, &tracker);
        // No geometry has been handed out yet, so there is no id to report.
        EXPECT_EQ(cursor->get_geometry_id(), -1);
        for (int i = 0; i < 3; ++i) {
            // The work is done one geometry at a time: after the first next() the count is 1,
            // where simplifying everything up front would already give 3. The empty polyline also
            // comes back as an object, since null marks the end.
            const auto g = cursor->next();
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(cursor->get_geometry_id(), i);
            EXPECT_EQ(counter->calls, i + 1);
        }
        EXPECT_EQ(cursor->next(), nullptr);
        // Reading past the end does not call the tracker again.
        EXPECT_EQ(counter->calls, 3);
    }
}

TEST(Operator_simplify, a_null_input_cursor_is_refused)
{
    // The typed null selects the cursor form of execute over the single-geometry form. The refusal
    // comes from execute itself, before any next().
    EXPECT_THROW(Operator_simplify::local()->execute(std::shared_ptr<Geometry_cursor>(), nullptr, false, nullptr),
        Common::Invalid_argument_exception);
    EXPECT_THROW(Operator_simplify_OGC::local()->execute(std::shared_ptr<Geometry_cursor>(), nullptr, false, nullptr),
        Common::Invalid_argument_exception);
}

TEST(Operator_simplify, the_single_geometry_form_calls_the_tracker_once)
{
    auto counter = std::make_shared<Counter>();
    Progress_tracker tracker { counter, count_call };
    const auto points = read_xml_operand("MULTIPOINT ((0 0), (0 0), (1 1))");
    const auto result = Operator_simplify::local()->execute(points, nullptr, false, &tracker);
    // The repeated (0, 0) is merged, leaving 2 of the 3 points.
    EXPECT_EQ(result->get_impl()->get_point_count(), 2);
    // One call for the geometry, however many points it has.
    EXPECT_EQ(counter->calls, 1);
}

} // namespace Operator_simplify_test
