// Field values: construction, typed access, equality, ordering, conversion.

#include "geodatabase/values/Row_value.h"

#include "common/errors/Common_exceptions.h"
#include "common/errors/Sqlite_exception.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geometry/model/Point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Row_value_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Geo = Vexa_runtimecore::Geometry;
using Gdb::Row_value;
using Gdb::Value_type;

// Runs the call and checks the exception's code, message and facility. The message is compared
// even when the argument is left out, so such a call expects an empty message, not just any. An
// exception that is not a Kind passes the handler and fails the test in gtest.
template <typename Kind, typename Call>
void expect_raise(Call call, int code, const std::string& message = {})
{
    try {
        call();
        // Reached only when the call returns normally; the failure is recorded and the test goes
        // on.
        ADD_FAILURE() << "no exception, expected " << code;
    } catch (const Kind& caught) {
        EXPECT_EQ(caught.code(), code);
        EXPECT_EQ(caught.message(), message);
        EXPECT_EQ(caught.facility(), 6);
    }
}

// These numbers are stored, so renumbering the enumeration would change the meaning of existing
// data.
TEST(Row_value, type_codes_are_the_stored_numbers)
{
    EXPECT_EQ(static_cast<int>(Value_type::none), 0);
    EXPECT_EQ(static_cast<int>(Value_type::guid), 4);
    EXPECT_EQ(static_cast<int>(Value_type::date), 7);
    EXPECT_EQ(static_cast<int>(Value_type::global_id), 10);
    EXPECT_EQ(static_cast<int>(Value_type::xml), 14);
}

TEST(Row_value, null_values_and_typed_access)
{
    const Row_value null;
    EXPECT_TRUE(null.is_null());
    EXPECT_EQ(null.type(), Value_type::none);
    // Null is reported before a type mismatch: the value has type none, not int32, yet the error
    // is the null one with code 2. A value that is present but of another type gives 1020 instead.
    expect_raise<Common::Null_value_exception>([&] { null.get_int32(); }, 2);
    expect_raise<Common::Sqlite_mismatch_exception>([] { Row_value(std::int32_t(5)).get_string(); }, 1020);

    EXPECT_EQ(Row_value(std::int16_t(-3)).get_int16(), -3);
    // 1 << 40 does not fit 32 bits, so a getter or constructor that narrowed the value would
    // return 0 here.
    EXPECT_EQ(Row_value(std::int64_t(1) << 40).get_int64(), std::int64_t(1) << 40);
    EXPECT_EQ(Row_value(2.5f).get_float(), 2.5f);
    // A negative count of milliseconds, one day before the zero point, must keep its sign.
    EXPECT_EQ(Row_value(Common::Date_time(-86400000)).get_date().milliseconds(), -86400000);
    EXPECT_EQ(Row_value("text").get_string(), "text");
    // An empty string is still a string value and does not turn into null.
    EXPECT_EQ(Row_value(std::string()).type(), Value_type::string);
    EXPECT_EQ(Row_value(std::vector<std::uint8_t> { 1, 2 }).get_blob().size(), 2u);

    // Assignments change the type and drop the payload of the old one.
    Row_value v("abc");
    // A plain int literal selects int32; the text held before must not influence the new type.
    v = 7;
    EXPECT_EQ(v.type(), Value_type::int32);
    v = "again";
    EXPECT_EQ(v.get_string(), "again");
    // A value's own text assigned back, by copy and by move, survives the
    // clearing of the old payload.
    v = std::string("a text too long for the small buffer of a string");
    v = v.get_string();
    EXPECT_EQ(v.get_string(), "a text too long for the small buffer of a string");
    std::string taken = "moved in";
    v = std::move(taken);
    EXPECT_EQ(v.get_string(), "moved in");
    v.set_null();
    EXPECT_TRUE(v.is_null());
    EXPECT_EQ(v, Row_value());
}

TEST(Row_value, a_moved_from_value_keeps_its_type_and_scalar)
{
    Row_value number(42.0);
    // Moving a scalar copies it, so both sides read 42.0 afterwards. Code that moves a value out
    // must call set_null itself if the source has to become null.
    const Row_value moved_number = std::move(number);
    EXPECT_EQ(number.type(), Value_type::float64); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(number.get_double(), 42.0);
    EXPECT_EQ(moved_number.get_double(), 42.0);

    Row_value text("long enough to live on the heap, not in the small buffer");
    const Row_value moved_text = std::move(text);
    // Only the type of the source is checked, because the standard leaves the contents of a
    // moved-from string unspecified.
    EXPECT_EQ(text.type(), Value_type::string); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(moved_text.get_string(), "long enough to live on the heap, not in the small buffer");
}

// Assignment between every two kinds of value: the scalar moves as a whole
// (all 16 bytes of a GUID), and whatever payload the target held before is
// gone, however the two payloads stood.
TEST(Row_value, assignment_between_kinds_leaves_only_the_source)
{
    // Sixteen different bytes, so a copy that stopped after the first eight would compare unequal.
    const Gdb::Guid guid = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 };
    // Covers null, scalars of several widths, a long and a short string, a blob and a geometry, so
    // the payload can be absent, inline or on the heap on either side of an assignment.
    const std::vector<Row_value> kinds = { Row_value(), Row_value(std::int16_t(-7)), Row_value(guid), Row_value(2.5f),
        Row_value(-1e300), Row_value(Common::Date_time(-86400000)),
        Row_value("long enough to live on the heap, not in the small buffer"), Row_value("short"),
        Row_value(std::vector<std::uint8_t> { 9, 8, 7 }), Row_value(std::make_shared<Geo::Point>(1.0, 2.0)) };
    // Ten kinds give 100 combinations, including those where source and target start as equal
    // values.
    for (std::size_t from = 0; from < kinds.size(); ++from) {
        for (std::size_t to = 0; to < kinds.size(); ++to) {
            SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
            // The target is a fresh copy for each combination, so it really holds the old payload
            // when the assignment runs and the list stays unchanged.
            Row_value copied = kinds[to];
            copied = kinds[from];
            EXPECT_EQ(copied, kinds[from]);
            Row_value moved = kinds[to];
            // The list is const, and moving straight from an element would fall back to copying; a
            // separate non-const source makes the move assignment run.
            Row_value source = kinds[from];
            moved = std::move(source);
            EXPECT_EQ(moved, kinds[from]);
            EXPECT_EQ(moved.is_null(), kinds[from].is_null());
            // The one payload the getters show without a type check.
            EXPECT_EQ(moved.get_geometry() != nullptr, kinds[from].type() == Value_type::geometry);
            EXPECT_EQ(copied.get_geometry() != nullptr, kinds[from].type() == Value_type::geometry);
        }
    }
    // Goes from blob to GUID and from blob to int16 on one object. The blob getter must then
    // refuse by the current type, even though the object once held a blob.
    Row_value target(std::vector<std::uint8_t> { 1 });
    target = Row_value(guid);
    EXPECT_EQ(target.get_guid(), guid);
    target = Row_value(std::vector<std::uint8_t> { 1 });
    target = Row_value(std::int16_t(3));
    EXPECT_EQ(target.get_int16(), 3);
    expect_raise<Common::Sqlite_mismatch_exception>([&] { target.get_blob(); }, 1020);
}

TEST(Row_value, equality_is_exact_and_ordering_ignores_letter_case)
{
    EXPECT_EQ(Row_value(), Row_value());
    EXPECT_FALSE(Row_value() < Row_value());
    EXPECT_NE(Row_value(), Row_value(1));
    // The type takes part in equality: 1 as int32 and 1 as int64 differ, with no numeric
    // promotion.
    EXPECT_NE(Row_value(1), Row_value(std::int64_t(1)));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN follows the floating-point rule and is unequal even to itself, so a search by equality
    // never finds it.
    EXPECT_NE(Row_value(nan), Row_value(nan));
    EXPECT_FALSE(Row_value(nan) < Row_value(1.0));

    // By raw bytes 'a' (97) comes after 'A' (65) and this would be false; with case ignored, c
    // before d decides.
    EXPECT_TRUE(Row_value("abc") < Row_value("ABD"));
    // Raw bytes would put "ABC" first. Since the two are also unequal, the absence of an order
    // between two texts must not be read as equality.
    EXPECT_FALSE(Row_value("ABC") < Row_value("abc"));
    EXPECT_NE(Row_value("abc"), Row_value("ABC"));

    using Bytes = std::vector<std::uint8_t>;
    // When one blob is a prefix of the other, the shorter comes first.
    EXPECT_TRUE(Row_value(Bytes { 1, 2 }) < Row_value(Bytes { 1, 2, 0 }));
    // The second byte, 2 against 3, decides, and the 255 after it has no effect.
    EXPECT_TRUE(Row_value(Bytes { 1, 2, 255 }) < Row_value(Bytes { 1, 3 }));
    EXPECT_TRUE(Row_value(Common::Date_time(-1)) < Row_value(Common::Date_time(0)));

    // GUIDs: the 16 bytes as unsigned, first byte most significant.
    Gdb::Guid low {};
    Gdb::Guid high {};
    // low ends in 0xFF and high begins with 0x80. Reading from the last byte would reverse the
    // order, and so would signed bytes, where 0x80 is -128 and less than 0.
    low[15] = 0xFF;
    high[0] = 0x80;
    EXPECT_TRUE(Row_value(low) < Row_value(high));
    EXPECT_FALSE(Row_value(high) < Row_value(low));
    EXPECT_NE(Row_value(low), Row_value(high));
    EXPECT_EQ(Row_value(low), Row_value(low));

    // Ordering needs equal types: two nulls compare without an error, but null against int32
    // raises 3002, as does int32 against double. Sorting code must therefore not mix types in one
    // column.
    expect_raise<Gdb::Data_type_mismatch_exception>([] { (void)(Row_value() < Row_value(1)); }, 3002);
    expect_raise<Gdb::Data_type_mismatch_exception>([] { (void)(Row_value(1) < Row_value(1.0)); }, 3002);
}

TEST(Row_value, geometries_compare_exactly_and_never_order)
{
    // a and same point to separate objects with equal coordinates, so the equality below has to
    // compare the shapes and not the pointers.
    const Row_value a(std::shared_ptr<Geo::Geometry>(std::make_shared<Geo::Point>(1.0, 2.0)));
    const Row_value same(std::shared_ptr<Geo::Geometry>(std::make_shared<Geo::Point>(1.0, 2.0)));
    const Row_value other(std::shared_ptr<Geo::Geometry>(std::make_shared<Geo::Point>(1.0, 3.0)));
    // A geometry value may hold a null pointer. It equals another such value and differs from any
    // real shape.
    const Row_value empty { std::shared_ptr<Geo::Geometry>() };
    EXPECT_EQ(a, same);
    EXPECT_NE(a, other);
    EXPECT_NE(a, empty);
    EXPECT_EQ(empty, Row_value(std::shared_ptr<Geo::Geometry>()));
    // Ordering is refused even for two equal geometries.
    expect_raise<Common::Not_implemented_exception>(
        [&] { (void)(a < same); }, 4, "Sorting rows values by geometries not implemented");
}

TEST(Row_value, convert_to_fits_a_double_default_to_its_field_or_refuses)
{
    EXPECT_EQ(Row_value(3.0).convert_to(Value_type::int16), Row_value(std::int16_t(3)));
    EXPECT_EQ(Row_value(-3.0).convert_to(Value_type::int32), Row_value(-3));
    // 9007199254740992 is 2^53; up to this size a double holds every integer exactly.
    EXPECT_EQ(Row_value(9007199254740992.0).convert_to(Value_type::int64), Row_value(std::int64_t(9007199254740992)));
    // Unlike the integer targets, float32 accepts rounding: 0.1 as a double has no exact float,
    // and the nearest one is returned.
    EXPECT_EQ(Row_value(0.1).convert_to(Value_type::float32).get_float(), 0.1f);
    // Converting to the type a value already has succeeds for a string too, although strings
    // convert to no other type below.
    EXPECT_EQ(Row_value("same").convert_to(Value_type::string), Row_value("same"));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // 70000 would wrap to 4464 in int16 (70000 - 65536), 3e9 is above the int32 limit of
    // 2147483647, and 9.3e18 is just above the int64 limit of about 9.22e18.
    struct Inexact
    {
        double value;
        Value_type target;
    };
    // Fractions, values that wrap in the narrower type, and values outside
    // every integer type (whose conversion would be undefined) all refuse.
    const Inexact inexact[] = {
        { 3.5, Value_type::int16 },
        { 70000.0, Value_type::int16 },
        { 3e9, Value_type::int32 },
        { -3e9, Value_type::int32 },
        { 1e19, Value_type::int64 },
        { -1e19, Value_type::int64 },
        { 9.3e18, Value_type::int64 },
        { nan, Value_type::int16 },
        { nan, Value_type::int32 },
        { nan, Value_type::int64 },
        { inf, Value_type::int32 },
        { -inf, Value_type::int64 },
    };
    for (const Inexact& c : inexact)
        expect_raise<Common::Sqlite_mismatch_exception>([&] { Row_value(c.value).convert_to(c.target); }, 1020);
    // Which error comes depends on the source. A double sent to an unsupported target gives a
    // mismatch with this message, while a string sent to another type gives an internal error with
    // code 19.
    expect_raise<Common::Sqlite_mismatch_exception>(
        [] { Row_value(1.0).convert_to(Value_type::date); }, 1020, "Wrong value type for default value");
    expect_raise<Common::Internal_error_exception>(
        [] { Row_value("1").convert_to(Value_type::int32); }, 19, "Non-convertible value type in convert.");
}

} // namespace Row_value_test
