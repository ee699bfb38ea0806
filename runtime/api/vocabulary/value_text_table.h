#pragma once

// Look-ups in the constant tables that pair an enumeration value with its
// wire text. The tables are constant-initialised arrays of these rows; the
// look-ups scan in order and take the first exact, case-sensitive match.

#include <QLatin1String>
#include <QString>

#include <cstddef>

namespace VexaRuntimeQt {

struct Value_text
{
    int value;
    const char* text;
};

// The row's text of `value`, or the empty text when no row has it.
template <std::size_t N>
QString text_of(const Value_text (&table)[N], int value)
{
    for (const Value_text& row : table) {
        if (row.value == value)
            return QLatin1String(row.text);
    }
    return QString();
}

// The row's value whose text equals `text`, or `fallback`.
template <std::size_t N>
int value_of(const Value_text (&table)[N], const QString& text, int fallback)
{
    for (const Value_text& row : table) {
        if (text == QLatin1String(row.text))
            return row.value;
    }
    return fallback;
}

} // namespace VexaRuntimeQt
