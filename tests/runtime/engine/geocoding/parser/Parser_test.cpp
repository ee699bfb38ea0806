/*
 * Checks the parser on a street locator, from its construction to the loading of a request.
 * Construction reads the search properties, links symbols to reference fields and dictionaries,
 * and switches grammar alternatives; prepare_input then picks the single-line or the multi-field
 * root and loads its text. The tests share one opened locator but load their own configurations,
 * because building a parser changes the configuration it is given.
 */
#include "geocoding/parser/Parser.h"

#include "../configuration/configuration_fixture.h"
#include "common/errors/Common_exceptions.h"
#include "data/street_data_fixture.h"
#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Variant.h"
#include "geocoding/search/Dictionary.h"
#include "geocoding/search/Search_strategy_impl.h"
#include "support/street_reference_table.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace Parser_test {

class Street_parser : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The locator is written and opened once for the suite. It is held through a raw pointer
        // so that TearDownTestSuite decides when the suite's share is released, not the
        // destruction of statics at program exit.
        data_ = new std::shared_ptr<Data_manager_impl>(
            geocoding_test::open_street_locator(write_street_locator(300, 8, "parser.lox")));
    }
    static void TearDownTestSuite() { delete data_; }

    // Loads a new configuration at each call. A shared one would carry the enabled states and
    // field indexes set by one parser into the next test.
    static std::shared_ptr<Orbique_configuration> configuration(Property_set* overrides = nullptr)
    {
        return std::shared_ptr<Orbique_configuration>(load_configuration(street_locator_configuration(), overrides));
    }

    static std::shared_ptr<Data_manager_impl>* data_;
};

std::shared_ptr<Data_manager_impl>* Street_parser::data_ = nullptr;

TEST_F(Street_parser, is_set_up_from_the_configuration_and_the_data)
{
    const auto street = configuration();
    Parser parser(street, *data_);
    // 85 differs from the default of 90, so it can only have come from the configuration; the 200
    // below equals the default.
    EXPECT_EQ(parser.search_properties().minimum_match_score, 85.0); // stored in the file
    EXPECT_EQ(parser.search_properties().max_candidates, 200);
    EXPECT_EQ(parser.strategy().level(), 0.0);
    EXPECT_FALSE(parser.rank_ascending()); // no value table
    EXPECT_EQ(parser.best_score(), 2.2250738585072014e-308);
    EXPECT_EQ(parser.spatial_reference(), street->spatial_reference());
    ASSERT_TRUE(parser.candidate_row() && parser.reverse_row());
    EXPECT_NE(parser.candidate_row(), parser.reverse_row());

    // Symbols learn their reference field; dictionary symbols their dictionary.
    const Symbol* name = find_symbol(*street, "Name");
    const Symbol* city = find_symbol(*street, "City");
    ASSERT_TRUE(name && city);
    // The symbols belong to the configuration, yet these indexes are checked after the parser was
    // built from it: the constructor writes into the object passed in.
    EXPECT_EQ(name->reference_field_index, std::int32_t(street_name));
    EXPECT_EQ(city->reference_field_index, std::int32_t(street_city));
    EXPECT_EQ(name->id, std::int32_t(street_name));
    EXPECT_EQ(parser.dictionary_count(), 3u);
    EXPECT_EQ(parser.dictionary(street_city).id(), std::uint32_t(street_city));
    EXPECT_THROW(parser.dictionary(99), Common::Internal_error_exception);

    // The street input is required; a field past the list is refused.
    EXPECT_TRUE(parser.field_required(0));
    EXPECT_FALSE(parser.field_required(1));
    try {
        // There are three input fields, 0 to 2, so 3 is the first index past them. The message is
        // compared as well as the exception type.
        parser.field_text(3);
        ADD_FAILURE() << "past the fields";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid vector<T> subscript");
    }
}

TEST_F(Street_parser, alternatives_follow_the_properties_they_name)
{
    // The address rule names "StreetAddress", which the locator turns on.
    const auto plain = configuration();
    Parser on(plain, *data_);
    // Read from the configuration and not from the parser, since the constructor sets the state
    // there.
    EXPECT_TRUE(plain->single_line_root()->alternatives.at(0)->enabled);

    Property_set_impl overrides;
    overrides.set_property("StreetAddress", Variant(u"false"));
    const auto turned_off = configuration(&overrides);
    Parser off(turned_off, *data_);
    EXPECT_FALSE(turned_off->single_line_root()->alternatives.at(0)->enabled);

    Property_set_impl bad;
    bad.set_property("MaxCandidates", Variant(u"abc"));
    try {
        // The bad count already fails the constructor, so no parser exists afterwards and the
        // error does not wait for the first request.
        Parser refused(configuration(&bad), *data_);
        ADD_FAILURE() << "abc read as a count";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "invalid stol argument");
    }
}

TEST_F(Street_parser, a_request_loads_the_single_line_or_the_fields)
{
    Parser parser(configuration(), *data_);
    // City is given too, but the single line decides the root when both are present.
    parser.prepare_input({ { "SingleLine", u"1234 Åkervägen Street, Springfield 12345" }, { "City", u"x" } }, false);
    EXPECT_EQ(parser.root_symbol()->name, "SingleLine");
    EXPECT_EQ(std::u16string(parser.current_text().begin(), parser.current_text().end()),
        u"1234 Åkervägen Street, Springfield 12345");
    ASSERT_NE(parser.root_alternative(), nullptr);
    EXPECT_EQ(parser.root_alternative()->elements.size(), 2u);

    // Without the single line: the fields, an optional one given or not.
    parser.prepare_input({ { "Street", u"12 Main St" }, { "ZIP", u"12345" } }, false);
    EXPECT_EQ(parser.root_symbol()->name, "MultiField");
    EXPECT_EQ(&parser.current_text(), &parser.field_text(0));
    EXPECT_EQ(std::u16string(parser.field_text(0).begin(), parser.field_text(0).end()), u"12 Main St");
    EXPECT_EQ(parser.field_text(1).length(), 0u);
    EXPECT_EQ(std::u16string(parser.field_text(2).begin(), parser.field_text(2).end()), u"12345");
    // The single-line text of the request before does not linger.
    EXPECT_EQ(parser.current_text().length(), 10u);

    try {
        // City alone is not enough: Street, field 0, is the required one, and leaving it out is
        // reported with code 4008.
        parser.prepare_input({ { "City", u"Springfield" } }, false);
        ADD_FAILURE() << "no street";
    } catch (const Geocode_exception& e) {
        EXPECT_EQ(e.code(), 4008);
    }
}

} // namespace Parser_test
} // namespace Vexa_runtimecore::Geocoding::Testing
