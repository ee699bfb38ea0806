/*
 * Runs the dictionary matcher directly, without a grammar walk around it, over a small street
 * locator written once for the suite. Each test puts text into a Parse_text, starts a match at a
 * character offset and drains it through next, which gives one end offset and one browser of hits
 * per match. The parser supplies the dictionaries and the spelling strategy, and the configuration
 * supplies the synonyms. The tests cover exact and tolerant matching, synonym variants and the
 * limit on how many variants are searched.
 */
#include "geocoding/parser/Dictionary_symbol_match.h"

#include "../configuration/configuration_fixture.h"
#include "data/street_data_fixture.h"
#include "geocoding/parser/Parse_text.h"
#include "geocoding/parser/Parser.h"
#include "geocoding/parser/boundary_rules.h"
#include "geocoding/search/Dictionary.h"
#include "geocoding/search/Search_strategy_impl.h"
#include "support/Locator_data_writer.h"
#include "support/street_reference_table.h"

#include <gtest/gtest.h>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace Dictionary_symbol_match_test {

class Street_symbols : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The records are kept beside the locator built from them, so a test can take a name from
        // here and expect the street dictionary to hold it.
        records_ = new std::vector<Street_record>(Street_data_generator(13).generate(400));
        data_ = new std::shared_ptr<Data_manager_impl>(geocoding_test::open_street_locator(write_temporary_file(
            "symbols.lox", write_reference_locator(street_reference_table(*records_), street_locator_options()))));
    }
    static void TearDownTestSuite()
    {
        delete data_;
        delete records_;
    }
    void SetUp() override
    {
        configuration_ = std::shared_ptr<Orbique_configuration>(load_configuration(street_locator_configuration()));
        parser_ = std::make_unique<Parser>(configuration_, *data_);
        // As the walk does before it starts.
        bool changed = false;
        parser_->strategy().set_level(parser_->search_properties().spelling_sensitivity, &changed);
    }
    // The configuration's street type synonyms, over the data's dictionary
    // of types (the locator's grammar reads types by their spellings).
    const Synonym_dictionary* type_synonyms() const
    {
        // The pointer belongs to configuration_ and is good only while that lives. It is null when
        // the configuration has no synonym dictionaries, which the synonym test asserts against
        // first.
        const auto& dictionaries = configuration_->synonym_dictionaries();
        return dictionaries.empty() ? nullptr : dictionaries.front().get();
    }
    // Every match at the offset: (end offset, the texts of the hits' keys).
    static std::vector<std::pair<std::size_t, std::vector<std::u16string>>> all_matches(
        Dictionary_symbol_match& match, Dictionary& dictionary, std::uint8_t right_mode)
    {
        std::vector<std::pair<std::size_t, std::vector<std::u16string>>> found;
        std::size_t end = 0;
        std::shared_ptr<Search_browser> hits;
        while (match.next(right_mode, end, hits)) {
            std::vector<std::u16string> keys;
            Search_result_item item;
            hits->reset();
            while (hits->next(item)) {
                std::u16string_view text;
                dictionary.key_text(item.id, text);
                // Copies the viewed text into an own string, so the collected keys do not depend
                // on the item or the browser afterwards.
                keys.emplace_back(text);
            }
            found.emplace_back(end, std::move(keys));
        }
        return found;
    }

    static std::vector<Street_record>* records_;
    static std::shared_ptr<Data_manager_impl>* data_;
    std::shared_ptr<Orbique_configuration> configuration_;
    std::unique_ptr<Parser> parser_;
};

std::vector<Street_record>* Street_symbols::records_ = nullptr;
std::shared_ptr<Data_manager_impl>* Street_symbols::data_ = nullptr;

TEST_F(Street_symbols, a_street_name_is_found_where_it_ends_as_typed_and_with_a_dropped_letter)
{
    Dictionary& streets = parser_->dictionary(street_name);
    // The indexes have to stay below the 400 records the suite generates.
    for (const std::size_t r : { 0u, 57u, 211u }) {
        const std::u16string name = (*records_)[r].name;
        // A dropped letter is within the fixture's spelling tolerance.
        std::u16string dropped = name;
        // Takes out the third letter: Mountain becomes Montain.
        dropped.erase(2, 1);
        for (const std::u16string& typed : { name, dropped }) {
            Parse_text text;
            text.assign(u"12 " + typed + u" Street");
            Dictionary_symbol_match match(text, 3, streets, parser_->strategy(), nullptr, nullptr, false);
            const auto found = all_matches(match, streets, boundary_separator);
            bool named = false;
            // End offsets count from the start of the whole text, not from the match's own start
            // at 3: Mountain has to end at 11 and Montain at 10. Both must yield the key as
            // stored.
            for (const auto& [end, keys] : found)
                named |= end == 3 + typed.size() && std::find(keys.begin(), keys.end(), name) != keys.end();
            EXPECT_TRUE(named) << r << " " << std::string(typed.begin(), typed.end());
        }
    }
}

TEST_F(Street_symbols, a_synonym_not_in_the_data_is_found_through_its_variants_and_the_text_comes_back)
{
    Dictionary& types = parser_->dictionary(street_type);
    ASSERT_NE(type_synonyms(), nullptr);
    Parse_text text;
    // The type starts at offset 8, after the eight characters of "12 Main ".
    text.assign(u"12 Main BLVD");
    {
        // Exact mode: only the text as typed, which no key spells.
        Dictionary_symbol_match exact(text, 8, types, parser_->strategy(), type_synonyms(), nullptr, true);
        for (const auto& [end, keys] : all_matches(exact, types, boundary_separator))
            EXPECT_EQ(std::find(keys.begin(), keys.end(), u"Boulevard"), keys.end());
    }
    {
        Dictionary_symbol_match match(text, 8, types, parser_->strategy(), type_synonyms(), nullptr, false);
        bool street = false;
        for (const auto& [end, keys] : all_matches(match, types, boundary_separator))
            street |= std::find(keys.begin(), keys.end(), u"Boulevard") != keys.end();
        EXPECT_TRUE(street);
        // The typed text counts as one variant, so reaching Boulevard takes at least a second.
        EXPECT_GE(match.variants_searched(), 2u);
    }
    // Read after both matchers have gone out of scope: whatever variants they tried, the text must
    // be as it was assigned.
    EXPECT_EQ(std::u16string(text.begin(), text.end()), u"12 Main BLVD");
}

TEST_F(Street_symbols, an_input_of_many_synonyms_stops_at_the_variant_budget)
{
    Dictionary& types = parser_->dictionary(street_type);
    std::u16string many;
    // Twelve rounds of two words give 24 words, each of which can stand in several spellings.
    for (int i = 0; i < 12; ++i)
        many += u"AV BD ";
    Parse_text text;
    text.assign(many);
    Dictionary_symbol_match match(text, 0, types, parser_->strategy(), type_synonyms(), nullptr, false);
    std::size_t end = 0;
    std::shared_ptr<Search_browser> hits;
    std::size_t matches = 0;
    while (match.next(boundary_separator, end, hits))
        ++matches;
    EXPECT_GT(matches, 0u);
    // Equality shows both that the search used its whole budget and that it went no further, while
    // the count above shows that matches still come out of a search that is cut off.
    EXPECT_EQ(match.variants_searched(), Dictionary_symbol_match::variant_budget); // 3^24 variants exist
}

} // namespace Dictionary_symbol_match_test
} // namespace Vexa_runtimecore::Geocoding::Testing
