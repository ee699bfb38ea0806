/*
 * Fixes the exact texts, codes and lookup rules of the constant tables and small helpers that the
 * engine shares. The lookups treat a miss differently: the network tables fall back to their first
 * row, restriction factors to a number parsed from the text, and time zones to null. Tables
 * reached through a function are also checked for size and, where it matters, for unique entries
 * and for being built once. The locale case needs a process of its own, because its report appears
 * only at the first call.
 */
#include "common/vocabulary/directions_vocabulary.h"
#include "common/vocabulary/label_keys.h"
#include "common/vocabulary/locator_constants.h"
#include "common/vocabulary/network_vocabulary.h"
#include "common/vocabulary/renderer_constants.h"
#include "common/vocabulary/symbol_dictionary_names.h"
#include "common/vocabulary/windows_time_zones.h"
#include "support/Fresh_process.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <locale>
#include <set>
#include <stdexcept>
#include <string>

namespace Common = Vexa_runtimecore::Common;
using Common::Network_vocabulary;

TEST(Network_vocabulary, reads_and_writes_codes_first_row_on_a_miss)
{
    struct Name_case
    {
        Network_vocabulary table;
        const char* name;
        int code;
    };
    const Name_case by_name[] = {
        { Network_vocabulary::element_type, "vexaNETEdge", 1 },
        { Network_vocabulary::element_type, "vexanetedge", 0 }, // case differs: first row
        { Network_vocabulary::element_type, "vexaNETTurn", 2 },
        { Network_vocabulary::edge_direction, "vexaNEDAgainstDigitized", 1 },
        { Network_vocabulary::edge_direction, "vexaNEDNone", 0 },
        { Network_vocabulary::attribute_usage_type, "vexaNAUTHierarchy", 3 },
        { Network_vocabulary::attribute_data_type, "vexaNADTDouble", 4 },
        { Network_vocabulary::attribute_data_type, "vexaNADTString", 1 },
        { Network_vocabulary::attribute_units, "NauticalMiles", 5 },
        { Network_vocabulary::attribute_units, "Hours", 8 },
        { Network_vocabulary::directions_length_units, "vexaNAUDecimalDegrees", 6 },
        { Network_vocabulary::parameter_usage_type, "vexaNAPUTRestriction", 1 },
        { Network_vocabulary::parameter_usage_type, "", 0 },
    };
    // A miss cannot be told from a real hit on the first row: "vexanetedge" gives 0, which is also
    // the code of "vexaNETJunction". Callers that need to detect unknown names must check them
    // separately.
    for (const Name_case& c : by_name)
        EXPECT_EQ(Common::network_name_to_code(c.table, c.name), c.code) << c.name;

    struct Code_case
    {
        Network_vocabulary table;
        int code;
        const char* name;
    };
    const Code_case by_code[] = {
        { Network_vocabulary::edge_direction, 0, "vexaNEDAlongDigitized" },
        { Network_vocabulary::element_type, 0, "vexaNETJunction" },
        { Network_vocabulary::attribute_usage_type, 2, "vexaNAUTDescriptor" },
        { Network_vocabulary::attribute_data_type, 3, "vexaNADTBoolean" }, // no row 3
        { Network_vocabulary::attribute_data_type, 2, "vexaNADTInteger" },
        { Network_vocabulary::attribute_units, 9, "Unknown" },
        { Network_vocabulary::attribute_units, 6, "DecimalDegrees" },
        { Network_vocabulary::directions_length_units, 7, "vexaNAUUnknown" },
        { Network_vocabulary::directions_length_units, 5, "vexaNAUNauticalMiles" },
        { Network_vocabulary::parameter_usage_type, 0, "vexaNAPUTGeneral" },
    };
    // The way back has the same fallback: a code without a row gives the name in the first row, as
    // code 3 does for attribute_data_type.
    for (const Code_case& c : by_code)
        EXPECT_STREQ(Common::network_code_to_name(c.table, c.code), c.name) << c.code;

    EXPECT_EQ(Common::network_data_type_to_variant_type(1), 11);
    EXPECT_EQ(Common::network_data_type_to_variant_type(2), 3);
    EXPECT_EQ(Common::network_data_type_to_variant_type(4), 5);
    // Code 3 has no row among the data types and gets 11, the same result as code 1.
    EXPECT_EQ(Common::network_data_type_to_variant_type(3), 11);
}

TEST(Network_vocabulary, restriction_usage_factors)
{
    // Known names match by exact case; other text is read as a number from its start. "avoid_low"
    // has no leading number and gives 0.0, while " -3e1x" skips the space, reads -3e1 and ignores
    // the x, giving -30.
    const std::pair<const char*, double> cases[] = {
        { "Prohibited", -1.0 },
        { "Avoid_High", 5.0 },
        { "Avoid_Medium", 2.0 },
        { "Avoid_Low", 1.3 },
        { "Prefer_Low", 0.8 },
        { "Prefer_Medium", 0.5 },
        { "Prefer_High", 0.2 },
        { "2.5", 2.5 },
        { "avoid_low", 0.0 },
        { "", 0.0 },
        { " -3e1x", -30.0 },
    };
    // Exact comparison works because the expected factors are the very doubles the function should
    // return, with no arithmetic in between.
    for (const auto& [text, factor] : cases)
        EXPECT_EQ(Common::restriction_usage_factor(text), factor) << text;
}

TEST(Windows_time_zones, maps_the_fixed_table_to_existing_zones)
{
    const std::pair<const char*, const char*> cases[] = {
        { "Pacific Standard Time (Mexico)", "America/Santa_Isabel" },
        { "Kaliningrad Standard Time", "Europe/Kaliningrad" },
        { "UTC", "Etc/GMT" },
        { "E. Europe Standard Time", "Asia/Nicosia" },
        { "Central Asia Standard Time", "Asia/Almaty" },
        { "Dateline Standard Time", "Etc/GMT+12" },
        { "Samoa Standard Time", "Pacific/Apia" },
        { "India Standard Time", "Asia/Calcutta" },
    };
    for (const auto& [windows, iana] : cases)
        EXPECT_STREQ(Common::windows_time_zone_to_iana(windows), iana) << windows;

    // Matching is exact in case and length, so a different case or a trailing space is a miss.
    // Null is returned instead of a default zone.
    EXPECT_EQ(Common::windows_time_zone_to_iana("utc"), nullptr);
    EXPECT_EQ(Common::windows_time_zone_to_iana("UTC "), nullptr);
    EXPECT_EQ(Common::windows_time_zone_to_iana("Volgograd Standard Time"), nullptr); // a later Windows name
    EXPECT_EQ(Common::windows_time_zone_to_iana(""), nullptr);

    // The rows are numbered 0 to 98, and index 99, the first one past the end, gives null.
    ASSERT_EQ(Common::windows_time_zone_count(), 99U);
    EXPECT_STREQ(Common::windows_time_zone_name(0), "Dateline Standard Time");
    EXPECT_STREQ(Common::windows_time_zone_name(98), "Samoa Standard Time");
    EXPECT_EQ(Common::windows_time_zone_name(99), nullptr);
    std::set<std::string> names;
    for (std::size_t i = 0; i < Common::windows_time_zone_count(); ++i) {
        const char* name = Common::windows_time_zone_name(i);
        names.insert(name);
        // Each listed name goes back through the lookup, so the list and the mapping cannot drift
        // apart.
        const std::string zone = Common::windows_time_zone_to_iana(name);
        // This looks at the machine's own zone files, so the case needs tzdata installed under
        // /usr/share/zoneinfo.
        EXPECT_TRUE(std::filesystem::exists("/usr/share/zoneinfo/" + zone)) << zone << " is not in tzdata";
    }
    // The set drops repeated names, so a duplicate would make it smaller than 99.
    EXPECT_EQ(names.size(), 99U) << "Windows names are unique";
}

TEST(Directions_vocabulary, names_order_and_hash)
{
    const auto& names = Common::directions_attribute_names();
    ASSERT_EQ(names.size(), 48U);
    EXPECT_STREQ(names[0], "SID");
    EXPECT_STREQ(names[21], "Intersection");
    EXPECT_STREQ(names[42], "STOP_VIOLATION_TIME");
    EXPECT_STREQ(names[47], "CROSSADMINBORDER");
    // Strings are stored rather than pointers, so two entries with equal text count as one even
    // when their addresses differ.
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), 48U);
    EXPECT_EQ(unique.count("intersection"), 0U);

    const std::map<int, int>& order = Common::build_item_kind_order();
    // Equal addresses show that both calls return one shared map and not a fresh copy.
    EXPECT_EQ(&order, &Common::build_item_kind_order());
    ASSERT_EQ(order.size(), 12U);
    // Each kind maps to itself except 2 and 4, which trade places. Kind 4 thus gets position 2,
    // kind 3 keeps 3 and kind 2 gets 4, so the three sort as 4, 3, 2.
    for (int kind = 0; kind < 12; ++kind)
        EXPECT_EQ(order.at(kind), kind == 2 ? 4 : kind == 4 ? 2 : kind);
    EXPECT_EQ(order.count(12), 0U);
    EXPECT_LT(order.at(4), order.at(3));
    EXPECT_LT(order.at(3), order.at(2));

    // static_assert requires the hash to work in constant expressions. Empty text leaves the
    // FNV-1a starting value unchanged, which is 2166136261.
    static_assert(Common::fnv1a_hash("") == 2166136261U);
    static_assert(Common::fnv1a_hash("a") == 0xe40c292cU);
    EXPECT_EQ(Common::fnv1a_hash("foobar"), 0xbf9cf968U);

    EXPECT_STREQ(Common::signpost_route_not_set_message, "Route must be set before accessing signpost data.");
    EXPECT_STREQ(Common::signpost_edge_from_position_field, "EdgeFrmPos");
    EXPECT_STREQ(Common::directions_condition_names[8], "checkTurnAngle");
    EXPECT_STREQ(Common::directions_check_keys[3], "keyDestination");
    EXPECT_STREQ(Common::road_name_separator, " ");
}

// The locale is made, and a missing one reported, at the process's first call.
TEST(Directions_vocabulary, the_environment_locale_or_the_classic_one_reported_once)
{
    // A true result ends the case in this process. The checks below rely on no earlier call having
    // made the locale already.
    if (run_in_fresh_process())
        return;
    // The tests run with LANG=en_US.UTF-8, which machines rarely generate: the
    // classic locale stands in for it then, with one report.
    bool environment_locale_exists = true;
    try {
        // Constructing the environment's locale throws runtime_error if the system does not have
        // it, so this probe decides which outcome to expect below.
        std::locale("");
    } catch (const std::runtime_error&) {
        environment_locale_exists = false;
    }
    // Capturing must begin before the first call, which is when a report is written. It covers the
    // second call too, so a repeated report would be seen.
    testing::internal::CaptureStderr();
    const std::locale& locale = Common::create_environment_locale();
    EXPECT_EQ(&locale, &Common::create_environment_locale());
    const std::string reported = testing::internal::GetCapturedStderr();
    if (environment_locale_exists) {
        EXPECT_EQ(locale.name(), std::locale("").name());
        EXPECT_EQ(reported, "");
    } else {
        EXPECT_EQ(locale.name(), "C");
        EXPECT_NE(reported.find("locale is not available"), std::string::npos) << reported;
        // The first line break must be the last character, so there is exactly one line. A report
        // of 40 characters must have its first break at index 39.
        EXPECT_EQ(reported.find('\n'), reported.size() - 1) << "reported once";
    }
}

TEST(Engine_constants, renderer_label_locator_and_dictionary_texts)
{
    EXPECT_STREQ(Common::unique_value_null_text, "<Null>");
    EXPECT_STREQ(Common::draw_visitor_name, "draw");
    for (float component : Common::zero_vector_4f)
        EXPECT_EQ(component, 0.0F);

    EXPECT_STREQ(Common::locator_name_field, "Loc_name");
    struct Id_case
    {
        std::string text;
        bool no_value;
    };
    const Id_case ids[] = {
        { "", true },
        { Common::locator_class_id_pattern, true },
        { "{" + std::string(36, 'z') + "}", true }, // 38 characters in braces, whatever lies inside
        { "{" + std::string(35, '0') + "}", false }, // 37 characters
        { "[" + std::string(36, '0') + "}", false },
        { "{" + std::string(36, '0') + "]", false },
        { "Street", false },
    };
    // Apart from empty text, three conditions must hold together: 38 characters, an opening brace
    // and a closing brace. Breaking any one of them makes the text an ordinary value.
    for (const Id_case& c : ids)
        EXPECT_EQ(Common::is_empty_or_class_id(c.text), c.no_value) << c.text;

    // Sets compare by content, so the order in which the keys are written here has no effect.
    EXPECT_EQ(Common::first_label_key_set(), (std::set<std::string> { "mf", "nx", "ny", "ox", "oy" }));
    EXPECT_EQ(Common::second_label_key_set(), (std::set<std::string> { "rf", "oa", "na" }));
    EXPECT_STREQ(Common::label_min_scale_key, "smn");
    EXPECT_STREQ(Common::label_max_scale_key, "smx");
    EXPECT_STREQ(Common::label_o_key, "o");
    // The expected value is rounded to seven decimals, so the comparison allows a difference of
    // 1e-7.
    EXPECT_NEAR(Common::cos_95_degrees(), -0.0871557, 1e-7);

    const std::pair<const char*, const char*> dictionary[] = {
        { Common::dictionary_items_table, "ITEMS" },
        { Common::dictionary_classes_table, "CLASSES" },
        { Common::dictionary_label_rules_table, "LabelRules" },
        { Common::dictionary_key_column, "Key" },
        { Common::dictionary_symbol_column, "Symbol" },
        { Common::dictionary_expression_column, "Expression" },
        { Common::dictionary_placement_column, "Placement" },
        { Common::dictionary_content_column, "CONTENT" },
        { Common::dictionary_tags_column, "TAGS" },
        { Common::dictionary_category_column, "CATEGORY" },
        { Common::dictionary_provider_initial_text, "0000000000" },
    };
    // Compares the characters, not the pointers, so the constants may be stored anywhere.
    for (const auto& [constant, text] : dictionary)
        EXPECT_STREQ(constant, text);
}
