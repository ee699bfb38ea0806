/*
 * Checks the factory that turns a method name into a plugin object, and how such objects treat
 * their parameters and arguments. The first tests compare the list of names and look names up. The
 * later ones run created methods to see which parameters win, which argument is read and which
 * error a wrong argument count gives.
 */
#include "method_fixture.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/methods/Plugin_operation.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace Plugin_factory_test {

TEST(Plugin_factory, holds_the_28_names_in_order)
{
    // Vectors are compared position by position, so a moved name fails just as a missing one does.
    const std::vector<std::string_view> expected = { "MatchHouseToRange", "CalculateScore", "CalculatePermutableScore",
        "Select", "Interpolate", "Intersection", "GenerateHousesFromRange", "ReverseGeocodeIntersections", "NoOp",
        "Concatenate", "CreatePoint", "DirectedOffset", "CalculatePolygonCentroid", "MatchZipPlus4ToRange", "Substring",
        "Translate", "Compare", "OpAdd", "OpSubtract", "OpMultiply", "OpDivide", "OpAnd", "OpOr", "OpXor", "OpNot",
        "CreatePointMGRS", "ReverseMGRS", "LatLongPlugin" };
    EXPECT_EQ(plugin_method_names(), expected);
}

TEST(Plugin_factory, names_match_without_case_but_with_every_character)
{
    EXPECT_NE(dynamic_cast<Plugin_op_add*>(create_plugin_method("opadd").get()), nullptr);
    EXPECT_NE(dynamic_cast<Plugin_op_add*>(create_plugin_method("OPADD").get()), nullptr);
    // Nothing is trimmed and no beginning of a name is enough: a blank, a tab, a missing part or
    // an added letter each makes the name unknown.
    for (const char* name : { " OpAdd", "OpAdd ", "Op", "", "OpAdd\xC3\xA9", "OpAdD\t" })
        EXPECT_THROW(create_plugin_method(name), Invalid_locator_properties_exception) << '"' << name << '"';
}

TEST(Plugin_factory, every_name_makes_an_object)
{
    for (std::string_view name : plugin_method_names())
        EXPECT_NE(create_plugin_method(name), nullptr) << name;
}

TEST(Plugin_factory, configuration_wide_parameters_win_over_the_methods_own)
{
    auto method = create_plugin_method("OpOr");
    Property_set_impl own;
    own.set_property("IgnoreSpaces", boolean(true));
    Property_set_impl configuration;
    configuration.set_property("IgnoreSpaces", boolean(false));
    // Both sets hold the same key with opposite values, so the result tells which one was used.
    set_merged_parameters(*method, own, configuration, nullptr, nullptr);
    Argument_list blanks({ text(u"  ") });
    Variant result;
    method->evaluate(blanks, nullptr, result);
    // Two blanks count as true only while IgnoreSpaces is false, which is the configuration's
    // value.
    EXPECT_TRUE(result.to_bool());
    // The method's own parameters stay as they were.
    Variant kept;
    ASSERT_TRUE(own.get_property("IgnoreSpaces", kept));
    EXPECT_TRUE(kept.to_bool());
}

TEST(Plugin_factory, select_reads_only_the_chosen_argument)
{
    // True picks the first argument after the condition. False asks for a second one, which the
    // call below does not give, so the index falls out of range.
    EXPECT_EQ(run_method("Select", { boolean(true), text(u"yes") }).to_wstring(), u"yes");
    EXPECT_THROW(
        {
            try {
                run_method("Select", { boolean(false), text(u"yes") });
            } catch (const std::out_of_range& e) {
                EXPECT_STREQ(e.what(), "Field index is out of range");
                // Thrown again so that EXPECT_THROW still sees the exception after its text has
                // been checked.
                throw;
            }
        },
        std::out_of_range);
}

TEST(Plugin_factory, a_wrong_arity_is_an_internal_error_of_the_geocoding_facility)
{
    try {
        // OpNot takes a single argument, so the second one makes the count wrong.
        run_method("OpNot", { boolean(true), boolean(true) });
        FAIL();
    } catch (const Common::Internal_error_exception& e) {
        EXPECT_EQ(e.code(), 19);
        EXPECT_EQ(e.facility(), Common::facility_geocoding);
        EXPECT_TRUE(e.message().empty());
    }
}

} // namespace Plugin_factory_test
} // namespace Vexa_runtimecore::Geocoding::Testing
