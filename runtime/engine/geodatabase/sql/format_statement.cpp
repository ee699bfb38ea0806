#include "geodatabase/sql/format_statement.h"

#include <string>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Accepts ASCII letters only, so a name with an accented letter is quoted, as is an empty one.
bool is_ordinary_name(std::u16string_view name)
{
    if (name.empty() || (name[0] >= u'0' && name[0] <= u'9'))
        return false;
    for (const char16_t unit : name) {
        const bool letter = (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
        if (!letter && unit != u'_' && !(unit >= u'0' && unit <= u'9'))
            return false;
    }
    return true;
}

void append_decimal(std::u16string& out, std::int64_t value)
{
    const std::string digits = std::to_string(value);
    out.append(digits.begin(), digits.end());
}

} // namespace

// A double quote inside the name is doubled to keep it from closing the identifier: a"b becomes
// "a""b", and an empty name becomes "".
std::u16string quoted_identifier(std::u16string_view name)
{
    if (is_ordinary_name(name))
        return std::u16string(name);
    std::u16string quoted(1, u'"');
    for (const char16_t unit : name) {
        if (unit == u'"')
            quoted.push_back(u'"');
        quoted.push_back(unit);
    }
    quoted.push_back(u'"');
    return quoted;
}

int format_statement(std::u16string& out, const char* format, std::initializer_list<Statement_argument> arguments)
{
    return format_statement(out, format, arguments.begin(), arguments.size());
}

// On -1 the output may hold the part written so far, so it is usable only after 0.
int format_statement(
    std::u16string& out, const char* format, const Statement_argument* arguments, std::size_t argument_count)
{
    out.clear();
    bool in_single_quotes = false;
    bool in_double_quotes = false;
    const Statement_argument* next = arguments;
    const Statement_argument* const end = arguments + argument_count;
    // Hands out the next argument only when its kind fits and otherwise leaves it in place. The
    // match is strict: a 64-bit integer does not satisfy %d, nor a 32-bit one %lld.
    const auto take = [&](Statement_argument::Kind kind) -> const Statement_argument* {
        if (next == end || next->kind() != kind)
            return nullptr;
        return next++;
    };
    for (const char* p = format; *p != '\0'; ++p) {
        const char c = *p;
        if (c != '%') {
            // Only quotes of the format itself switch the state; those inside inserted text do
            // not, so an argument cannot alter how later ones are quoted.
            if (c == '\'')
                in_single_quotes = !in_single_quotes;
            else if (c == '"')
                in_double_quotes = !in_double_quotes;
            // The cast keeps a byte above 127 from being sign-extended: byte 0xE9 becomes unit
            // 0x00E9, not 0xFFE9.
            out.push_back(static_cast<unsigned char>(c));
            continue;
        }
        const char conversion = *++p;
        if (conversion == '%') {
            out.push_back(u'%');
        } else if (conversion == 'U') {
            const Statement_argument* argument = take(Statement_argument::Kind::utf16);
            if (argument == nullptr)
                return -1;
            // Inside '%U' the text O'Brien comes out as 'O''Brien'. When both states are on, the
            // single quotes decide.
            for (const char16_t unit : argument->utf16()) {
                if (in_single_quotes && unit == u'\'')
                    out.push_back(u'\'');
                else if (!in_single_quotes && in_double_quotes && unit == u'"')
                    out.push_back(u'"');
                out.push_back(unit);
            }
        } else if (conversion == 'I') {
            const Statement_argument* argument = take(Statement_argument::Kind::utf16);
            if (argument == nullptr)
                return -1;
            out += quoted_identifier(argument->utf16());
        } else if (conversion == 's') {
            const Statement_argument* argument = take(Statement_argument::Kind::bytes);
            if (argument == nullptr)
                return -1;
            for (const char* b = argument->bytes(); b != nullptr && *b != '\0'; ++b)
                out.push_back(static_cast<unsigned char>(*b));
        } else if (conversion == 'd') {
            const Statement_argument* argument = take(Statement_argument::Kind::int32);
            if (argument == nullptr)
                return -1;
            append_decimal(out, argument->integer());
        } else if (conversion == 'l' && p[1] == 'l' && p[2] == 'd') {
            p += 2;
            const Statement_argument* argument = take(Statement_argument::Kind::int64);
            if (argument == nullptr)
                return -1;
            append_decimal(out, argument->integer());
        } else {
            // Also a % at the end of the format.
            return -1;
        }
    }
    // Arguments left over are an error too, just like missing ones.
    return next == end ? 0 : -1;
}

} // namespace Vexa_runtimecore::Geodatabase
