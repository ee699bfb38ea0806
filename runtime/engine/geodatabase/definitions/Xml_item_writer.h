#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// Appends item-definition markup to a byte buffer that starts at 512 zero
// bytes and doubles whenever a character would not fit, so bytes past the text
// stay zero. The caller drives the markup: begin_element, write_attribute
// calls, then close_start_tag (content follows) or close_empty_element
// (" />"). Attribute values are written as given (callers pass fixed texts);
// text goes through escape_xml. Numbers never depend on the process's locale.
class Xml_item_writer
{
public:
    Xml_item_writer();

    void append_text(std::string_view text);
    void begin_element(std::string_view name);
    void write_attribute(std::string_view name, std::string_view value);
    void close_start_tag();
    void close_empty_element();
    // Answers the start of the buffer.
    const char* write_end_element(std::string_view name);
    // "%.9g"
    void write_float(float value);
    // "%.17g"
    void write_double(double value);
    void write_int(std::int32_t value);
    void write_int64(std::int64_t value);
    void write_escaped_text(std::string_view text);
    // Terminates the text with a zero byte (not counted in length) and answers
    // the start of the buffer.
    const char* finish();

    std::uint32_t capacity() const { return capacity_; }
    std::int32_t length() const { return length_; }
    // The text written so far.
    std::string_view text() const { return { buffer_.data(), static_cast<std::size_t>(length_) }; }

private:
    void reserve_for(std::size_t count);
    void append_char(char c);

    std::uint32_t capacity_;
    std::vector<char> buffer_;
    std::int32_t length_ = 0;
};

// The five XML special characters as their entities.
std::string escape_xml(std::string_view text);
// The five entities escape_xml writes, decoded once from left to right; an
// entity counts only when all its characters stand before end. Numeric
// character references and other entities stay as they are.
std::string unescape_xml(const char* begin, const char* end);

} // namespace Vexa_runtimecore::Geodatabase
