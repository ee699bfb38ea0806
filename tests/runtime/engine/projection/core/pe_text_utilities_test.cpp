// Name comparisons, copies and conversions, splitting, lines and paths.

#include "projection/core/pe_paths.h"
#include "projection/core/pe_text_compare.h"
#include "projection/core/pe_text_copy.h"
#include "projection/core/pe_text_split.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace pe_text_utilities_test {

// The comparisons return 0 for equal, as strcmp does, and so does pe_keyword_match: a match is 0,
// not 1.
TEST(Pe_text_compare, loose_comparisons_keyword_match_and_find)
{
    EXPECT_EQ(pe_name_compare_loose("GCS_WGS_1984", "gcs wgs 1984", -1), 0);
    // The limit of 18 stops before the "(1)" in which the names differ; -1 compares them to their
    // ends.
    EXPECT_EQ(pe_name_compare_loose("Transverse Mercator", "Transverse_Mercator(1)", 18), 0);
    EXPECT_NE(pe_name_compare_loose("Transverse Mercator", "Transverse_Mercator(1)", -1), 0);
    EXPECT_LT(pe_name_compare_loose("abc", "abd", -1), 0);
    // A null name counts as an empty one.
    EXPECT_EQ(pe_name_compare_loose(nullptr, "", -1), 0);
    EXPECT_EQ(pe_keyword_match("PROJCS[\"x\"]", "PROJCS"), 0);
    EXPECT_NE(pe_keyword_match("PROJECTION[", "PROJCS"), 0);
    const char* text = "PROJCS[\"a\",GEOGCS[\"b\"]]";
    // PROJCS["a", is 6 + 1 + 3 + 1 = 11 characters, so the second keyword starts at offset 11.
    EXPECT_EQ(pe_text_find_loose(text, "geogcs"), text + 11);
    EXPECT_EQ(pe_text_find_loose(text, ""), text);
    EXPECT_EQ(pe_text_find_loose(nullptr, "x"), nullptr);
    EXPECT_EQ(pe_text_find_loose("ab", "abc"), nullptr);
    // Indentation before a word near the end does not hide it.
    const char* pretty = "GEOGCS[\"g\",\n\t\t\t\t\t\t\t\t\tUNIT[\"Degree\",1.0]]";
    EXPECT_NE(pe_text_find_loose(pretty, "unit"), nullptr);
    // The plain comparison ignores case and takes "-" for "_", but unlike the loose one it counts
    // blanks.
    EXPECT_EQ(pe_name_compare("do-not-use", "DO_NOT_USE"), 0);
    EXPECT_NE(pe_name_compare("a b", "ab"), 0);
    // The wide comparisons fold case beyond ASCII too. The wide loose one skips blanks and dashes
    // but counts parentheses, which the narrow loose one skips.
    EXPECT_EQ(pe_wname_compare(u"caf\u00e9-x", u"CAF\u00c9_X"), 0);
    EXPECT_EQ(pe_wname_compare_loose(u"WGS 84 - x", u"wgs84x", -1), 0);
    EXPECT_NE(pe_wname_compare_loose(u"(a)", u"a", -1), 0);
}

// The loose key is the same exactly when the loose comparison finds two
// names equal.
TEST(Pe_text_compare, loose_keys_agree_with_the_loose_comparison)
{
    // Each of the ten names is compared with all ten, null included. Only the agreement of key and
    // comparison is demanded, so the test does not settle whether the bytes 0xC9 and 0xE9 are
    // equal.
    const char* names[] = { "GCS_WGS_1984", "gcs wgs 1984", "GCS-WGS-(1984)", "GCS_WGS_1984_", "GCS_WGS_84", "\xC9tat",
        "\xE9tat", "", "  _ ", nullptr };
    for (const char* a : names)
        for (const char* b : names)
            EXPECT_EQ(pe_name_loose_key(a) == pe_name_loose_key(b), pe_name_compare_loose(a, b, -1) == 0)
                << (a != nullptr ? a : "(null)") << " / " << (b != nullptr ? b : "(null)");
    EXPECT_EQ(pe_name_loose_key("GCS_WGS_(1984)"), "gcswgs1984");
}

TEST(Pe_text_compare, wildcards)
{
    // An empty or null text matches nothing, not even "*", while an empty pattern matches any text
    // tried here. "?" stands for exactly one character, so "a?" fails on three. Case is ignored on
    // both sides.
    const struct
    {
        const char16_t* text;
        const char* pattern;
        int match;
    } cases[] = {
        { u"Conus.LAS", "*.las", 1 },
        { u"Conus.LAS", "c?nus.*", 1 },
        { u"", "*", 0 },
        { nullptr, "*", 0 },
        { u"abc", "", 1 },
        { u"abc", "a*", 1 },
        { u"abc", "a**", 1 },
        { u"abc", "*d", 0 },
        { u"abc", "a?", 0 },
        { u"aXbXc", "a*b*c", 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(pe_wildcard_match(c.text, c.pattern), c.match) << c.pattern;
}

TEST(Pe_text_copy, utf8_and_utf16_conversions)
{
    char16_t units[16];
    // The result counts UTF-16 units without the terminator: two bytes here become one unit.
    EXPECT_EQ(pe_utf8_to_utf16(units, "\xC3\xA9", 16), 1);
    EXPECT_EQ(units[0], 0x00E9);
    // A lead byte without its continuation takes the byte after it along: the "A" (0x41) is lost
    // and a single "?" remains.
    EXPECT_EQ(pe_utf8_to_utf16(units, "\xC3\x41", 16), 1);
    EXPECT_EQ(std::u16string(units), u"?");
    // A stray continuation byte such as 0x80 is dropped without a trace, while 0xF8, which starts
    // no character, becomes "?". The literal is split because "\x80b" would be read as one longer
    // hex escape.
    EXPECT_EQ(pe_utf8_to_utf16(units,
                  "a\x80"
                  "b\xF8",
                  16),
        3);
    EXPECT_EQ(std::u16string(units), u"ab?");
    // Above U+FFFF: a surrogate pair, and back as four bytes.
    EXPECT_EQ(pe_utf8_to_utf16(units, "\xF0\x9F\x98\x80", 16), 2);
    // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give 0xD83D and its lower ten,
    // 0x200, give 0xDE00.
    EXPECT_EQ(units[0], 0xD83D);
    EXPECT_EQ(units[1], 0xDE00);
    char bytes[32];
    EXPECT_EQ(pe_utf16_to_utf8(bytes, units, 32), 4);
    EXPECT_EQ(std::string(bytes), "\xF0\x9F\x98\x80");
    // A lone surrogate becomes U+FFFD, never a three-byte surrogate.
    const char16_t lone[] = { u'a', 0xD800, u'b', 0 };
    pe_utf16_to_utf8(bytes, lone, 32);
    EXPECT_EQ(std::string(bytes),
        "a\xEF\xBF\xBD"
        "b");
    // A character spelled with more bytes than it needs is U+FFFD, never the
    // character: 0xC0 0x89 is no tab.
    for (const char* overlong : { "\xC0\x89", "\xE0\x80\xA0", "\xF0\x80\x80\x89", "\xC1\xBF" }) {
        // The whole sequence gives one replacement, not one for each of its bytes.
        EXPECT_EQ(pe_utf8_to_utf16(units, overlong, 16), 1) << overlong;
        EXPECT_EQ(units[0], 0xFFFD) << overlong;
    }
    // The smallest characters that need two, three and four bytes, U+0080, U+0800 and U+10000, lie
    // just past the overlong forms and must still be read. The last one takes two units, hence 4.
    EXPECT_EQ(pe_utf8_to_utf16(units, "\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80", 16), 4);
    EXPECT_EQ(std::u16string(units), (std::u16string { 0x80, 0x800, 0xD800, 0xDC00 }));
    // Rooms count the terminator and never split a character.
    EXPECT_EQ(pe_utf8_to_utf16(units, "abcdef", 4), 3);
    // Two characters need 4 bytes and a terminator, one more than the room of 4, so only the first
    // is written.
    EXPECT_EQ(pe_utf16_to_utf8(bytes, u"\u00e9\u00e9", 4), 2);
    // Characters are counted, not bytes: five bytes hold three.
    EXPECT_EQ(pe_utf8_length("\xC3\xA9t\xC3\xA9"), 3);
    EXPECT_EQ(pe_utf8_length(nullptr), 0);
}

TEST(Pe_text_copy, copies_labels_and_trims)
{
    char buffer[8];
    // Eight bytes of room hold seven characters and the terminator, and the result is the number
    // copied, not the length of the source.
    EXPECT_EQ(pe_upper_copy(buffer, "projection", sizeof buffer), 7);
    EXPECT_STREQ(buffer, "PROJECT");
    EXPECT_EQ(pe_upper_copy(nullptr, "x", 4), 0);
    EXPECT_EQ(pe_str_copy_n(buffer, "abcdefghij", 5), 4);
    EXPECT_STREQ(buffer, "abcd");
    char16_t label[PE_LABEL_SIZE];
    // Style 0 gives the display name, 1 the name, and 2 and 3 give both with the second in
    // parentheses. When either is missing, the other stands alone without parentheses, whatever
    // the style.
    const struct
    {
        const char* name;
        const char16_t* display;
        int style;
        const char16_t* label;
    } labels[] = {
        { "WGS_1984", u"WGS 84", 0, u"WGS 84" },
        { "WGS_1984", u"WGS 84", 1, u"WGS_1984" },
        { "WGS_1984", u"WGS 84", 2, u"WGS 84 (WGS_1984)" },
        { "WGS_1984", u"WGS 84", 3, u"WGS_1984 (WGS 84)" },
        { "", u"WGS 84", 3, u"WGS 84" },
        { "WGS_1984", nullptr, 2, u"WGS_1984" },
    };
    for (const auto& l : labels)
        EXPECT_EQ(std::u16string(pe_label_compose(label, l.name, l.display, l.style)), l.label);
    // With 1 as the last argument several integers separated by blanks are accepted; with 0 the
    // text must be a single one.
    EXPECT_EQ(pe_text_is_integer("+12 -3", 1), 1);
    EXPECT_EQ(pe_text_is_integer("+12 -3", 0), 0);
    EXPECT_EQ(pe_text_is_integer("1.5", 1), 0);
    char text[] = "  a b \t";
    EXPECT_STREQ(pe_trim(text), "a b");
    char moved[] = "\t x  ";
    // pe_trim is held only to the text it returns. This one also shifts the text to the start of
    // the array, so moved itself reads "x".
    EXPECT_STREQ(pe_trim_in_place(moved), "x");
    EXPECT_STREQ(moved, "x");
}

TEST(Pe_text_split, fields_quotes_and_limits)
{
    pe_text_fields record;
    // Blanks around a field are trimmed, and a separator inside quotes belongs to the field.
    ASSERT_EQ(pe_text_split(&record, " a ; \"b;c\" ;d ", ";"), 3);
    EXPECT_STREQ(record.fields[0], "a");
    EXPECT_STREQ(record.fields[1], "b;c");
    EXPECT_STREQ(record.fields[2], "d");
    // With no separators given, the text splits at runs of blanks and tabs, and either kind of
    // quote holds a field together.
    ASSERT_EQ(pe_text_split(&record, "x  \"y z\"\t'w'", ""), 3);
    EXPECT_STREQ(record.fields[1], "y z");
    EXPECT_STREQ(record.fields[2], "w");
    EXPECT_EQ(pe_text_split(&record, "   ", ","), 0);
    // The record holds 3071 characters and a terminator; one more refuses the whole text instead
    // of cutting it.
    EXPECT_EQ(pe_text_split(&record, std::string(3071, 'a').c_str(), ","), 1);
    EXPECT_EQ(pe_text_split(&record, std::string(3072, 'a').c_str(), ","), -1);
    std::string many;
    for (int i = 0; i < 300; ++i)
        many += "f,";
    // Fields past the 256th are dropped without an error.
    EXPECT_EQ(pe_text_split(&record, many.c_str(), ","), 256);
}

TEST(Pe_text_split, logical_lines)
{
    // TMPDIR must be set in the environment, since a std::string cannot be built from the null
    // that getenv otherwise returns.
    const std::string path = std::string(std::getenv("TMPDIR")) + "/lines.txt";
    std::FILE* file = std::fopen(path.c_str(), "w");
    std::fputs("  first \\\r\n  second\r\n\nlast \\\n", file);
    std::fclose(file);
    file = std::fopen(path.c_str(), "r");
    char buffer[3072];
    // The result is the number of physical lines joined. The backslash continues the line even
    // before "\r\n", and the indentation of the next line goes, which leaves one blank between the
    // words.
    EXPECT_EQ(pe_file_read_line(file, buffer), 2);
    EXPECT_STREQ(buffer, "first second");
    // An empty line counts as 1 with empty text, so it cannot be mistaken for the end of the file.
    EXPECT_EQ(pe_file_read_line(file, buffer), 1);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(pe_file_read_line(file, buffer), -1); // ends inside a continued line
    std::fclose(file);
}

TEST(Pe_paths, names_folders_extensions_and_joins)
{
    EXPECT_STREQ(pe_path_file_name("a/b\\c.las"), "c.las");
    EXPECT_STREQ(pe_path_file_name("c.las"), "c.las");
    char dir[8];
    EXPECT_STREQ(pe_path_dir(dir, "a\\b/c.las", sizeof dir), "a\\b");
    // A bare file name lies in ".", but an empty path stays empty.
    EXPECT_STREQ(pe_path_dir(dir, "c.las", sizeof dir), ".");
    EXPECT_STREQ(pe_path_dir(dir, "", sizeof dir), "");
    // A folder longer than the buffer is cut to seven characters and the terminator, with no sign
    // of it in the result.
    EXPECT_STREQ(pe_path_dir(dir, "abcdefghijk/x", sizeof dir), "abcdefg");
    EXPECT_STREQ(pe_path_extension("a.b/c.las"), "las");
    // The dot belongs to the folder, so the file has no extension and the result is null, not an
    // empty string.
    EXPECT_EQ(pe_path_extension("a.b/c"), nullptr);
    char path[64] = "grid.LAS";
    // An extension already there in another case is not added twice, and one given without its dot
    // gets one.
    EXPECT_STREQ(pe_path_add_extension(path, ".las", sizeof path), "grid.LAS");
    EXPECT_STREQ(pe_path_add_extension(path, "los", sizeof path), "grid.LAS.los");
    char joined[64] = "data";
    // A "/" is put between the parts only where the first does not already end in a separator; "\"
    // counts as one, and an empty first part gets none.
    EXPECT_STREQ(pe_path_join(joined, "pe", sizeof joined), "data/pe");
    char ends[64] = "data\\";
    EXPECT_STREQ(pe_path_join(ends, "pe", sizeof ends), "data\\pe");
    char16_t wide[64] = u"";
    EXPECT_EQ(std::u16string(pe_wpath_join(wide, u"pe", 64)), u"pe");
}

TEST(Pe_paths, folders_and_walks)
{
    const std::string root = std::string(std::getenv("TMPDIR")) + "/walk";
    std::filesystem::remove_all(root); // left by an earlier run in this process
    ASSERT_EQ(pe_create_directory(root.c_str()), 0);
    // A folder that already exists is an error, which is why the leftovers are removed first.
    EXPECT_EQ(pe_create_directory(root.c_str()), -1);
    // The folder's own name fits "*.las", so the counts below also prove that folders are not
    // reported as files.
    ASSERT_EQ(pe_create_directory((root + "\\sub.las").c_str()), 0); // "\" read as "/"
    for (const char* name : { "/a.las", "/b.los", "/sub.las/c.LAS" })
        std::fclose(std::fopen((root + name).c_str(), "w"));
    EXPECT_EQ(pe_path_is_dir(root.c_str()), 1);
    EXPECT_EQ(pe_path_is_file((root + "/a.las").c_str()), 1);
    EXPECT_EQ(pe_path_is_file(root.c_str()), 0);
    char16_t folder[256];
    pe_utf8_to_utf16(folder, root.c_str(), 256);
    int count = 0;
    // The count travels through context because a lambda that captures cannot become a plain
    // function pointer. Returning 0 lets the walk go on.
    const auto counter = [](void* context, const char*) {
        ++*static_cast<int*>(context);
        return 0;
    };
    EXPECT_EQ(pe_dir_walk(folder, "*.las", &count, 1, counter), 0);
    // a.las and, one level down, c.LAS, matched whatever its case. Without the descent only a.las
    // is left.
    EXPECT_EQ(count, 2);
    count = 0;
    pe_dir_walk(folder, "*.las", &count, 0, counter);
    EXPECT_EQ(count, 1);
    const auto stop = [](void*, const char*) { return 7; };
    // A result other than 0 ends the walk and becomes the walk's own result.
    EXPECT_EQ(pe_dir_walk(folder, "*", nullptr, 1, stop), 7);
    char name[256];
    EXPECT_EQ(pe_dir_find_file(folder, "*.los", name), 1);
    // The name comes back without its folder.
    EXPECT_STREQ(name, "b.los");
    EXPECT_EQ(pe_dir_find_file(folder, "*.gsb", name), 0);
}

} // namespace pe_text_utilities_test
