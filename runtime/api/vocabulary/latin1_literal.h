#pragma once

#include <QLatin1String>

#include <cstddef>

namespace VexaRuntimeQt {

// Wire words and messages are compile-time constants. QLatin1String's
// constructor from a bare pointer measures its text with strlen, which GCC
// folds in a constant expression and Clang does not; a literal's length is
// known to both.
constexpr QLatin1String operator""_latin1(const char* text, std::size_t size)
{
    return QLatin1String(text, static_cast<int>(size));
}

} // namespace VexaRuntimeQt
