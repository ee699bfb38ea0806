/*
 * Opens a street locator over a generated town of records and checks what it answers, both from
 * address to point and from point to address. The fixture writes the town's files once, and the
 * tests share them. Tests that need other properties or another configuration open a locator of
 * their own beside those files. Most expectations are derived from the records themselves: an
 * address is typed from a record, geocoded, and the best candidate is compared with that record's
 * names and line. Where many records are tried, a minimum count is asserted as well, so that a
 * loop over nothing cannot pass.
 */
#include "geocoding/locator/Orbique_locator.h"

#include "common/errors/Common_exceptions.h"
#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/locator/open_locator.h"
#include "geocoding/parser/Parser.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "locator/locator_folder.h"
#include "support/typed_address.h"

#include <gtest/gtest.h>
#include <proj.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <filesystem>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace Orbique_locator_test {

using namespace geocoding_test;

// Turns metres into degrees for tolerances and degree differences into metres: 30 m is 30 /
// 111320, about 0.00027 degrees. The same factor serves both axes, so east-west distances away
// from the equator come out too long, never too short.
constexpr double meters_per_degree = 111320.0;
const std::vector<std::string> all_fields { "*" };

// Shortens each run of blanks to one, so "A  B" becomes "A B". A leading run also keeps one blank,
// and other white space is left alone. The misspelling test uses it to tell a doubled blank from a
// real slip.
std::u16string single_blanks(const std::u16string& text)
{
    std::u16string single;
    // The empty check has to come before back(), which is undefined on an empty string.
    for (const char16_t unit : text)
        if (unit != u' ' || single.empty() || single.back() != u' ')
            single += unit;
    return single;
}

// The suite's data is static and read-only once built, so the tests can run in any order. A test
// that needs different files writes them under its own name and leaves the shared ones as they
// are.
class Street_locator : public ::testing::Test
{
protected:
    // The large suite builds this file over 10^5 records.
#ifdef STREET_LOCATOR_RECORDS
    static constexpr std::uint32_t record_count = STREET_LOCATOR_RECORDS;
#else
    // The count is also part of the folder name, so builds with different counts do not write into
    // each other's folder.
    static constexpr std::uint32_t record_count = 1000;
#endif

    // GoogleTest calls this once, before the first test of the suite. The folder comes first and
    // the records second, because writing the locator files needs both.
    static void SetUpTestSuite()
    {
        folder_ = new std::string(make_locator_folder("orbique_locator_" + std::to_string(record_count)));
        records_ = new std::vector<Street_record>(town_records(record_count, 8, 0));
        path_ = new std::string(write_street_locator_files(
            *folder_, "Streets", *records_, "; streets of one town\nDescription = \"Town streets\"\n"));
    }
    static void TearDownTestSuite()
    {
        // Also removes whatever open_with and the tests wrote beside the shared files. It reads
        // the folder's name, so it must run before that string is deleted.
        std::filesystem::remove_all(*folder_);
        delete folder_;
        delete records_;
        delete path_;
    }

    // A locator beside the suite's data with its own property lines and,
    // when given, its own configuration.
    std::unique_ptr<Geocoder> open_with(const std::string& lines,
        const Configuration_description::Configuration& configuration = street_locator_configuration())
    {
        // The running test's name keeps the files of different tests apart. Calls within one test
        // share a stem, which is why the copy has to allow overwriting: copy_file reports an error
        // when its target exists.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        const std::string stem = *folder_ + "/" + name;
        std::filesystem::copy_file(
            *folder_ + "/Streets.lox", stem + ".lox", std::filesystem::copy_options::overwrite_existing);
        const auto bytes = Locator_configuration_writer::write(configuration);
        // Building the string from the iterator range keeps zero bytes, where a C string would end
        // at the first one.
        write_text_file(stem + ".locb", std::string(bytes.begin(), bytes.end()));
        write_text_file(stem + ".loc", lines);
        // The property file is opened only after its two neighbours are in place. A .loc file
        // without its .locb fails to open, as the test of broken folders shows.
        return open_locator(stem + ".loc", {});
    }

    // Sends the whole address as one "SingleLine" value. With use_match_score the locator applies
    // MinimumMatchScore, otherwise MinimumCandidateScore. Without a reference, the points come
    // back in the locator's own.
    static std::vector<Locator_candidate> geocode(Geocoder& locator, const std::u16string& address,
        bool use_match_score = false, const std::shared_ptr<Geometry::Spatial_reference>& reference = nullptr)
    {
        std::vector<Locator_candidate> found;
        locator.geocode(
            { { "SingleLine", utf8(address) } }, use_match_score, false, all_fields, nullptr, reference, found);
        return found;
    }

    // The cast is unchecked, so the candidate must have a location and it must be a point. The
    // result refers into the candidate and must not outlive it.
    static const Geometry::Point& point_of(const Locator_candidate& candidate)
    {
        return static_cast<const Geometry::Point&>(*candidate.location);
    }

    // The records whose address the grammar reads, spread over the data.
    static std::vector<std::size_t> typed_records(std::size_t most)
    {
        std::vector<std::size_t> picked;
        // With 1000 records, a most of 10 gives a stride of 100, and 2000 gives 0, raised to 1 so
        // that the loop advances. The filter runs after the stride, so fewer can be returned.
        // Integer division can also let more through: 300 gives a stride of 3 and up to 334
        // records.
        const std::size_t stride = std::max<std::size_t>(1, records_->size() / most);
        for (std::size_t i = 0; i < records_->size(); i += stride)
            if (has_typed_house_number((*records_)[i]))
                picked.push_back(i);
        return picked;
    }

    // Owned by the fixture: set in SetUpTestSuite, freed in TearDownTestSuite, and null before
    // that.
    static std::string* folder_;
    static std::string* path_;
    static std::vector<Street_record>* records_;
};

std::string* Street_locator::folder_ = nullptr;
std::string* Street_locator::path_ = nullptr;
std::vector<Street_record>* Street_locator::records_ = nullptr;

TEST_F(Street_locator, opens_from_its_property_file_and_finds_each_address_first_in_every_form)
{
    const auto locator = open_locator(*path_, {});
    EXPECT_EQ(locator->description(), "Town streets");
    const auto picked = typed_records(2000);
    // Keeps the comparison of counts below from passing on an empty or tiny sample.
    ASSERT_GT(picked.size(), 100u);
    for (const Address_form form : { Address_form::stored, Address_form::abbreviated, Address_form::recased }) {
        std::size_t first = 0;
        for (const std::size_t i : picked) {
            const Street_record& record = (*records_)[i];
            const auto found = geocode(*locator, typed_address(record, form, i));
            if (found.empty()) {
                ADD_FAILURE() << utf8(typed_address(record, form, i)) << ": no candidate";
                // The record stays uncounted, so the total for this form fails too. Going on would
                // call front() on an empty vector.
                continue;
            }
            const Locator_candidate& best = found.front();
            EXPECT_EQ(best.score, 100) << utf8(typed_address(record, form, i));
            EXPECT_EQ(best.attributes.at("StreetName"), utf8(record.name));
            EXPECT_EQ(best.attributes.at("City"), utf8(record.city));
            EXPECT_EQ(best.attributes.at("Match_addr"), best.address);
            // The number the house range matched leads the address.
            EXPECT_EQ(best.address.rfind(utf8(record.left_from) + " ", 0), 0u) << best.address;
            EXPECT_NE(best.address.find(utf8(record.name)), std::string::npos) << best.address;
            ASSERT_TRUE(best.location);
            // The tolerance is in degrees: 1e-3 is roughly 111 m.
            if (near_record(record, point_of(best).get_x(), point_of(best).get_y(), 1e-3))
                ++first;
        }
        // No miss is tolerated here, in contrast to the misspelled form. The form's number is
        // printed because the count starts again for each form.
        EXPECT_EQ(first, picked.size()) << int(form);
    }
}

// The fourth form: one wrong, dropped or doubled letter in the street name.
// The search still reaches the street, and the scoring table's edit costs
// take their share of the score.
TEST_F(Street_locator, a_one_letter_slip_finds_the_street_first_below_a_perfect_score)
{
    const auto locator = open_locator(*path_, {});
    const auto picked = typed_records(2000);
    std::size_t first = 0;
    double lowest = 100;
    for (const std::size_t i : picked) {
        const Street_record& record = (*records_)[i];
        const std::u16string address = typed_address(record, Address_form::misspelled, i);
        const auto found = geocode(*locator, address);
        // A hit needs the right street, the right city and a point near the record. The empty
        // check comes first because the other conditions read the front candidate.
        if (found.empty() || found.front().attributes.at("StreetName") != utf8(record.name)
            || found.front().attributes.at("City") != utf8(record.city)
            || !near_record(record, point_of(found.front()).get_x(), point_of(found.front()).get_y(), 1e-3))
            continue;
        // Counted before the filter below, so short names and doubled blanks still weigh in the
        // hit rate and are left out only of the score checks.
        ++first;
        // Names of three letters or fewer are typed as they stand, and a
        // doubled blank is no slip.
        if (record.name.size() <= 3 || single_blanks(address) == typed_address(record, Address_form::stored, i))
            continue;
        EXPECT_LT(found.front().score, 100) << utf8(address);
        lowest = std::min(lowest, found.front().score);
    }
    // At least 98 in 100 must be found: of 500 records picked, 490 pass and 489 fail.
    EXPECT_GE(double(first), 0.98 * double(picked.size())) << first << " of " << picked.size();
    // A slip costs some of the score, not the match.
    EXPECT_GE(lowest, 80) << lowest;
}

TEST_F(Street_locator, reports_its_fields)
{
    const auto locator = open_locator(*path_, {});
    ASSERT_NE(locator->single_line_address_field(), nullptr);
    EXPECT_EQ(locator->single_line_address_field()->name, "SingleLine");
    EXPECT_EQ(locator->single_line_address_field()->alias, "Single Line Input");
    std::vector<std::string> names;
    // A "!" after the name folds the required flag into the text, so one comparison checks names,
    // order and flags.
    for (const Field& field : locator->address_fields())
        names.push_back(field.name + (field.required ? "!" : ""));
    EXPECT_EQ(names, (std::vector<std::string> { "Street!", "City", "ZIP" }));
    names.clear();
    for (const Field& field : locator->candidate_fields())
        names.push_back(field.name);
    // Shape, Score and Match_addr are never listed.
    EXPECT_EQ(names, (std::vector<std::string> { "StreetName", "City", "Side" }));
    EXPECT_TRUE(locator->intersection_candidate_fields().empty());
    // The listed fields belong to each street of an intersection.
    names.clear();
    // Intersection fields appear only once the property turns intersections on; the shared
    // locator, opened without it, has just reported none.
    const auto crossings = open_with("supportsIntersections = 1");
    for (const Field& field : crossings->intersection_candidate_fields())
        names.push_back(field.name);
    EXPECT_EQ(names, (std::vector<std::string> { "StreetName1", "City1", "Side1", "StreetName2", "City2", "Side2" }));
    ASSERT_TRUE(locator->spatial_reference());
}

TEST_F(Street_locator, out_field_lists_choose_the_attributes)
{
    const auto locator = open_locator(*path_, {});
    const Street_record& record = (*records_)[typed_records(10).front()];
    const std::u16string address = typed_address(record, Address_form::stored, 0);
    struct Case
    {
        std::vector<std::string> out_fields;
        std::vector<std::string> attributes;
    };
    // The cases show the rules for a field list: "*" selects everything, case and surrounding
    // blanks do not matter, an unknown name is ignored, and Match_addr and Score come back
    // whatever was asked for.
    for (const Case& c : std::vector<Case> {
             { { "*" }, { "City", "Match_addr", "Score", "Side", "StreetName" } },
             { { "City" }, { "City", "Match_addr", "Score" } },
             { { "  cITy " }, { "City", "Match_addr", "Score" } },
             { { "Nothing" }, { "Match_addr", "Score" } },
         }) {
        std::vector<Locator_candidate> found;
        locator->geocode({ { "SingleLine", utf8(address) } }, false, false, c.out_fields, nullptr, nullptr, found);
        ASSERT_FALSE(found.empty());
        std::vector<std::string> names;
        for (const auto& [name, value] : found.front().attributes)
            names.push_back(name);
        // The expected lists are in sorted order, so the comparison does not depend on the order
        // in which the attributes are held.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.attributes) << c.out_fields.front();
        // The comparison is exact, so the text must carry enough digits to give back the same
        // double.
        EXPECT_EQ(std::stod(found.front().attributes.at("Score")), found.front().score);
    }
}

TEST_F(Street_locator, properties_have_their_defaults)
{
    auto configuration = street_locator_configuration();
    // Removed by position, so this relies on the score being the first property. With an empty
    // property file as well, neither source sets a value and the default shows.
    configuration.properties->erase(configuration.properties->begin()); // its "MinimumMatchScore"
    const auto locator = open_with("", configuration);
    // A cast to a reference throws std::bad_cast if the locator is of another type, which fails
    // the test at once.
    const auto& orbique = dynamic_cast<const Orbique_locator&>(*locator);
    EXPECT_EQ(orbique.minimum_match_score(), 90);
    EXPECT_EQ(orbique.minimum_candidate_score(), 10);
    EXPECT_FALSE(orbique.exact_presearch());
    EXPECT_EQ(locator->description(), "");
    // 20 survey feet as degrees along a great circle.
    EXPECT_NEAR(orbique.side_offset(), 20 * 1200.0 / 3937 * 180 / 20015077, 1e-15);
}

TEST_F(Street_locator, side_offset_takes_its_unit)
{
    auto metric = street_locator_configuration();
    // EPSG:3857 is measured in metres, so the offsets below can be compared as metres.
    metric.mapping->output_fields.front().spatial_reference = Geometry::Spatial_reference::create(3857)->get_text();
    struct Case
    {
        const char* lines;
        double offset;
    };
    // On this locator metres and reference data units both leave 10 as it is, while 10 kilometres
    // become 10 * 1000 = 10000. Each temporary locator lives until the end of its full expression,
    // long enough for side_offset() to return.
    for (const Case& c : { Case { "SideOffset = 10\nSideOffsetUnits = Meters", 10 },
             Case { "SideOffset = 10\nSideOffsetUnits = ReferenceDataUnits", 10 },
             Case { "SideOffset = 10\nSideOffsetUnits = Kilometers", 10000 } })
        EXPECT_NEAR(dynamic_cast<Orbique_locator&>(*open_with(c.lines, metric)).side_offset(), c.offset, 1e-9)
            << c.lines;
    // Reference data units are used as they stand on a geographic locator too.
    EXPECT_EQ(dynamic_cast<Orbique_locator&>(*open_with("SideOffset = 10\nSideOffsetUnits = 5m")).side_offset(), 10);
}

TEST_F(Street_locator, thresholds_keep_candidates_at_or_above_them)
{
    const Street_record& record = (*records_)[typed_records(10).front()];
    // A postal code of no quarter of the town scores below 100.
    const std::u16string address = typed_address(record, Address_form::abbreviated, 0) + u" 99999";
    const auto loose = geocode(*open_with("MinimumCandidateScore = 10"), address);
    ASSERT_FALSE(loose.empty());
    const double score = loose.front().score;
    // The checks below need an imperfect score: the threshold is set to the score itself and then
    // to the next double above it.
    ASSERT_LT(score, 100);
    std::ostringstream at, above;
    // Seventeen significant digits reproduce any double exactly. The default of six would write
    // 87.654321 as 87.6543, and the two thresholds would become the same text.
    at.precision(17);
    above.precision(17);
    at << "MinimumMatchScore = " << score;
    // nextafter gives the smallest double above the score, so this threshold differs from the
    // other by the least possible step.
    above << "MinimumMatchScore = " << std::nextafter(score, 200.0);
    const auto kept = geocode(*open_with(at.str()), address, true);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.front().score, score);
    const auto dropped = geocode(*open_with(above.str()), address, true);
    // A better candidate may still pass the raised threshold; what must be gone is the one with
    // exactly this score.
    EXPECT_TRUE(dropped.empty() || dropped.front().score > score);
    // The same locator keeps the candidate for candidate requests only.
    const auto strict = open_with(above.str() + "\nMinimumCandidateScore = 10");
    EXPECT_EQ(geocode(*strict, address).front().score, score);
    for (const auto& candidate : geocode(*strict, address, true))
        EXPECT_GE(candidate.score, std::nextafter(score, 200.0));
}

TEST_F(Street_locator, exact_presearch_searches_again_only_without_a_perfect_match)
{
    const auto locator = open_with("ExactPresearch = true");
    auto& orbique = dynamic_cast<Orbique_locator&>(*locator);
    ASSERT_TRUE(orbique.exact_presearch());
    const Street_record& record = (*records_)[typed_records(10).front()];
    const auto perfect = geocode(*locator, typed_address(record, Address_form::stored, 0));
    ASSERT_FALSE(perfect.empty());
    EXPECT_EQ(perfect.front().score, 100);
    // The count belongs to the latest request, so it has to be read before the locator geocodes
    // again.
    EXPECT_EQ(orbique.last_search_count(), 1);
    // A house outside every range matches its street below 100, so the
    // exact pass is followed by the full search, which finds what a locator
    // without the pre-search finds.
    std::u16string outside = typed_address(record, Address_form::stored, 0);
    // Replaces everything before the first blank and keeps the blank: "12 Main St" becomes "99999
    // Main St".
    outside = u"99999" + outside.substr(outside.find(u' '));
    const auto imperfect = geocode(*locator, outside);
    ASSERT_FALSE(imperfect.empty());
    EXPECT_LT(imperfect.front().score, 100);
    EXPECT_EQ(orbique.last_search_count(), 2);
    const auto plain = geocode(*open_with(""), outside);
    // Stops the test when the sizes differ, since the loop indexes both lists by the same number.
    ASSERT_EQ(imperfect.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ(imperfect[i].address, plain[i].address);
}

TEST_F(Street_locator, requests_without_values_or_definitions_fail_with_their_codes)
{
    const auto locator = open_locator(*path_, {});
    std::vector<Locator_candidate> found(1);
    EXPECT_THROW(
        locator->geocode({}, false, false, all_fields, nullptr, nullptr, found), Required_field_missing_exception);
    // Intersections are refused before the empty point is looked at.
    EXPECT_THROW(locator->reverse_geocode(Geometry::Point(), 100, true, all_fields, nullptr, found),
        Intersections_not_supported_exception);
    const Geometry::Point place(grid_longitude((*records_)[0].line[0]), grid_latitude((*records_)[0].line[0]));
    for (const double distance : { 0.0, -5.0 }) {
        // Puts one candidate back in the list before each call, so finding it empty afterwards
        // proves that the request cleared it.
        found.resize(1);
        locator->reverse_geocode(place, distance, false, all_fields, nullptr, found);
        EXPECT_TRUE(found.empty());
    }
    auto without_houses = street_locator_configuration();
    // Drops the first reverse definition by position, so the test depends on the order in which
    // the configuration lists them.
    without_houses.mapping->reverse_definitions.erase(without_houses.mapping->reverse_definitions.begin());
    EXPECT_THROW(open_with("", without_houses)->reverse_geocode(place, 100, false, all_fields, nullptr, found),
        Invalid_locator_properties_exception);
}

// A zero unit inside the text separates words like a blank; a text of more
// than the parser's length is refused with the locator's error, and one of
// that length, a street name repeated, is answered in bounded time.
TEST_F(Street_locator, a_nul_separates_words_and_bad_or_long_texts_are_bounded)
{
    const auto locator = open_locator(*path_, {});
    const Street_record& record = (*records_)[typed_records(1).front()];
    const std::u16string address = typed_address(record, Address_form::stored, 0);
    const auto plain = geocode(*locator, address);
    ASSERT_FALSE(plain.empty());
    // The first blank and the last one are tried in turn, each on a fresh copy of the address.
    for (const std::size_t blank : { address.find(u' '), address.rfind(u' ') }) {
        std::u16string with_nul = address;
        with_nul[blank] = u'\0';
        const auto found = geocode(*locator, with_nul);
        ASSERT_FALSE(found.empty()) << blank;
        EXPECT_EQ(found.front().address, plain.front().address);
        EXPECT_EQ(found.front().score, plain.front().score);
    }
    EXPECT_THROW(geocode(*locator, std::u16string(100000, u'A')), Invalid_locator_properties_exception);
    // Control characters and bytes that are no UTF-8 find nothing, and fail nothing.
    EXPECT_TRUE(geocode(*locator, u"\x01\x02\x1b\x7f").empty());
    std::vector<Locator_candidate> found;
    // Calls the locator directly, because the geocode helper starts from UTF-16 and could not
    // produce these bytes.
    locator->geocode({ { "SingleLine", "\xff\xfe\xc3 \x80" } }, false, false, all_fields, nullptr, nullptr, found);
    EXPECT_TRUE(found.empty());
    std::u16string repeated = record.left_from;
    // Each turn adds a blank and the name, and the condition also reserves room for the comma,
    // blank and city appended afterwards. Once the loop has run, the finished text is therefore at
    // most max_text_length units.
    while (repeated.size() + record.name.size() + 1 + record.city.size() + 2 <= Parser::max_text_length)
        repeated += u" " + record.name;
    repeated += u", " + record.city;
    EXPECT_THROW(geocode(*locator, repeated + u"X"), Invalid_locator_properties_exception);
    const auto started = std::chrono::steady_clock::now();
    // The candidates are ignored; only the time taken counts here. A steady clock is not disturbed
    // by changes to the system time.
    geocode(*locator, repeated);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
}

TEST_F(Street_locator, reverse_geocoding_finds_the_house_within_the_distance)
{
    const auto locator = open_locator(*path_, {});
    std::size_t found_houses = 0, tried = 0, on_the_street = 0;
    // Every thirteenth record is tried: 77 of 1000, before the filter below.
    for (std::size_t r = 0; r < records_->size(); r += 13) {
        const Street_record& record = (*records_)[r];
        // A line needs two points to have a first leg to stand beside.
        if (!has_typed_house_number(record) || record.line.size() < 2)
            continue;
        ++tried;
        // Halfway along the segment's first leg, 5 m to its side.
        const auto [x, y] = beside_first_leg(record, 5);
        std::vector<Locator_candidate> found;
        locator->reverse_geocode(Geometry::Point(x, y), 100, false, all_fields, nullptr, found);
        ASSERT_LE(found.size(), 1u);
        if (found.empty())
            continue;
        ++found_houses;
        EXPECT_EQ(found.front().score, 100);
        // The house number, then the street it stands on.
        const std::string& address = found.front().address;
        EXPECT_EQ(found.front().attributes.at("Match_addr"), address);
        // Takes the text up to the first blank. Without a blank, find returns npos and the whole
        // address is taken.
        const std::string number = address.substr(0, address.find(' '));
        EXPECT_FALSE(number.empty()) << address;
        // std::isdigit is undefined for negative values other than EOF, and a plain char can be
        // negative for bytes above 127.
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(number.front()))) << address;
        std::u16string street = typed_street(record);
        // Cuts the leading word but keeps the blank: "12 Main St" leaves " Main St". The number
        // from the answer is then put in front, so only street and city are compared with the
        // record.
        street = street.substr(street.find(u' '));
        if (address == number + utf8(street + u", " + record.city))
            ++on_the_street;
        const auto& at = point_of(found.front());
        EXPECT_TRUE(near_record(record, at.get_x(), at.get_y(), 30 / meters_per_degree)) << r;
        // The answer may lie the search distance of 100 m away, plus the side offset of 20 feet,
        // 6.096 m, plus 1 m of slack: 107.096 m in all.
        EXPECT_LE(std::hypot(at.get_x() - x, at.get_y() - y) * meters_per_degree, 100 + 20 * 0.3048 + 1);
    }
    ASSERT_GT(tried, 20u);
    // Nine in ten, in whole numbers: of 70 tried, 63 pass with 630 against 630, and 62 fail.
    EXPECT_GE(found_houses * 10, tried * 9) << found_houses << " of " << tried;
    EXPECT_GE(on_the_street * 10, found_houses * 9) << on_the_street << " of " << found_houses;
}

// The parser and the reverse geocoder share the locator's configuration: the
// rows a reverse request makes must leave the parser's candidates their own
// shapes.
TEST_F(Street_locator, geocoding_after_reverse_geocoding_keeps_each_candidates_shape)
{
    const auto locator = open_locator(*path_, {});
    const std::vector<std::size_t> picked = typed_records(20);
    ASSERT_GT(picked.size(), 5u);
    // Both requests go to the same locator within each turn, so every geocode here follows a
    // reverse request.
    for (const std::size_t i : picked) {
        const Street_record& record = (*records_)[i];
        const auto [x, y] = beside_first_leg(record, 5);
        std::vector<Locator_candidate> reversed;
        locator->reverse_geocode(Geometry::Point(x, y), 100, false, all_fields, nullptr, reversed);
        const auto found = geocode(*locator, typed_address(record, Address_form::stored, i));
        ASSERT_FALSE(found.empty()) << i;
        ASSERT_TRUE(found.front().location) << i;
        EXPECT_TRUE(near_record(record, point_of(found.front()).get_x(), point_of(found.front()).get_y(), 1e-3)) << i;
    }
}

TEST_F(Street_locator, candidates_in_a_requested_reference_agree_with_proj)
{
    const auto locator = open_locator(*path_, {});
    const auto mercator = Geometry::Spatial_reference::create(3857);
    PJ_CONTEXT* context = proj_context_create();
    PJ* raw = proj_create_crs_to_crs(context, "EPSG:4326", "EPSG:3857", nullptr);
    // EPSG:4326 puts latitude first, while the points hold longitude in x. The normalised
    // transformation takes and returns x before y. It is a new object, so the raw one can be
    // destroyed right away.
    PJ* transformation = proj_normalize_for_visualization(context, raw);
    proj_destroy(raw);
    ASSERT_NE(transformation, nullptr);
    std::size_t compared = 0;
    for (const std::size_t i : typed_records(40)) {
        const std::u16string address = typed_address((*records_)[i], Address_form::stored, i);
        const auto own = geocode(*locator, address);
        const auto projected = geocode(*locator, address, false, mercator);
        // The two lists are paired by index, so the requested reference must change neither the
        // number nor the order of candidates.
        ASSERT_EQ(own.size(), projected.size());
        for (std::size_t k = 0; k < own.size(); ++k) {
            const PJ_COORD expected = proj_trans(
                transformation, PJ_FWD, proj_coord(point_of(own[k]).get_x(), point_of(own[k]).get_y(), 0, 0));
            // The tolerance is a millionth of a metre in EPSG:3857 units.
            EXPECT_NEAR(point_of(projected[k]).get_x(), expected.xy.x, 1e-6);
            EXPECT_NEAR(point_of(projected[k]).get_y(), expected.xy.y, 1e-6);
            ++compared;
        }
    }
    // The transformation was created in the context, so it goes first.
    proj_destroy(transformation);
    proj_context_destroy(context);
    EXPECT_GT(compared, 20u);
}

TEST_F(Street_locator, a_search_extent_in_the_requested_reference_limits_the_candidates)
{
    const auto locator = open_locator(*path_, {});
    const auto mercator = Geometry::Spatial_reference::create(3857);
    const Street_record& record = (*records_)[typed_records(10).front()];
    const std::u16string address = typed_address(record, Address_form::stored, 0);
    const auto own = geocode(*locator, address, false, mercator);
    ASSERT_FALSE(own.empty());
    // Refers into own, which therefore has to stay alive until the last search.
    const auto& at = point_of(own.front());
    // Searches a square of 1000 units a side around the given centre. Its corners are EPSG:3857
    // coordinates, the same reference that is requested for the candidates.
    const auto search = [&](double x, double y) {
        std::vector<Locator_candidate> found;
        locator->geocode({ { "SingleLine", utf8(address) } }, false, false, all_fields,
            std::make_shared<Geometry::Envelope>(x - 500, y - 500, x + 500, y + 500), mercator, found);
        return found;
    };
    const auto inside = search(at.get_x(), at.get_y());
    ASSERT_FALSE(inside.empty());
    EXPECT_EQ(inside.front().address, own.front().address);
    // A kilometre square 50 km away holds none of the town.
    EXPECT_TRUE(search(at.get_x() + 50000, at.get_y()).empty());
}

TEST_F(Street_locator, broken_locator_folders_fail_as_they_should)
{
    // The files are set up by hand because open_with would write the .locb file whose absence is
    // tested here.
    const std::string stem = *folder_ + "/Broken";
    std::filesystem::copy_file(
        *folder_ + "/Streets.lox", stem + ".lox", std::filesystem::copy_options::overwrite_existing);
    write_text_file(stem + ".loc", "Description = no configuration\n");
    EXPECT_THROW(open_locator(stem + ".loc", {}), Common::File_not_found_exception);
    auto unreferenced = street_locator_configuration();
    // Without the text of a reference the locator cannot open at all, so the error comes before
    // any request is made.
    unreferenced.mapping->output_fields.front().spatial_reference.clear();
    EXPECT_THROW(open_with("", unreferenced), Unsupported_spatial_reference_exception);
}

} // namespace Orbique_locator_test
} // namespace Vexa_runtimecore::Geocoding::Testing
