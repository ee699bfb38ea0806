/*
 * Appends the pieces of compact CIM JSON directly to a caller's string, without building a tree. A
 * caller opens an object, appends members that bring their own leading comma, and adds the closing
 * brace itself. The member functions that may omit a value test it before writing the key, so a
 * left-out member leaves no stray key or comma behind.
 */
#include "cim_rasterizer/json/cim_json_text.h"

#include "common/json/JSON_escaping.h"
#include "common/text/number_text.h"

#include <cmath>

namespace Vexa_runtimecore::Cim_rasterizer {

void open_cim_object(std::string_view type, std::string& text)
{
    text += "{\"type\":";
    append_cim_string(type, text);
}

void append_cim_key(std::string_view key, std::string& text)
{
    // The key goes in unescaped, so it must hold no quote, backslash or control character.
    text += ",\"";
    text += key;
    text += "\":";
}

void append_cim_number(double value, int precision, std::string& text)
{
    // 17 significant digits are enough to read any double back exactly, but write 0.1 as
    // 0.10000000000000001; 15 digits keep it at 0.1.
    Common::double_to_string(precision, text, value);
}

void append_cim_string(std::string_view value, std::string& text)
{
    // Only what JSON requires is escaped: UTF-8 text and "/" pass as they
    // are.
    text += '"';
    // Start of the run not yet copied. Plain bytes only extend the run, which is copied in one
    // piece when a byte needs escaping: for a"b, the a is copied, then the escape, then the b by
    // the append after the loop.
    std::size_t plain_from = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto byte = static_cast<unsigned char>(value[i]);
        if (byte >= 0x20 && byte != '"' && byte != '\\')
            continue;
        text.append(value.data() + plain_from, i - plain_from);
        char escape[8];
        text.append(escape, Common::write_json_escape(byte, escape));
        plain_from = i + 1;
    }
    text.append(value.data() + plain_from, value.size() - plain_from);
    text += '"';
}

void append_cim_color(std::uint32_t color, std::string& text)
{
    text += '[';
    // Lowest byte first: 0xff0000ff gives [255,0,0,255].
    for (int shift = 0; shift < 32; shift += 8) {
        if (shift > 0)
            text += ',';
        Common::append_unsigned((color >> shift) & 0xffu, text);
    }
    text += ']';
}

void append_cim_number_array(const std::vector<double>& values, std::string& text)
{
    text += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += ',';
        append_cim_number(values[i], table_number_digits, text);
    }
    text += ']';
}

void append_cim_number_member(std::string_view key, double value, std::string& text)
{
    // Negative zero compares equal to 0 and is left out too.
    if (value == 0 || !std::isfinite(value))
        return;
    append_cim_key(key, text);
    append_cim_number(value, model_number_digits, text);
}

void append_cim_number_member_always(std::string_view key, double value, std::string& text)
{
    if (!std::isfinite(value))
        return;
    append_cim_key(key, text);
    append_cim_number(value, model_number_digits, text);
}

void append_cim_int_member_always(std::string_view key, int value, std::string& text)
{
    append_cim_key(key, text);
    text += std::to_string(value);
}

void append_cim_bool_member_always(std::string_view key, bool value, std::string& text)
{
    append_cim_key(key, text);
    text += value ? "true" : "false";
}

void append_cim_int_member(std::string_view key, int value, std::string& text)
{
    if (value == 0)
        return;
    append_cim_key(key, text);
    text += std::to_string(value);
}

void append_cim_true_member(std::string_view key, bool value, std::string& text)
{
    if (!value)
        return;
    append_cim_key(key, text);
    text += "true";
}

void append_cim_string_member(std::string_view key, std::string_view value, std::string& text)
{
    if (value.empty())
        return;
    append_cim_key(key, text);
    append_cim_string(value, text);
}

void append_cim_color_member(std::string_view key, std::uint32_t color, std::string& text)
{
    append_cim_key(key, text);
    append_cim_color(color, text);
}

void append_cim_literal_member(std::string_view key, const char* literal, std::string& text)
{
    append_cim_key(key, text);
    // A null pointer must not reach std::string_view, whose constructor would read through it.
    append_cim_string(literal != nullptr ? literal : "", text);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
