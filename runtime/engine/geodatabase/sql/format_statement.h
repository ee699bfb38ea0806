#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::Geodatabase {

// One argument of format_statement: UTF-16 text (%U, %I), byte text (%s) or
// an integer (%d, %lld).
class Statement_argument
{
public:
    enum class Kind { utf16, bytes, int32, int64 };

    Statement_argument(std::u16string_view text)
        : kind_(Kind::utf16)
        , utf16_(text)
    { }
    Statement_argument(const std::u16string& text)
        : kind_(Kind::utf16)
        , utf16_(text)
    { }
    Statement_argument(const char16_t* text)
        : kind_(Kind::utf16)
        , utf16_(text)
    { }
    Statement_argument(const char* text)
        : kind_(Kind::bytes)
        , bytes_(text)
    { }
    Statement_argument(std::int32_t value)
        : kind_(Kind::int32)
        , integer_(value)
    { }
    Statement_argument(std::int64_t value)
        : kind_(Kind::int64)
        , integer_(value)
    { }

    Kind kind() const { return kind_; }
    std::u16string_view utf16() const { return utf16_; }
    const char* bytes() const { return bytes_; }
    std::int64_t integer() const { return integer_; }

private:
    Kind kind_;
    std::u16string_view utf16_;
    const char* bytes_ = nullptr;
    std::int64_t integer_ = 0;
};

// Writes the UTF-16 text of a byte format into out and answers 0, or -1 for
// a conversion it does not know or an argument of the wrong kind or count.
// Conversions: %U a UTF-16 text, quoted by its place in the format (inside
// the format's single quotes each single quote is doubled, inside its double
// quotes each double quote; elsewhere pasted as it is); %I a UTF-16
// identifier in any place, pasted as it is when it is an ordinary name
// (letters, digits and underscores, not starting with a digit) and
// double-quoted otherwise, so that no name changes what a statement does;
// %s byte text, one unit per byte, never quoted; %d and %lld integers; %%.
int format_statement(std::u16string& out, const char* format, std::initializer_list<Statement_argument> arguments);
// The same with arguments gathered at run time.
int format_statement(
    std::u16string& out, const char* format, const Statement_argument* arguments, std::size_t argument_count);

// The identifier as %I writes it.
std::u16string quoted_identifier(std::u16string_view name);

} // namespace Vexa_runtimecore::Geodatabase
