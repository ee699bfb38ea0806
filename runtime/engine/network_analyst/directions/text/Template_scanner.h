#pragma once

#include <cstdint>
#include <string_view>

namespace Vexa_runtimecore::Network_analyst {

// The token kinds of instruction templates, as the parser compares them.
struct Template_token
{
    static constexpr std::int32_t text = 1; // "{...}", the characters between the braces
    static constexpr std::int32_t variable = 2; // "@Name"
    static constexpr std::int32_t required_variable = 3; // "@@Name"
    static constexpr std::int32_t token_reference = 4; // "#Name"
    static constexpr std::int32_t identifier = 5; // a letter, then letters, digits, underscores
    static constexpr std::int32_t group = 6; // "(...)", the characters between the parentheses
    static constexpr std::int32_t number = 7; // digits
    static constexpr std::int32_t comma = 9; // ",", empty text
};

// Cuts an instruction template ("{Depart} ({ } #StopName)") into its
// tokens. A fresh scanner holds the whole text as one group, so the parser
// treats a template as a group and scans its text with a second scanner.
// Rejections are runtime errors with the fixed English messages. Each scan
// reads only as far as its token reaches, so a whole text is scanned in
// time linear in its length.
class Template_scanner
{
public:
    // Not owned: the text outlives the scanner.
    Template_scanner(const char* begin, const char* end);

    // Moves to the next token; false, the token unchanged, when only blanks
    // and line breaks remain.
    bool scan();
    std::int32_t kind() const noexcept { return kind_; }
    std::string_view token_text() const noexcept;

private:
    void scan_text();
    void scan_group();
    void scan_comma();
    void scan_name(std::int32_t kind, const char* message);
    const char* run_of_word_characters(const char* from) const noexcept;

    const char* end_;
    const char* position_;
    const char* token_start_;
    const char* token_end_;
    std::int32_t kind_ = Template_token::group;
};

// The parser's cache key of a token: 64-bit FNV-1a over the kind and the
// text's bytes taken as signed, folded by its upper half.
std::uint64_t token_key(std::int32_t kind, std::string_view text);

} // namespace Vexa_runtimecore::Network_analyst
