/*
 * Builds JSON text in a string while a stack of states checks that the calls come in a valid
 * order. Each writing method first passes its event to accept, which refuses it by throwing or
 * adds the comma or colon due and updates the stack; then the method appends its own text.
 * Starting a container also pushes that container's state. The text can be fetched once the root
 * value is closed, and reset starts a new document.
 */
#include "common/JSON_string_writer.h"

#include "common/JSON_exception.h"
#include "common/JSON_parser.h"
#include "common/JSON_quoting.h"
#include "common/number_text.h"

#include <charconv>
#include <cmath>

namespace Vexa_runtimecore::Common {

namespace {

template <typename Integer>
void append_integer(Integer value, std::string& out)
{
    // A 64-bit integer takes at most 20 characters with its sign, so the conversion cannot run out
    // of room.
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, written.ptr);
}

// printf's longest useful precision for a double; the writer gives it the
// shortest text that reads back to the same value instead.
constexpr int full_precision = 17;

bool is_white_space(char c)
{
    // The range from tab to carriage return also takes in vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

JSON_string_writer::JSON_string_writer()
{
    reset();
}

// Text already in the buffer is lost, since reset clears it.
JSON_string_writer::JSON_string_writer(std::string&& buffer)
    : output_(std::move(buffer))
{
    reset();
}

void JSON_string_writer::reset()
{
    output_.clear();
    // `complete` lies at the bottom and is never popped, so it surfaces when the root value is
    // done.
    states_.assign({ State::complete, State::document_start });
}

// Throws in every case, which accept relies on: its code after a refusal assumes a valid event.
// The exception tells what the current state would have taken.
void JSON_string_writer::refuse() const
{
    switch (states_.back()) {
    case State::complete:
        throw JSON_string_writer_json_is_complete_exception();
    case State::document_start:
        throw JSON_string_writer_expecting_container_exception();
    case State::object_first:
    case State::object_next:
        throw JSON_string_writer_expecting_key_or_end_object_exception();
    case State::after_name:
        throw JSON_string_writer_expecting_value_exception();
    case State::array_first:
    case State::array_next:
        throw JSON_string_writer_expecting_value_or_end_array_exception();
    }
    throw JSON_string_writer_json_is_complete_exception();
}

// A refusal comes before any change to the stack or the output, so a caller that catches it can
// carry on. For an object with one member, the start pops document_start and pushes object_first;
// the name turns that into object_next and pushes after_name; the value pops after_name, and the
// end pops object_next, leaving `complete`.
void JSON_string_writer::accept(Event event)
{
    const bool starts_value
        = event == start_object_event || event == start_array_event || event == value_event || event == raw_json_event;
    switch (states_.back()) {
    case State::complete:
        if (event != finish)
            refuse();
        return;
    case State::document_start:
        // A single string, number, bool or null cannot be the root through the add methods; raw
        // JSON can.
        if (event != start_object_event && event != start_array_event && event != raw_json_event)
            refuse();
        states_.pop_back();
        break;
    case State::object_first:
        if (event == field_name_event) {
            states_.back() = State::object_next;
            states_.push_back(State::after_name);
        } else if (event == end_object_event) {
            states_.pop_back();
        } else {
            refuse();
        }
        return;
    case State::object_next:
        if (event == field_name_event) {
            output_.push_back(',');
            states_.push_back(State::after_name);
        } else if (event == end_object_event) {
            states_.pop_back();
        } else {
            refuse();
        }
        return;
    case State::after_name:
        if (!starts_value)
            refuse();
        states_.pop_back();
        // The colon is written when the value arrives, not with the name.
        output_.push_back(':');
        break;
    case State::array_first:
        // The first value changes the state without a comma; later ones meet array_next, which
        // writes it.
        if (starts_value)
            states_.back() = State::array_next;
        else if (event == end_array_event)
            states_.pop_back();
        else
            refuse();
        return;
    case State::array_next:
        if (starts_value)
            output_.push_back(',');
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
    output_.push_back('{');
    // Pushed after accept, which still needs the parent's state on top.
    states_.push_back(State::object_first);
}

void JSON_string_writer::start_array()
{
    accept(start_array_event);
    output_.push_back('[');
    states_.push_back(State::array_first);
}

void JSON_string_writer::end_object()
{
    accept(end_object_event);
    output_.push_back('}');
}

void JSON_string_writer::end_array()
{
    accept(end_array_event);
    output_.push_back(']');
}

void JSON_string_writer::write_name(const std::string& name)
{
    accept(field_name_event);
    append_json_quoted_string(name, output_);
}

void JSON_string_writer::add_field_name(const std::string& name)
{
    write_name(name);
}

void JSON_string_writer::add_string(const std::string& value)
{
    accept(value_event);
    append_json_quoted_string(value, output_);
}

// Does not call accept, so the caller has to do so first.
void JSON_string_writer::write_double(double value, int precision)
{
    if (!std::isfinite(value))
        output_.append("null"); // JSON has no text for NaN or the infinities
    else if (precision >= full_precision)
        append_shortest_double(value, output_); // all the digits needed to read back the same value, no more
    else
        double_to_string(precision, output_, value);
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
    append_integer(value, output_);
}

void JSON_string_writer::add_int32(std::int32_t value)
{
    accept(value_event);
    append_integer(value, output_);
}

void JSON_string_writer::add_bool(bool value)
{
    accept(value_event);
    output_.append(value ? "true" : "false");
}

void JSON_string_writer::add_null()
{
    accept(value_event);
    output_.append("null");
}

// Without this overload a string literal would convert to bool and pick that overload. A null
// pointer is written as null.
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
    // The widened value gets its digits as a double, so 0.1f is written as 0.10000000149011612.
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
    // Throws while a container is open or nothing has been written. The state stays `complete`, so
    // the text can be fetched again.
    accept(finish);
    return output_;
}

void JSON_string_writer::add_raw_json(const std::string& text)
{
    // The text is parsed to its end before accept runs, so a rejected text leaves no stray comma
    // or colon behind.
    JSON_parser parser(text);
    while (parser.next_token() != JSON_token::none) { }
    // Only white space may follow the point where the parser stopped, which keeps a second value
    // from slipping in. It is appended along with the rest.
    for (std::size_t i = parser.current_offset(); i < text.size(); ++i) {
        if (!is_white_space(text[i]))
            throw JSON_string_writer_invalid_json_input_exception();
    }
    accept(raw_json_event);
    output_.append(text);
}

} // namespace Vexa_runtimecore::Common
