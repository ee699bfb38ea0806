/*
 * Checks how a Field_value_table turns one field of a record into a candidate's numeric value: the
 * field's text goes through the replacements first and is then read as a number. Wherever 0.0 is
 * expected, the candidate holds a non-zero value before apply, so the zero must have been written
 * by that call.
 */
#include "geocoding/search/Field_value_table.h"

#include "../common/record_fixtures.h"
#include "geocoding/common/Candidate.h"

#include <gtest/gtest.h>

namespace Field_value_table_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;

TEST(Field_value_table, reads_the_replaced_field_text_as_a_number)
{
    Geocoding::Field_value_table table;
    table.field_index = 2;
    table.replacements = { { u"FIRST", u"1" }, { u"NONE", u"" }, { u"MANY", u"12.5e1" } };
    struct Case
    {
        std::u16string text;
        double value;
    };
    // MANY becomes 12.5e1 and so 125.0, which shows that exponents are read. 1e999 exceeds the
    // range of a double and gives 0.0, not infinity.
    const Case cases[] = {
        { u"7.25", 7.25 }, // absent from the replacements: converted as it stands
        { u"FIRST", 1.0 },
        { u"MANY", 125.0 },
        { u"NONE", 0.0 }, // replaced by the empty text
        { u"", 0.0 },
        { u"MAIN", 0.0 }, // not a number: no exception, no value
        { u"1e999", 0.0 },
    };
    for (const auto& test : cases) {
        auto record = std::make_shared<geocoding_test::Table_record>(
            1, std::map<std::int32_t, std::u16string> { { 2, test.text } });
        Geocoding::Candidate candidate;
        candidate.set_numeric_value(-1.0);
        table.apply(record, candidate);
        EXPECT_EQ(candidate.get_numeric_value(), test.value);
    }
}

TEST(Field_value_table, gives_zero_without_a_record_or_field)
{
    Geocoding::Field_value_table table;
    auto record
        = std::make_shared<geocoding_test::Table_record>(1, std::map<std::int32_t, std::u16string> { { 0, u"5" } });
    Geocoding::Candidate candidate;
    candidate.set_numeric_value(3.0);
    table.apply(record, candidate); // field_index -1
    EXPECT_EQ(candidate.get_numeric_value(), 0.0);
    table.field_index = 0;
    candidate.set_numeric_value(3.0);
    table.apply(nullptr, candidate);
    EXPECT_EQ(candidate.get_numeric_value(), 0.0);
    // The same record now gives 5.0, so the zeros above come from the field index and the null
    // record.
    table.apply(record, candidate);
    EXPECT_EQ(candidate.get_numeric_value(), 5.0);
}

} // namespace Field_value_table_test
