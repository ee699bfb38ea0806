/*
 * Exercises a property set that holds Variants under string keys, the typed readers that convert a
 * stored value, and copy_properties between two sets. Each test builds its own sets, so nothing
 * carries over from one test to another. The readers are held to three separate outcomes: a
 * missing key gives the caller's default, a stored empty Variant gives the zero value of the type,
 * and text that cannot be converted throws.
 */
#include "geocoding/common/Property_set_impl.h"
#include "geocoding/common/property_readers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace Property_set_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;
using Geocoding::Variant;

TEST(Property_set_impl, keys_are_exact_and_missing_keys_leave_the_output)
{
    Geocoding::Property_set_impl set;
    set.set_property("MaxCandidates", Variant(10.0));
    Variant out(std::u16string(u"untouched"));
    EXPECT_FALSE(set.get_property("maxcandidates", out));
    EXPECT_EQ(out.to_wstring(), u"untouched");
    ASSERT_TRUE(set.get_property("MaxCandidates", out));
    EXPECT_EQ(out.to_double(), 10.0);

    const Variant replacement = Variant::make_int(3);
    set.set_property("MaxCandidates", replacement);
    // A key that holds an empty Variant still counts as present, so "Other" has to appear among
    // the names below.
    set.set_property("Other", Variant());
    set.get_property("MaxCandidates", out);
    EXPECT_EQ(out.to_int(), 3);

    // The stale entry shows that get_property_names replaces the content of the vector instead of
    // adding to it. The names are sorted before the comparison, so the test relies on no order of
    // the keys.
    std::vector<std::string> names { "stale" };
    set.get_property_names(names);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> { "MaxCandidates", "Other" }));
}

TEST(Property_set_impl, typed_readers)
{
    Geocoding::Property_set_impl set;
    set.set_property("Empty", Variant());
    set.set_property("Flag", Variant(std::u16string(u"True")));
    set.set_property("Count", Variant(std::u16string(u" 25 ")));
    set.set_property("Bad", Variant(std::u16string(u"abc")));
    set.set_property("Ratio", Variant(std::u16string(u"0.75")));

    bool flag = false;
    Geocoding::read_bool_property(set, "Flag", false, flag);
    EXPECT_TRUE(flag);
    Geocoding::read_bool_property(set, "Missing", true, flag);
    EXPECT_TRUE(flag);
    // With true as the default, a false result proves that the stored empty value was converted
    // and the default was not used.
    Geocoding::read_bool_property(set, "Empty", true, flag);
    EXPECT_FALSE(flag);

    std::int32_t count = 0;
    Geocoding::read_int_property(set, "Count", 1, count);
    EXPECT_EQ(count, 25);
    Geocoding::read_int_property(set, "Empty", 9, count);
    EXPECT_EQ(count, 0);
    Geocoding::read_int_property(set, "Missing", 9, count);
    EXPECT_EQ(count, 9);
    // 4 is neither the default 9 nor the zero of an empty value, so finding it again after the
    // throw proves that a failed read writes nothing.
    count = 4;
    try {
        Geocoding::read_int_property(set, "Bad", 9, count);
        ADD_FAILURE() << "a stored text that is no number must fail";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "invalid stol argument");
    }
    EXPECT_EQ(count, 4);

    double ratio = 0;
    Geocoding::read_double_property(set, "Ratio", 1, ratio);
    EXPECT_EQ(ratio, 0.75);
    Geocoding::read_double_property(set, "Empty", 1, ratio);
    EXPECT_EQ(ratio, 0.0);

    std::u16string text;
    Geocoding::read_string_property(set, "Missing", u"default", text);
    EXPECT_EQ(text, u"default");
    Geocoding::read_string_property(set, "Empty", u"default", text);
    EXPECT_EQ(text, u"");
    // The string reader keeps both spaces, while the integer reader above accepted the same stored
    // text as 25.
    Geocoding::read_string_property(set, "Count", u"default", text);
    EXPECT_EQ(text, u" 25 ");
}

TEST(Property_set_impl, copy_properties_moving_and_copying)
{
    for (const auto how : { Geocoding::Property_copy::move, Geocoding::Property_copy::copy }) {
        Geocoding::Property_set_impl source;
        source.set_property("A", Variant(1.0));
        source.set_property("B", Variant::make_array({ Variant(std::u16string(u"x")) }));
        Geocoding::Property_set_impl target;
        // "A" exists on both sides with different kinds and must be overwritten, while "Kept" is
        // only in the target and must survive the copy.
        target.set_property("A", Variant(std::u16string(u"old")));
        target.set_property("Kept", Variant::make_bool(true));

        Geocoding::copy_properties(source, target, how);

        Variant value;
        ASSERT_TRUE(target.get_property("A", value));
        EXPECT_EQ(value.to_double(), 1.0);
        ASSERT_TRUE(target.get_property("B", value));
        EXPECT_EQ(value.get_item(0).to_wstring(), u"x");
        EXPECT_TRUE(target.get_property("Kept", value));
        // The source keeps its values either way.
        ASSERT_TRUE(source.get_property("B", value));
        EXPECT_EQ(value.get_item_count(), 1u);
    }
}

} // namespace Property_set_test
