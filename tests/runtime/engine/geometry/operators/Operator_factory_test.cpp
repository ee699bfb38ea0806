/*
 * Checks which operators the shared factory hands out, how it refuses other codes, and how a
 * callback reference is copied and cleared. The list `built` and unknown_codes() feed the two
 * sides of the lookup: codes that must yield an operator and codes that must be refused. Both
 * sides go through factory(), which reads the one shared instance; the marker test constructs
 * factories directly instead. The Shared_callback_ref test needs no factory and counts callback
 * runs in an int that the reference owns.
 */
#include "geometry/operators/Operator.h"
#include "geometry/operators/Operator_factory_local.h"

#include "geometry/model/Point.h"
#include "geometry/model/Shared_callback_ref.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Operator_factory_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Internal_error_exception;
using Vexa_runtimecore::Common::Invalid_argument_exception;

// The operators the factory holds so far; each operator adds its code here.
const std::vector<Operator_type> built = {
    Operator_type::Intersection,
    Operator_type::Union,
    Operator_type::Difference,
    Operator_type::Symmetric_difference,
    Operator_type::Relate,
    Operator_type::Equals,
    Operator_type::Disjoint,
    Operator_type::Intersects,
    Operator_type::Touches,
    Operator_type::Crosses,
    Operator_type::Within,
    Operator_type::Contains,
    Operator_type::Overlaps,
    Operator_type::Boundary,
    Operator_type::Densify_by_length,
    Operator_type::Densify,
    Operator_type::Generalize,
    Operator_type::Sub_curve,
    Operator_type::Distance,
    Operator_type::Label_point,
    Operator_type::Proximity_2D,
    Operator_type::Simplify,
    Operator_type::Simplify_OGC,
    Operator_type::Convex_hull,
    Operator_type::Buffer,
    Operator_type::Cut,
    Operator_type::Reshape,
    Operator_type::Extend,
    Operator_type::Auto_complete,
    Operator_type::Offset,
    Operator_type::Multi_part_to_single_part,
    Operator_type::Import_from_vexa_shape,
    Operator_type::Export_to_vexa_shape,
    Operator_type::Import_from_JSON,
    Operator_type::Export_to_JSON,
    Operator_type::Import_from_WKB,
    Operator_type::Export_to_WKB,
    Operator_type::Import_from_WKT,
    Operator_type::Export_to_WKT,
    Operator_type::Import_from_GeoJSON,
    Operator_type::Export_to_GeoJSON,
    Operator_type::Import_from_se_shape,
    Operator_type::Export_to_se_shape,
    Operator_type::Geodetic_length,
    Operator_type::Geodetic_area,
    Operator_type::Shape_preserving_area,
    Operator_type::Shape_preserving_length,
    Operator_type::Geodetic_distance,
    Operator_type::Geodetic_densify_by_length,
    Operator_type::Shape_preserving_densify,
    Operator_type::Geodesic_buffer,
    Operator_type::Project,
    Operator_type::Clip,
    Operator_type::Append_cursors,
};

// Codes no operator will ever have, and assigned codes whose operator is not
// built yet: both must answer as unknown.
std::vector<std::int32_t> unknown_codes()
{
    // Thirteen codes are listed by hand and the loop adds 10 to 999, both ends included, which
    // makes 1003. When an operator with a code from this list is added to `built`, its code has to
    // leave this list, or the refusal test fails.
    std::vector<std::int32_t> codes
        = { 0, -1, 1001, 10009, 10105, 10106, 10107, 10111, 10200, 10313, 10318, 10412, 10800 };
    for (std::int32_t code = 10; code <= 999; ++code)
        codes.push_back(code);
    return codes;
}

// Dereferences the shared pointer that get_instance() returns, so the reference is good only while
// the factory keeps its single instance alive.
const Operator_factory_local& factory()
{
    return *Operator_factory_local::get_instance();
}

TEST(Operator_factory, holds_each_built_operator_under_its_own_code_once)
{
    for (Operator_type type : built) {
        SCOPED_TRACE(static_cast<int>(type));
        // Asked before get_operator(), because an unsupported code makes that call throw and the
        // test would then end without naming the missing support.
        ASSERT_TRUE(factory().is_operator_supported(type));
        const std::shared_ptr<Operator> op = factory().get_operator(type);
        ASSERT_TRUE(op);
        EXPECT_EQ(op->get_type(), type);
        // Compares the pointers, not the contents: a second request must return the same operator
        // object rather than a new one of the same type.
        EXPECT_EQ(op, factory().get_operator(type));
        EXPECT_EQ(op->get_factory(), Operator_factory_local::get_instance());
    }
    // Takes the address of the returned pointer itself, so get_instance() has to return a
    // reference to one stored pointer; equal copies would not be enough.
    EXPECT_EQ(&Operator_factory_local::get_instance(), &Operator_factory_local::get_instance());
}

TEST(Operator_factory, refuses_unknown_codes_with_unsupported_operator)
{
    for (std::int32_t code : unknown_codes()) {
        SCOPED_TRACE(code);
        // The cast does not check the number against the enumerators, so the lookup in the factory
        // has to do the refusing.
        const auto type = static_cast<Operator_type>(code);
        EXPECT_FALSE(factory().is_operator_supported(type));
        // A try block stands here instead of EXPECT_THROW because the message, code and facility
        // of the exception are checked too. ADD_FAILURE lets the loop go on, while an exception of
        // another type leaves the test and fails it.
        try {
            factory().get_operator(type);
            ADD_FAILURE() << "no exception";
        } catch (const Invalid_argument_exception& e) {
            EXPECT_EQ(e.message(), "Unsupported operator.");
            EXPECT_EQ(e.code(), 3);
            EXPECT_EQ(e.facility(), 7);
        }
    }
}

TEST(Operator_factory, operators_build_no_accelerators_unless_they_relate)
{
    Point point(1, 2);
    for (Operator_type type : built) {
        SCOPED_TRACE(static_cast<int>(type));
        const auto op = factory().get_operator(type);
        // A point is refused by the whole list, relational operators such as Touches and Within
        // included. The call that asks for the acceleration must return false rather than throw,
        // and the point's x must still be 1 afterwards.
        EXPECT_FALSE(op->can_accelerate_geometry(point));
        EXPECT_FALSE(op->accelerate_geometry(point, nullptr, 2));
        EXPECT_EQ(point.get_x(), 1);
    }
}

// A factory built on a platform whose NaN marker is not a NaN would read
// every empty coordinate as a number.
struct Factory_with_marker : Operator_factory_local
{
    // Forwards a chosen marker to the base constructor; get_instance() takes no argument and so
    // offers no way to choose one.
    explicit Factory_with_marker(double marker)
        : Operator_factory_local(marker)
    { }
};

TEST(Operator_factory, refuses_an_empty_coordinate_marker_that_is_not_a_nan)
{
    EXPECT_THROW(Factory_with_marker(0.0), Internal_error_exception);
    // A real NaN is accepted, but a factory constructed this way holds no operators. Boundary,
    // which the shared instance supports, is reported as unsupported here, and get_operator()
    // answers null for it instead of throwing.
    const auto plain = std::make_shared<Factory_with_marker>(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(plain->is_operator_supported(Operator_type::Boundary));
    EXPECT_EQ(plain->get_operator(Operator_type::Boundary), nullptr);
}

void count_call(Shared_callback_ref* self)
{
    // The owner is stored without its type, so the cast is right only while it holds an int, as
    // the test below sets it up.
    ++*static_cast<int*>(self->owner.get());
}

TEST(Shared_callback_ref, assign_shares_the_owner_and_a_null_source_clears)
{
    Shared_callback_ref source;
    source.owner = std::make_shared<int>(0);
    source.callback = count_call;

    Shared_callback_ref copy;
    copy.assign(&source);
    EXPECT_EQ(copy.owner, source.owner);
    // Two owners, source and copy, share one int. Both progress reports go through the copy, yet
    // the count of 2 is read through the source.
    EXPECT_EQ(source.owner.use_count(), 2);
    report_progress(&copy);
    report_progress(&copy);
    EXPECT_EQ(*static_cast<int*>(source.owner.get()), 2);

    // A null source drops the callback and the owner together. The use count falls back to 1,
    // which shows that the copy no longer keeps the int alive.
    copy.assign(nullptr);
    EXPECT_FALSE(copy.owner);
    EXPECT_EQ(copy.callback, nullptr);
    EXPECT_EQ(source.owner.use_count(), 1);
    report_progress(&copy); // no callback: nothing happens
    report_progress(nullptr);
}

} // namespace Operator_factory_test
