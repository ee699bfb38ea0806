/*
 * Checks the property set a parser hands to its plug-ins, and the list that carries plug-in
 * parameters. The key's prefix decides where a read goes: ".Name" and "..Name" run a named search
 * in the first or second mode, and "_N" asks for matched part N of the current element. Reads need
 * a parse state to be set first and do not consult the stored properties, while writes go to those
 * stored properties. Recorded_parse stands in for the parse and logs its calls, so the tests can
 * also show which keys did not reach it.
 */
#include "geocoding/common/Candidate.h"
#include "geocoding/common/Parse_state.h"
#include "geocoding/common/Parser_property_set.h"
#include "geocoding/common/Plugin_parameters_list.h"
#include "geocoding/common/Property_set_impl.h"
#include "geocoding/common/Variant.h"
#include "geocoding/common/Virtual_value_variant.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <map>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace Parser_property_set_test {

// A parse with one named search and, for element 4, two matched parts.
class Recorded_parse : public Parse_state
{
public:
    bool named_search_candidates(
        const std::string& name, bool second_mode, std::vector<std::shared_ptr<Candidate>>& candidates) override
    {
        // Logged before the name is checked, so refused lookups are recorded as well.
        lookups.emplace_back(name, second_mode);
        if (name != "Street")
            return false;
        candidates = street;
        return true;
    }
    bool element_part_value(std::int32_t element_position, std::int32_t part, Variant& value) override
    {
        parts_asked.emplace_back(element_position, part);
        // Parts count from 1. Part 0 is not rejected here, so the property set has to filter it
        // out itself.
        if (element_position != 4 || part > 2)
            return false;
        value = Variant(part == 1 ? u"MAIN" : u"ST");
        return true;
    }

    std::vector<std::shared_ptr<Candidate>> street { std::make_shared<Candidate>(), std::make_shared<Candidate>() };
    std::vector<std::pair<std::string, bool>> lookups;
    std::vector<std::pair<std::int32_t, std::int32_t>> parts_asked;
};

// Any other exception type passes this handler and fails the calling test.
void expect_internal_error(const std::function<void()>& action)
{
    try {
        action();
        ADD_FAILURE() << "no internal error";
    } catch (const Common::Internal_error_exception& e) {
        EXPECT_EQ(e.code(), 19);
        EXPECT_EQ(e.facility(), 5);
        EXPECT_EQ(e.message(), "");
    }
}

TEST(Parser_property_set, reads_named_searches_and_matched_parts_of_the_current_element_only)
{
    Property_set_impl stored;
    stored.set_property("Street", Variant(u"stored"));
    Parser_property_set set(&stored);
    Recorded_parse parse;
    Variant value;
    expect_internal_error([&] { set.get_property(".Street", value); }); // no parse yet

    set.set_parse_state(&parse);
    ASSERT_TRUE(set.get_property(".Street", value));
    ASSERT_EQ(value.get_item_count(), 2u);
    // The result is an array whose items refer to the same candidate objects the search returned,
    // not to copies.
    EXPECT_EQ(value.get_item(0).get_candidate(), parse.street[0]);
    EXPECT_EQ(value.get_item(1).get_candidate(), parse.street[1]);
    ASSERT_TRUE(set.get_property("..Street", value));
    // The dots are stripped from the name, and the second dot only switches the mode flag.
    EXPECT_EQ(parse.lookups, (std::vector<std::pair<std::string, bool>> { { "Street", false }, { "Street", true } }));
    // A failed search is an internal error, unlike a part without a match, which merely reports
    // false.
    expect_internal_error([&] { set.get_property(".Nowhere", value); });

    // Until a position is set it reads -1, meaning no current element.
    EXPECT_EQ(set.element_position(), -1);
    set.set_element_position(4);
    ASSERT_TRUE(set.get_property("_2", value));
    EXPECT_EQ(value.to_wstring(), u"ST");
    EXPECT_FALSE(set.get_property("_3", value));
    EXPECT_EQ(value.to_wstring(), u"ST"); // left as it was
    // Not a part number, and the stored properties are never read.
    for (const char* key : { "_0", "_", "_x", "_1x", "_99999999999", "Street", "" }) {
        // "_99999999999" does not fit a 32-bit part number and must be refused, not wrapped into a
        // valid one; "_1x" must not be read as part 1.
        Variant untouched(u"before");
        EXPECT_FALSE(set.get_property(key, untouched)) << key;
        EXPECT_EQ(untouched.to_wstring(), u"before") << key;
    }
    // Only "_2" and "_3" reached the parse; the keys in the loop were turned away before it was
    // asked.
    EXPECT_EQ(parse.parts_asked, (std::vector<std::pair<std::int32_t, std::int32_t>> { { 4, 2 }, { 4, 3 } }));
}

TEST(Parser_property_set, writes_go_to_the_stored_properties_except_part_keys)
{
    Property_set_impl stored;
    Parser_property_set set(&stored);
    set.set_property("Street", Variant(u"Main"));
    // A named constant is written as well as a temporary, and both forms are tried again with a
    // part key below.
    const Variant copied(2.5);
    set.set_property("Width", copied);
    Variant value;
    ASSERT_TRUE(stored.get_property("Street", value));
    EXPECT_EQ(value.to_wstring(), u"Main");
    ASSERT_TRUE(stored.get_property("Width", value));
    EXPECT_EQ(value.to_double(), 2.5);
    expect_internal_error([&] { set.set_property("_1", Variant(u"x")); });
    expect_internal_error([&] { set.set_property("_1", copied); });
    EXPECT_FALSE(stored.contains("_1"));

    std::vector<std::string> names;
    set.get_property_names(names);
    // Sorted first, so the test does not depend on the order in which names are listed.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> { "Street", "Width" }));

    // Without stored properties writes are dropped and names left alone.
    Parser_property_set bare(nullptr);
    bare.set_property("Street", Variant(u"Main"));
    // Preset so that clearing the list would show: without stored properties the call must not
    // touch it.
    names = { "kept" };
    bare.get_property_names(names);
    EXPECT_EQ(names, std::vector<std::string> { "kept" });
}

TEST(Plugin_parameters_list, counts_its_values_and_refuses_indexes_outside_them)
{
    Virtual_value_variant point(Variant(u"point"));
    Virtual_value_variant radius(Variant(25.0));
    // The list is given pointers to the two values, which are declared before it and so outlive
    // it.
    Plugin_parameters_list list({ &point, &radius });
    EXPECT_EQ(list.get_count(), 2u);
    Variant value(u"stale");
    ASSERT_TRUE(list.get_value(1, value));
    EXPECT_EQ(value.to_double(), 25.0);
    EXPECT_EQ(&list.get_value_ref(0), &point.get_value_ref()); // the value's own reference
    // 2 equals the count and is the first index past the end. -1 has no special meaning here,
    // unlike in a candidate, where it selects the shape.
    for (std::int32_t index : { 2, -1 }) {
        try {
            list.get_value(index, value);
            ADD_FAILURE() << index;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Field index is out of range");
        }
        EXPECT_THROW(list.get_value_ref(index), std::out_of_range);
    }
}

} // namespace Parser_property_set_test
} // namespace Vexa_runtimecore::Geocoding::Testing
