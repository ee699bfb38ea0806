/*
 * Checks how the text of a locator file becomes key and value entries: the rules for one line, the
 * order and lookup of the map, whole files with either line ending, a missing file, and the
 * joining of repeated keys into a property set. The helpers form a chain: read_entries writes the
 * bytes to disk, has them read into a map that already holds an entry, and returns the result as a
 * list. The files share one folder, so each test uses file names of its own.
 */
#include "geocoding/locator/locator_property_file.h"

#include "common/errors/Common_exceptions.h"
#include "geocoding/common/Property_set_impl.h"
#include "geocoding/locator/Locator_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace locator_property_file_test {

namespace Common = Vexa_runtimecore::Common;
namespace Geocoding = Vexa_runtimecore::Geocoding;

using Entries = std::vector<std::pair<std::string, std::string>>;

// Writes the file into the test's private temporary folder.
std::string write_file(const std::string& name, const std::string& bytes)
{
    // getenv gives null when TMPDIR is unset, and a std::string must not be built from null, hence
    // the fallback.
    const char* folder = std::getenv("TMPDIR");
    const std::string path = std::string(folder ? folder : "/tmp") + "/" + name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a reader gets the path. Binary mode keeps "\r\n" and "\n" as given.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Keeps the map's iteration order, so comparing two lists also compares the order of the keys and
// of repeated keys.
Entries entries_of(const Geocoding::Locator_property_map& map)
{
    return Entries(map.begin(), map.end());
}

Entries read_entries(const std::string& name, const std::string& bytes)
{
    Geocoding::Locator_property_map map;
    // Expected lists do not contain this entry, so they match only if reading drops what the map
    // held before.
    map.emplace("stale", "entry");
    Geocoding::read_locator_property_file(write_file(name, bytes), map);
    return entries_of(map);
}

// Puts a "\r" before each "\n"; a last line without a line break stays without one.
std::string with_crlf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

TEST(Locator_property_file, line_rules)
{
    struct Case
    {
        const char* line;
        // When false, the row expects no entry, and key and value are not checked.
        bool entry;
        const char* key;
        const char* value;
    };
    // The first "=" splits the line, so "a=b=c" gives "a" and "b=c". Blanks and a final "\r" are
    // cut, and ";" starts a comment only as the first character that is not blank. One pair of
    // quotes around the whole value is removed and the inside trimmed again; a lone quote, or
    // quotes that do not enclose the value, stay.
    const Case cases[] = {
        { "Key=Value", true, "Key", "Value" },
        { "  Key  =  Value  \r", true, "Key", "Value" },
        { "", false, "", "" },
        { " \t\r", false, "", "" },
        { "; a comment", false, "", "" },
        { "   ; a comment after blanks", false, "", "" },
        { "Key ; not a comment = v", true, "Key ; not a comment", "v" },
        { "a=b=c", true, "a", "b=c" },
        { "JustAKey", true, "JustAKey", "" },
        { "=value", true, "", "value" },
        { "Key=\"  quoted value \"", true, "Key", "quoted value" },
        { "Key=\"\"", true, "Key", "" },
        { "Key=\"", true, "Key", "\"" },
        { "Key=\"half", true, "Key", "\"half" },
        { "Key=a\"b\"", true, "Key", "a\"b\"" },
        { "Key=\"\"x\"\"", true, "Key", "\"x\"" },
    };
    for (const Case& c : cases) {
        // Old text is put in first, so a row that expects an empty key or value fails if the
        // parser leaves its outputs untouched.
        std::string key = "old key";
        std::string value = "old value";
        EXPECT_EQ(Geocoding::parse_property_line(c.line, key, value), c.entry) << c.line;
        if (c.entry) {
            EXPECT_EQ(key, c.key) << c.line;
            EXPECT_EQ(value, c.value) << c.line;
        }
    }
}

TEST(Locator_property_file, map_order_and_case_insensitive_lookup)
{
    Geocoding::Locator_property_map map;
    for (const char* key : { "bb", "B", "Aa", "a", "CL.Locator", "ab", "cl.locator" })
        map.emplace(key, key);
    // Shorter keys come first, keys of one length go by letter without regard to case, and keys
    // that differ only in case stay in the order they were added. So "B" stands before "Aa" by
    // length, and "Aa" before "ab" by its second letter.
    Entries expected = { { "a", "a" }, { "B", "B" }, { "Aa", "Aa" }, { "ab", "ab" }, { "bb", "bb" },
        { "CL.Locator", "CL.Locator" }, { "cl.locator", "cl.locator" } };
    EXPECT_EQ(entries_of(map), expected);
    // No key is spelled this way; both stored spellings count as equal to it.
    EXPECT_EQ(map.count("CL.LOCATOR"), 2u);
    EXPECT_EQ(map.find("AB")->second, "ab");
    EXPECT_EQ(map.count("abc"), 0u);
}

TEST(Locator_property_file, crlf_and_lf_files_give_the_same_entries)
{
    // The last line has no line break, so the end of the file must complete an entry too.
    const std::string text = "; Orbique locator\n"
                             "Description = Streets of \"Straße\"\n"
                             "MinimumMatchScore=85\n"
                             "   \n"
                             "Street=\"Rue de l'Église\"\n"
                             "Street = Ōdōri\n"
                             "street=улица Ленина\n"
                             "NoValue\n"
                             "=orphan";
    const Entries lf = read_entries("lf.loc", text);
    const Entries crlf = read_entries("crlf.loc", with_crlf(text));
    EXPECT_EQ(lf, crlf);
    // Key lengths run 0, 6, 7, 11, 17. The three Street lines keep their file order although one
    // differs in case, and the quotes around Straße stay because they do not enclose the whole
    // value.
    const Entries expected
        = { { "", "orphan" }, { "Street", "Rue de l'Église" }, { "Street", "Ōdōri" }, { "street", "улица Ленина" },
              { "NoValue", "" }, { "Description", "Streets of \"Straße\"" }, { "MinimumMatchScore", "85" } };
    EXPECT_EQ(lf, expected);
}

TEST(Locator_property_file, a_missing_file_fails_as_not_found)
{
    Geocoding::Locator_property_map map;
    map.emplace("kept", "until read");
    try {
        // x.loc is really written, so the folder exists and only the name with the suffix is
        // missing.
        Geocoding::read_locator_property_file(write_file("x.loc", "") + ".missing", map);
        ADD_FAILURE() << "no exception";
    } catch (const Common::File_not_found_exception& e) {
        EXPECT_EQ(e.message(), "");
        EXPECT_EQ(e.facility(), 5);
    }
}

TEST(Locator_property_file, fill_property_set_joins_repeated_keys)
{
    Geocoding::Locator_property_map map;
    // Some literals are broken after a hex escape because "\x" takes in every hex digit that
    // follows: an "e", "d" or "c" right after it would become part of the number.
    Geocoding::read_locator_property_file(write_file("joined.loc",
                                              "Fields=A\n"
                                              "UseManagedDictionaries=false\n"
                                              "FIELDS=B\n"
                                              "RuntimeMemoryLimit=1\n"
                                              "fields=\"C\"\n"
                                              "Name=Stra\xC3\x9F"
                                              "e \xC5\x8C"
                                              "d\xC5\x8Dri\n"
                                              "Bad=a\xC3(b\xFF"
                                              "c\n"),
        map);
    Geocoding::Property_set_impl set;
    Geocoding::fill_property_set(map, set);

    std::vector<std::string> names;
    set.get_property_names(names);
    // Seven lines give five names, since the three spellings of Fields become one property.
    EXPECT_EQ(names.size(), 5u);
    Geocoding::Variant value;
    ASSERT_TRUE(set.get_property("Fields", value));
    EXPECT_EQ(value.kind(), Geocoding::Variant_kind::String);
    // The values are joined with "|" in file order, the quotes around C already removed.
    EXPECT_EQ(value.to_wstring(), u"A|B|C");
    // Unlike the map, the set tells upper from lower case, and the joined property goes by the
    // spelling that came first.
    EXPECT_FALSE(set.get_property("FIELDS", value));
    ASSERT_TRUE(set.get_property("Name", value));
    EXPECT_EQ(value.to_wstring(), u"Straße Ōdōri");
    EXPECT_EQ(value.to_utf8(),
        "Stra\xC3\x9F"
        "e \xC5\x8C"
        "d\xC5\x8Dri");
    // "\xC3" opens a sequence that "(" cannot continue, and "\xFF" occurs in no UTF-8 text, so
    // both bytes go while the characters around them stay.
    ASSERT_TRUE(set.get_property("Bad", value));
    EXPECT_EQ(value.to_wstring(), u"a(bc"); // malformed bytes are dropped, never passed on
    // These keys are properties like any other; the caller's settings alone decide.
    ASSERT_TRUE(set.get_property("RuntimeMemoryLimit", value));
    EXPECT_EQ(value.to_wstring(), u"1");
    // Built without the map or the set, so it shows the defaults: the limit is 400 * 1048576
    // bytes, not the 1 from the file.
    const Geocoding::Locator_settings settings;
    EXPECT_EQ(settings.memory_limit, 419430400u);
    EXPECT_TRUE(settings.preload_dictionaries);
    EXPECT_TRUE(settings.cache_relations);
    EXPECT_FALSE(settings.exclude_redundant_relations);
}

TEST(Locator_property_file, large_files_are_read_whole)
{
    std::string many_lines;
    many_lines.reserve(8'000'000);
    // Even numbers go under Other and odd ones under Key, 500,000 lines each.
    for (int i = 0; i < 1'000'000; ++i)
        many_lines += (i % 2 ? "Key=" : "Other = ") + std::to_string(i) + "\r\n";
    Geocoding::Locator_property_map map;
    Geocoding::read_locator_property_file(write_file("many.loc", many_lines), map);
    EXPECT_EQ(map.size(), 1'000'000u);
    EXPECT_EQ(map.count("key"), 500'000u);
    // Among equal keys the lookup is expected to give the one read first, which is number 0.
    EXPECT_EQ(map.find("Other")->second, "0");

    // One line of over a million characters must come back uncut, with only its quotes removed.
    const std::string long_value(1'000'000, 'x');
    const Entries one = read_entries("long.loc", "Long=\"" + long_value + "\"\n");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].second, long_value);
}

} // namespace locator_property_file_test
