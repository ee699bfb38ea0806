/*
 * Geocodes whole addresses through the parser and compares the candidates with the records the
 * locator was built from. The generator is run with the same arguments for the file and for the
 * expected values, so a record's index leads to its row through street_row, and a row leads back
 * through street_record_of. The tests type addresses in several forms, geocode them and check
 * which record comes first, its score and its place. Others change the configuration, the search
 * extent or the best-only flag. Most loops count the cases tried, so that a run which skips
 * everything fails.
 */
#include "geocoding/parser/Parser.h"

#include "../configuration/configuration_fixture.h"
#include "data/street_data_fixture.h"
#include "geocoding/common/Candidate.h"
#include "geocoding/common/Database_record.h"
#include "geocoding/common/Property_set_impl.h"
#include "geocoding/common/Variant.h"
#include "geocoding/common/shape_placement.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "support/Street_data_generator.h"
#include "support/street_reference_table.h"
#include "support/typed_address.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace Parser_geocode_test {

class Street_geocode : public ::testing::Test
{
protected:
    // The large suite builds this file over 10^5 records.
#ifdef STREET_GEOCODE_RECORDS
    static constexpr std::uint32_t record_count = STREET_GEOCODE_RECORDS;
#else
    // The count assertions further down, such as more than 100 addresses tried, have to hold for
    // this size too.
    static constexpr std::uint32_t record_count = 1000;
#endif

    static void SetUpTestSuite()
    {
        // The record count is part of the file name, so builds of different sizes write different
        // files.
        data_ = new std::shared_ptr<Data_manager_impl>(geocoding_test::open_street_locator(
            write_street_locator(record_count, 8, "geocode_" + std::to_string(record_count) + ".lox")));
        // Must use the same 8 and count as the locator above: the tests take the index in this
        // vector as the record's number in the data.
        records_ = new std::vector<Street_record>(Street_data_generator(8).generate(record_count));
    }
    static void TearDownTestSuite()
    {
        delete data_;
        delete records_;
    }

    void SetUp() override
    {
        // A new parser for each test over the one open locator, so nothing a test does to its
        // parser reaches the next.
        parser_ = std::make_unique<Parser>(
            std::shared_ptr<Orbique_configuration>(load_configuration(street_locator_configuration())), *data_);
    }

    std::vector<std::shared_ptr<Candidate>> geocode(const std::u16string& address, bool best_only = false)
    {
        std::vector<std::shared_ptr<Candidate>> found;
        parser_->geocode({ { "SingleLine", address } }, best_only, false, nullptr, found);
        return found;
    }

    // Builds for example "12 N Main Street, Springfield 10000"; an empty prefix or type is left
    // out together with its blank. The prefix starts one character after the number, which the
    // test of spelled-out prefixes relies on.
    static std::u16string stored_form(const Street_record& record, const std::u16string& number)
    {
        std::u16string address = number + u" ";
        if (!record.prefix.empty())
            address += record.prefix + u" ";
        address += record.name;
        if (!record.type.empty())
            address += u" " + record.type;
        return address + u", " + record.city + u" " + record.postal_code;
    }

    static std::shared_ptr<Data_manager_impl>* data_;
    static std::vector<Street_record>* records_;
    std::unique_ptr<Parser> parser_;
};

std::shared_ptr<Data_manager_impl>* Street_geocode::data_ = nullptr;
std::vector<Street_record>* Street_geocode::records_ = nullptr;

using Form = Address_form;

struct Form_case
{
    Form form;
    // With 0.98, at least 980 of 1000 tried addresses must give their own record first; with 1.0,
    // all of them.
    double share; // of the addresses whose record comes first
    bool perfect; // whether that candidate scores 1
};

// Queries every house-numbered address of the data in the case's form.
void expect_found_first(const Form_case& c, const std::vector<Street_record>& records,
    const std::function<std::vector<std::shared_ptr<Candidate>>(const std::u16string&)>& geocode)
{
    // Two thousand addresses at most, spread over the data, of the left side
    // and of the right side in turn (the record of that side comes first).
    const std::size_t stride = std::max<std::size_t>(1, records.size() / 2000);
    std::size_t first = 0, tried = 0;
    // 1000 records give a stride of 1, so each is visited; 100000 give a stride of 50 and 2000
    // visits.
    for (std::size_t i = 0; i < records.size(); i += stride) {
        // Alternates on the number of the visit, not on the index: with a stride of 50 the index
        // is always even, and the right side would never be tried.
        const bool right = (i / stride) % 2 == 1;
        Street_record record = records[i];
        // Works on a copy, so the shared records stay as they are. The right side's number is put
        // where the left one is read, and the helpers below then type it.
        if (right)
            record.left_from = record.right_from;
        // A side without such a number is not counted as tried, so it does not lower the share.
        if (!has_typed_house_number(record))
            continue;
        ++tried;
        const std::u16string address = typed_address(record, c.form, i);
        const auto found = geocode(address);
        EXPECT_LE(found.size(), 200u);
        // Scores may stay equal but never rise from one candidate to the next. Starting at 1 also
        // makes the loop skip an empty result.
        for (std::size_t k = 1; k < found.size(); ++k)
            EXPECT_GE(found[k - 1]->get_score(), found[k]->get_score());
        // The empty check has to come first, as front() needs an element. The expected row depends
        // on the side: the same record has one row for left and another for right.
        if (found.empty()
            || found.front()->get_record()->get_record_id() != std::int32_t(street_row(std::uint32_t(i), right))) {
            // When every address must succeed, each miss is reported with its text. With a lower
            // share single misses are allowed, and only the total below decides.
            if (c.share == 1.0)
                ADD_FAILURE() << Variant(address).to_utf8() << ": " << found.size() << " candidates";
            continue;
        }
        ++first;
        if (c.perfect) {
            EXPECT_EQ(found.front()->get_score(), 1.0) << Variant(address).to_utf8();
        }
    }
    // Without this, a run that skipped all records would pass, since 0 is not less than a share of
    // 0.
    ASSERT_GT(tried, 100u);
    EXPECT_GE(double(first), c.share * double(tried)) << int(c.form) << ": " << first << " of " << tried;
}

TEST_F(Street_geocode, each_address_of_the_data_finds_its_record_first_in_every_form)
{
    for (const Form_case& c : { Form_case { Form::stored, 1.0, true }, Form_case { Form::abbreviated, 1.0, true },
             Form_case { Form::recased, 1.0, true } })
        expect_found_first(c, *records_, [this](const std::u16string& address) { return geocode(address); });
}

// The street locator's character tables let any letter of the data's
// scripts stand for, or be dropped before, another, one error from the
// second letter on.
TEST_F(Street_geocode, one_misspelling_still_finds_the_record_first)
{
    // The score is not checked here, because a misspelled name need not score 1.
    expect_found_first({ Form::misspelled, 0.98, false }, *records_,
        [this](const std::u16string& address) { return geocode(address); });
}

// The prefix's terminal symbol groups each direction's spellings under a
// tag: a spelled-out prefix compares equal to the stored abbreviation.
TEST_F(Street_geocode, a_prefix_spelled_out_is_the_stored_prefix)
{
    // The spellings are in mixed case on purpose of the comparison: North, SOUTH and east must all
    // equal their stored abbreviations.
    const std::pair<std::u16string, std::u16string> spelled[]
        = { { u"N", u"North" }, { u"S", u"SOUTH" }, { u"E", u"east" }, { u"W", u"WEST" }, { u"NE", u"NORTHEAST" },
              { u"NW", u"Northwest" }, { u"SE", u"SOUTHEAST" }, { u"SW", u"southwest" } };
    std::size_t tried = 0;
    for (std::size_t i = 0; i < records_->size() && tried < 200; ++i) {
        const Street_record& record = (*records_)[i];
        // Passes over records without a prefix, numbers with anything but digits in them, such as
        // 12A, and the number 0.
        if (record.prefix.empty() || record.left_from.find_first_not_of(u"0123456789") != std::u16string::npos
            || record.left_from == u"0")
            continue;
        const auto long_form = std::find_if(
            std::begin(spelled), std::end(spelled), [&](const auto& pair) { return pair.first == record.prefix; });
        // The table must cover each prefix the data uses; the iterator is dereferenced just below.
        ASSERT_NE(long_form, std::end(spelled));
        ++tried;
        std::u16string address = stored_form(record, record.left_from);
        // In "12 N Main" the prefix is at position 3 with length 1, and the result is "12 North
        // Main".
        address.replace(record.left_from.size() + 1, record.prefix.size(), long_form->second);
        const auto found = geocode(address);
        ASSERT_FALSE(found.empty()) << Variant(address).to_utf8();
        EXPECT_EQ(found.front()->get_record()->get_record_id(), std::int32_t(street_row(std::uint32_t(i), false))) << Variant(address).to_utf8();
        EXPECT_EQ(found.front()->get_score(), 1.0) << Variant(address).to_utf8();
    }
    EXPECT_GT(tried, 20u);
}

// With synonyms on the street name, a name typed as another member of its
// group reaches the stored name through the variants and scores as it.
TEST_F(Street_geocode, a_street_name_synonym_scores_as_the_stored_name)
{
    auto description = street_locator_configuration();
    Configuration_description::Synonym_dictionary names;
    // The group is in capitals while the data stores Mountain and the test types Mtn, so it must
    // be matched without regard to case.
    names.groups = { { { std::nullopt, std::string("MOUNTAIN") }, { std::nullopt, std::string("MTN") } } };
    description.synonyms->push_back(names);
    // Runs after the push_back, because the number given to the symbol is the new size: the
    // position of the last dictionary, counted from one. With one dictionary before, that is 2.
    // Adding at the end leaves the numbers of the earlier ones as they were.
    for (auto& symbol : description.grammar->symbols)
        if (symbol.name == "Name")
            symbol.synonyms = std::uint16_t(description.synonyms->size());
    Parser parser(std::shared_ptr<Orbique_configuration>(load_configuration(description)), *data_);
    std::size_t tried = 0;
    for (std::size_t i = 0; i < records_->size(); ++i) {
        const Street_record& record = (*records_)[i];
        if (record.name != u"Mountain" || record.left_from.find_first_not_of(u"0123456789") != std::u16string::npos
            || record.left_from == u"0")
            continue;
        ++tried;
        std::u16string address = stored_form(record, record.left_from);
        // Replaces the first occurrence, which is the street name, since only the number and
        // prefix stand before it. 8 is the length of Mountain.
        address.replace(address.find(u"Mountain"), 8, u"Mtn");
        std::vector<std::shared_ptr<Candidate>> found;
        parser.geocode({ { "SingleLine", address } }, false, false, nullptr, found);
        ASSERT_FALSE(found.empty()) << Variant(address).to_utf8();
        EXPECT_EQ(found.front()->get_record()->get_record_id(), std::int32_t(street_row(std::uint32_t(i), false))) << Variant(address).to_utf8();
        EXPECT_EQ(found.front()->get_score(), 1.0) << Variant(address).to_utf8();
        // Exact mode compares the text as typed.
        parser.geocode({ { "SingleLine", stored_form(record, record.left_from) } }, false, true, nullptr, found);
        // The stored spelling must still score 1 in exact mode, with the synonyms configured.
        ASSERT_FALSE(found.empty());
        EXPECT_EQ(found.front()->get_score(), 1.0);
    }
    EXPECT_GT(tried, 3u);
}

// A value table ranks the candidates of one score by a field of their
// record, in the direction its first option gives.
TEST_F(Street_geocode, a_value_table_ranks_candidates_of_equal_score)
{
    // The table is run in both directions, so an order that happens to exist already cannot
    // satisfy both.
    for (const std::uint8_t ascending : { 1, 0 }) {
        auto description = street_locator_configuration();
        description.mapping->value_table = Configuration_description::Value_table { street_postal, ascending, 0, {} };
        Parser parser(std::shared_ptr<Orbique_configuration>(load_configuration(description)), *data_);
        std::vector<std::shared_ptr<Candidate>> found;
        // Without a city or postal code, one street name fits segments in several places, which
        // gives the equal scores this test needs.
        parser.geocode({ { "SingleLine", u"1 " + records_->front().name } }, false, false, nullptr, found);
        std::size_t ties = 0;
        for (std::size_t k = 0; k < found.size(); ++k) {
            const auto& record = (*records_)[street_record_of(found[k]->get_record()->get_record_id())];
            // The value used for ranking must be the postal code of the candidate's own record,
            // read as a number.
            EXPECT_EQ(found[k]->get_numeric_value(), std::stod(Variant(record.postal_code).to_utf8()));
            // Only neighbours of equal score and different value say something about the table:
            // score comes first in the order, and equal values have none. The test for k == 0 must
            // stand first, as the others read k - 1.
            if (k == 0 || found[k - 1]->get_score() != found[k]->get_score()
                || found[k - 1]->get_numeric_value() == found[k]->get_numeric_value())
                continue;
            // With equal scores, 10000 must come before 20000 when ascending is 1, and after it
            // when it is 0.
            EXPECT_EQ(found[k - 1]->get_numeric_value() < found[k]->get_numeric_value(), bool(ascending));
            ++ties;
        }
        // Shows that at least one pair was really compared.
        EXPECT_GT(ties, 0u);
    }
}

TEST_F(Street_geocode, a_multi_field_request_finds_the_record_from_the_fields_it_gives)
{
    // Every seventh record, and about 300 spread over larger data (each
    // record is geocoded twice).
    const std::size_t stride = std::max<std::size_t>(7, records_->size() / 300);
    std::size_t tried = 0, first = 0;
    // 1000 records give a stride of 7 and 143 visits; 100000 give a stride of 333.
    for (std::size_t i = 0; i < records_->size(); i += stride) {
        const Street_record& record = (*records_)[i];
        if (!has_typed_house_number(record))
            continue;
        ++tried;
        const std::u16string street = typed_street(record);
        std::vector<std::shared_ptr<Candidate>> found;
        // The address arrives already split over named fields instead of the SingleLine field the
        // other tests use.
        parser_->geocode({ { "Street", street }, { "City", record.city }, { "ZIP", record.postal_code } }, false, false,
            nullptr, found);
        if (!found.empty() && found.front()->get_record()->get_record_id() == std::int32_t(street_row(std::uint32_t(i), false))) {
            ++first;
            EXPECT_EQ(found.front()->get_score(), 1.0) << Variant(street).to_utf8();
        }
        // The optional fields may be left out: the street is still found.
        parser_->geocode({ { "Street", street } }, false, false, nullptr, found);
        EXPECT_FALSE(found.empty()) << Variant(street).to_utf8();
    }
    ASSERT_GT(tried, 50u);
    // No share of misses is allowed here: each street with its city and postal code must lead to
    // its own record.
    EXPECT_EQ(first, tried);
}

// Best-only matching weighs the street search's components by the parse and
// skips hit combinations below the best score: the record is not lost.
TEST_F(Street_geocode, best_only_still_finds_the_record_first)
{
    // The shares are the same as for the full search, so best-only is not allowed to lose any more
    // records than that does.
    for (const Form_case& c : { Form_case { Form::stored, 1.0, true }, Form_case { Form::misspelled, 0.98, false } })
        expect_found_first(c, *records_, [this](const std::u16string& address) { return geocode(address, true); });
}

TEST_F(Street_geocode, more_matches_than_max_candidates_give_exactly_max_candidates)
{
    Property_set_impl overrides;
    // Given as text and passed in while the configuration loads; the fixture's own parser keeps
    // its usual limit and serves for comparison.
    overrides.set_property("MaxCandidates", Variant(u"3"));
    Parser limited(
        std::shared_ptr<Orbique_configuration>(load_configuration(street_locator_configuration(), &overrides)), *data_);
    // A house number and a bare street name match many segments.
    const Street_record& record = records_->front();
    std::vector<std::shared_ptr<Candidate>> all, cut;
    parser_->geocode({ { "SingleLine", u"1 " + record.name } }, false, false, nullptr, all);
    limited.geocode({ { "SingleLine", u"1 " + record.name } }, false, false, nullptr, cut);
    // Only when the unlimited result is larger than 3 does the size of the other one show that the
    // limit cut it.
    ASSERT_GT(all.size(), 3u);
    EXPECT_EQ(cut.size(), 3u);
}

TEST_F(Street_geocode, best_only_keeps_the_candidates_of_the_best_score)
{
    const Street_record& record = (*records_)[1];
    // City and postal code are left out, so that candidates of different scores can turn up in the
    // full search.
    const std::u16string address = record.left_from + u" " + record.name;
    const auto all = geocode(address);
    const auto best = geocode(address, true);
    ASSERT_FALSE(best.empty());
    ASSERT_FALSE(all.empty());
    // The flag may drop candidates but must not change the best score.
    EXPECT_EQ(best.front()->get_score(), all.front()->get_score());
    for (const auto& candidate : best)
        EXPECT_EQ(candidate->get_score(), best.front()->get_score());
    EXPECT_LE(best.size(), all.size());
}

TEST_F(Street_geocode, a_search_extent_keeps_the_candidates_inside_it)
{
    const Street_record& record = (*records_)[2];
    const std::u16string address = record.left_from + u" " + record.name + u", " + record.city;
    const auto open = geocode(address);
    ASSERT_FALSE(open.empty());
    Geometry::Envelope_2D box;
    // The located shape is a point, so this box has no width or height, and the candidate lies
    // right on its border. The extent must therefore count its border as inside.
    open.front()->get_shape()->query_envelope_2D(box);

    std::vector<std::shared_ptr<Candidate>> inside, away;
    parser_->geocode({ { "SingleLine", address } }, false, false,
        std::make_shared<Geometry::Envelope>(box.xmin, box.ymin, box.xmax, box.ymax), inside);
    ASSERT_FALSE(inside.empty());
    EXPECT_EQ(inside.front()->get_record()->get_record_id(), open.front()->get_record()->get_record_id());
    parser_->geocode({ { "SingleLine", address } }, false, false,
        std::make_shared<Geometry::Envelope>(box.xmin + 50, box.ymin + 50, box.xmax + 50, box.ymax + 50), away);
    // Moved by 50 in both directions, the box holds nothing of this address, and an empty result
    // is expected instead of the nearest candidate.
    EXPECT_TRUE(away.empty());
    // The data is geographic: the same box a turn east holds the record too.
    std::vector<std::shared_ptr<Candidate>> turned;
    parser_->geocode({ { "SingleLine", address } }, false, false,
        std::make_shared<Geometry::Envelope>(box.xmin + 360, box.ymin, box.xmax + 360, box.ymax), turned);
    ASSERT_FALSE(turned.empty());
    EXPECT_EQ(turned.front()->get_record()->get_record_id(), open.front()->get_record()->get_record_id());
}

// The house stands at its share of the left range along the street, with
// the configuration's default offsets of zero.
TEST_F(Street_geocode, the_located_point_is_the_house_fraction_along_the_street)
{
    std::size_t tried = 0;
    for (std::size_t i = 0; i < records_->size() && tried < 100; ++i) {
        const Street_record& record = (*records_)[i];
        // Both ends of the left range must be plain digits, because they are converted to numbers
        // next.
        if (record.left_from.find_first_not_of(u"0123456789") != std::u16string::npos
            || record.left_to.find_first_not_of(u"0123456789") != std::u16string::npos)
            continue;
        const long from = std::stol(Variant(record.left_from).to_utf8());
        const long to = std::stol(Variant(record.left_to).to_utf8());
        // A range of at least 4 leaves room for a house 2 away from its start that is still inside
        // the range.
        if (from == 0 || std::labs(to - from) < 4)
            continue;
        ++tried;
        // Steps towards the other end and keeps the start's parity, so the house stays on the left
        // side. From 100 to 198 it is 102, from 198 down to 100 it is 196, and both give the
        // fraction 2/98.
        const long house = from + (to > from ? 2 : -2);
        const std::string number = std::to_string(house);
        const std::u16string address = stored_form(record, std::u16string(number.begin(), number.end()));
        const auto found = geocode(address);
        ASSERT_FALSE(found.empty()) << Variant(address).to_utf8();
        ASSERT_EQ(found.front()->get_record()->get_record_id(), std::int32_t(street_row(std::uint32_t(i), false))) << Variant(address).to_utf8();
        std::shared_ptr<Geometry::Geometry> line;
        ASSERT_TRUE(found.front()->get_record()->get_geometry(line));
        // The expected point is worked out from the record's own line, so the test compares places
        // and not just records. Numerator and denominator have the same sign in a descending
        // range, which keeps the fraction positive.
        const auto expected = point_along_shape(*line, double(house - from) / double(to - from),
            { street_house_side_offset * 180 / 20015077, 0, false, true });
        const auto located = std::dynamic_pointer_cast<Geometry::Point>(found.front()->get_shape());
        // Both pointers must be set before they are read; the cast gives null if the candidate's
        // shape is not a point.
        ASSERT_TRUE(expected && located);
        EXPECT_NEAR(located->get_x(), expected->get_x(), 1e-9) << Variant(address).to_utf8();
        EXPECT_NEAR(located->get_y(), expected->get_y(), 1e-9) << Variant(address).to_utf8();
    }
    EXPECT_GT(tried, 20u);
}

TEST_F(Street_geocode, a_house_outside_every_range_still_finds_its_street_with_a_lower_score)
{
    std::size_t tried = 0;
    // Steps of 11 spread the sample over the data, and the loop ends after 50 tried addresses.
    for (std::size_t i = 0; i < records_->size() && tried < 50; i += 11) {
        const Street_record& record = (*records_)[i];
        if (record.left_from.find_first_not_of(u"0123456789") != std::u16string::npos || record.left_from == u"0")
            continue;
        ++tried;
        const std::u16string address = stored_form(record, u"987654");
        const auto found = geocode(address);
        ASSERT_FALSE(found.empty()) << Variant(address).to_utf8();
        // Name and city are compared instead of the record's row: no segment's range holds the
        // number, so another segment of the same street may come first.
        const Street_record& first = (*records_)[street_record_of(found.front()->get_record()->get_record_id())];
        EXPECT_EQ(first.name, record.name) << Variant(address).to_utf8();
        EXPECT_EQ(first.city, record.city) << Variant(address).to_utf8();
        EXPECT_LT(found.front()->get_score(), 1.0) << Variant(address).to_utf8();
    }
    EXPECT_GT(tried, 20u);
}

TEST_F(Street_geocode, a_name_not_in_the_data_gives_no_candidate)
{
    // An unknown name with and without the rest of an address, then an empty text and one of
    // separators alone. None may throw or fall back on the city or postal code.
    for (const char16_t* address : { u"1234 Qwxzzy Street, Springfield 10000", u"1234 Qwxzzy", u"", u"  ,  " })
        EXPECT_TRUE(geocode(address).empty()) << Variant(std::u16string(address)).to_utf8();
}

} // namespace Parser_geocode_test
} // namespace Vexa_runtimecore::Geocoding::Testing
