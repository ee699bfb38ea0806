#pragma once

#include "common/json/JSON_text_buffer.h"
#include "common/json/JSON_writer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Common {

// Writes compact JSON text (no white space) into a string. A state machine
// checks every operation first: a refused one raises its kind and leaves the
// output and the state as they were, so the caller may go on. NaN and the
// infinities are written as null; doubles at precision 17 (the default) as
// the shortest text that reads back to the same value.
class JSON_string_writer : public JSON_writer
{
public:
    JSON_string_writer();
    // Starts with as much room as the buffer has (its content is dropped).
    explicit JSON_string_writer(std::string&& buffer);

    void reset() override;
    void start_object() override;
    void start_array() override;
    void end_object() override;
    void end_array() override;
    void add_field_name(const std::string& name) override;
    void add_string(const std::string& value) override;
    void add_double(double value, int precision) override;
    void add_double(double value) override;
    void add_int64(std::int64_t value) override;
    void add_int32(std::int32_t value) override;
    void add_bool(bool value) override;
    void add_null() override;
    void add_member(const std::string& name, const char* value) override;
    void add_member(const std::string& name, const std::string& value) override;
    void add_member(const std::string& name, bool value) override;
    void add_member(const std::string& name, float value) override;
    void add_member(const std::string& name, double value) override;
    void add_member(const std::string& name, std::int64_t value) override;
    void add_member(const std::string& name, std::int32_t value) override;
    void add_member_null(const std::string& name) override;

    // The whole document; an incomplete one raises the kind of its open state.
    std::string get_json_string();

    // Appends a whole JSON document (one object or array, optionally followed
    // by white space) as written, where a value may stand.
    void add_raw_json(const std::string& text);

private:
    enum class State : std::uint8_t {
        complete,
        document_start,
        object_first,
        object_next,
        array_first,
        array_next,
    };
    enum Event : unsigned {
        finish = 0,
        start_object_event = 1,
        start_array_event = 2,
        end_object_event = 4,
        end_array_event = 8,
        field_name_event = 16,
        value_event = 32,
        raw_json_event = start_object_event | start_array_event,
    };

    // Checks the event against the state on top, raising when refused, and
    // otherwise moves the state and writes the separator it calls for.
    void accept(Event event);
    [[noreturn]] void refuse() const;
    void write_double(double value, int precision);
    void write_name(const std::string& name);
    void write_quoted(const std::string& text);
    template <typename Integer>
    void write_integer(Integer value);

    std::vector<State> states_;
    // A field name was written and its value is due (inside object_next).
    bool after_name_ = false;
    // Written into in place, so that no piece goes through a string append
    // of its own.
    JSON_text_buffer output_;
};

} // namespace Vexa_runtimecore::Common
