// GUIDs and bytes as hexadecimal text.

#include "geodatabase/names/hex_text.h"

#include "boost_guid.h"
#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace hex_text_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;

TEST(Hex_text, guids_in_stored_byte_order)
{
    Gdb::Guid guid {};
    // Sixteen different bytes show the order: the text lists them exactly as the array holds them,
    // with no group swapped.
    for (int i = 0; i < 16; ++i)
        guid[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(Gdb::guid_to_string(guid, true), "{00010203-0405-0607-0809-0A0B0C0D0E0F}");
    EXPECT_EQ(Gdb::guid_to_string(guid, false), "000102030405060708090A0B0C0D0E0F");
    guid.fill(0xAB);
    // 32 digits, 4 hyphens and 2 braces make 38 characters.
    EXPECT_EQ(Gdb::guid_to_string(guid, true).size(), 38u);
}

TEST(Hex_text, digits_and_byte_strings)
{
    EXPECT_EQ(Gdb::hex_digit(9), '9');
    EXPECT_EQ(Gdb::hex_digit(10), 'A');
    EXPECT_EQ(Gdb::hex_digit(15), 'F');
    // Values outside 0 to 15 give 'F' on both sides of the range, so no caller gets a character
    // that is not a digit.
    EXPECT_EQ(Gdb::hex_digit(16), 'F');
    EXPECT_EQ(Gdb::hex_digit(-1), 'F');
    EXPECT_EQ(Gdb::hex_value('f'), 15);
    EXPECT_EQ(Gdb::bytes_to_hex({ 0x0A, 0xFF, 0x00 }), "0AFF00");
    EXPECT_EQ(Gdb::hex_to_bytes("0aFF"), (std::vector<std::uint8_t> { 0x0A, 0xFF }));
    EXPECT_TRUE(Gdb::hex_to_bytes("").empty());
    // A digit out of range, two odd lengths and a leading space: blanks are not skipped, and a
    // half byte is not padded. Empty text, by contrast, is valid and gives no bytes.
    for (const char* bad : { "0G", "ABC", "A", " 0" }) {
        try {
            Gdb::hex_to_bytes(bad);
            ADD_FAILURE() << bad;
        } catch (const Common::Invalid_argument_exception& caught) {
            EXPECT_EQ(caught.code(), 3);
            EXPECT_EQ(caught.message(), "");
        }
    }
}

TEST(Hex_text, guid_texts_in_every_form_read_to_the_same_bytes)
{
    Gdb::Guid guid {};
    for (int i = 0; i < 16; ++i)
        guid[i] = static_cast<std::uint8_t>(0xA0 + i);
    // Upper and lower case may mix, and the hyphens may be left out with or without braces.
    for (const char* text : { "{A0A1A2A3-A4A5-A6A7-A8A9-AAABACADAEAF}", "{a0a1a2a3-a4a5-a6a7-a8a9-aaabacadaeaf}",
             "A0A1A2A3-A4A5-A6A7-A8A9-AAABACADAEAF", "a0a1a2a3A4A5A6A7A8A9AAABACADAEAF",
             "{A0A1A2A3A4A5A6A7A8A9AAABACADAEAF}" }) {
        const auto read = Gdb::guid_from_string(text);
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_EQ(*read, guid) << text;
    }
    // Refused are unbalanced braces, parentheses, a G as digit, misplaced hyphens, a trailing
    // blank, and 31 or 33 digits.
    for (const char* bad :
        { "", "{}", "{A0A1A2A3-A4A5-A6A7-A8A9-AAABACADAEAF", "(A0A1A2A3-A4A5-A6A7-A8A9-AAABACADAEAF)",
            "{A0A1A2A3-A4A5-A6A7-A8A9-AAABACADAEAG}", "{A0A1A2A3A4A5-A6A7-A8A9-AAABACADAEAF-}",
            "{A0A1A2A3-A4A5-A6A7-A8A9AAABACADAEAF0}", "A0A1A2A3-A4A5-A6A7-A8A9-AAABACADAEAF ",
            "A0A1A2A3A4A5A6A7A8A9AAABACADAEA", "A0A1A2A3A4A5A6A7A8A9AAABACADAEAF0" })
        EXPECT_FALSE(Gdb::guid_from_string(bad).has_value()) << bad;
    // A character past the 38th is not part of the GUID's text.
    EXPECT_FALSE(Gdb::guid_from_string(std::string_view("{A0A1A2A3-A4A5-A6A7-A8A9-AAABACADAEAF}x", 39)));
}

// The three plain forms are read directly, everything else by Boost: with
// any one character of each form replaced by any byte, the direct reading
// agrees with Boost's.
TEST(Hex_text, guid_texts_with_any_character_replaced_read_as_boost_reads_them)
{
    // The lengths are 38, 36 and 32, so the loops below compare 106 positions times 256 byte
    // values, 27136 texts in all.
    for (const std::string form : { "{01234567-89AB-CDEF-fedc-ba9876543210}", "01234567-89ab-cdef-FEDC-BA9876543210",
             "0123456789abcdefFEDCBA9876543210" }) {
        for (std::size_t at = 0; at < form.size(); ++at) {
            // Copied afresh for each position, so that a single character differs from the valid
            // form at any time.
            std::string text = form;
            for (int byte = 0; byte < 256; ++byte) {
                text[at] = static_cast<char>(byte);
                // Both sides are optionals, so this compares refusals as well as values: a text
                // refused by one reader and accepted by the other fails. Byte 0 is part of the
                // std::string and does not shorten it.
                ASSERT_EQ(Gdb::guid_from_string(text), geodatabase_test::boost_guid(text)) << text;
            }
        }
    }
}

} // namespace hex_text_test
