// Attribute domains as values: the checks of codes and bounds with their
// error codes and texts, the default bounds of each type, the two documents
// byte for byte and how they read back, and damaged documents refused with
// Bad_xml_exception.

#include "geodatabase/definitions/Coded_value_domain.h"
#include "geodatabase/definitions/Range_domain.h"

#include "common/errors/Common_exceptions.h"
#include "common/errors/Sqlite_exception.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/errors/Geodatabase_exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace Domain_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
using Gdb::Row_value;
using Gdb::Value_type;

// Serves both as the expected output and as input for reading, so the writer and the reader are
// held to the same bytes. An empty description is written as a pair of tags, the owner as a single
// closed tag.
constexpr char status_document[]
    = "<GPCodedValueDomain2 xsi:type=\"typens:GPCodedValueDomain2\"><DomainName>Status</DomainName>"
      "<FieldType>vexaFieldTypeInteger</FieldType><MergePolicy>vexaMPTDefaultValue</MergePolicy>"
      "<SplitPolicy>vexaSPTDefaultValue</SplitPolicy><Description></Description><Owner />"
      "<CodedValues xsi:type=\"typens:ArrayOfCodedValue\"><CodedValue xsi:type=\"typens:CodedValue\">"
      "<Name>Open</Name><Code xsi:type=\"xs:int\">1</Code></CodedValue></CodedValues></GPCodedValueDomain2>";

// MaxValue stands before MinValue, and the reader insists on it, as the damaged documents below
// show. The ampersand is escaped, and -3.0 is written without a fraction.
constexpr char depth_document[]
    = "<GPRangeDomain2 xsi:type=\"typens:GPRangeDomain2\"><DomainName>Depth</DomainName>"
      "<FieldType>vexaFieldTypeDouble</FieldType><MergePolicy>vexaMPTSumValues</MergePolicy>"
      "<SplitPolicy>vexaSPTGeometryRatio</SplitPolicy><Description>m &amp; cm</Description><Owner />"
      "<MaxValue xsi:type=\"xs:double\">12.5</MaxValue><MinValue xsi:type=\"xs:double\">-3</MinValue>"
      "</GPRangeDomain2>";

// The text is copied into a string because the writer ends with this call. With with_namespaces
// set, the root element also carries the xmlns declarations.
std::string written(const Gdb::Domain& domain, bool with_namespaces = false)
{
    Gdb::Xml_item_writer writer;
    domain.write_xml(writer, with_namespaces);
    return std::string(writer.text());
}

// Kind has to fit the root element of the document: reading a coded value document as a
// Range_domain throws Bad_xml_exception. The domain starts out default-constructed and takes its
// name, type and values from the document.
template <typename Kind>
Kind read(const std::string& document)
{
    Gdb::Xml_item_reader reader;
    reader.open(document.data(), document.size());
    Kind domain;
    domain.read_xml(reader);
    return domain;
}

// The code and what() of the engine exception the call throws; 0 and empty
// when it returns.
std::pair<int, std::string> failure(const std::function<void()>& call)
{
    // Only engine exceptions are turned into a result. Any other exception passes through and
    // fails the test, which the cut documents further down rely on.
    try {
        call();
    } catch (const Common::Exception& error) {
        return { error.code(), error.what() };
    }
    return { 0, {} };
}

TEST(Domain, checks_raise_the_listed_codes_and_texts_and_change_nothing)
{
    Gdb::Coded_value_domain status("Status", Value_type::int32);
    status.add_coded_value(Row_value(std::int32_t(1)), "Open");
    Gdb::Range_domain shorts("Small", Value_type::int16);
    // The maximum stays at the int16 default of 32767, which the equal-bounds case below uses.
    shorts.set_min_value(Row_value(std::int16_t(-5)));
    Gdb::Range_domain strings;
    // The null minimum has to come from a document with xsi:nil, since the setters refuse a null,
    // as the case of the null maximum shows.
    Gdb::Range_domain unset_double = read<Gdb::Range_domain>(
        "<GPRangeDomain2><DomainName>D</DomainName><FieldType>vexaFieldTypeDouble</FieldType><MergePolicy/>"
        "<SplitPolicy/><Description/><Owner/><MaxValue xsi:type=\"xs:double\">1</MaxValue>"
        "<MinValue xsi:nil=\"true\"/></GPRangeDomain2>");

    const std::string mismatch = "Data type mismatch";
    // One call and the failure expected of it. Code 0 with an empty text means that the call has
    // to succeed.
    struct Case
    {
        const char* label;
        std::function<void()> call;
        int code;
        std::string what;
    };
    // The cases share the domains above and run in this order. The maximum of -6 has to be tried
    // while the minimum is still -5; the next case raises the minimum to 32767, which is allowed
    // because equal bounds are valid.
    const Case cases[] = {
        { "code of another type", [&] { status.add_coded_value(Row_value(std::int16_t(2)), "x"); }, 1020, mismatch },
        { "duplicate code", [&] { status.add_coded_value(Row_value(std::int32_t(1)), "again"); }, 3011,
            "Value is already present in the coded value domain." },
        { "coded contains another type", [&] { status.contains_value(Row_value("1")); }, 1020, mismatch },
        { "range contains another type", [&] { shorts.contains_value(Row_value(std::int32_t(0))); }, 1020, mismatch },
        { "minimum of another type", [&] { shorts.set_min_value(Row_value(std::int32_t(0))); }, 1020, mismatch },
        { "maximum null", [&] { shorts.set_max_value(Row_value()); }, 1020, mismatch },
        { "maximum below minimum", [&] { shorts.set_max_value(Row_value(std::int16_t(-6))); }, 3027,
            "The minimum of a range domain cannot be greater than the maximum." },
        { "minimum equal to the maximum", [&] { shorts.set_min_value(Row_value(std::int16_t(32767))); }, 0, "" },
        { "null opposite bound", [&] { unset_double.set_max_value(Row_value(2.0)); }, 2, "Null value" },
        { "contains with a null bound", [&] { unset_double.contains_value(Row_value(0.5)); }, 2, "Null value" },
        { "range of strings", [] { Gdb::Range_domain("S", Value_type::string); }, 3026,
            "The type is not support by the domain." }, // spelled as published; do not correct
        { "range of guids", [] { Gdb::Range_domain("G", Value_type::guid); }, 3026,
            "The type is not support by the domain." }, // spelled as published; do not correct
        { "copy a range into coded values", [&] { status.copy_from(shorts); }, 3013,
            "The wrong item type was passed to a polymorphic function." },
        { "copy coded values into a range", [&] { shorts.copy_from(status); }, 3013,
            "The wrong item type was passed to a polymorphic function." },
    };
    for (const Case& c : cases) {
        const auto [code, what] = failure(c.call);
        EXPECT_EQ(code, c.code) << c.label;
        EXPECT_EQ(what, c.what) << c.label;
    }
    // Nothing failed half-way: one code, and the bounds of the successes only.
    ASSERT_EQ(status.coded_values().size(), 1u);
    EXPECT_EQ(status.coded_values()[0].name, "Open");
    // The refused copy from the int16 range must not have touched the type either.
    EXPECT_EQ(status.field_type(), Value_type::int32);
    // Of all the calls on shorts, only the one with 32767 got through. The refused -6 left the
    // maximum at its default, so both bounds are now equal.
    EXPECT_EQ(shorts.min_value(), Row_value(std::int16_t(32767)));
    EXPECT_EQ(shorts.max_value(), Row_value(std::int16_t(32767)));
    EXPECT_TRUE(unset_double.min_value().is_null());
    // The refused 2.0 was not kept: the maximum is still the 1 from the document.
    EXPECT_EQ(unset_double.max_value(), Row_value(1.0));
}

TEST(Domain, short_bounds_compare_as_16_bit_values_and_contain_both_ends)
{
    Gdb::Range_domain small("Small", Value_type::int16);
    small.set_min_value(Row_value(std::int16_t(-5)));
    small.set_max_value(Row_value(std::int16_t(100)));
    // -6 is below the minimum of -5. The refused call leaves the earlier maximum of 100 in place.
    EXPECT_THROW(small.set_max_value(Row_value(std::int16_t(-6))), Gdb::Min_max_reversed_exception);
    EXPECT_EQ(small.max_value(), Row_value(std::int16_t(100)));
    EXPECT_TRUE(small.contains_value(Row_value(std::int16_t(-5))));
    EXPECT_TRUE(small.contains_value(Row_value(std::int16_t(100))));
    EXPECT_FALSE(small.contains_value(Row_value(std::int16_t(101))));
    EXPECT_FALSE(small.contains_value(Row_value(std::int16_t(-6))));
    // Moving the minimum up to the maximum leaves a range of exactly one value: 100 is inside, 99
    // is not.
    small.set_min_value(Row_value(std::int16_t(100)));
    EXPECT_TRUE(small.contains_value(Row_value(std::int16_t(100))));
    EXPECT_FALSE(small.contains_value(Row_value(std::int16_t(99))));

    Gdb::Range_domain dates("When", Value_type::date);
    // The value is one above the default maximum for dates, so it is refused even though no
    // maximum was ever set. The default maximum itself is still contained, as the last check
    // shows.
    EXPECT_THROW(dates.set_min_value(Row_value(Common::Date_time(253402300799001))), Gdb::Min_max_reversed_exception);
    dates.set_min_value(Row_value(Common::Date_time(0)));
    EXPECT_FALSE(dates.contains_value(Row_value(Common::Date_time(-1))));
    EXPECT_TRUE(dates.contains_value(Row_value(Common::Date_time(253402300799000))));
}

TEST(Domain, default_bounds_span_each_type_and_nan_is_never_contained)
{
    // A type with the bounds that a new range domain of that type must have before any setter is
    // called.
    struct Case
    {
        Value_type type;
        Row_value min;
        Row_value max;
    };
    // The int32 minimum is written as -2147483647 - 1 because C++ has no negative literals:
    // 2147483648 does not fit a 32-bit int, so the literal would take a wider type.
    const Case cases[] = {
        { Value_type::int16, Row_value(std::int16_t(-32768)), Row_value(std::int16_t(32767)) },
        { Value_type::int32, Row_value(std::int32_t(-2147483647 - 1)), Row_value(std::int32_t(2147483647)) },
        { Value_type::int64, Row_value(std::numeric_limits<std::int64_t>::min()),
            Row_value(std::int64_t(9223372036854775807)) },
        { Value_type::float32, Row_value(float(-3.4028234663852886e38)), Row_value(float(3.4028234663852886e38)) },
        { Value_type::float64, Row_value(-1.7976931348623157e308), Row_value(1.7976931348623157e308) },
        { Value_type::date, Row_value(Common::Date_time(-210866760000000)),
            Row_value(Common::Date_time(253402300799000)) },
    };
    for (const Case& c : cases) {
        const Gdb::Range_domain domain("D", c.type);
        // The type is printed as a number to tell which row of the table failed.
        EXPECT_EQ(domain.min_value(), c.min) << static_cast<int>(c.type);
        EXPECT_EQ(domain.max_value(), c.max) << static_cast<int>(c.type);
        EXPECT_TRUE(domain.previous_name().empty());
        EXPECT_EQ(domain.merge_policy(), Gdb::Merge_policy::default_value);
        EXPECT_EQ(domain.split_policy(), Gdb::Split_policy::default_value);
    }
    const Gdb::Range_domain singles("F", Value_type::float32);
    const Gdb::Range_domain doubles("D", Value_type::float64);
    EXPECT_TRUE(singles.contains_value(Row_value(0.0f)));
    // Negative values guard against taking numeric_limits::min() as the lower bound: for
    // floating-point types that is the smallest positive normal value, not the lowest one.
    EXPECT_TRUE(singles.contains_value(Row_value(-1.5f)));
    EXPECT_TRUE(doubles.contains_value(Row_value(-1e300)));
    // Every ordered comparison with NaN is false. A check that only rejects values below the
    // minimum or above the maximum would let NaN in, so containment has to require that both
    // comparisons hold.
    EXPECT_FALSE(singles.contains_value(Row_value(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_FALSE(doubles.contains_value(Row_value(std::nan(""))));
}

TEST(Domain, copy_from_takes_values_but_not_name_or_policies)
{
    Gdb::Coded_value_domain source("Source", Value_type::string);
    source.set_description("kinds");
    source.set_merge_policy(Gdb::Merge_policy::sum_values);
    source.add_coded_value(Row_value("a"), "A");
    // The target starts with another type on purpose: the codes are strings, so the field type has
    // to come over with them.
    Gdb::Coded_value_domain target("Target", Value_type::int32);
    target.copy_from(source);
    EXPECT_EQ(target.name(), "Target");
    EXPECT_EQ(target.field_type(), Value_type::string);
    EXPECT_EQ(target.description(), "kinds");
    // The source has sum_values, but the target keeps the policy it had.
    EXPECT_EQ(target.merge_policy(), Gdb::Merge_policy::default_value);
    EXPECT_TRUE(target.contains_value(Row_value("a")));

    Gdb::Range_domain range("Range", Value_type::int32);
    range.set_max_value(Row_value(std::int32_t(9)));
    // The same rule for ranges: an int16 domain becomes int32 along with its bounds, while the
    // duplicate policy set beforehand stays.
    Gdb::Range_domain copy("Copy", Value_type::int16);
    copy.set_split_policy(Gdb::Split_policy::duplicate);
    copy.copy_from(range);
    EXPECT_EQ(copy.max_value(), Row_value(std::int32_t(9)));
    EXPECT_EQ(copy.field_type(), Value_type::int32);
    EXPECT_EQ(copy.split_policy(), Gdb::Split_policy::duplicate);
    EXPECT_EQ(copy.name(), "Copy");
}

TEST(Domain, documents_are_written_byte_for_byte)
{
    Gdb::Coded_value_domain status("Status", Value_type::int32);
    status.add_coded_value(Row_value(std::int32_t(1)), "Open");
    EXPECT_EQ(written(status), status_document);
    EXPECT_EQ(status.catalog_values().properties, 1);
    // The domains test reads DatasetSubtype1 of a stored domain as NULL, so this -1 does not reach
    // the catalog as a number.
    EXPECT_EQ(status.catalog_values().subtype_1, -1);
    EXPECT_TRUE(status.catalog_values().path.empty());

    Gdb::Range_domain depth("Depth", Value_type::float64);
    // Each setter checks against the other bound as it stands. 12.5 and -3 both lie within the
    // float64 defaults, so either order would do.
    depth.set_max_value(Row_value(12.5));
    depth.set_min_value(Row_value(-3.0));
    depth.set_description("m & cm");
    depth.set_merge_policy(Gdb::Merge_policy::sum_values);
    depth.set_split_policy(Gdb::Split_policy::geometry_ratio);
    EXPECT_EQ(written(depth), depth_document);

    const std::string declared = written(status, true);
    // rfind with position 0 can match only at the very start, which makes this a test for a
    // prefix.
    EXPECT_EQ(declared.rfind("<GPCodedValueDomain2 xsi:type=\"typens:GPCodedValueDomain2\" xmlns:xsi=\"", 0), 0u);
    EXPECT_LT(declared.find(" xmlns:xs=\""), declared.find(" xmlns:typens=\""));

    // A type without an item-XML name cannot be written.
    EXPECT_THROW(written(Gdb::Coded_value_domain("None", Value_type::none)), Gdb::Bad_xml_exception);
}

TEST(Domain, documents_read_back_with_names_unqualified_and_codes_as_stored)
{
    const auto status = read<Gdb::Coded_value_domain>(status_document);
    EXPECT_EQ(status.name(), "Status");
    EXPECT_EQ(status.field_type(), Value_type::int32);
    ASSERT_EQ(status.coded_values().size(), 1u);
    EXPECT_EQ(status.coded_values()[0].code, Row_value(std::int32_t(1)));
    // Writing again what was read must give the same bytes, so nothing in the document may be lost
    // or normalized on the way.
    EXPECT_EQ(written(status), status_document);

    const auto depth = read<Gdb::Range_domain>(depth_document);
    EXPECT_EQ(depth.description(), "m & cm");
    EXPECT_EQ(depth.merge_policy(), Gdb::Merge_policy::sum_values);
    EXPECT_EQ(depth.min_value(), Row_value(-3.0));
    EXPECT_EQ(written(depth), depth_document);

    // The root carries a typens prefix here, unlike the written documents; the reader has to
    // accept it as the same element.
    const std::string head = "<typens:GPCodedValueDomain2><DomainName>";
    // vexaSPTDuplicat matches no split policy, and the reader falls back to default_value instead
    // of failing. The owner's text is read past and has no effect on the name.
    const std::string middle
        = "</DomainName><FieldType>vexaFieldTypeSmallInteger</FieldType>"
          "<MergePolicy>vexaMPTAreaWeighted</MergePolicy><SplitPolicy>vexaSPTDuplicat</SplitPolicy>"
          "<Description/><Owner>ignored</Owner><CodedValues>";
    // Four codes, of which three are kept. The list ends at the first element that is not a
    // CodedValue, so D after Other is dropped. A and B share the code 7, and C is a string in a
    // small-integer domain.
    const std::string codes = "<CodedValue><Name>A</Name><Code xsi:type=\"xs:short\">7</Code></CodedValue>"
                              "<CodedValue><Name>B</Name><Code xsi:type=\"xs:short\">7</Code></CodedValue>"
                              "<CodedValue><Name>C</Name><Code xsi:type=\"xs:string\">x</Code></CodedValue>"
                              "<Other/><CodedValue><Name>D</Name><Code xsi:type=\"xs:short\">8</Code></CodedValue>";
    const auto owned = read<Gdb::Coded_value_domain>(
        head + "owner.Status" + middle + codes + "</CodedValues></typens:GPCodedValueDomain2>");
    // The part before the dot is an owner and is cut off. In the quoted name below the dot belongs
    // to the name, so a.b stays whole and loses only its quotes.
    EXPECT_EQ(owned.name(), "Status");
    EXPECT_EQ(owned.merge_policy(), Gdb::Merge_policy::area_weighted);
    EXPECT_EQ(owned.split_policy(), Gdb::Split_policy::default_value);
    const std::vector<Gdb::Coded_value> kept = owned.coded_values();
    ASSERT_EQ(kept.size(), 3u);
    // add_coded_value refuses a repeated code, but reading keeps whatever is stored, including
    // codes of another type than the field's.
    EXPECT_EQ(kept[1].code, kept[0].code);
    EXPECT_EQ(kept[2].code.type(), Value_type::string);
    const auto quoted = read<Gdb::Coded_value_domain>(
        head + "&quot;a.b&quot;" + middle + codes + "</CodedValues></typens:GPCodedValueDomain2>");
    EXPECT_EQ(quoted.name(), "a.b");
}

TEST(Domain, damaged_documents_are_bad_xml)
{
    // Writing a domain without codes succeeds; it is the reader that refuses the empty list.
    const std::string empty_codes = written(Gdb::Coded_value_domain("Empty", Value_type::int32));
    // Replaces the whole list with a single CodedValue that has neither Name nor Code. The search
    // text includes the space after the tag name, so it skips the enclosing CodedValues.
    std::string childless = status_document;
    const std::size_t codes = childless.find("<CodedValue xsi");
    childless.replace(codes, childless.find("</CodedValues>") - codes, "<CodedValue/>");
    // Turns the first bound into a second MinValue, so that MaxValue is missing. Both replacements
    // keep the length, so the positions of the rest do not move.
    std::string swapped = depth_document;
    swapped.replace(swapped.find("MaxValue"), 8, "MinValue").replace(swapped.find("</MaxValue>"), 11, "</MinValue>");
    for (const std::string& document : { empty_codes, childless })
        EXPECT_THROW(read<Gdb::Coded_value_domain>(document), Gdb::Bad_xml_exception) << document;
    EXPECT_THROW(read<Gdb::Range_domain>(swapped), Gdb::Bad_xml_exception);
    EXPECT_THROW(read<Gdb::Range_domain>(status_document), Gdb::Bad_xml_exception);

    // Cut at every byte: a correct read or Bad_xml_exception, nothing else.
    for (const std::string& document : { std::string(status_document), std::string(depth_document) }) {
        // Begins with an empty text and stops one byte short of the full document, so each pass
        // has something cut off.
        for (std::size_t length = 0; length < document.size(); ++length) {
            const std::string cut = document.substr(0, length);
            const auto [code, what] = failure([&] {
                // Both documents begin with GP after the bracket, so the character at index 3
                // tells them apart: C for the coded values, R for the range. The full document is
                // asked, because a short cut may not have that character.
                if (document[1] == 'G' && document[3] == 'C')
                    read<Gdb::Coded_value_domain>(cut);
                else
                    read<Gdb::Range_domain>(cut);
            });
            // 3003 is the code of Bad_xml_exception; 0 means that the read returned normally.
            EXPECT_TRUE(code == 3003 || code == 0) << length << ": " << code;
        }
    }
}

TEST(Domain, a_hundred_thousand_codes_read_in_order)
{
    // Adding codes one by one refuses duplicates, so only 1000 distinct ones are built this way.
    // The rest of the volume comes from repeating their XML 100 times, which works because reading
    // keeps repeated codes.
    Gdb::Coded_value_domain many("Many", Value_type::int32);
    for (std::int32_t code = 0; code < 1000; ++code)
        many.add_coded_value(Row_value(code), "n" + std::to_string(code));
    const std::string thousand = written(many);
    // The trailing space keeps the search from stopping at the CodedValues element. From here to
    // the end tag lies the text of all 1000 codes, without the list element around them.
    const std::size_t first = thousand.find("<CodedValue ");
    const std::size_t end = thousand.find("</CodedValues>");
    std::string body;
    for (int copy = 0; copy < 100; ++copy)
        body += thousand.substr(first, end - first);
    const auto read_back = read<Gdb::Coded_value_domain>(thousand.substr(0, first) + body + thousand.substr(end));
    const std::vector<Gdb::Coded_value> codes = read_back.coded_values();
    ASSERT_EQ(codes.size(), 100000u);
    // Index 99999 is the last code of the last copy, so its name is n999. Index 1000 opens the
    // second copy and has the code 0 again.
    EXPECT_EQ(codes[99999].name, "n999");
    EXPECT_EQ(codes[1000].code, Row_value(std::int32_t(0)));
}

} // namespace Domain_test
