#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The pieces CIM symbol JSON is written from: compact text, appended to one
// growing string. A member is a comma, the quoted key, a colon and the value;
// an object opens with its "type" member, so every further member starts with
// a comma. Numbers use a full stop whatever the process locale says.
namespace Vexa_runtimecore::Cim_rasterizer {

// The precision of numbers of symbols, layers, patterns and markers, and the
// one of property-table members and of number arrays.
inline constexpr int model_number_digits = 17;
inline constexpr int table_number_digits = 15;

// `{"type":"<type>"`.
void open_cim_object(std::string_view type, std::string& text);
// `,"<key>":`.
void append_cim_key(std::string_view key, std::string& text);
// The value alone, "%.*g" with the precision.
void append_cim_number(double value, int precision, std::string& text);
// The quoted, escaped string alone.
void append_cim_string(std::string_view value, std::string& text);
// `[r,g,b,a]`, red from the lowest byte.
void append_cim_color(std::uint32_t color, std::string& text);
// `[n,n,...]` with table_number_digits.
void append_cim_number_array(const std::vector<double>& values, std::string& text);

// Members left out by the omission rules: a number that is 0, and one that
// has no JSON form (NaN, infinities), so the reader's default applies.
void append_cim_number_member(std::string_view key, double value, std::string& text);
// The members whose reader takes another value than 0 or false when they
// are absent (a miter limit of 10, a gradient angle of 90, a picture
// turned over on its back face...): left out at 0 or false, such a value
// would read back as that default, so they are written whatever they hold
// (a number still only when it has a JSON form).
void append_cim_number_member_always(std::string_view key, double value, std::string& text);
void append_cim_int_member_always(std::string_view key, int value, std::string& text);
void append_cim_bool_member_always(std::string_view key, bool value, std::string& text);
// Left out when 0.
void append_cim_int_member(std::string_view key, int value, std::string& text);
// Written only when true.
void append_cim_true_member(std::string_view key, bool value, std::string& text);
// Left out when empty.
void append_cim_string_member(std::string_view key, std::string_view value, std::string& text);
// Always written.
void append_cim_color_member(std::string_view key, std::uint32_t color, std::string& text);
// Always written: the literal in quotes ("" for none).
void append_cim_literal_member(std::string_view key, const char* literal, std::string& text);

} // namespace Vexa_runtimecore::Cim_rasterizer
