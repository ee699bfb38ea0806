/*
 * Checks how a row joins its current record, a candidate's properties and the request input behind
 * one set of fields. Text of a real field comes from the record column it names, text of a virtual
 * field from the candidate property of the same name, and numbers from the value object given to
 * the field. The shape comes from whichever geometry method was set last. A field or method
 * reaches record and input through its host row, so the clone tests look at which host a copy has
 * and whose values it then reads.
 */
#include "geocoding/data/Virtual_row_impl.h"

#include "common/record_fixtures.h"
#include "geocoding/common/Property_set_impl.h"
#include "geocoding/common/Variant.h"
#include "geocoding/common/Virtual_value_db.h"
#include "geocoding/common/Virtual_value_geometry.h"
#include "geocoding/common/Virtual_value_input.h"
#include "geocoding/common/Virtual_value_variant.h"
#include "geocoding/data/Get_db_geometry_method.h"
#include "geocoding/data/Get_virtual_geometry_method.h"
#include "geocoding/data/Real_field.h"
#include "geocoding/data/Virtual_field.h"
#include "geometry/model/Point.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Virtual_row_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;
namespace Geometry = Vexa_runtimecore::Geometry;

// A row as the configuration fills it: Street and City read the record,
// Score is computed from the candidate, Number doubles the request input.
struct Street_row
{
    // The City field is given the address of this object. Declared before row, it is built first
    // and destroyed after the fixture lets go of the row.
    Geocoding::Virtual_value_input input;
    std::shared_ptr<Geocoding::Virtual_row_impl> row = std::make_shared<Geocoding::Virtual_row_impl>();

    Street_row()
    {
        // The second argument is the record column: 0 holds the street and 1 the city in
        // main_street(). No value object is passed, so this field has text but no number.
        row->add_field(std::make_unique<Geocoding::Real_field>("Street", 0));
        row->add_field(std::make_unique<Geocoding::Real_field>("City", 1, &input));
        // The 7.5 is what get_number returns. The text comes from the candidate's "Score" property
        // instead.
        row->add_field(std::make_unique<Geocoding::Virtual_field>(
            "Score", Geocoding::Virtual_value_variant(Geocoding::Variant(7.5))));
        row->add_field(std::make_unique<Geocoding::Virtual_field>(
            "", Geocoding::Virtual_value_variant(Geocoding::Variant::make_bool(true))));
        row->set_geometry_method(std::make_unique<Geocoding::Get_db_geometry_method>());
    }
};

// A record with id 17, two text columns and the point (3, 4). The city holds a non-ASCII letter,
// so its text has to survive as UTF-16.
std::shared_ptr<geocoding_test::Table_record> main_street()
{
    return std::make_shared<geocoding_test::Table_record>(17,
        std::map<std::int32_t, std::u16string> { { 0, u"MAIN ST" }, { 1, u"Åkersberga" } },
        std::make_shared<Geometry::Point>(3, 4));
}

TEST(Virtual_row, real_fields_read_the_current_record_and_virtual_fields_the_candidate)
{
    Street_row fixture;
    auto& row = *fixture.row;
    // Filled beforehand, so that a later check for empty text proves the call cleared it.
    std::u16string text = u"left over";

    // No current record: real fields have no text, the record id is 0 and
    // the record's shape is absent.
    EXPECT_FALSE(row.get_field(0)->get_text(text));
    EXPECT_EQ(row.get_record_id(), 0);
    std::shared_ptr<Geometry::Geometry> shape;
    EXPECT_FALSE(row.get_geometry(shape));

    Geocoding::Property_set_impl candidate;
    candidate.set_property("Score", Geocoding::Variant::make_int(88));
    // The candidate is passed by address and lives to the end of the test, past the calls that
    // read it.
    row.set_record(main_street(), &candidate);
    EXPECT_EQ(row.get_record_id(), 17);
    ASSERT_TRUE(row.get_field_text(1, text));
    EXPECT_EQ(text, u"Åkersberga");
    ASSERT_TRUE(row.get_field(0)->get_text(text));
    EXPECT_EQ(text, u"MAIN ST");
    ASSERT_TRUE(row.get_field(2)->get_text(text));
    // The candidate's integer 88 is given as text, and the field's own 7.5 plays no part.
    EXPECT_EQ(text, u"88");
    // A virtual field with an empty name has empty text.
    text = u"left over";
    EXPECT_TRUE(row.get_field(3)->get_text(text));
    EXPECT_TRUE(text.empty());
    ASSERT_TRUE(row.get_geometry(shape));
    // The cast is valid because main_street() supplies a Point as its shape.
    EXPECT_EQ(static_cast<Geometry::Point&>(*shape).get_x(), 3);

    // A candidate that does not know the name: true and empty text.
    Geocoding::Property_set_impl other;
    row.set_record(main_street(), &other);
    text = u"left over";
    EXPECT_TRUE(row.get_field(2)->get_text(text));
    EXPECT_TRUE(text.empty());
    // With no candidate at all the result is the same as with one that lacks the name: true and
    // empty text.
    row.set_record(main_street(), nullptr);
    EXPECT_TRUE(row.get_field(2)->get_text(text));
    EXPECT_TRUE(text.empty());
}

TEST(Virtual_row, field_numbers_come_from_the_computed_values)
{
    Street_row fixture;
    auto& row = *fixture.row;
    double number = -1;
    const std::u16string input = u"12.5";
    // Street has no value object, so the call returns false and leaves number at -1.
    EXPECT_FALSE(row.get_field(0)->get_number(&input, Geocoding::Variant(), number));
    EXPECT_EQ(number, -1);
    // City computes its number from the input, so "12.5" is parsed to 12.5. No record has been
    // set, which shows that numbers do not need one.
    ASSERT_TRUE(row.get_field(1)->get_number(&input, Geocoding::Variant(), number));
    EXPECT_EQ(number, 12.5);
    // The request input is now the row's input.
    Geocoding::Variant current;
    ASSERT_TRUE(row.get_input(current));
    EXPECT_EQ(current.to_wstring(), input);
    // A null input is fine here because Score's value is a constant.
    ASSERT_TRUE(row.get_field(2)->get_number(nullptr, Geocoding::Variant(), number));
    EXPECT_EQ(number, 7.5);
    // The Boolean true converts to the number 1.
    ASSERT_TRUE(row.get_field(3)->get_number(nullptr, Geocoding::Variant(), number));
    EXPECT_EQ(number, 1);
}

TEST(Virtual_row, a_number_wanted_from_a_shape_is_a_casting_issue)
{
    Geocoding::Virtual_row_impl row;
    row.add_field(std::make_unique<Geocoding::Virtual_field>("Shape", Geocoding::Virtual_value_geometry()));
    row.set_record(main_street(), nullptr);
    double number = 0;
    // The exception is caught by hand, not with EXPECT_THROW, so that its message can be compared
    // too.
    try {
        row.get_field(0)->get_number(nullptr, Geocoding::Variant(), number);
        FAIL() << "a shape has no number";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Variant casting issue");
    }
}

TEST(Virtual_row, field_indexes_at_or_past_the_count_are_out_of_range)
{
    Street_row fixture;
    auto& row = *fixture.row;
    std::u16string text;
    // The row has four fields, so 0 to 3 are valid. 4 is the count itself, 5 lies past it, and -1
    // checks that a negative index is refused as well.
    for (const auto index : { 4, 5, -1 }) {
        try {
            row.get_field_text(index, text);
            FAIL() << index;
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "Field index is out of range");
        }
    }
    EXPECT_THROW(row.get_field(4), std::out_of_range);
    EXPECT_EQ(row.get_field_count(), 4u);
}

TEST(Virtual_row, a_clone_has_no_host_tag_0_and_its_own_value)
{
    Street_row fixture;
    auto& row = *fixture.row;
    auto& city = *row.get_field(1);
    // A tag other than 0 is set first, since otherwise the copy's 0 could not be told from a
    // copied tag.
    city.set_tag(9);
    EXPECT_EQ(city.get_tag(), 9);

    auto copy = city.clone();
    std::string name;
    copy->get_name(name);
    EXPECT_EQ(name, "City");
    EXPECT_EQ(copy->get_tag(), 0);
    // clone returns the field's base type. The cast gives access to the host and the column index.
    auto& copy_field = static_cast<Geocoding::Real_field&>(*copy);
    EXPECT_EQ(copy_field.get_host(), nullptr);
    EXPECT_EQ(copy_field.field_index(), 1);

    // Hosted by another row, the copy reads that row's record and input; the
    // original still reads its own.
    Geocoding::Virtual_row_impl other_row;
    // The city stands in column 1 because the copy keeps the column index of the original.
    other_row.set_record(
        std::make_shared<geocoding_test::Table_record>(2, std::map<std::int32_t, std::u16string> { { 1, u"Ōsaka" } }),
        nullptr);
    // The copy came without a host, so it is given one before its text and number are read.
    copy_field.set_host(&other_row);
    std::u16string text;
    ASSERT_TRUE(copy->get_text(text));
    EXPECT_EQ(text, u"Ōsaka");
    double number = 0;
    const std::u16string four = u"4";
    ASSERT_TRUE(copy->get_number(&four, Geocoding::Variant(), number));
    EXPECT_EQ(number, 4);
    const std::u16string six = u"6";
    // The original computes 6 after the copy computed 4. That other_row still reports "4"
    // afterwards shows that the two fields do not share one input value.
    ASSERT_TRUE(city.get_number(&six, Geocoding::Variant(), number));
    EXPECT_EQ(number, 6);
    Geocoding::Variant other_input;
    other_row.get_input(other_input);
    EXPECT_EQ(other_input.to_wstring(), four);
}

TEST(Virtual_row, the_shape_comes_from_the_configured_method)
{
    const auto point = std::make_shared<Geometry::Point>(5, 6);
    Geocoding::Virtual_row_impl row;
    std::shared_ptr<Geometry::Geometry> shape;
    // Without a geometry method the row has no shape, and the call returns false.
    EXPECT_FALSE(row.get_geometry(shape));

    // A computed shape: the input geometry.
    Geocoding::Virtual_value_input input;
    row.set_geometry_method(std::make_unique<Geocoding::Get_virtual_geometry_method>(input));
    row.set_input_geometry(point);
    ASSERT_TRUE(row.get_geometry(shape));
    // Compares pointers: the row hands back the very point that was set as input, not a copy.
    EXPECT_EQ(shape, point);

    // A computed value that is not a shape.
    Geocoding::Virtual_value_variant text(Geocoding::Variant(std::u16string(u"MAIN ST")));
    row.set_geometry_method(std::make_unique<Geocoding::Get_virtual_geometry_method>(text));
    // Text in place of a shape is an error and throws, while a missing method above just returns
    // false.
    EXPECT_THROW(row.get_geometry(shape), std::runtime_error);

    // The record's shape replaces the computed one; a clone of the method
    // keeps the row as its host.
    row.set_geometry_method(std::make_unique<Geocoding::Get_db_geometry_method>());
    // This method takes the shape from the current record, so a record has to be set before the
    // call.
    row.set_record(main_street(), nullptr);
    ASSERT_TRUE(row.get_geometry(shape));
    EXPECT_EQ(static_cast<Geometry::Point&>(*shape).get_y(), 4);
    Geocoding::Get_db_geometry_method db_method;
    db_method.set_host(&row);
    auto method_copy = db_method.clone();
    EXPECT_EQ(method_copy->get_host(), &row);
    Geocoding::Get_virtual_geometry_method shared(input);
    shared.set_host(&row);
    // The two methods differ when cloned: the one reading the record keeps its host, the one
    // computing a shape comes back without one and needs set_host.
    EXPECT_EQ(shared.clone()->get_host(), nullptr);
}

// Every candidate row of a configuration computes its shape from the one
// value the configuration holds: a row made later must not take it over.
TEST(Virtual_row, rows_computing_one_shape_value_keep_their_own_shapes)
{
    Geocoding::Virtual_value_input configured;
    Geocoding::Virtual_row_impl first, second;
    first.set_geometry_method(std::make_unique<Geocoding::Get_virtual_geometry_method>(configured));
    second.set_geometry_method(std::make_unique<Geocoding::Get_virtual_geometry_method>(configured));
    const auto here = std::make_shared<Geometry::Point>(1, 2);
    const auto there = std::make_shared<Geometry::Point>(3, 4);
    // Both inputs are set before either shape is read. If the rows shared one value, the second
    // call would replace the first and first would return the point (3, 4).
    first.set_input_geometry(here);
    second.set_input_geometry(there);
    std::shared_ptr<Geometry::Geometry> shape;
    ASSERT_TRUE(first.get_geometry(shape));
    EXPECT_EQ(shape, here);
    ASSERT_TRUE(second.get_geometry(shape));
    EXPECT_EQ(shape, there);
}

} // namespace Virtual_row_test
