#pragma once

#include "common/json/JSON_iterator.h"
#include "common/json/JSON_number_parts.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vexa_runtimecore::Common {

class JSON_array;
class JSON_object;

// The engine's JSON reader over an in-memory text. Tokens are spans of the
// source; strings are copied out (and decoded) only when asked for. Containers
// are tracked by an explicit state stack, so nesting costs no native stack.
//
// Leniencies beyond strict JSON: /* */ and // comments, the NaN literal, the
// white-space bytes 0x0B and 0x0C, raw control bytes inside strings, and any
// text after the document (never examined).
class JSON_parser : public JSON_iterator
{
public:
    JSON_parser();
    explicit JSON_parser(const std::string& text);
    explicit JSON_parser(std::shared_ptr<std::string> text);
    // Copies and moves read on from the same place of their own text.
    JSON_parser(const JSON_parser& other);
    JSON_parser(JSON_parser&& other) noexcept;
    JSON_parser& operator=(const JSON_parser& other);
    JSON_parser& operator=(JSON_parser&& other) noexcept;

    // Starts over on a copy of the text; the first next_token reads the
    // document start.
    void set_text(const std::string& text);

    JSON_token next_token() override;
    JSON_token current_token() const override { return token_; }
    JSON_token skip_children() override;
    std::string current_string() const override;
    double current_double() const override;
    std::int32_t current_int32() const override;
    std::int64_t current_int64() const override;
    bool current_bool() const override;

    // Appends what current_string answers to the text, without making a
    // string of it first.
    void append_current_string(std::string& text) const;
    // The current token as written in the source (strings with their quotes
    // and escapes); "" for none.
    std::string current_token_text() const;
    // On start_object or start_array: the raw text through the matching end,
    // which becomes current. "" (and nothing read) on any other token.
    std::string current_value_text();
    std::string source_text() const;
    // Byte offset of the next character to examine.
    std::size_t current_offset() const { return position_; }

    // Look-ahead: save_state pushes the reader's state, restore_state pops the
    // latest one and makes it current again (false when there is none, or when
    // it stood at the end of the text).
    bool save_state();
    bool restore_state();
    // Drops the latest saved state and reads on from where the reader stands
    // (false when there is none).
    bool discard_state();

    // Build a value tree from the current start_object / start_array; any other
    // token raises JSON_parser_invalid_token_exception.
    std::shared_ptr<JSON_object> read_object();
    std::shared_ptr<JSON_array> read_array();

private:
    enum class State : std::uint8_t {
        document_start,
        document_end,
        object_first,
        object_next,
        after_field_name,
        array_first,
        array_next,
    };
    struct Saved_state
    {
        std::size_t position;
        std::size_t token_start;
        JSON_token token;
        bool escaped;
        std::vector<State> states;
    };

    void bind(const std::string* text);
    // Points the text in use at this reader's own (or shared) text.
    void repoint() noexcept;
    bool at_end() const { return position_ >= text_size_; }
    char peek() const { return text_[position_]; }
    std::string_view token_view() const;
    std::string_view string_content() const;

    void read_document_start();
    // An object's members start with a field name, an array's with a value;
    // otherwise the two read alike.
    template <bool object> void read_container_first();
    template <bool object> void read_container_next();
    template <bool object> void read_member();
    void read_after_field_name();
    void read_field_name();
    void read_value();
    void scan_string();
    void scan_number();
    void match_literal(std::string_view literal, JSON_token token);
    void skip_white_space();
    void skip_white_space_and_comments();
    void skip_comment();
    void set_structural_token(JSON_token token);
    [[noreturn]] void throw_end_of_data(std::size_t from) const;

    std::vector<State> states_;
    std::shared_ptr<std::string> shared_text_;
    std::string own_text_;
    const char* text_ = nullptr;
    std::size_t text_size_ = 0;
    bool has_text_ = false;
    std::size_t token_start_ = no_token_start;
    std::size_t position_ = 0;
    JSON_token token_ = JSON_token::none;
    bool escaped_ = false;
    // Gathered while the number token starting at number_start_ was checked.
    JSON_number_parts number_;
    std::size_t number_start_ = no_token_start;
    std::vector<Saved_state> saved_states_;

    static constexpr std::size_t no_token_start = static_cast<std::size_t>(-1);
};

} // namespace Vexa_runtimecore::Common
