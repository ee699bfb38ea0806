#pragma once

#include <cstdint>
#include <string_view>

namespace Vexa_runtimecore::Geometry {

// The pull tokenizer of one WKT reading: each next_token runs the state on
// top of a small stack, which reads one token, pops itself and pushes the
// states that are to run after it (the one to run next pushed last). The
// states carry the grammar, so a builder only asks for tokens and reads the
// numbers; every syntax error throws Invalid_argument with an empty message.
// The text is not copied: it must outlive the parser.
class Wkt_parser
{
public:
    // Token codes.
    static constexpr int no_token = 0;
    static constexpr int point = 1;
    static constexpr int line_string = 2;
    static constexpr int polygon = 3;
    static constexpr int multi_point = 4;
    static constexpr int multi_line_string = 5;
    static constexpr int multi_polygon = 6;
    static constexpr int geometry_collection = 7;
    static constexpr int empty = 50;
    static constexpr int left_paren = 51;
    static constexpr int right_paren = 52;
    static constexpr int tag_z = 1000;
    static constexpr int tag_m = 2000;
    static constexpr int tag_zm = 3000;
    static constexpr int x_number = std::int32_t(0x80000000u);
    static constexpr int y_number = 0x40000000;
    static constexpr int z_number = 0x20000000;
    static constexpr int m_number = 0x10000000;

    static bool is_number(int token) { return (std::uint32_t(token) & 0xF0000000u) != 0; }
    static bool is_tag(int token) { return token == tag_z || token == tag_m || token == tag_zm; }

    // Ready to read the keyword with the first next_token.
    explicit Wkt_parser(std::string_view text);

    int next_token();
    int current_token() const { return token_; }
    // The value of the current number token, NaN for "nan".
    double current_number() const { return number_; }
    bool has_z() const { return has_z_; }
    bool has_m() const { return has_m_; }

private:
    enum class State : std::uint8_t {
        end,
        keyword,
        tag,
        point_text,
        line_text,
        polygon_text,
        multi_point_text,
        multi_polygon_text,
        first_point,
        close_paren,
        vertex_list,
        line_list,
        point_list,
        polygon_list,
        x,
        y,
        z,
        m,
    };

    // The deepest grammar (a multipolygon's vertex) stacks six states.
    static constexpr int stack_capacity = 8;

    void push(State state);
    int run(State state);
    int run_keyword();
    int run_tag();
    // "empty" or "(" opening a text whose contents are the two states given,
    // inner pushed last.
    int run_text(State outer, State inner);
    int run_first_point();
    // "," continuing a list (then the list stays and `then` runs) or ")".
    int run_list(State list, State then);
    int run_vertex_list();
    int read_number(int token);
    // Skips white space up to the next token; a text that ends first throws.
    void skip_to_token();
    bool at_word(std::string_view lower_case_word) const;

    std::string_view text_;
    int position_ = 0;
    int token_ = no_token;
    bool has_z_ = false;
    bool has_m_ = false;
    double number_ = 0.0;
    State stack_[stack_capacity];
    int depth_ = 0;
};

} // namespace Vexa_runtimecore::Geometry
