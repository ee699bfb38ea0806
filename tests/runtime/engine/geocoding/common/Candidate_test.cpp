/*
 * Checks how a candidate answers named-property lookups, indexed value reads and ordering, and how
 * a formatter turns candidates into address text. Located wires a candidate to one row that serves
 * as both field provider and preparer. That row logs the record id when it is bound and -1 when it
 * is unbound. The tests read this log to prove that a shape is computed once and that the preparer
 * is released even after a failure. The formatter tests pass such candidates, alone or nested as
 * sub-candidates, through a list of items and compare the joined text.
 */
#include "geocoding/common/Candidate.h"
#include "geocoding/common/Candidate_formatter.h"
#include "geocoding/common/Virtual_value_component.h"
#include "geocoding/common/Virtual_value_db.h"
#include "geocoding/common/Virtual_value_variant.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polyline.h"
#include "record_fixtures.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Candidate_test {

namespace Common = Vexa_runtimecore::Common;
namespace Geocoding = Vexa_runtimecore::Geocoding;
namespace Geometry = Vexa_runtimecore::Geometry;
using Geocoding::Candidate;
using Geocoding::Variant;
using geocoding_test::Table_record;
using geocoding_test::Table_row;

using Texts = std::map<std::int32_t, std::u16string>;

// The variant starts with a known text, so a lookup that reports success without writing a value
// can be told from one that wrote something.
Variant property(Candidate& candidate, const std::string& key, bool expected_found = true)
{
    Variant value(std::u16string(u"untouched"));
    EXPECT_EQ(candidate.get_property(key, value), expected_found) << key;
    return value;
}

// A candidate over a record whose row (its field provider and preparer) gives
// the record's texts and shape.
struct Located
{
    std::shared_ptr<Table_record> record;
    std::shared_ptr<Table_row> row;
    std::shared_ptr<Candidate> candidate = std::make_shared<Candidate>();

    // The field count is separate from the texts: with 2 fields and a text for field 0 only, field
    // 1 exists without text and index 2 is out of range. The row is built from the member record,
    // so record must stay declared before row.
    Located(std::int32_t id, Texts texts, std::shared_ptr<Geometry::Geometry> shape, std::uint32_t fields = 2)
        : record(std::make_shared<Table_record>(id, std::move(texts), std::move(shape)))
        , row(std::make_shared<Table_row>(record, fields))
    {
        candidate->set_record(record);
        candidate->set_field_provider(row);
        // The preparer is handed over as a raw pointer; the row member keeps it alive as long as
        // this object exists.
        candidate->set_preparer(row.get());
    }
};

std::shared_ptr<Geometry::Geometry> point(double x, double y, double z)
{
    return std::make_shared<Geometry::Point>(x, y, z);
}

std::shared_ptr<Geometry::Geometry> polyline()
{
    auto line = std::make_shared<Geometry::Polyline>();
    line->start_path(0, 0);
    line->line_to(5, 5);
    return line;
}

TEST(Candidate, property_face)
{
    Located located(1, {}, point(10, 20, 30));
    Candidate& candidate = *located.candidate;
    candidate.set_score(0.8734);
    candidate.set_match_address(u"380 New York St");
    candidate.add_component_score("Street", 0.123456);
    candidate.add_component_score("street", 0.5); // the first of a name counts

    EXPECT_DOUBLE_EQ(property(candidate, "Score").to_double(), 87.34);
    EXPECT_DOUBLE_EQ(property(candidate, "SCORE").to_double(), 87.34);
    EXPECT_EQ(property(candidate, "match_addr").to_wstring(), u"380 New York St");
    // 0.123456 times 100 is 12.3456, rounded to 12.35. The later "street" entry would have given
    // 50.
    EXPECT_EQ(property(candidate, "component_score.street").to_double(), 12.35);
    EXPECT_EQ(property(candidate, "COMPONENT_SCORE.Street").to_double(), 12.35);
    // A component without a score still counts as found, but the value is overwritten with an
    // empty one.
    EXPECT_TRUE(property(candidate, "component_score.Zone").is_empty());
    // The shape is not readable by name: the lookup reports false and leaves the value alone.
    EXPECT_EQ(property(candidate, "Shape", false).to_wstring(), u"untouched");
    // An unknown name reports true yet writes nothing, so the result alone does not tell a caller
    // that a value was delivered.
    EXPECT_EQ(property(candidate, "anything_else").to_wstring(), u"untouched");
    EXPECT_EQ(property(candidate, "X").to_double(), 10.0);
    EXPECT_EQ(property(candidate, "y").to_double(), 20.0);
    EXPECT_EQ(property(candidate, "Z").to_double(), 30.0);

    // Rounding half up to two decimals.
    candidate.add_component_score("Half", 0.00125);
    // 0.00125 times 100 is 0.125, a tie at the third decimal; rounding half to even would give
    // 0.12 instead.
    EXPECT_EQ(property(candidate, "component_score.half").to_double(), 0.13);

    // "Score" is stored unscaled and read times 100: a round trip multiplies.
    candidate.set_property("Score", Variant(50.0));
    EXPECT_DOUBLE_EQ(candidate.get_score(), 50.0);
    EXPECT_DOUBLE_EQ(property(candidate, "Score").to_double(), 5000.0);
    // A value of another type is converted to text on its way into the match address.
    candidate.set_property("MATCH_ADDR", Variant::make_int(12));
    EXPECT_EQ(candidate.get_match_address(), u"12");

    // Attributes shadow the computed properties; only they are listed.
    std::vector<std::string> names { "stale" };
    // The list is replaced, not appended to, so the stale entry must vanish even though there are
    // no attributes yet.
    candidate.get_property_names(names);
    EXPECT_TRUE(names.empty());
    const Variant city(std::u16string(u"Redlands"));
    candidate.set_property("City", city);
    candidate.set_property("x", Variant(-1.0));
    EXPECT_EQ(property(candidate, "City").to_wstring(), u"Redlands");
    EXPECT_EQ(property(candidate, "x").to_double(), -1.0);
    // Only the lower-case key was stored, so "X" misses the attribute and falls through to the
    // point's coordinate, whose name is matched without regard to case.
    EXPECT_EQ(property(candidate, "X").to_double(), 10.0); // attribute keys are exact
    candidate.get_property_names(names);
    EXPECT_EQ(names.size(), 2u);
}

TEST(Candidate, shape_and_coordinates)
{
    Located line(1, {}, polyline());
    EXPECT_EQ(property(*line.candidate, "X").to_double(), 0.0);
    // Selector 2 is still accepted for a line, and 3 is the first one refused.
    EXPECT_EQ(line.candidate->get_coordinate(2), 0.0);
    try {
        line.candidate->get_coordinate(3);
        // Without this line a call that throws nothing would skip the handler and the test would
        // pass.
        ADD_FAILURE() << "selector 3";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Coordinate ID is not valid");
    }

    // The shape is computed once, with the preparer bound, and handed out as copies.
    Located located(4, {}, point(1, 2, 3));
    const auto first = located.candidate->get_shape();
    const auto second = located.candidate->get_shape();
    // Two reads cost one geometry request, while the differing pointers below show that a caller
    // may change its copy without touching the other.
    EXPECT_EQ(located.row->geometry_requests, 1);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(dynamic_cast<Geometry::Point&>(*first).get_y(), 2.0);
    // The single pair, record 4 and then -1, shows that the second read did not bind the preparer
    // again.
    EXPECT_EQ(located.row->bindings, (std::vector<std::int32_t> { 4, -1 }));
    // The candidate itself is what the preparer receives as its property source, compared here
    // through the base-class pointer.
    EXPECT_EQ(located.row->sources.front(), static_cast<Geocoding::Property_set*>(located.candidate.get()));

    // Without a preparer or without a shape: internal errors, facility 5.
    Candidate bare;
    // This candidate has a field provider but no preparer, and having the provider alone is not
    // enough to get a shape.
    bare.set_field_provider(located.row);
    try {
        bare.get_shape();
        ADD_FAILURE() << "no preparer";
    } catch (const Common::Internal_error_exception& e) {
        EXPECT_EQ(e.facility(), 5);
        EXPECT_EQ(e.message(), "");
    }
    Located shapeless(5, {}, nullptr);
    EXPECT_THROW(shapeless.candidate->get_shape(), Common::Internal_error_exception);
    EXPECT_EQ(shapeless.row->bindings, (std::vector<std::int32_t> { 5, -1 })); // unbound after the failure
}

TEST(Candidate, value_face)
{
    Located located(3, { { 0, u"Main St" } }, point(1, 2, 0), 2);
    Candidate& candidate = *located.candidate;
    // The count stays 0 although fields 0 and 1 can be asked for, so it must not be used as the
    // bound for get_value.
    EXPECT_EQ(candidate.get_count(), 0u);
    Variant value;
    ASSERT_TRUE(candidate.get_value(0, value));
    EXPECT_EQ(value.to_wstring(), u"Main St");
    // The number makes the next check meaningful: a read that returns false still replaces the old
    // value, leaving one of kind String.
    value = Variant(9.0);
    EXPECT_FALSE(candidate.get_value(1, value)); // a field without text
    EXPECT_EQ(value.kind(), Geocoding::Variant_kind::String);
    // Index -1 selects the shape instead of a field.
    ASSERT_TRUE(candidate.get_value(-1, value));
    EXPECT_EQ(value.kind(), Geocoding::Variant_kind::Geometry);
    EXPECT_THROW(candidate.get_value(2, value), std::out_of_range);
    // Reading by reference gives an empty value even for field 0, whose text get_value has just
    // returned.
    EXPECT_TRUE(candidate.get_value_ref(0).is_empty());
    // Each computation bound and unbound the preparer.
    EXPECT_EQ(located.row->bindings, (std::vector<std::int32_t> { 3, -1, 3, -1, 3, -1, 3, -1 }));

    // Once the candidate is self-contained, reading a value no longer binds the preparer, so the
    // log keeps its 8 entries.
    candidate.set_self_contained(true);
    candidate.get_value(0, value);
    EXPECT_EQ(located.row->bindings.size(), 8u);

    Candidate no_provider;
    try {
        no_provider.get_value(0, value);
        ADD_FAILURE() << "no field provider";
    } catch (const Common::Exception& e) {
        EXPECT_EQ(e.code(), 19);
        EXPECT_EQ(e.facility(), 5);
    }
}

TEST(Candidate, sub_candidates)
{
    Candidate candidate;
    candidate.add_sub_candidate(std::make_shared<Candidate>());
    EXPECT_NE(candidate.get_sub_candidate(0), nullptr);
    try {
        candidate.get_sub_candidate(1);
        ADD_FAILURE() << "past the end";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Candidate index is out of range");
    }
}

// A higher score comes first, then the numeric value decides in the direction asked for, then the
// address by its UTF-16 units. In the sixth case the emoji's first unit, D83D, is below FFFF, so
// it precedes although its code point is larger.
TEST(Candidate, order)
{
    const auto make = [](double score, double value, std::u16string address) {
        Candidate c;
        c.set_score(score);
        c.set_numeric_value(value);
        c.set_match_address(std::move(address));
        return c;
    };
    struct Case
    {
        Candidate a;
        Candidate b;
        bool ascending;
        bool a_first;
        bool b_first;
    };
    const Case cases[] = {
        { make(0.9, 5, u"B"), make(0.8, 1, u"A"), true, true, false },
        { make(0.8, 1, u"B"), make(0.8, 2, u"A"), true, true, false },
        { make(0.8, 1, u"B"), make(0.8, 2, u"A"), false, false, true },
        { make(0.8, 1, u"Main"), make(0.8, 1, u"Main St"), true, true, false },
        { make(0.8, 1, u"Z"), make(0.8, 1, u"\u00C4"), true, true, false }, // unsigned units, not a locale
        { make(0.8, 1, u"\uFFFF"), make(0.8, 1, u"\xD83D\xDE00"), true, false, true },
        { make(0.8, 1, u"Same"), make(0.8, 1, u"Same"), true, false, false },
    };
    for (const Case& c : cases) {
        // Both directions are checked because a sort needs a strict order: for equal candidates
        // neither call may return true.
        EXPECT_EQ(Geocoding::candidate_precedes(c.a, c.b, c.ascending), c.a_first);
        EXPECT_EQ(Geocoding::candidate_precedes(c.b, c.a, c.ascending), c.b_first);
    }
}

TEST(Candidate_formatter, joins_item_texts)
{
    Located located(1, { { 0, u"12" }, { 1, u"" }, { 2, u"Main St" }, { 3, u"NULL" } }, point(0, 0, 0), 4);
    Candidate& candidate = *located.candidate;
    candidate.set_match_address(u"old");

    Geocoding::Candidate_formatter formatter;
    formatter.add_item(std::make_unique<Geocoding::Virtual_value_db>(0), u" ", u"", {});
    formatter.add_item(std::make_unique<Geocoding::Virtual_value_db>(1), u" ", u"", {});
    formatter.add_item(std::make_unique<Geocoding::Virtual_value_db>(2), u" ", u"", {});
    formatter.add_item(std::make_unique<Geocoding::Virtual_value_db>(3), u", ", u"null", {});
    // An item's separator goes before its text and only if something was written already. Item 0
    // gives "12", the empty item 1 is dropped with its separator, and item 2 adds " Main St". Item
    // 3 reads "NULL", which matches its null text without regard to case, so its ", " is dropped
    // too.
    EXPECT_EQ(formatter.format(candidate), u"12 Main St");
    // Formatting alone leaves the candidate's address as it was; only format_match_address stores
    // the result.
    EXPECT_EQ(candidate.get_match_address(), u"old");
    formatter.format_match_address(candidate);
    EXPECT_EQ(candidate.get_match_address(), u"12 Main St");

    // Bound to the candidate for each item, everything cleared at the end.
    EXPECT_EQ(located.row->bindings.back(), -1);
    // No record or context may remain set, since the formatter can be used again for another
    // candidate.
    EXPECT_EQ(formatter.get_record(), nullptr);
    EXPECT_EQ(formatter.get_context(), nullptr);
}

TEST(Candidate_formatter, sub_candidate_items)
{
    Located first(11, { { 0, u"Elm St" } }, point(0, 0, 0), 1);
    Located second(12, { { 0, u"Oak Ave" } }, point(0, 0, 0), 1);
    first.candidate->add_component_score("Street", 1.0);
    Located intersection(10, {}, point(0, 0, 0), 1);
    intersection.candidate->add_sub_candidate(first.candidate);
    intersection.candidate->add_sub_candidate(second.candidate);

    Geocoding::Candidate_formatter formatter;
    // The number in the last argument picks a sub-candidate counted from 1, and an empty list
    // means the candidate itself. There is no third sub-candidate here, so the item with 3 adds
    // neither text nor separator.
    formatter.add_item(std::make_unique<Geocoding::Virtual_value_db>(0), u" & ", u"", { 1 });
    formatter.add_item(std::make_unique<Geocoding::Virtual_value_db>(0), u" & ", u"", { 3 });
    formatter.add_item(std::make_unique<Geocoding::Virtual_value_db>(0), u" & ", u"", { 2 });
    formatter.add_item(
        std::make_unique<Geocoding::Virtual_value_component>("component_score.street", Variant()), u" @", u"", { 1 });
    // The component score 1.0 is read as 100 and turned into text with six decimals.
    EXPECT_EQ(formatter.format(*intersection.candidate), u"Elm St & Oak Ave @100.000000");
    // The preparer of the candidate was bound to each sub-candidate's record in turn.
    EXPECT_EQ(intersection.row->bindings, (std::vector<std::int32_t> { 11, 12, 11, -1 }));

    // A failing item ends formatting, leaves the address and still unbinds.
    formatter.add_item(std::make_unique<Geocoding::Virtual_value_variant>(Variant::make_array({})), u"", u"", {});
    // An array has no text form, so the added item throws after the earlier ones have produced
    // text; that partial text must not replace the address.
    intersection.candidate->set_match_address(u"kept");
    EXPECT_THROW(formatter.format_match_address(*intersection.candidate), std::runtime_error);
    EXPECT_EQ(intersection.candidate->get_match_address(), u"kept");
    EXPECT_EQ(intersection.row->bindings.back(), -1);
    EXPECT_EQ(formatter.get_record(), nullptr);
}

} // namespace Candidate_test
