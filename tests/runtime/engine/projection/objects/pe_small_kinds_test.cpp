// Authorities, display names, metadata and arrays.

#include "projection/core/pe_errors.h"
#include "projection/objects/pe_array.h"
#include "projection/objects/pe_metadata.h"

#include <gtest/gtest.h>

#include <string>

namespace pe_small_kinds_test {

TEST(Pe_authority, versions_codes_and_equality)
{
    // A version left out, as null or as an empty string, is filled in from the name: EPSG gets
    // 8.2.6 and vexa gets 10.2.1. IGNF has no such default and keeps an empty version, and a
    // version that is given, such as 9.1, wins over the default.
    const struct
    {
        const char* name;
        const char* version;
        const char* kept;
    } versions[]
        = { { "EPSG", nullptr, "8.2.6" }, { "vexa", "", "10.2.1" }, { "IGNF", nullptr, "" }, { "EPSG", "9.1", "9.1" } };
    for (const auto& v : versions) {
        pe_authority* authority = pe_authority_new_errext(v.name, 4326, v.version, nullptr);
        ASSERT_NE(authority, nullptr);
        EXPECT_STREQ(authority->authver, v.kept);
        pe_authority_free(authority);
    }
    pe_err err;
    // Zero is no valid code. The error message joins the name and the refused value, here "EPSG:
    // 0", while an empty name is refused under a code of its own, 320.
    EXPECT_EQ(pe_authority_new_errext("EPSG", 0, nullptr, &err), nullptr);
    EXPECT_EQ(err.code, 311);
    EXPECT_STREQ(err.message, "EPSG: 0");
    EXPECT_EQ(pe_authority_new_errext("", 1, nullptr, &err), nullptr);
    EXPECT_EQ(err.code, 320);
    // Equality goes by name without regard to case and by code, and leaves the version out: "epsg"
    // 4326 version 1 equals "EPSG" 4326 version 2, but 4326 and 4269 differ.
    pe_authority* a = pe_authority_new_errext("epsg", 4326, "1", nullptr);
    pe_authority* b = pe_authority_new_errext("EPSG", 4326, "2", nullptr);
    pe_authority* c = pe_authority_new_errext("EPSG", 4269, nullptr, nullptr);
    EXPECT_EQ(pe_authority_equal(a, b), 1);
    EXPECT_EQ(pe_authority_equal(b, c), 0);
    char name[PE_NAME_LEN];
    EXPECT_STREQ(pe_authority_name(c, name), "EPSG");
    EXPECT_EQ(pe_authority_code(c), 4269);
    // A null authority reads as code 0, which can't be mistaken for a real one because the
    // constructor refuses 0.
    EXPECT_EQ(pe_authority_code(nullptr), 0);
    pe_authority_free(a);
    pe_authority_free(b);
    pe_authority_free(c);
}

TEST(Pe_authority, a_version_after_a_colon_round_trips)
{
    pe_err err;
    // The reader skips the leading blank and splits the quoted name at the colon, so "EPSG:9.1"
    // fills two fields. Reading also marks the object with PE_STATUS_STRING.
    pe_authority* authority = pe_authority_from_string_errext(" AUTHORITY[\"EPSG:9.1\",4326]", &err);
    ASSERT_NE(authority, nullptr);
    EXPECT_STREQ(authority->name, "EPSG");
    EXPECT_STREQ(authority->authver, "9.1");
    EXPECT_EQ(authority->status, PE_STATUS_STRING);
    char text[512];
    // Without flag 0x4 the version is lost in the text, so a later read would not get 9.1 back.
    // With 0x4 it goes after the colon again, in the form the reader splits.
    pe_authority_to_string(authority, nullptr, 0, -1, text);
    EXPECT_STREQ(text, "AUTHORITY[\"EPSG\",4326]");
    pe_authority_to_string(authority, nullptr, 0x4, -1, text);
    EXPECT_STREQ(text, "AUTHORITY[\"EPSG:9.1\",4326]");
    pe_authority_free(authority);
    // Blanks round the colon go: the name written alone reads back the same.
    authority = pe_authority_from_string_errext("AUTHORITY[\"EPSG \f: 9.1\",4326]", &err);
    ASSERT_NE(authority, nullptr);
    EXPECT_STREQ(authority->name, "EPSG");
    EXPECT_STREQ(authority->authver, "9.1");
    pe_authority_free(authority);
    // A code that isn't a number fails like a zero code, with 311, whereas a missing code is an
    // error in the count of fields, 459.
    EXPECT_EQ(pe_authority_from_string_errext("AUTHORITY[\"EPSG\",x]", &err), nullptr);
    EXPECT_EQ(err.code, 311);
    EXPECT_EQ(pe_authority_from_string_errext("AUTHORITY[\"EPSG\"]", &err), nullptr);
    EXPECT_EQ(err.code, 459);
}

TEST(Pe_dispname, non_ascii_text_survives_a_read_and_a_write)
{
    // The last character, U+1F5FA, takes four bytes in UTF-8 and a surrogate pair in UTF-16, so it
    // shows that neither conversion handles single units only.
    const std::string text = "DISPNAME[\"R\xC3\xA9seau g\xC3\xA9od\xC3\xA9sique \xF0\x9F\x97\xBA\"]";
    pe_err err;
    pe_dispname* dispname = pe_dispname_from_string_errext(text.c_str(), &err);
    ASSERT_NE(dispname, nullptr);
    char written[512];
    ASSERT_EQ(pe_dispname_to_string(dispname, nullptr, 0, -1, written), 0);
    EXPECT_EQ(written, text);
    pe_dispname* same = pe_dispname_new_errext(u"r\u00e9seau-G\u00e9od\u00e9sique\U0001F5FA", nullptr);
    EXPECT_EQ(pe_dispname_equal(dispname, same), 1);
    pe_dispname* bracketed = pe_dispname_new_errext(u"(R\u00e9seau g\u00e9od\u00e9sique)", nullptr);
    EXPECT_EQ(pe_dispname_equal(dispname, bracketed), 0);
    pe_dispname_free(dispname);
    pe_dispname_free(same);
    pe_dispname_free(bracketed);
    EXPECT_EQ(pe_dispname_new_errext(u"", &err), nullptr);
    EXPECT_EQ(err.code, 346);
}

// Bytes that are no UTF-8 are dropped, and the room of 80 units cuts a long
// text: a blank either leaves at an end is trimmed when read, so what is
// written reads back as the same text.
TEST(Pe_dispname, what_is_written_reads_back_the_same)
{
    // In the first two rows the stray bytes vanish and the blank they leave at the end or start is
    // trimmed. Not every bad byte vanishes, though: the third row comes out with question marks,
    // and C0 89 in the fourth becomes U+FFFD, the bytes EF BF BD.
    const struct
    {
        std::string text;
        // Null marks the row for the length limit. Of the 80 units one goes to the terminator, so
        // 78 x's and the blank fill the other 79, "tail" is cut off, and trimming the blank leaves
        // just the x's.
        const char* written;
    } cases[] = {
        { "DISPNAME[\"R\xC3\xA9seau \x97\xBA\"]", "DISPNAME[\"R\xC3\xA9seau\"]" },
        { "DISPNAME[\"\xBA g\xC3\xA9od\xC3\xA9sique\"]", "DISPNAME[\"g\xC3\xA9od\xC3\xA9sique\"]" },
        { "DISPNAME[\"a\xE3\xE3-\xE3u \x97\"]", "DISPNAME[\"a?-?\"]" },
        { "DISPNAME[u\xC0\x89x]", "DISPNAME[\"u\xEF\xBF\xBDx\"]" },
        { "DISPNAME[\"" + std::string(78, 'x') + " tail\"]", nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        pe_err err;
        pe_dispname* read = pe_dispname_from_string_errext(c.text.c_str(), &err);
        ASSERT_NE(read, nullptr) << err.message;
        char written[512];
        ASSERT_EQ(pe_dispname_to_string(read, nullptr, 0, -1, written), 0);
        if (c.written != nullptr)
            EXPECT_STREQ(written, c.written);
        else
            EXPECT_EQ(std::string(written), "DISPNAME[\"" + std::string(78, 'x') + "\"]");
        // The second round is compared with the first output, not with the input, because the
        // first read may change the text. From then on it has to stay the same.
        pe_dispname* again = pe_dispname_from_string_errext(written, &err);
        ASSERT_NE(again, nullptr) << written;
        char rewritten[512];
        ASSERT_EQ(pe_dispname_to_string(again, nullptr, 0, -1, rewritten), 0);
        EXPECT_STREQ(rewritten, written);
        pe_dispname_free(again);
        pe_dispname_free(read);
    }
}

TEST(Pe_metadata, reading_counts_and_snapping)
{
    pe_err err;
    // The name and six numbers alone are too few. They must be followed by the accuracy and area
    // code, as below, or by an authority, as in the next test.
    EXPECT_EQ(pe_metadata_from_string_errext("METADATA[\"m\",-10,-20,10,20,0,0.0174532925199433]", &err), nullptr);
    EXPECT_EQ(err.code, 459);
    pe_metadata* metadata
        = pe_metadata_from_string_errext("METADATA[\"m\",-10,-20,10,20,0,0.0174532925199433,2.5,1262]", &err);
    ASSERT_NE(metadata, nullptr);
    // The text has 15 digits, but the factor is compared exactly: the reader replaces a value this
    // close to a degree in radians with the full double. The writer rounds it to the same 15
    // digits again, so the text survives.
    EXPECT_EQ(metadata->factor, 0.017453292519943295);
    EXPECT_EQ(metadata->accuracy, 2.5);
    EXPECT_EQ(metadata->areacode, 1262);
    char text[512];
    pe_metadata_to_string(metadata, nullptr, 0, -1, text);
    EXPECT_STREQ(text, "METADATA[\"m\",-10.0,-20.0,10.0,20.0,0.0,0.0174532925199433,2.5,1262]");
    pe_metadata_free(metadata);
}

TEST(Pe_metadata, an_authority_without_accuracy_keeps_both)
{
    pe_err err;
    pe_metadata* metadata
        = pe_metadata_from_string_errext("METADATA[\"m\",-10,-20,10,20,0,1,AUTHORITY[\"EPSG\",1262]]", &err);
    ASSERT_NE(metadata, nullptr);
    // With the authority in place of the two last numbers, accuracy becomes 999.0 and the area
    // code stays 0. The 1262 lands in the authority alone and isn't copied to areacode.
    EXPECT_EQ(metadata->accuracy, 999.0);
    EXPECT_EQ(metadata->areacode, 0);
    ASSERT_NE(metadata->authority, nullptr);
    EXPECT_EQ(metadata->authority->authcode, 1262);
    pe_metadata* copy = pe_metadata_clone(metadata);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(pe_metadata_equal(metadata, copy), 1);
    // The copy needs an authority of its own, since both objects are freed below and a shared one
    // would be freed twice.
    EXPECT_NE(copy->authority, metadata->authority);
    pe_metadata_free(metadata);
    pe_metadata_free(copy);
}

TEST(Pe_metadata, equality_and_constructor_errors)
{
    // Both boxes are without area: in the first the first and third values meet at 5, in the
    // second the second and fourth meet at 3. Such boxes compare equal wherever they lie, and the
    // names "m" and "M" match too, but neither equals a real box.
    const double degenerate_a[6] = { 5, -20, 5, 20, 0, 1 };
    const double degenerate_b[6] = { -1, 3, 7, 3, 0, 1 };
    const double box[6] = { -10, -20, 10, 20, 0, 1 };
    pe_metadata* a = pe_metadata_new_errext("m", degenerate_a, 0, 1.0, nullptr);
    pe_metadata* b = pe_metadata_new_errext("M", degenerate_b, 0, 1.0, nullptr);
    pe_metadata* c = pe_metadata_new_errext("m", box, 0, 1.0, nullptr);
    EXPECT_EQ(pe_metadata_equal(a, b), 1);
    EXPECT_EQ(pe_metadata_equal(a, c), 0);
    // The nines make the write visible: a null metadata must overwrite the array with zeros, not
    // leave it alone.
    double extent[6] = { 9, 9, 9, 9, 9, 9 };
    pe_metadata_extent(nullptr, extent);
    EXPECT_EQ(extent[3], 0.0);
    pe_err err;
    EXPECT_EQ(pe_metadata_new_errext("m", nullptr, 0, 1.0, &err), nullptr);
    EXPECT_EQ(err.code, 353);
    EXPECT_EQ(pe_metadata_new_errext("m", box, 0, -1.0, &err), nullptr);
    EXPECT_EQ(err.code, 352);
    EXPECT_STREQ(err.message, "m: -1.000000");
    pe_metadata_free(a);
    pe_metadata_free(b);
    pe_metadata_free(c);
}

TEST(Pe_array, counts_values_and_display_names)
{
    // The first number is the count and must match the values after it. Seventeen fails with 425
    // even though 17 values follow, because an array holds at most 16; a count of 0 gets 310. One
    // display name may follow the values, a second gives 470.
    const struct
    {
        const char* text;
        int code;
    } cases[] = {
        { "ARRAY[\"c\",3,1,2,3]", 0 },
        { "ARRAY[\"c\",3,1,2]", 425 },
        { "ARRAY[\"c\",17,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17]", 425 },
        { "ARRAY[\"c\",0]", 310 },
        { "ARRAY[\"c\",2,1,2,DISPNAME[\"Coefficients\"]]", 0 },
        { "ARRAY[\"c\",2,1,2,DISPNAME[\"a\"],DISPNAME[\"b\"]]", 470 },
        { "ARRAY[\"c\",DISPNAME[\"a\"]]", 448 },
    };
    for (const auto& c : cases) {
        pe_err err;
        pe_array* array = pe_array_from_string_errext(c.text, &err);
        // The code is compared for the good rows too, so a successful read has to leave it at 0.
        EXPECT_EQ(err.code, c.code) << c.text;
        EXPECT_EQ(array != nullptr, c.code == 0) << c.text;
        pe_array_free(array);
    }
}

TEST(Pe_array, an_array_reads_back_what_it_wrote)
{
    // All 16 places are used, and the last holds 0.1, which has no exact binary form, so the
    // written digits must be enough to get the same double back.
    const double values[16] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0.1 };
    pe_err err;
    pe_array* array = pe_array_new_errext("Coefficients", 16, values, &err);
    ASSERT_NE(array, nullptr);
    array->dispname = pe_dispname_new_errext(u"Koeffizienten", nullptr);
    char text[PE_BUFFER_MAX];
    // Flag 0x10 asks for the display name, without which the array read back would have none.
    ASSERT_EQ(pe_array_to_string(array, nullptr, 0x10, -1, text), 0);
    pe_array* read = pe_array_from_string_errext(text, &err);
    ASSERT_NE(read, nullptr) << err.message;
    EXPECT_EQ(pe_array_equal(array, read), 1);
    ASSERT_NE(read->dispname, nullptr);
    EXPECT_EQ(read->values[15], 0.1);
    pe_array* copy = pe_array_clone(read);
    EXPECT_EQ(pe_array_equal(copy, array), 1);
    pe_array_free(array);
    pe_array_free(read);
    pe_array_free(copy);
    // The count must be refused before the values are touched, as only 16 exist here. The
    // constructor reports 310 for 17, where the reader reports 425.
    EXPECT_EQ(pe_array_new_errext("c", 17, values, &err), nullptr);
    EXPECT_EQ(err.code, 310);
    EXPECT_STREQ(err.message, "c: 17");
    EXPECT_EQ(pe_array_new_errext("c", 2, nullptr, &err), nullptr);
    EXPECT_EQ(err.code, 326);
}

} // namespace pe_small_kinds_test
