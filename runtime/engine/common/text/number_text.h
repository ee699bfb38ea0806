#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Numbers as engine text: "." is the decimal separator whatever the process
// locale says, and no conversion touches the global locale, so all of them are
// safe on any thread.
namespace Vexa_runtimecore::Common {

// Appends the value as printf's "%.*g" writes it in the C locale, with the
// precision clamped to 0..17.
void double_to_string(int precision, std::string& out, double value);

// Appends the shortest text that reads back to the same (finite) double, laid
// out as "%.17g" lays out its digits: plain below 1e17 and from 1e-4 on, with
// an exponent of at least two digits elsewhere (0.1 gives "0.1", 5.0 "5",
// -0.0 "-0", 1e21 "1e+21", 1.5e-5 "1.5e-05").
void append_shortest_double(double value, std::string& out);
// The same into a buffer with room for max_shortest_double_size bytes;
// answers the end of what was written.
char* write_shortest_double(double value, char* out);
constexpr std::size_t max_shortest_double_size = 32;

// Appends the decimal digits of the value.
void append_unsigned(std::uint32_t value, std::string& out);

// Convert at most the first 99 characters of the text (which need not be
// terminated) as the C library does in the C locale: leading white space and a
// sign accepted, integers saturated at the type's limits. They answer the
// number of characters consumed (0: nothing was read) and store the value.
int string_to_double(const char* text, int length, double& value);
int string_to_int32(const char* text, int length, std::int32_t& value);
int string_to_int64(const char* text, int length, std::int64_t& value);

// Reads a whole decimal number (JSON's grammar: sign, digits, fraction,
// exponent) of any length to the nearest double: ±infinity past the largest
// double, 0 only when the value is below the smallest denormal.
double decimal_to_double(std::string_view text);

} // namespace Vexa_runtimecore::Common
