// The template scanner: the tokens of the templates the languages use, its
// rejections with their exact messages, outside input of any size and byte,
// and the token key beside an independent computation of it.

#include "network_analyst/directions/text/Template_scanner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Template_scanner_test {

namespace Na = Vexa_runtimecore::Network_analyst;
using Token = Na::Template_token;

using Tokens = std::vector<std::pair<std::int32_t, std::string>>;

// Runs one scanner to its end and collects the kind and text after each successful scan(). The
// texts are copied into strings, so the list stays valid once the scanner and the scanned argument
// are gone.
Tokens scanned(const std::string& text)
{
    // The scanner gets a begin and an end pointer, not a nul-terminated string, so a nul byte
    // inside the text is input like another byte.
    Na::Template_scanner scanner(text.data(), text.data() + text.size());
    Tokens tokens;
    while (scanner.scan())
        tokens.emplace_back(scanner.kind(), std::string(scanner.token_text()));
    return tokens;
}

// Returns the message of the runtime_error that scanning throws, or "(accepted)" when it reaches
// the end. An exception of another type passes through and fails the calling test.
std::string rejection(const std::string& text)
{
    try {
        scanned(text);
    } catch (const std::runtime_error& failure) {
        return failure.what();
    }
    return "(accepted)";
}

TEST(Template_scanner, cuts_templates_into_their_tokens)
{
    // The text is a plain C string here, so inputs with an inner nul cannot stand in this table;
    // other tests build them with an explicit length.
    struct Case
    {
        const char* text;
        Tokens tokens;
    };
    // A group's text lacks its outer parentheses, a literal's lacks its braces, and a comma's is
    // empty. Blanks between tokens vanish, but blanks inside braces are kept: "{ } #StopName"
    // gives " " and then "StopName". Group contents stay uncut, and several rows feed the group of
    // the row before back in as a template of its own, as a second scanner would.
    const Case cases[] = {
        { "{Depart} ({ } #StopName)", { { Token::text, "Depart" }, { Token::group, "{ } #StopName" } } },
        { "{ } #StopName", { { Token::text, " " }, { Token::token_reference, "StopName" } } },
        // The parentheses inside the braces do not count.
        { "NAME ({ (} ALT_NAME {)})", { { Token::identifier, "NAME" }, { Token::group, "{ (} ALT_NAME {)}" } } },
        { "{ } #StopArrival({early},{late})",
            { { Token::text, " " }, { Token::token_reference, "StopArrival" }, { Token::group, "{early},{late}" } } },
        { "{early},{late}", { { Token::text, "early" }, { Token::comma, "" }, { Token::text, "late" } } },
        { "#Sign (#TotalHours(0) { hr }) (#RoundedMinutesOfHour(0) { min})",
            { { Token::token_reference, "Sign" }, { Token::group, "#TotalHours(0) { hr }" },
                { Token::group, "#RoundedMinutesOfHour(0) { min}" } } },
        { "#TotalHours(0) { hr }",
            { { Token::token_reference, "TotalHours" }, { Token::group, "0" }, { Token::text, " hr " } } },
        { "0", { { Token::number, "0" } } },
        { "@@Names @AtExit", { { Token::required_variable, "Names" }, { Token::variable, "AtExit" } } },
        // Names may begin with a digit; digits then letters are two tokens.
        { "#2nd_Turn 12abc abc12",
            { { Token::token_reference, "2nd_Turn" }, { Token::number, "12" }, { Token::identifier, "abc" },
                { Token::identifier, "abc12" } } },
        { ", {a}", { { Token::comma, "" }, { Token::text, "a" } } },
        { "{a} ,  {b}", { { Token::text, "a" }, { Token::comma, "" }, { Token::text, "b" } } },
        { "{}\n{x}\r\n", { { Token::text, "" }, { Token::text, "x" } } },
        { "{a}   ", { { Token::text, "a" } } },
        { "", {} },
        { "  \n ", {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(scanned(c.text), c.tokens) << c.text;
}

TEST(Template_scanner, a_fresh_scanner_holds_the_whole_text_as_a_group)
{
    // The loop variable is a string by value, which keeps the bytes alive while the scanner points
    // into them.
    for (const std::string text : { "  ", "", "{Turn} #Name" }) {
        Na::Template_scanner scanner(text.data(), text.data() + text.size());
        EXPECT_EQ(scanner.kind(), Token::group);
        EXPECT_EQ(scanner.token_text(), text);
        if (text.find('{') == std::string::npos) {
            // Nothing to scan: the current token stays the whole text.
            EXPECT_FALSE(scanner.scan());
            EXPECT_EQ(scanner.kind(), Token::group);
            EXPECT_EQ(scanner.token_text(), text);
        }
    }
}

TEST(Template_scanner, rejects_with_the_exact_messages)
{
    // Where a message quotes the template, the quote runs from the place of the error to the end
    // of the text, followed by a blank. For an open brace it starts at the brace; for an open
    // group it starts behind the parenthesis, so "{a} ({b} #Name" quotes "{b} #Name ". The nul row
    // needs its length of 7, because without it the string would end after "{a}", which is a
    // complete template.
    const std::pair<std::string, std::string> cases[] = {
        { "{Turn left", "Unexpected end of expression at \"{Turn left \"" },
        { "{a} ({b} #Name", "Unexpected end of expression at \"{b} #Name \"" },
        { "{a})", "Unexpected end of expression at" },
        { "{a},,{b}", "Comma symbol is unexpected at \",{b} \"" },
        { "{a}, , {b}", "Comma symbol is unexpected at \", {b} \"" },
        { "@ Name", "Variable identifier is expected." },
        { "@@", "Variable identifier is expected." },
        { "# Name", "Token identifier is expected" },
        { "NAME.", "Token identifier is expected" },
        { "\"quoted\"", "Token identifier is expected" },
        { "\t{a}", "Token identifier is expected" },
        { "}", "Token identifier is expected" },
        { "\xc3\xa9", "Token identifier is expected" },
        { std::string("{a}\0{b}", 7), "Token identifier is expected" },
    };
    for (const auto& [text, message] : cases)
        EXPECT_EQ(rejection(text), message) << text;
}

TEST(Template_scanner, keeps_bytes_above_127_and_nuls_inside_literals)
{
    // The size minus one leaves out the terminating nul but keeps the inner one, so the literal's
    // text is the four bytes c3, a9, 00 and 78.
    const char bytes[] = "{\xc3\xa9\0x} ({\xff})";
    const std::string text(bytes, sizeof bytes - 1);
    EXPECT_EQ(scanned(text), (Tokens { { Token::text, std::string("\xc3\xa9\0x", 4) }, { Token::group, "{\xff}" } }));
}

TEST(Template_scanner, scans_outside_input_of_any_size)
{
    // A megabyte of tokens, scanned through once.
    std::string big;
    // The appended piece is 32 bytes long and holds five tokens: a literal, a token reference, a
    // group, a number and a comma. It fits 2^20 bytes exactly 32,768 times, so 163,840 tokens are
    // expected. Changing the piece means changing the 32 and the 5 below.
    while (big.size() < (1u << 20))
        big += "{Turn left} #Name (@@Names) 12, ";
    const Tokens tokens = scanned(big);
    EXPECT_EQ(tokens.size(), big.size() / 32 * 5);

    // 10^4 nested groups: one group holding the other 9,999.
    const std::string nested = std::string(10000, '(') + "#Name" + std::string(10000, ')');
    // The scanner has to match the parentheses without cutting the inside into tokens: one group
    // comes back, two characters shorter than the input because its outer pair is removed.
    const Tokens outer = scanned(nested);
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_EQ(outer[0].second.size(), nested.size() - 2);

    // Never closed, at the end of a megabyte.
    EXPECT_EQ(rejection(big + "(" + std::string(10000, '(')).substr(0, 34), "Unexpected end of expression at \"(");
    // The brace opens after a megabyte of valid tokens, so the error arises late and its quote is
    // itself over a megabyte long.
    const std::string open_brace = rejection(big + "{" + std::string(1u << 20, 'x'));
    // The length adds up from 31 characters of message, a blank and a quote, the brace, the 2^20
    // letters, and the closing blank and quote. A shortened quote would fail here.
    EXPECT_EQ(open_brace.size(), 31 + 2 + 1 + (1u << 20) + 2);
}

// The key computed the long way: bytes made signed by arithmetic, the
// shift's sign filled in by hand.
std::uint64_t independent_key(std::int32_t kind, const std::string& text)
{
    std::uint64_t h = 14695981039346656037ULL;
    // Widens the kind to 64 bits with its sign. For -1 the subtracted part is 0 and all bits stay
    // set; for -2 it is 1. Adding 1 before negating keeps the smallest int32 from overflowing.
    h ^= kind < 0 ? ~std::uint64_t(0) - std::uint64_t(-(kind + 1)) : std::uint64_t(kind);
    h *= 1099511628211ULL;
    for (const char c : text) {
        const unsigned byte = static_cast<unsigned char>(c);
        // Bytes from 128 up count as negative chars whatever the sign of char on the platform: 255
        // becomes all ones, that is -1, and 200 becomes 2^64 - 56, that is -56.
        const std::uint64_t widened = byte < 128 ? byte : ~std::uint64_t(0) - (255 - byte);
        h = (h ^ widened) * 1099511628211ULL;
    }
    // An unsigned shift brings in zeros. When the top bit of h is set, the upper 32 bits are
    // filled with ones, which gives the result of an arithmetic shift of a signed value.
    std::uint64_t shifted = h >> 32;
    if (h & (std::uint64_t(1) << 63))
        shifted |= 0xffffffff00000000ULL;
    return h ^ shifted;
}

TEST(token_key, matches_the_published_key_and_an_independent_computation)
{
    // The fixed value ties token_key to a known result without help from the function above; the
    // loop then covers many inputs.
    EXPECT_EQ(Na::token_key(5, "abc"), 0x093e79abebc13594ULL);
    // The fixed seed makes a failing index repeatable. Kinds run from 1 to 9 and lengths from 0 to
    // 23, so empty texts, nuls and bytes above 127 occur.
    std::mt19937 random(174);
    for (int i = 0; i < 10000; ++i) {
        const std::int32_t kind = static_cast<std::int32_t>(random() % 9 + 1);
        std::string text(random() % 24, '\0');
        for (char& c : text)
            c = static_cast<char>(random() % 256);
        ASSERT_EQ(Na::token_key(kind, text), independent_key(kind, text)) << i;
    }
}

} // namespace Template_scanner_test
