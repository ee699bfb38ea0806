/*
 * Checks Variant, a value tagged with a Variant_kind, through its conversions, changes of kind,
 * payload accessors, copies and moves. The conversion checks sit in plain functions so that the
 * same expectations run once directly and once under run_under_switching_comma_locale.
 * failure_text turns a throw into a string, which lets one comparison cover both the type of the
 * exception and its message. The geometry checks share a Point through shared pointers, and its
 * use count shows whether a payload has been released.
 */
#include "geocoding/common/Variant.h"

#include "geometry/model/Point.h"
#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace Variant_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;
using Geocoding::Variant;
using Geocoding::Variant_kind;

// Runs the call and answers the text of the exception of type E it must throw.
template <typename E, typename F>
std::string failure_text(F&& call)
{
    // The three outcomes stay distinct: E gives its own message, while another type or no throw
    // gives a bracketed text that equals none of the expected messages. A wrong exception type
    // therefore shows up as a failed comparison and does not end the test.
    try {
        call();
    } catch (const E& e) {
        return e.what();
    } catch (...) {
        return "(another exception)";
    }
    return "(no exception)";
}

Variant text(const char16_t* t)
{
    return Variant(std::u16string(t));
}

void check_to_wstring()
{
    EXPECT_EQ(Variant(1.0).to_wstring(), u"1.000000");
    EXPECT_EQ(Variant(2.5).to_wstring(), u"2.500000");
    // Doubles are written with six decimals, so this value rounds to zero, but its sign is kept.
    EXPECT_EQ(Variant(-0.0000004).to_wstring(), u"-0.000000");
    EXPECT_EQ(Variant(1e20).to_wstring(), u"100000000000000000000.000000");
    EXPECT_EQ(Variant::make_int(-5).to_wstring(), u"-5");
    EXPECT_EQ(Variant::make_bool(true).to_wstring(), u"true");
    EXPECT_EQ(Variant::make_bool(false).to_wstring(), u"false");
    EXPECT_EQ(Variant().to_wstring(), u"");
    // The literal is split after \x9F because a hex escape takes in all hex digits that follow it,
    // and the "e" would be read as part of the escape.
    EXPECT_EQ(Variant(std::string_view("Stra\xC3\x9F"
                                       "e"))
                  .to_wstring(),
        u"Straße");
    EXPECT_EQ(Variant(2.5).to_utf8(), "2.500000");
    // A lone surrogate has no valid UTF-8 form. It is dropped without an error, and the units
    // around it are kept.
    EXPECT_EQ(Variant(std::u16string { u'A', char16_t(0xD800), u'B' }).to_utf8(), "AB");
}

void check_numbers_from_text()
{
    EXPECT_EQ(text(u"  42 km").to_int(), 42);
    EXPECT_EQ(text(u"12abc").to_int(), 12);
    // This is the lowest int and must still be accepted; the text one below it throws further
    // down. It is spelled as a subtraction because 2147483648 does not fit a 32-bit int before the
    // minus is applied.
    EXPECT_EQ(text(u"-2147483648").to_int(), -2147483647 - 1);
    EXPECT_EQ(text(u"2.5").to_double(), 2.5);
    // The ideographic space U+3000 is skipped like a leading blank, and reading stops at the "x",
    // which leaves -1e3, that is -1000.
    EXPECT_EQ(text(u"\u3000 -1e3x").to_double(), -1000.0);
    EXPECT_EQ(text(u"2,5").to_double(), 2.0); // the comma is never a decimal point
    // Texts longer than any short buffer read the same.
    EXPECT_EQ(Variant(std::u16string(200, u'0') + u"42 km").to_int(), 42);
    EXPECT_EQ(Variant(u"  " + std::u16string(300, u'0') + u"2.5e1").to_double(), 25.0);
    // A double loses its fraction towards zero, so -2.7 gives -2 and not -3.
    EXPECT_EQ(Variant(-2.7).to_int(), -2);
    EXPECT_EQ(Variant(2.7).to_int(), 2);

    // as_int picks the conversion to run. The casts to void discard the number, since only the
    // exception matters here.
    const auto invalid = [](const char16_t* t, bool as_int) {
        return failure_text<std::invalid_argument>(
            [&] { as_int ? void(text(t).to_int()) : void(text(t).to_double()); });
    };
    const auto out_of_range = [](const Variant& v, bool as_int) {
        return failure_text<std::out_of_range>([&] { as_int ? void(v.to_int()) : void(v.to_double()); });
    };
    // None of these starts with a usable number: nothing at all, blanks only, letters, a sign
    // without digits, and U+0663, an Arabic-Indic digit that is not taken as a digit.
    for (const char16_t* none : { u"", u"   ", u"abc", u"-", u"\u0663" }) {
        EXPECT_EQ(invalid(none, true), "invalid stol argument");
        EXPECT_EQ(invalid(none, false), "invalid stod argument");
    }
    EXPECT_EQ(out_of_range(text(u"1e999"), false), "stod argument out of range");
    EXPECT_EQ(out_of_range(text(u"2147483648"), true), "stol argument out of range");
    EXPECT_EQ(out_of_range(text(u"-2147483649"), true), "stol argument out of range");
    // This number is too large even for 64 bits, so the overflow has to be noticed while the
    // digits are read and not only when the result is narrowed to int.
    EXPECT_EQ(out_of_range(text(u"99999999999999999999999"), true), "stol argument out of range");
    // Casting NaN, an infinity or 3e9 to a 32-bit int is undefined in C++, so to_int has to test
    // the range of a double before it converts.
    EXPECT_EQ(out_of_range(Variant(std::nan("")), true), "stol argument out of range");
    EXPECT_EQ(out_of_range(Variant(std::numeric_limits<double>::infinity()), true), "stol argument out of range");
    EXPECT_EQ(out_of_range(Variant(3e9), true), "stol argument out of range");
}

void check_all_conversions()
{
    check_to_wstring();
    check_numbers_from_text();
}

TEST(Variant, text_and_number_conversions)
{
    check_all_conversions();
}

TEST(Variant, text_and_number_conversions_under_a_switching_comma_locale)
{
    // Under this locale 2.5 must still print as "2.500000", and the text "2,5" must still stop at
    // the comma and read as 2.0.
    run_under_switching_comma_locale(check_all_conversions);
}

TEST(Variant, to_bool_by_kind)
{
    struct Case
    {
        Variant value;
        bool expected;
    };
    // Text and numbers follow different rules: the text "-1" is true but Int -1 is false, and the
    // text "2" is false but Int 3 is true. Text is compared whole and without trimming, so " true"
    // with its leading blank is false.
    const Case cases[] = {
        { text(u"TRUE"), true },
        { text(u"True"), true },
        { text(u"1"), true },
        { text(u"-1"), true },
        { text(u"yes"), false },
        { text(u"0"), false },
        { text(u"2"), false },
        { text(u""), false },
        { text(u" true"), false },
        { Variant::make_int(-1), false },
        { Variant::make_int(3), true },
        { Variant(0.5), true },
        { Variant(0.0), false },
        { Variant(), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.to_bool(), c.expected) << c.value.to_utf8();
}

TEST(Variant, pointer_kinds_have_no_conversions)
{
    // The null candidate and the null spatial reference show that the kind alone decides, whether
    // or not a pointer is set. An array with a single number does not convert either.
    const Variant shapes[] = {
        Variant(std::shared_ptr<Vexa_runtimecore::Geometry::Geometry>(
            std::make_shared<Vexa_runtimecore::Geometry::Point>(1, 2))),
        Variant(std::shared_ptr<Geocoding::Candidate>()),
        Variant::make_spatial_reference(nullptr),
        Variant::make_array({ Variant(1.0) }),
    };
    for (const Variant& v : shapes) {
        EXPECT_EQ(failure_text<std::runtime_error>([&] { v.to_wstring(); }), "Variant casting issue");
        EXPECT_EQ(failure_text<std::runtime_error>([&] { v.to_double(); }), "Variant casting issue");
        EXPECT_EQ(failure_text<std::runtime_error>([&] { v.to_int(); }), "Variant casting issue");
        EXPECT_EQ(failure_text<std::runtime_error>([&] { v.to_bool(); }), "Variant casting issue");
    }
}

TEST(Variant, change_kind)
{
    Variant three = Variant::make_int(3);
    // A change to Array wraps the old value as the only item, with its kind kept. An empty Variant
    // has nothing to wrap and becomes a list of no items.
    three.change_kind(Variant_kind::Array);
    ASSERT_EQ(three.get_item_count(), 1u);
    EXPECT_EQ(three.get_item(0).kind(), Variant_kind::Int);
    EXPECT_EQ(three.get_item(0).to_int(), 3);

    Variant empty;
    empty.change_kind(Variant_kind::Array);
    EXPECT_EQ(empty.kind(), Variant_kind::Array);
    EXPECT_EQ(empty.get_item_count(), 0u);

    // Each change converts the result of the one before: "2.5" becomes 2.5, then 2, then "2", then
    // false, because the text "2" is not one of the true texts. The order matters, since a
    // positive Int such as 3 converts to true.
    Variant number = text(u"2.5");
    number.change_kind(Variant_kind::Double);
    EXPECT_EQ(number.kind(), Variant_kind::Double);
    EXPECT_EQ(number.to_double(), 2.5);
    number.change_kind(Variant_kind::Int);
    EXPECT_EQ(number.to_int(), 2);
    number.change_kind(Variant_kind::String);
    EXPECT_EQ(number.to_wstring(), u"2");
    number.change_kind(Variant_kind::Bool);
    EXPECT_EQ(number.kind(), Variant_kind::Bool);
    EXPECT_FALSE(number.to_bool());

    Variant shape(std::shared_ptr<Vexa_runtimecore::Geometry::Geometry>(
        std::make_shared<Vexa_runtimecore::Geometry::Point>(1, 2)));
    // There is no conversion from one pointer kind to another: the kind changes, the point is
    // dropped and the new pointer is null.
    shape.change_kind(Variant_kind::Candidate);
    EXPECT_EQ(shape.kind(), Variant_kind::Candidate);
    EXPECT_EQ(shape.get_candidate(), nullptr);

    Variant kept = text(u"abc");
    // The conversion has to succeed before anything is replaced, so a throw leaves both the kind
    // and the text as they were.
    EXPECT_THROW(kept.change_kind(Variant_kind::Int), std::invalid_argument);
    EXPECT_EQ(kept.kind(), Variant_kind::String);
    EXPECT_EQ(kept.to_wstring(), u"abc");
    // A change to Empty is accepted but has no effect; the value keeps its kind.
    kept.change_kind(Variant_kind::Empty);
    EXPECT_EQ(kept.kind(), Variant_kind::String);
}

TEST(Variant, accessors)
{
    Variant list = Variant::make_array({ Variant(1.0), text(u"two") });
    EXPECT_EQ(list.get_item_count(), 2u);
    EXPECT_EQ(list.get_item(1).to_wstring(), u"two");
    // On a non-const list get_item answers a reference to the stored item, so this assignment
    // replaces it in place.
    list.get_item(0) = Variant::make_int(7);
    EXPECT_EQ(list.get_item(0).to_int(), 7);
    EXPECT_EQ(failure_text<std::out_of_range>([&] { list.get_item(2); }), "Index is out of range");
    const Variant number(0.0);
    // A value that is no list counts as having zero items, so asking for item 0 is an index error.
    // Asking for a pointer of the wrong kind is a casting error instead.
    EXPECT_EQ(number.get_item_count(), 0u);
    EXPECT_EQ(failure_text<std::out_of_range>([&] { number.get_item(0); }), "Index is out of range");
    EXPECT_EQ(failure_text<std::runtime_error>([&] { number.get_geometry(); }), "Variant casting issue");
    EXPECT_EQ(failure_text<std::runtime_error>([&] { number.get_candidate(); }), "Variant casting issue");

    const auto point = std::make_shared<Vexa_runtimecore::Geometry::Point>(1, 2);
    const Variant shape { std::shared_ptr<Vexa_runtimecore::Geometry::Geometry>(point) };
    EXPECT_EQ(shape.kind(), Variant_kind::Geometry);
    EXPECT_EQ(shape.get_geometry().get(), point.get());
    EXPECT_EQ(failure_text<std::runtime_error>([&] { shape.get_candidate(); }), "Variant casting issue");

    // Copies own their lists; a copy of a value to itself changes nothing.
    Variant copy = list;
    copy.get_item(1) = text(u"changed");
    EXPECT_EQ(list.get_item(1).to_wstring(), u"two");
    const Variant& same = copy;
    copy = same;
    EXPECT_EQ(copy.get_item(1).to_wstring(), u"changed");
    EXPECT_TRUE(Geocoding::shared_empty_variant().is_empty());
}

// Every kind copied and moved over every kind, by construction and by
// assignment: the copy holds the source's payload and nothing of what it held
// before.
TEST(Variant, copies_take_the_payload_of_any_kind_and_let_go_of_their_own)
{
    const auto point = std::make_shared<Vexa_runtimecore::Geometry::Point>(1, 2);
    // The geometry entry makes the table a second owner of the point, which is why a use count of
    // 2 is expected once the copies made in the loops are gone.
    const std::vector<Variant> values = { Variant(), Variant::make_bool(true), Variant::make_int(3), Variant(2.5),
        text(u"t"), Variant(std::shared_ptr<Vexa_runtimecore::Geometry::Geometry>(point)),
        Variant::make_array({ Variant(1.0), text(u"two") }) };
    // Geometry is compared by pointer because to_wstring throws for it. The Array case reads item
    // 1, so a list added to the table needs at least two items.
    const auto same = [](const Variant& a, const Variant& b) {
        if (a.kind() != b.kind())
            return false;
        switch (a.kind()) {
        case Variant_kind::Empty:
            return true;
        case Variant_kind::Geometry:
            return a.get_geometry() == b.get_geometry();
        case Variant_kind::Array:
            return a.get_item_count() == b.get_item_count() && a.get_item(1).to_wstring() == b.get_item(1).to_wstring();
        default:
            return a.to_wstring() == b.to_wstring();
        }
    };
    for (const Variant& from : values)
        for (const Variant& into : values) {
            // All 7 by 7 pairs run, including a kind over itself, where an old payload has to give
            // way to a new one of the same kind.
            Variant copy = into;
            EXPECT_TRUE(same(copy, into));
            copy = from;
            EXPECT_TRUE(same(copy, from)) << int(from.kind()) << " over " << int(into.kind());
            Variant moved = into;
            // The temporary makes this a move assignment without emptying the table entry, which
            // later turns still need.
            moved = Variant(from);
            EXPECT_TRUE(same(moved, from)) << int(from.kind()) << " moved over " << int(into.kind());
        }
    // Only the table holds the point again.
    EXPECT_EQ(point.use_count(), 2);
}

// Moves leave the source of its kind with nothing held; a list may be
// replaced by one of its own items, and a kind set without a payload copies
// and moves as an empty one.
TEST(Variant, moves_take_the_payload_and_leave_the_source_empty)
{
    const auto point = std::make_shared<Vexa_runtimecore::Geometry::Point>(1, 2);
    Variant shape { std::shared_ptr<Vexa_runtimecore::Geometry::Geometry>(point) };
    Variant moved(std::move(shape));
    EXPECT_EQ(moved.get_geometry().get(), point.get());
    EXPECT_EQ(shape.kind(), Variant_kind::Geometry);
    EXPECT_EQ(shape.get_geometry(), nullptr);
    // Called on an rvalue, get_geometry gives the pointer away, so moved keeps its kind but holds
    // null afterwards. The temporary owner ends with the statement, which leaves point as the
    // single owner.
    EXPECT_EQ(std::move(moved).get_geometry().get(), point.get());
    EXPECT_EQ(moved.get_geometry(), nullptr);
    EXPECT_EQ(point.use_count(), 1);

    Variant list = Variant::make_array({ text(u"first"), Variant::make_array({ Variant(2.0) }) });
    // The source lives inside the list that is being overwritten. Its payload has to be taken out
    // before the old list is released, or the assignment would read a destroyed item.
    list = std::move(list.get_item(0));
    EXPECT_EQ(list.kind(), Variant_kind::String);
    EXPECT_EQ(list.to_wstring(), u"first");
    Variant nested = Variant::make_array({ Variant::make_array({ Variant(2.0), Variant(3.0) }) });
    // The same case with both sides of kind Array: the inner list of two items must survive the
    // release of the outer one.
    nested = std::move(nested.get_item(0));
    ASSERT_EQ(nested.get_item_count(), 2u);
    EXPECT_EQ(nested.get_item(1).to_double(), 3.0);

    Variant bare;
    // Changing an empty Variant to a pointer kind sets the kind while no pointer is held.
    bare.change_kind(Variant_kind::Spatial_reference);
    const Variant copy = bare;
    EXPECT_EQ(copy.kind(), Variant_kind::Spatial_reference);
    EXPECT_EQ(copy.get_spatial_reference(), nullptr);
    Variant into = text(u"x");
    into = std::move(bare);
    EXPECT_EQ(into.kind(), Variant_kind::Spatial_reference);
    EXPECT_EQ(into.get_spatial_reference(), nullptr);
}

} // namespace Variant_test
