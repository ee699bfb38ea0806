/*
 * Tests a locator that combines several child locators behind one set of address fields. A shared
 * fixture writes two generated towns once, and the tests then write small property files beside
 * them and open these through open_locator. Requests go through the composite, and the Loc_name
 * attribute of a candidate tells which child answered. The later tests cover memory sharing,
 * nesting and cycles, and the last one calls the request mapping directly with a stub child,
 * without files.
 */
#include "geocoding/locator/Composite_locator.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Memory_manager_impl.h"
#include "geocoding/locator/Orbique_locator.h"
#include "geocoding/locator/open_locator.h"
#include "geometry/model/Point.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "locator/locator_folder.h"
#include "support/typed_address.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace Composite_locator_test {

using namespace geocoding_test;

// Roughly the length of a degree of latitude; used to turn a shift of a few metres into degrees.
constexpr double meters_per_degree = 111320.0;
const std::vector<std::string> all_fields { "*" };

// The composite's three address fields, fed to a child by its ".Input" lines.
std::string address_fields()
{
    // The repeated keys are parallel lists: the first line of each describes Street, the second
    // City, the third ZIP. Only Street is required.
    return "Fields = Street\nFields = City\nFields = ZIP\n"
           "FieldAliases = Street\nFieldAliases = City\nFieldAliases = ZIP\n"
           "FieldsRequired = true\nFieldsRequired = false\nFieldsRequired = false\n"
           "FieldSizes = 100\nFieldSizes = 40\nFieldSizes = 10\n"
           "SingleLineField = SingleLine\n";
}

// Writes the lines for one child. Its inputs are matched by position to the child's own fields, so
// the order Street, City, ZIP matters. The text in more goes last and can add keys for this child
// or for the composite.
std::string child(const std::string& name, const std::string& file, const std::string& more = {})
{
    return "CL.Locator = " + name + "\nCL." + name + ".Name = " + file + "\nCL." + name + ".Input = Street\nCL." + name
        + ".Input = City\nCL." + name + ".Input = ZIP\n" + more;
}

// Two towns of the same generated streets: the second with other city names,
// beside the first, and with intersections.
class Two_towns : public ::testing::Test
{
protected:
    static constexpr std::uint32_t record_count = 1000;

    // Runs once for the whole suite, as writing the locators is the costly part. Tests share the
    // folder, so files they add need names that don't clash with the towns or with each other.
    static void SetUpTestSuite()
    {
        folder_ = new std::string(make_locator_folder("composite_locator"));
        towns_ = new std::vector<std::vector<Street_record>> { town_records(record_count, 8, 0),
            town_records(record_count, 8, 1) };
        // Only Town_b gets intersections, and only Town_a gets a description; the reverse
        // geocoding tests rely on the former.
        write_street_locator_files(*folder_, "Town_a", (*towns_)[0], "Description = first town\n");
        write_street_locator_files(*folder_, "Town_b", (*towns_)[1], "supportsIntersections = true\n");
    }
    static void TearDownTestSuite()
    {
        // The folder goes first, because its path is read from the string deleted next.
        std::filesystem::remove_all(*folder_);
        delete folder_;
        delete towns_;
    }

    // A composite property file of the test's name beside the towns.
    static std::string composite_path(const std::string& lines, const std::string& name = {})
    {
        // Without a name the file is called after the running test, so tests don't overwrite each
        // other's files. A second call within one test does overwrite the first, so tests that
        // need several composites on disk pass names.
        const std::string file
            = name.empty() ? std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) : name;
        const std::string path = *folder_ + "/" + file + ".loc";
        write_text_file(path, lines);
        return path;
    }
    static std::unique_ptr<Geocoder> open_composite(const std::string& lines)
    {
        return open_locator(composite_path(lines), {});
    }
    // Town A is listed before town B, and the tests on unsorted results depend on that order.
    static std::string both_towns(const std::string& more = {})
    {
        return address_fields() + child("A", "Town_a") + child("B", "Town_b") + more;
    }

    static std::vector<Locator_candidate> geocode(Geocoder& locator, const Address_values& values)
    {
        std::vector<Locator_candidate> found;
        locator.geocode(values, false, false, all_fields, nullptr, nullptr, found);
        return found;
    }
    // The key must be the SingleLineField named in address_fields(), or the composite wouldn't see
    // a single-line request.
    static std::vector<Locator_candidate> geocode(Geocoder& locator, const std::u16string& address)
    {
        return geocode(locator, { { "SingleLine", utf8(address) } });
    }

    // Returns the first record at or after from that has a typed house number. It throws if there
    // is none, since it has no record to return a reference to.
    static const Street_record& typed_record(std::size_t town, std::size_t from = 0)
    {
        const auto& records = (*towns_)[town];
        for (std::size_t i = from; i < records.size(); ++i)
            if (has_typed_house_number(records[i]))
                return records[i];
        throw std::logic_error("no typed record");
    }

    // The cast to a reference throws std::bad_cast when the file didn't open as a composite, so a
    // wrong type fails the test.
    static std::size_t child_count(const Geocoder& locator)
    {
        return dynamic_cast<const Composite_locator&>(locator).children().size();
    }

    // Both stay null until SetUpTestSuite fills them.
    static std::string* folder_;
    static std::vector<std::vector<Street_record>>* towns_;
};

std::string* Two_towns::folder_ = nullptr;
std::vector<std::vector<Street_record>>* Two_towns::towns_ = nullptr;

TEST_F(Two_towns, each_address_is_found_first_in_its_own_town_in_every_form)
{
    // Sorting is needed here: in child order, any candidate from A would stand ahead of B's full
    // match, and front() would be wrong for the second town.
    const auto locator = open_composite(both_towns("SortCandidates = true\n"));
    ASSERT_EQ(child_count(*locator), 2u);
    std::size_t tried = 0, slipped = 0, slipped_first = 0;
    for (std::size_t town = 0; town < 2; ++town) {
        const auto& records = (*towns_)[town];
        // Every seventh record gives 143 per town, so at most 858 exact addresses are tried over
        // the three forms.
        for (std::size_t i = 0; i < records.size(); i += 7) {
            if (!has_typed_house_number(records[i]))
                continue;
            for (const Address_form form : { Address_form::stored, Address_form::abbreviated, Address_form::recased }) {
                ++tried;
                const auto found = geocode(*locator, typed_address(records[i], form, i));
                ASSERT_FALSE(found.empty()) << utf8(typed_address(records[i], form, i));
                const Locator_candidate& best = found.front();
                EXPECT_EQ(best.score, 100);
                EXPECT_EQ(best.attributes.at("Loc_name"), town == 0 ? "A" : "B");
                EXPECT_EQ(best.attributes.at("City"), utf8(records[i].city));
                EXPECT_EQ(best.attributes.at("StreetName"), utf8(records[i].name));
                for (const Locator_candidate& candidate : found)
                    EXPECT_EQ(candidate.attributes.count("Loc_name"), 1u);
            }
            // One slip in the street name: the street of the right town
            // still comes first for nearly every address.
            ++slipped;
            const auto found = geocode(*locator, typed_address(records[i], Address_form::misspelled, i));
            // Adds 1 when all conditions hold and 0 otherwise. The check for an empty result comes
            // first because front() needs an element.
            slipped_first += !found.empty() && found.front().attributes.at("Loc_name") == (town == 0 ? "A" : "B")
                && found.front().attributes.at("StreetName") == utf8(records[i].name)
                && found.front().attributes.at("City") == utf8(records[i].city);
        }
    }
    // Guards against a run in which nearly all records are skipped and the loop proves nothing.
    EXPECT_GT(tried, 200u);
    // Misspelled addresses are allowed a few misses: of 200, at least 196 must still come first.
    EXPECT_GE(double(slipped_first), 0.98 * double(slipped)) << slipped_first << " of " << slipped;
}

TEST_F(Two_towns, fields_are_merged_with_the_child_name_last)
{
    const auto locator = open_composite(both_towns());
    std::vector<std::string> names;
    for (const Field& field : locator->candidate_fields())
        names.push_back(field.name);
    // Both towns list City; it stands once.
    EXPECT_EQ(names, (std::vector<std::string> { "StreetName", "City", "Side", "Loc_name" }));
    EXPECT_EQ(locator->candidate_fields().back().length, 14);
    EXPECT_EQ(locator->candidate_fields().back().type, Field_type::string);
    names.clear();
    for (const Field& field : locator->intersection_candidate_fields())
        names.push_back(field.name);
    EXPECT_EQ(names, (std::vector<std::string> { "StreetName1", "City1", "Side1", "StreetName2", "City2", "Side2", "Loc_name" }));
    names.clear();
    // The exclamation mark folds the required flag into the name, so one comparison checks names,
    // order and flags.
    for (const Field& field : locator->address_fields())
        names.push_back(field.name + (field.required ? "!" : ""));
    EXPECT_EQ(names, (std::vector<std::string> { "Street!", "City", "ZIP" }));
    ASSERT_NE(locator->single_line_address_field(), nullptr);
    // The property lines give no alias for this field, so its name serves as one.
    EXPECT_EQ(locator->single_line_address_field()->alias, "SingleLine");
}

TEST_F(Two_towns, unequal_field_lists_fail_before_any_child_opens)
{
    // The missing child is there to be skipped. With skipping on, a bad child can't cause the
    // failure, so the exception has to come from the field lists.
    std::string lines = both_towns("CL.SkipBadLocators = true\n" + child("Missing", "Nowhere"));
    // The line break in the search text keeps it from matching "FieldSizes = 100". The 16
    // characters removed are the whole line.
    lines.replace(lines.find("FieldSizes = 10\n"), 16, "");
    try {
        open_composite(lines);
        FAIL() << "opened";
    } catch (const Invalid_locator_properties_exception&) { }
    // Appended at the end, the line is again the third FieldSizes entry, so the lists are equal in
    // length and the composite opens without the missing child.
    lines += "FieldSizes = 10\n";
    EXPECT_EQ(child_count(*open_composite(lines)), 2u);
}

TEST_F(Two_towns, bad_children_fail_the_composite_unless_skipped)
{
    // A child whose configuration is not one.
    copy_locator_files(*folder_ + "/Town_a.loc", *folder_, "Garbled", "");
    // Overwrites the copied configuration; the property file beside it stays valid, so the failure
    // comes from the contents and not from a missing file.
    write_text_file(*folder_ + "/Garbled.locb", "not a locator configuration");
    struct Case
    {
        std::string lines;
        std::size_t children; // with "CL.SkipBadLocators"
    };
    // The cycle case spells out this test's own name, because composite_path() names the file
    // after it; rename both together. The last two cases name a file that does exist beside the
    // composite, so they show that a drive or network path is refused and not replaced by the
    // composite's folder.
    for (const Case& c : std::vector<Case> {
             { child("M", "Nowhere"), 2 },
             { child("M", "Garbled"), 2 },
             // The composite itself: a cycle.
             { child("M", "bad_children_fail_the_composite_unless_skipped"), 2 },
             { "CL.Locator = M\n", 2 },
             { child("M", "Town_a", "CL.M.LocWks = path=C:\\data\n"), 2 },
             { child("M", "Town_a", "CL.M.LocWks = path=\\\\server\\share\n"), 2 },
         }) {
        // Each case is opened twice: without skipping, the one bad child fails the composite; with
        // it, the two towns remain.
        EXPECT_THROW(open_composite(both_towns(c.lines)), Invalid_locator_properties_exception) << c.lines;
        EXPECT_EQ(child_count(*open_composite(both_towns(c.lines + "CL.SkipBadLocators = 1\n"))), c.children)
            << c.lines;
    }
    // A disabled child is not opened, so its missing file does not matter.
    EXPECT_EQ(child_count(*open_composite(both_towns(child("M", "Nowhere", "CL.M.Enabled = false\n")))), 2u);
}

TEST_F(Two_towns, all_children_bad_and_skipped_answer_nothing)
{
    // An empty file name counts as a bad child too, and -1 is another spelling of true.
    const auto locator
        = open_composite(address_fields() + child("A", "Nowhere") + child("B", "") + "CL.SkipBadLocators = -1\n");
    EXPECT_EQ(child_count(*locator), 0u);
    // With no children to merge from, the composite's own Loc_name is the one field left.
    EXPECT_EQ(locator->candidate_fields().size(), 1u);
    EXPECT_TRUE(geocode(*locator, typed_address(typed_record(0), Address_form::stored, 0)).empty());
    // Starts with one candidate in the list, so the check below also shows that the call empties
    // the caller's list.
    std::vector<Locator_candidate> found(1);
    locator->reverse_geocode(Geometry::Point(-12, 35), 100, false, all_fields, nullptr, found);
    EXPECT_TRUE(found.empty());
}

TEST_F(Two_towns, workspaces_resolve_against_the_composite_folder)
{
    // Each copy tells where it lies by its description.
    const std::string town_a = *folder_ + "/Town_a.loc";
    const std::string absolute = *folder_ + "/absolute";
    // A copy lies in the composite's folder as well. A workspace resolved wrongly therefore opens
    // another copy and shows up as a wrong description, not as a missing file.
    for (const std::string& folder : { *folder_ + "/data", *folder_ + "/data/sub", absolute, *folder_ })
        copy_locator_files(town_a, folder, "Streets", "Description = " + folder + "\n");
    struct Case
    {
        std::string workspace;
        std::string folder;
    };
    // The cases cover a relative path, a quoted path with a backslash, a path nested in
    // parentheses, and texts that yield no path and so fall back to the composite's folder.
    for (const Case& c : std::vector<Case> {
             { "path=data", *folder_ + "/data" },
             { "kind=x; path=\"data\\sub\"", *folder_ + "/data/sub" },
             { "wks=(path=" + absolute + ")", absolute },
             { "kind=folder", *folder_ },
             // A ")" that closes nothing names no folder.
             { "path=data)", *folder_ },
         }) {
        const auto locator
            = open_composite(address_fields() + child("S", "Streets", "CL.S.LocWks = " + c.workspace + "\n"));
        ASSERT_EQ(child_count(*locator), 1u) << c.workspace;
        EXPECT_EQ(dynamic_cast<const Composite_locator&>(*locator).children().front().geocoder->description(), c.folder)
            << c.workspace;
        EXPECT_FALSE(geocode(*locator, typed_address(typed_record(0), Address_form::stored, 0)).empty());
    }
}

TEST_F(Two_towns, single_line_requests_reach_each_child_under_its_own_field_name)
{
    auto named_address = street_locator_configuration();
    // Renames the child's single-line field, while the composite still calls its own SingleLine. A
    // request passed on under the composite's name would find nothing.
    named_address.input_fields->front().name = "Address";
    write_street_locator_files(*folder_, "Town_address", (*towns_)[0], "", named_address);
    const auto locator = open_composite(address_fields() + child("A", "Town_address"));
    // Refers to a field owned by the child, so it is valid only while locator lives.
    const auto& address_child
        = *dynamic_cast<const Composite_locator&>(*locator).children().front().geocoder->single_line_address_field();
    EXPECT_EQ(address_child.name, "Address");
    const auto found = geocode(*locator, typed_address(typed_record(0), Address_form::stored, 0));
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front().score, 100);
}

// The composite's own field names reach each child's Street, City and ZIP
// through the child's ".Input" lines.
TEST_F(Two_towns, multi_field_requests_reach_each_child_through_its_inputs)
{
    // No SingleLineField line here, so these composites take requests by separate fields only.
    const std::string fields = "Fields = Address\nFields = Town\nFields = Postcode\n"
                               "FieldAliases = Address\nFieldAliases = Town\nFieldAliases = Postcode\n"
                               "FieldsRequired = true\nFieldsRequired = false\nFieldsRequired = false\n"
                               "FieldSizes = 100\nFieldSizes = 40\nFieldSizes = 10\n";
    // Only the source of the street varies; town and postcode come from the same composite fields
    // for both children.
    const auto inputs = [](const std::string& name, const std::string& street) {
        return "CL." + name + ".Input = " + street + "\nCL." + name + ".Input = Town\nCL." + name
            + ".Input = Postcode\n";
    };
    const std::string a = "CL.Locator = A\nCL.A.Name = Town_a\n" + inputs("A", "Address");
    const auto both = open_composite(fields + a + "CL.Locator = B\nCL.B.Name = Town_b\n" + inputs("B", "Address"));
    // The second town's street comes from a field no request fills, so the
    // town is passed over and the first still answers.
    const auto first_only
        = open_composite(fields + a + "CL.Locator = B\nCL.B.Name = Town_b\n" + inputs("B", "Unfilled"));
    // An input that names an unknown field doesn't stop the child from opening; it only leaves
    // that child's street empty in requests.
    ASSERT_EQ(child_count(*first_only), 2u);
    std::size_t tried = 0;
    for (std::size_t town = 0; town < 2; ++town) {
        const auto& records = (*towns_)[town];
        const std::string name = town == 0 ? "A" : "B";
        for (std::size_t i = 0; i < records.size(); i += 11) {
            const Street_record& record = records[i];
            if (!has_typed_house_number(record))
                continue;
            ++tried;
            const Address_values full { { "Address", utf8(typed_street(record)) }, { "Town", utf8(record.city) },
                { "Postcode", utf8(record.postal_code) } };
            const auto found = geocode(*both, full);
            ASSERT_FALSE(found.empty()) << utf8(typed_street(record));
            EXPECT_EQ(found.front().score, 100) << utf8(typed_street(record));
            EXPECT_EQ(found.front().attributes.at("Loc_name"), name);
            EXPECT_EQ(found.front().attributes.at("StreetName"), utf8(record.name));
            EXPECT_EQ(found.front().attributes.at("City"), utf8(record.city));
            // The optional fields may be left out.
            EXPECT_FALSE(geocode(*both, { { "Address", utf8(typed_street(record)) } }).empty());
            const auto skipped = geocode(*first_only, full);
            // For a record of the second town the list may be empty, but whatever it holds must
            // come from A.
            for (const Locator_candidate& candidate : skipped)
                EXPECT_EQ(candidate.attributes.at("Loc_name"), "A");
            // Only addresses of the first town are sure to be found by A alone.
            if (town == 0) {
                ASSERT_FALSE(skipped.empty());
                EXPECT_EQ(skipped.front().attributes.at("City"), utf8(record.city));
            }
        }
    }
    EXPECT_GT(tried, 50u);
    // Without the required street no child takes the request.
    EXPECT_TRUE(geocode(*both, { { "Town", utf8(typed_record(0).city) } }).empty());
}

TEST_F(Two_towns, sorting_orders_by_score_and_keeps_equal_scores_in_child_order)
{
    // A house number and a bare street name match segments of that name in
    // both towns, at several scores each.
    const std::u16string address = u"1 " + typed_record(1).name;
    // The same request runs on two composites that differ only in the sort setting, so the
    // unsorted answer can serve as the model for the sorted one.
    const auto unsorted = geocode(*open_composite(both_towns()), address);
    const auto sorted = geocode(*open_composite(both_towns("SortCandidates = TRUE\n")), address);
    ASSERT_EQ(unsorted.size(), sorted.size());
    EXPECT_EQ(unsorted.front().attributes.at("Loc_name"), "A");
    EXPECT_EQ(unsorted.back().attributes.at("Loc_name"), "B");
    const auto by_score = [](const Locator_candidate& a, const Locator_candidate& b) { return a.score > b.score; };
    // If the unsorted list were in score order already, the comparison below would prove nothing.
    ASSERT_FALSE(std::is_sorted(unsorted.begin(), unsorted.end(), by_score));
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), by_score));
    // Pointers into unsorted, which must stay unchanged while they are in use; this avoids copying
    // the candidates.
    std::vector<const Locator_candidate*> expected;
    for (const auto& candidate : unsorted)
        expected.push_back(&candidate);
    // Stable sorting defines the expected order of ties: A 90, A 80, B 90 becomes A 90, B 90, A
    // 80.
    std::stable_sort(expected.begin(), expected.end(),
        [](const Locator_candidate* a, const Locator_candidate* b) { return a->score > b->score; });
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        EXPECT_EQ(sorted[i].score, expected[i]->score);
        EXPECT_EQ(sorted[i].address, expected[i]->address);
        EXPECT_EQ(sorted[i].attributes.at("Loc_name"), expected[i]->attributes.at("Loc_name"));
    }
}

TEST_F(Two_towns, reverse_geocoding_asks_the_children_in_turn)
{
    const auto locator = open_composite(both_towns());
    // A point in the second town reaches it after the first finds nothing.
    const Street_record& record = typed_record(1, 100);
    const auto [x, y] = beside_first_leg(record, 5);
    std::vector<Locator_candidate> found;
    locator->reverse_geocode(Geometry::Point(x, y), 100, false, all_fields, nullptr, found);
    // One candidate, from B: a child that finds nothing doesn't end the request.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front().attributes.at("Loc_name"), "B");
    EXPECT_EQ(found.front().score, 100);
    // Only the second town has intersections; the first is passed over.
    std::size_t crossings = 0;
    const auto& records = (*towns_)[1];
    for (std::size_t r = 3; r < records.size(); r += 23) {
        const Grid_point& end = records[r].line.back();
        // Moves the point east by at most 3 metres, since degrees of longitude shorten away from
        // the equator. That keeps it close to the street's end, where other streets may meet it.
        locator->reverse_geocode(Geometry::Point(grid_longitude(end) + 3 / meters_per_degree, grid_latitude(end)), 50,
            true, all_fields, nullptr, found);
        for (const Locator_candidate& candidate : found) {
            EXPECT_EQ(candidate.attributes.at("Loc_name"), "B");
            // Two streets and the first one's city.
            EXPECT_NE(candidate.address.find(" & "), std::string::npos) << candidate.address;
            EXPECT_NE(candidate.address.find(", "), std::string::npos) << candidate.address;
        }
        // Summing the sizes is right only because each call replaces the contents of found.
        crossings += found.size();
    }
    // Not every street end has to be a crossing, so a small lower bound is enough to show that the
    // loop checked real answers.
    EXPECT_GT(crossings, 5u);
    // Without intersections anywhere the request finds nothing and fails not.
    const auto first_only = open_composite(address_fields() + child("A", "Town_a"));
    first_only->reverse_geocode(Geometry::Point(x, y), 100, true, all_fields, nullptr, found);
    EXPECT_TRUE(found.empty());
}

TEST_F(Two_towns, other_failures_of_a_child_end_the_request_with_their_code)
{
    auto without_houses = street_locator_configuration();
    // Without its first reverse definition the child still opens but fails when asked for an
    // address at a point.
    without_houses.mapping->reverse_definitions.erase(without_houses.mapping->reverse_definitions.begin());
    write_street_locator_files(*folder_, "Town_no_houses", (*towns_)[0], "", without_houses);
    const auto locator = open_composite(address_fields() + child("A", "Town_no_houses") + child("B", "Town_b"));
    std::vector<Locator_candidate> found;
    // B could still be asked, but the exception from A has to reach the caller. A child that lacks
    // intersections is passed over instead, as the test before this one shows.
    EXPECT_THROW(locator->reverse_geocode(Geometry::Point(-12, 35), 100, false, all_fields, nullptr, found),
        Invalid_locator_properties_exception);
}

TEST_F(Two_towns, keys_read_as_the_composite_file_spells_them)
{
    struct Case
    {
        const char* value;
        bool enabled;
    };
    // Only true in either case, 1 and -1 switch a key on; any other value tried here, the empty
    // one included, reads as false and leaves the child out.
    for (const Case& c : { Case { "true", true }, Case { "TRUE", true }, Case { "1", true }, Case { "-1", true },
             Case { "yes", false }, Case { "0", false }, Case { "", false } }) {
        // The key is in lower case while child() writes its keys with capitals, so this works only
        // if keys are matched without regard to case.
        const auto locator
            = open_composite(address_fields() + child("A", "Town_a", std::string("cl.a.enabled = ") + c.value + "\n"));
        EXPECT_EQ(child_count(*locator), c.enabled ? 1u : 0u) << c.value;
    }
    // The spatial reference's text runs over lines joined as they stand.
    const std::string wkt = Geometry::Spatial_reference::create(4326)->get_text();
    // Cuts the text at its middle, wherever that falls. A separator added when the lines are
    // joined would change the text and fail the comparison.
    const std::size_t cut = wkt.size() / 2;
    const auto described = open_composite(both_towns(
        "CL.SR.Descr = " + wkt.substr(0, cut) + "\nCL.SR.Descr = " + wkt.substr(cut) + "\nDescription = two\n"));
    ASSERT_TRUE(described->spatial_reference());
    EXPECT_EQ(described->spatial_reference()->get_text(), wkt);
    EXPECT_EQ(described->description(), "two");
    EXPECT_FALSE(open_composite(both_towns())->spatial_reference());
}

TEST_F(Two_towns, children_share_the_composite_memory_budget)
{
    Locator_settings settings;
    // The cast comes before the product, so it is computed in 64 bits. The result, 4294967296, is
    // 2 to the power 32 and would be 0 if cut to 32 bits.
    settings.memory_limit = std::uint64_t(4096) * 1048576;
    const auto locator = open_locator(composite_path(both_towns()), settings);
    const auto& composite = dynamic_cast<const Composite_locator&>(*locator);
    const auto manager = std::dynamic_pointer_cast<Memory_manager_impl>(composite.memory_manager());
    ASSERT_TRUE(manager);
    // 4 GiB does not wrap to nothing.
    EXPECT_EQ(manager->limit(), settings.memory_limit);
    // Compares the pointers: the children must hold the very same manager, since equal but
    // separate ones would each allow the full limit.
    for (const auto& child : composite.children())
        EXPECT_EQ(dynamic_cast<const Orbique_locator&>(*child.geocoder).memory_manager(), composite.memory_manager());
}

TEST_F(Two_towns, nested_composites_stop_at_cycles_and_at_their_depth)
{
    // A file naming itself, and two naming each other.
    const std::string self = composite_path(address_fields() + child("Me", "Self"), "Self");
    EXPECT_THROW(open_locator(self, {}), Invalid_locator_properties_exception);
    // Ping names Pong before that file exists, which is fine because nothing is opened until both
    // are written.
    composite_path(address_fields() + child("Other", "Pong"), "Ping");
    // Only Pong skips bad children. That lets it drop Ping and keep Town_a, so Ping, which skips
    // nothing, still gets a child that opens.
    composite_path(
        address_fields() + child("Other", "Ping") + child("A", "Town_a") + "CL.SkipBadLocators = 1\n", "Pong");
    // Opened first, Pong refuses Ping, whose own Pong child closes the cycle;
    // opened first, Ping keeps Pong, which refuses Ping.
    EXPECT_EQ(child_count(*open_locator(*folder_ + "/Pong.loc", {})), 1u);
    const auto ping = open_locator(*folder_ + "/Ping.loc", {});
    ASSERT_EQ(child_count(*ping), 1u);
    // The inner Pong holds Town_a alone, as Ping was refused there.
    EXPECT_EQ(child_count(*dynamic_cast<const Composite_locator&>(*ping).children().front().geocoder), 1u);
    // Composites nested eight deep open; nine do not.
    std::string inner = "Town_a";
    // Level1 wraps Town_a and each further level wraps the one before, so Level8 is eight
    // composites above the town.
    for (int depth = 1; depth <= 9; ++depth) {
        const std::string name = "Level" + std::to_string(depth);
        composite_path(address_fields() + child("Child", inner), name);
        inner = name;
    }
    const auto eight = open_locator(*folder_ + "/Level8.loc", {});
    // The full score shows that the single line passes unchanged through all eight levels.
    EXPECT_EQ(geocode(*eight, typed_address(typed_record(0), Address_form::stored, 0)).front().score, 100);
    EXPECT_THROW(open_locator(*folder_ + "/Level9.loc", {}), Invalid_locator_properties_exception);
}

// A child that only describes its fields.
class Described_child : public Geocoder
{
public:
    Described_child(std::vector<Field> fields, std::optional<Field> single_line)
        : fields_(std::move(fields))
        , single_line_(std::move(single_line))
    { }
    const std::vector<Field>& address_fields() const override { return fields_; }
    const std::vector<Field>& candidate_fields() const override { return none_; }
    const std::vector<Field>& intersection_candidate_fields() const override { return none_; }
    // Null stands for a child without a single-line field. Otherwise the pointer leads into this
    // object and is valid as long as it lives.
    const Field* single_line_address_field() const override { return single_line_ ? &*single_line_ : nullptr; }
    const std::string& description() const override { return description_; }
    std::shared_ptr<Geometry::Spatial_reference> spatial_reference() const override { return nullptr; }
    // Does nothing: child_input() is tested on the field lists alone, so no request is carried
    // out.
    void geocode(const Address_values&, bool, bool, const std::vector<std::string>&,
        const std::shared_ptr<Geometry::Geometry>&, const std::shared_ptr<Geometry::Spatial_reference>&,
        std::vector<Locator_candidate>&) override
    { }
    void reverse_geocode(const Geometry::Point&, double, bool, const std::vector<std::string>&,
        const std::shared_ptr<Geometry::Spatial_reference>&, std::vector<Locator_candidate>&) override
    { }

private:
    std::vector<Field> fields_;
    std::optional<Field> single_line_;
    // A member, because the accessors return references and need a list that outlives the call.
    std::vector<Field> none_;
    std::string description_;
};

Field input_field(std::string name, bool required = false)
{
    Field field;
    field.name = std::move(name);
    field.required = required;
    return field;
}

TEST(Composite_child_input, requests_map_onto_each_child_fields)
{
    // Name and alias differ, so the cases can tell which of the two a request was matched by.
    const Field single_line = [] {
        Field field = input_field("SingleLine");
        field.alias = "Full address";
        return field;
    }();
    // Inputs pair with the child's fields by position: Street feeds Addr, City with its spaces
    // trimmed feeds Town, and the empty third input leaves Zip without a source.
    Composite_locator::Child_locator child { "Streets", { "Street", " City ", "" },
        std::make_shared<Described_child>(
            std::vector<Field> { input_field("Addr", true), input_field("Town"), input_field("Zip") },
            input_field("Address")) };
    struct Case
    {
        Address_values request;
        bool taken;
        Address_values input;
    };
    for (const Case& c : std::vector<Case> {
             // One line reaches the child under its own single-line name,
             // by the composite's field name or its alias.
             { { { "SingleLine", "1 Main St" } }, true, { { "Address", "1 Main St" } } },
             { { { "Full address", "1 Main St" } }, true, { { "Address", "1 Main St" } } },
             // Fields by the child's inputs, trimmed, empty ones included.
             { { { "Street", " 1 Main St " }, { "City", "Springfield" } }, true,
                 { { "Addr", "1 Main St" }, { "Town", "Springfield" }, { "Zip", "" } } },
             { { { "Street", "1 Main St" } }, true, { { "Addr", "1 Main St" }, { "Town", "" }, { "Zip", "" } } },
             // A required field left empty passes the child over.
             { { { "City", "Springfield" }, { "ZIP", "12345" } }, false, {} },
             { { { "Street", "   " }, { "City", "Springfield" } }, false, {} },
         }) {
        // The stale entry must be gone after a request that is taken, which shows that the result
        // replaces the map and isn't added to it.
        Address_values input { { "stale", "x" } };
        EXPECT_EQ(Composite_locator::child_input(child, &single_line, c.request, input), c.taken);
        // For a refused request only the return value counts; the contents of input are left open.
        if (c.taken) {
            EXPECT_EQ(input, c.input);
        }
    }
    // A child without a single-line field takes no single-line request.
    Composite_locator::Child_locator fields_only { "Fields", { "Street" },
        std::make_shared<Described_child>(std::vector<Field> { input_field("Addr", true) }, std::nullopt) };
    Address_values input;
    // This child has no field to take the line, and SingleLine isn't among its inputs, so it is
    // refused.
    EXPECT_FALSE(Composite_locator::child_input(fields_only, &single_line, { { "SingleLine", "1 Main" } }, input));
    // Without a composite single-line field one value is a field like others.
    EXPECT_TRUE(Composite_locator::child_input(fields_only, nullptr, { { "Street", "1 Main" } }, input));
    EXPECT_EQ(input, (Address_values { { "Addr", "1 Main" } }));
}

} // namespace Composite_locator_test
} // namespace Vexa_runtimecore::Geocoding::Testing
