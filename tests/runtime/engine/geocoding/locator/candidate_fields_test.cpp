/*
 * Checks how build_output_fields and fill_candidate turn a configured list of Output_field entries
 * into field lists and into the attributes of a Locator_candidate. The fixture fills fields_
 * afresh before each test, and the values in it are tied to the one host_ record. street() and
 * crossing() build matches, fill() runs them through fill_candidate, and names() reduces a result
 * to its names for comparison. A single street answers with plain names such as "Street", a
 * crossing with numbered ones such as "Street1" and "Street2".
 */
#include "geocoding/locator/candidate_fields.h"

#include "../common/record_fixtures.h"
#include "common/errors/Common_exceptions.h"
#include "geocoding/common/Candidate.h"
#include "geocoding/common/Output_projection.h"
#include "geocoding/common/Variant.h"
#include "geocoding/common/Virtual_record_base.h"
#include "geocoding/common/Virtual_value_component.h"
#include "geocoding/common/Virtual_value_db.h"
#include "geocoding/configuration/Mapping_schema.h"
#include "geometry/model/Point.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace candidate_fields_test {

using geocoding_test::Table_record;

// Output fields as a configuration lists them: the fixed four, a field of
// the whole candidate, the street's name bound to reference field 1,
// "pct_along", a disabled field and one for matches only.
class Street_output_fields : public ::testing::Test
{
protected:
    void SetUp() override
    {
        add("Score", -1, 3, component("Score"));
        add("Shape", -1, 7, component("Shape"));
        add("Match_addr", -1, 1, component("Match_addr"));
        add("Status", -1, 1, component("Status"));
        add("Addr_type", -1, 1, component("Addr_type"));
        // Reads field 1 of the matched record, the same index under which street() stores the
        // name.
        add("Street", 1, 1, std::make_unique<Virtual_value_db>(1));
        // The output name and the component name differ in case: the value is looked up as
        // "Pct_along", which street() sets, and comes out under "pct_along".
        add("pct_along", -1, 3, component("Pct_along"));
        add("Hidden", -1, 1, component("Hidden")).enabled = false;
        add("Matched_only", -1, 1, component("Matched_only")).candidate_output = false;
    }

    static std::unique_ptr<Virtual_value> component(const char* name)
    {
        return std::make_unique<Virtual_value_component>(name, Variant(u""));
    }

    // Appends a field that is on for both matches and candidates. The reference points into
    // fields_, so a later add() may leave it dangling when the vector grows: change flags in the
    // same statement, as SetUp does.
    Output_field& add(
        const char* name, std::int32_t data_index, std::uint8_t type, std::unique_ptr<Virtual_value> value)
    {
        Output_field& field = fields_.emplace_back();
        field.name = name;
        field.alias = std::string(name) + " alias";
        field.type = type;
        field.length = 30;
        field.data_index = data_index;
        field.match_output = field.candidate_output = true;
        // The host has to be set before the move on the next line, which leaves `value` null.
        value->set_host(&host_);
        field.value = std::move(value);
        return field;
    }

    // A street of its own, or the crossing of two.
    static std::shared_ptr<Candidate> street(const std::u16string& name, double along)
    {
        auto candidate = std::make_shared<Candidate>();
        // The record holds field 1 and nothing else; the test of the unreadable value relies on
        // field 5 being absent.
        candidate->set_record(
            std::make_shared<Table_record>(7, std::map<std::int32_t, std::u16string> { { 1, name } }));
        candidate->set_property("Pct_along", Variant(along));
        candidate->set_shape(std::make_shared<Geometry::Point>(1, 2));
        candidate->set_self_contained(true);
        // Scores are fractions here and percentages in the output: 0.875 comes out as 87.5. Both
        // are exact in binary, so the tests can compare with EXPECT_EQ.
        candidate->set_score(0.875);
        candidate->set_match_address(name);
        return candidate;
    }
    static std::shared_ptr<Candidate> crossing()
    {
        // The crossing gets no record and no "Pct_along" of its own, so those values can come from
        // the sub-candidates alone. The order of adding gives the numbers: Main becomes 1 and Oak
        // 2. Its point (3, 4) differs from the streets' (1, 2), which shows whose shape ends up as
        // the location.
        auto candidate = std::make_shared<Candidate>();
        candidate->add_sub_candidate(street(u"Main", 10));
        candidate->add_sub_candidate(street(u"Oak", 20));
        candidate->set_shape(std::make_shared<Geometry::Point>(3, 4));
        candidate->set_self_contained(true);
        candidate->set_score(1);
        candidate->set_match_address(u"Main & Oak");
        candidate->set_property("Addr_type", Variant(u"StreetInt"));
        return candidate;
    }

    // With use_candidate_flag true a field's candidate_output decides whether it may appear, with
    // false its match_output does.
    Locator_candidate fill(Candidate& match, const std::vector<std::string>& out_fields, bool use_candidate_flag = true)
    {
        Locator_candidate candidate;
        fill_candidate(match, fields_, out_fields, use_candidate_flag, Output_projection(), host_, candidate);
        return candidate;
    }

    // Keeps the order of the list, since the order of the fields is part of what is tested.
    static std::vector<std::string> names(const std::vector<Field>& fields)
    {
        std::vector<std::string> listed;
        for (const Field& field : fields)
            listed.push_back(field.name);
        return listed;
    }
    static std::vector<std::string> names(const Locator_candidate& candidate)
    {
        std::vector<std::string> listed;
        for (const auto& [name, value] : candidate.attributes)
            listed.push_back(name);
        // Sorting makes the comparison independent of the order in which the attributes are
        // stored. Capitals sort before small letters, so "pct_along" comes last in the expected
        // lists.
        std::sort(listed.begin(), listed.end());
        return listed;
    }

    // Declared before fields_ and so destroyed after it: the values in fields_ hold a pointer to
    // this record.
    Virtual_record_base host_;
    std::vector<Output_field> fields_;
};

TEST_F(Street_output_fields, field_lists_leave_out_the_fixed_and_disabled_fields_and_follow_the_filters)
{
    std::vector<Field> all;
    // With no suffix and no filter, three of the nine configured fields remain: the fixed four,
    // "Hidden" and "Matched_only" drop out.
    build_output_fields(all, {}, nullptr, fields_);
    EXPECT_EQ(names(all), (std::vector<std::string> { "Addr_type", "Street", "pct_along" }));
    EXPECT_EQ(all[1].alias, "Street alias");
    EXPECT_EQ(all[1].length, 30);
    EXPECT_FALSE(all[1].required);
    std::vector<Field> crossing_fields;
    // The three calls append to one list. The filters split the fields between the whole candidate
    // and its streets, and the suffix goes onto both name and alias, so entry 1 is "Street1" with
    // the alias "Street alias1".
    build_output_fields(crossing_fields, {}, is_whole_candidate_field, fields_);
    build_output_fields(crossing_fields, "1", is_per_street_field, fields_);
    build_output_fields(crossing_fields, "2", is_per_street_field, fields_);
    EXPECT_EQ(names(crossing_fields),
        (std::vector<std::string> { "Addr_type", "Street1", "pct_along1", "Street2", "pct_along2" }));
    EXPECT_EQ(crossing_fields[1].alias, "Street alias1");
}

TEST_F(Street_output_fields, out_field_lists_choose_the_attributes_of_a_street)
{
    auto match = street(u"Main", 42.5);
    struct Case
    {
        std::vector<std::string> out_fields;
        std::vector<std::string> attributes;
    };
    // "Match_addr" and "Score" come back whether asked for or not. Requested names match without
    // regard to case or surrounding blanks, the attribute keeps its configured spelling, and
    // "None" does not suppress the names beside it. "Addr_type" is listed for "*" although
    // street() never sets it.
    for (const Case& c : std::vector<Case> {
             { { "*" }, { "Addr_type", "Match_addr", "Score", "Street", "pct_along" } },
             { { "Street" }, { "Match_addr", "Score", "Street" } },
             { { " sTREET  " }, { "Match_addr", "Score", "Street" } },
             { { "None", "PCT_ALONG" }, { "Match_addr", "Score", "pct_along" } },
         }) {
        const Locator_candidate candidate = fill(*match, c.out_fields);
        EXPECT_EQ(names(candidate), c.attributes) << c.out_fields.front();
        EXPECT_EQ(candidate.score, 87.5);
        // The attribute is text; parsing it checks the number without fixing how many digits are
        // written.
        EXPECT_EQ(std::stod(candidate.attributes.at("Score")), 87.5);
        EXPECT_EQ(candidate.address, "Main");
        ASSERT_TRUE(candidate.location);
    }
    EXPECT_EQ(fill(*match, { "*" }).attributes.at("Street"), "Main");
    // Match requests take the match output flag.
    EXPECT_EQ(fill(*match, { "Matched_only" }, false).attributes.count("Matched_only"), 1u);
    // add() left match_output on, so the same field shows up for a match and is missing for a
    // candidate.
    EXPECT_EQ(fill(*match, { "Matched_only" }, true).attributes.count("Matched_only"), 0u);
}

TEST_F(Street_output_fields, a_crossing_carries_each_street_numbered)
{
    auto match = crossing();
    // The plain name "Street" selects the numbered attribute of both streets.
    const Locator_candidate candidate = fill(*match, { "Street" });
    EXPECT_EQ(names(candidate), (std::vector<std::string> { "Match_addr", "Score", "Street1", "Street2" }));
    EXPECT_EQ(candidate.attributes.at("Street1"), "Main");
    EXPECT_EQ(candidate.attributes.at("Street2"), "Oak");
    EXPECT_EQ(candidate.address, "Main & Oak");
    const Locator_candidate everything = fill(*match, { "*" });
    EXPECT_EQ(everything.attributes.at("Addr_type"), "StreetInt");
    EXPECT_EQ(std::stod(everything.attributes.at("pct_along2")), 20);
    // A per-street field appears in its numbered forms only, with no plain one beside them.
    EXPECT_EQ(everything.attributes.count("pct_along"), 0u);
    EXPECT_EQ(static_cast<const Geometry::Point&>(*everything.location).get_x(), 3);
}

TEST_F(Street_output_fields, a_value_that_cannot_be_read_is_an_internal_error)
{
    // The field is requested by name, so its value is read, and the record of street() has no
    // field 5. The failure must reach the caller as an exception, not as an empty attribute.
    add("Broken", -1, 1, std::make_unique<Virtual_value_db>(5));
    auto match = street(u"Main", 1);
    EXPECT_THROW(fill(*match, { "Broken" }), Common::Internal_error_exception);
}

} // namespace candidate_fields_test
} // namespace Vexa_runtimecore::Geocoding::Testing
