#include "common/json/JSON_string_writer.h"

#include "common/json/JSON_exception.h"
#include "common/json/JSON_parser.h"
#include "common/json/JSON_quoting.h"
#include "common/text/number_text.h"

#include <charconv>
#include <cmath>

namespace Vexa_runtimecore::Common {

namespace {

// printf's longest useful precision for a double; the writer gives it the
// shortest text that reads back to the same value instead.
constexpr int full_precision = 17;

bool JSON_string_writer_is_white_space(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

JSON_string_writer::JSON_string_writer()
{
    reset();
}

JSON_string_writer::JSON_string_writer(std::string&& buffer)
    : output_(buffer.capacity())
{
    std::string().swap(buffer);
    reset();
}

void JSON_string_writer::reset()
{
    output_.clear();
    after_name_ = false;
    states_.assign({ State::complete, State::document_start });
}

void JSON_string_writer::write_quoted(const std::string& text)
{
    output_.written(write_json_quoted_string(text, output_.room(max_json_quoted_size(text.size()))));
}

template <typename Integer>
void JSON_string_writer::write_integer(Integer value)
{
    constexpr std::size_t digits = 24;
    char* const at = output_.room(digits);
    output_.written(std::to_chars(at, at + digits, value).ptr);
}

void JSON_string_writer::refuse() const
{
    if (after_name_)
        throw JSON_string_writer_expecting_value_exception();
    switch (states_.back()) {
    case State::complete:
        throw JSON_string_writer_json_is_complete_exception();
    case State::document_start:
        throw JSON_string_writer_expecting_container_exception();
    case State::object_first:
    case State::object_next:
        throw JSON_string_writer_expecting_key_or_end_object_exception();
    case State::array_first:
    case State::array_next:
        throw JSON_string_writer_expecting_value_or_end_array_exception();
    }
    throw JSON_string_writer_json_is_complete_exception();
}

void JSON_string_writer::accept(Event event)
{
    // Start object and array, a scalar value, raw JSON.
    const bool starts_value = (event & (start_object_event | start_array_event | value_event)) != 0;
    if (after_name_) {
        // The state after a field name lives in a flag rather than on the
        // stack: one member costs no push and pop.
        if (!starts_value)
            refuse();
        after_name_ = false;
        output_.put(':');
        return;
    }
    switch (states_.back()) {
    case State::complete:
        if (event != finish)
            refuse();
        return;
    case State::document_start:
        if ((event & (start_object_event | start_array_event)) == 0)
            refuse();
        states_.pop_back();
        return;
    case State::object_first:
        if (event == field_name_event) {
            states_.back() = State::object_next;
            after_name_ = true;
        } else if (event == end_object_event) {
            states_.pop_back();
        } else {
            refuse();
        }
        return;
    case State::object_next:
        if (event == field_name_event) {
            output_.put(',');
            after_name_ = true;
        } else if (event == end_object_event) {
            states_.pop_back();
        } else {
            refuse();
        }
        return;
    case State::array_first:
        if (starts_value)
            states_.back() = State::array_next;
        else if (event == end_array_event)
            states_.pop_back();
        else
            refuse();
        return;
    case State::array_next:
        if (starts_value)
            output_.put(',');
        else if (event == end_array_event)
            states_.pop_back();
        else
            refuse();
        return;
    }
}

void JSON_string_writer::start_object()
{
    accept(start_object_event);
    output_.put('{');
    states_.push_back(State::object_first);
}

void JSON_string_writer::start_array()
{
    accept(start_array_event);
    output_.put('[');
    states_.push_back(State::array_first);
}

void JSON_string_writer::end_object()
{
    accept(end_object_event);
    output_.put('}');
}

void JSON_string_writer::end_array()
{
    accept(end_array_event);
    output_.put(']');
}

void JSON_string_writer::write_name(const std::string& name)
{
    accept(field_name_event);
    write_quoted(name);
}

void JSON_string_writer::add_field_name(const std::string& name)
{
    write_name(name);
}

void JSON_string_writer::add_string(const std::string& value)
{
    accept(value_event);
    write_quoted(value);
}

void JSON_string_writer::write_double(double value, int precision)
{
    if (!std::isfinite(value)) {
        output_.put("null", 4); // JSON has no text for NaN or the infinities
    } else if (precision >= full_precision) {
        // All the digits needed to read back the same value, no more.
        output_.written(write_shortest_double(value, output_.room(max_shortest_double_size)));
    } else {
        std::string text;
        double_to_string(precision, text, value);
        output_.put(text.data(), text.size());
    }
}

void JSON_string_writer::add_double(double value, int precision)
{
    accept(value_event);
    write_double(value, precision);
}

void JSON_string_writer::add_double(double value)
{
    add_double(value, full_precision);
}

void JSON_string_writer::add_int64(std::int64_t value)
{
    accept(value_event);
    write_integer(value);
}

void JSON_string_writer::add_int32(std::int32_t value)
{
    accept(value_event);
    write_integer(value);
}

void JSON_string_writer::add_bool(bool value)
{
    accept(value_event);
    if (value)
        output_.put("true", 4);
    else
        output_.put("false", 5);
}

void JSON_string_writer::add_null()
{
    accept(value_event);
    output_.put("null", 4);
}

void JSON_string_writer::add_member(const std::string& name, const char* value)
{
    write_name(name);
    if (value == nullptr)
        add_null();
    else
        add_string(value);
}

void JSON_string_writer::add_member(const std::string& name, const std::string& value)
{
    write_name(name);
    add_string(value);
}

void JSON_string_writer::add_member(const std::string& name, bool value)
{
    write_name(name);
    add_bool(value);
}

void JSON_string_writer::add_member(const std::string& name, float value)
{
    write_name(name);
    add_double(static_cast<double>(value), full_precision);
}

void JSON_string_writer::add_member(const std::string& name, double value)
{
    write_name(name);
    add_double(value, full_precision);
}

void JSON_string_writer::add_member(const std::string& name, std::int64_t value)
{
    write_name(name);
    add_int64(value);
}

void JSON_string_writer::add_member(const std::string& name, std::int32_t value)
{
    write_name(name);
    add_int32(value);
}

void JSON_string_writer::add_member_null(const std::string& name)
{
    write_name(name);
    add_null();
}

std::string JSON_string_writer::get_json_string()
{
    accept(finish);
    return std::string(output_.text());
}

void JSON_string_writer::add_raw_json(const std::string& text)
{
    JSON_parser parser(text);
    while (parser.next_token() != JSON_token::none) { }
    for (std::size_t i = parser.current_offset(); i < text.size(); ++i) {
        if (!JSON_string_writer_is_white_space(text[i]))
            throw JSON_string_writer_invalid_json_input_exception();
    }
    accept(raw_json_event);
    output_.put(text.data(), text.size());
}

} // namespace Vexa_runtimecore::Common
