/*
 * Turns WKT text into tokens with a stack of grammar states instead of recursion. next_token pops
 * the top state and runs it; that state consumes text at position_, pushes what must follow and
 * leaves its result in token_, with a number's value in number_. The keyword chooses the body's
 * states and the tag sets has_z_ and has_m_, which later decide how many numbers each vertex has.
 * Commas are consumed inside the list states and give no token of their own.
 */
#include "geometry/formats/wkt/Wkt_parser.h"

#include "common/text/number_text.h"
#include "geometry/errors/geometry_errors.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace Vexa_runtimecore::Geometry {

namespace {

struct Keyword
{
    std::string_view word;
    int token;
};

// Tried in this order, each as a prefix: the first that matches wins.
constexpr Keyword keywords[] = {
    { "point", Wkt_parser::point },
    { "linestring", Wkt_parser::line_string },
    { "multipoint", Wkt_parser::multi_point },
    { "polygon", Wkt_parser::polygon },
    { "multilinestring", Wkt_parser::multi_line_string },
    { "multipolygon", Wkt_parser::multi_polygon },
    { "geometrycollection", Wkt_parser::geometry_collection },
};

bool is_white_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Being noreturn, it lets callers such as run_keyword end on it without returning a token.
[[noreturn]] void syntax_error()
{
    throw_invalid_argument();
}

} // namespace

// The end state goes in first so that it lies under everything else; the keyword state on top runs
// first.
Wkt_parser::Wkt_parser(std::string_view text)
    : text_(text)
{
    push(State::end);
    push(State::keyword);
}

void Wkt_parser::push(State state)
{
    // Checked before the write, so a grammar that grew too deep throws instead of writing past the
    // array.
    if (depth_ == stack_capacity)
        throw_internal_error();
    stack_[depth_++] = state;
}

int Wkt_parser::next_token()
{
    // The end state stays at the bottom: it is never popped.
    if (depth_ == 1)
        return token_ = no_token;
    // The state is popped before it runs, so a state that must run again, such as a list, has to
    // push itself back.
    return run(stack_[--depth_]);
}

int Wkt_parser::run(State state)
{
    switch (state) {
    case State::end:
        return token_ = no_token;
    case State::keyword:
        return run_keyword();
    case State::tag:
        return run_tag();
    case State::point_text:
        // A point holds exactly one vertex, so what waits beneath x is a closing bracket and not a
        // list that would accept a comma.
        return run_text(State::close_paren, State::x);
    case State::line_text:
        return run_text(State::vertex_list, State::x);
    case State::polygon_text:
        return run_text(State::line_list, State::line_text);
    case State::multi_point_text:
        return run_text(State::point_list, State::first_point);
    case State::multi_polygon_text:
        return run_text(State::polygon_list, State::polygon_text);
    case State::first_point:
        return run_first_point();
    case State::close_paren:
        skip_to_token();
        if (text_[position_] != ')')
            syntax_error();
        ++position_;
        return token_ = right_paren;
    case State::vertex_list:
        return run_vertex_list();
    case State::line_list:
        return run_list(State::line_list, State::line_text);
    case State::point_list:
        return run_list(State::point_list, State::point_text);
    case State::polygon_list:
        return run_list(State::polygon_list, State::polygon_text);
    case State::x:
        // Each ordinate queues the next one the tag asks for. With ZM the chain is x, y, z, m;
        // with M alone y goes straight to m; without a tag it ends at y and the state beneath
        // takes over.
        push(State::y);
        return read_number(x_number);
    case State::y:
        if (has_z_)
            push(State::z);
        else if (has_m_)
            push(State::m);
        return read_number(y_number);
    case State::z:
        if (has_m_)
            push(State::m);
        return read_number(z_number);
    case State::m:
        return read_number(m_number);
    }
    throw_internal_error();
}

int Wkt_parser::run_keyword()
{
    skip_to_token();
    for (const Keyword& keyword : keywords) {
        if (!at_word(keyword.word))
            continue;
        position_ += int(keyword.word.size());
        switch (keyword.token) {
        case point:
            push(State::point_text);
            break;
        case line_string:
            push(State::line_text);
            break;
        case polygon:
        // Both are a bracketed list of vertex lists, so they share states; the token returned
        // below is what tells a caller which one was read.
        case multi_line_string:
            push(State::polygon_text);
            break;
        case multi_point:
            push(State::multi_point_text);
            break;
        case multi_polygon:
            push(State::multi_polygon_text);
            break;
        default:
            break; // a geometry collection is not read on
        }
        // Pushed after the body state so that the tag is read first. No white space is needed
        // before it: "POINTZ" matches "point" and leaves the "Z" for run_tag.
        push(State::tag);
        return token_ = keyword.token;
    }
    syntax_error();
}

// "Z", "M" or "ZM" with nothing between the letters; without a tag the next
// state gives the token.
int Wkt_parser::run_tag()
{
    skip_to_token();
    const int size = int(text_.size());
    int tag = 0;
    if (lower(text_[position_]) == 'z') {
        has_z_ = true;
        tag += tag_z;
        // The letter must be followed by more text; this also keeps the test for "m" below from
        // reading past the end.
        if (++position_ == size)
            syntax_error();
    }
    if (lower(text_[position_]) == 'm') {
        has_m_ = true;
        tag += tag_m;
        if (++position_ == size)
            syntax_error();
    }
    // The codes add up: 1000 for Z plus 2000 for M gives 3000, which is tag_zm.
    if (tag != 0)
        return token_ = tag;
    return next_token();
}

int Wkt_parser::run_text(State outer, State inner)
{
    skip_to_token();
    // EMPTY pushes nothing, so the state beneath, an enclosing list or the end, runs next.
    if (at_word("empty")) {
        position_ += 5;
        return token_ = empty;
    }
    if (text_[position_] != '(')
        syntax_error();
    ++position_;
    push(outer);
    push(inner);
    return token_ = left_paren;
}

// A multipoint's first element decides whether all are bracketed: a bare
// first vertex turns the point list into a vertex list.
int Wkt_parser::run_first_point()
{
    skip_to_token();
    if (at_word("empty")) {
        position_ += 5;
        return token_ = empty;
    }
    // The point list stays on the stack beneath this bracketed vertex, so later elements run as
    // point_text and must be bracketed or EMPTY too.
    if (text_[position_] == '(') {
        ++position_;
        push(State::close_paren);
        push(State::x);
        return token_ = left_paren;
    }
    // For "(1 2, 3 4)" the stack top changes from point_list to vertex_list with y above it, and
    // the token is the x number 1. The comma is then followed directly by the next x, with no
    // bracket token between.
    --depth_; // the point list
    push(State::vertex_list);
    push(State::y);
    return read_number(x_number);
}

int Wkt_parser::run_list(State list, State then)
{
    skip_to_token();
    // The list has already been popped, so returning here without a push ends it and uncovers the
    // enclosing state.
    if (text_[position_] == ')') {
        ++position_;
        return token_ = right_paren;
    }
    if (text_[position_] != ',')
        syntax_error();
    ++position_;
    push(list);
    // The element runs at once, so the caller gets its first token, "(" or EMPTY, in place of the
    // comma.
    return run(then);
}

int Wkt_parser::run_vertex_list()
{
    skip_to_token();
    if (text_[position_] == ')') {
        ++position_;
        return token_ = right_paren;
    }
    if (text_[position_] != ',')
        syntax_error();
    ++position_;
    push(State::vertex_list);
    push(State::y);
    return read_number(x_number);
}

// "nan" in any letter case, or sign, digits with an optional fraction (or a
// fraction alone) and an optional exponent. A number never ends the text.
int Wkt_parser::read_number(int token)
{
    skip_to_token();
    const int size = int(text_.size());
    if (at_word("nan")) {
        position_ += 3;
        number_ = std::numeric_limits<double>::quiet_NaN();
        return token_ = token;
    }
    // A scratch cursor: position_ moves only once the whole number has been accepted.
    int p = position_;
    if (text_[p] == '+' || text_[p] == '-')
        ++p;
    auto digits = [&] {
        const int first = p;
        while (p < size && is_digit(text_[p]))
            ++p;
        return p - first;
    };
    // A sign may have been the last character, so the end is tested before the next one is read.
    if (p == size)
        syntax_error();
    if (is_digit(text_[p])) {
        digits();
        // Digits after the point are optional here, so "5." is accepted, whereas the branch for a
        // leading point demands at least one: "." alone is an error.
        if (p < size && text_[p] == '.') {
            ++p;
            digits();
        }
    } else if (text_[p] == '.') {
        ++p;
        if (digits() == 0)
            syntax_error();
    } else {
        syntax_error();
    }
    if (p < size && (text_[p] == 'e' || text_[p] == 'E')) {
        ++p;
        if (p < size && (text_[p] == '+' || text_[p] == '-'))
            ++p;
        if (digits() == 0)
            syntax_error();
    }
    if (p == size)
        syntax_error();
    // from_chars reads the grammar above except a leading "+"; a value beyond
    // the doubles is left to the C library's rule (infinity, or zero and the
    // denormals).
    const char* first = text_.data() + position_ + (text_[position_] == '+' ? 1 : 0);
    const char* last = text_.data() + p;
    const auto [end, error] = std::from_chars(first, last, number_);
    // from_chars leaves number_ unchanged when the value is out of range, as for "1e999", so the
    // fallback has to set it.
    if (error != std::errc() || end != last)
        Common::string_to_double(first, int(last - first), number_);
    position_ = p;
    return token_ = token;
}

void Wkt_parser::skip_to_token()
{
    // On return position_ is inside the text, which lets callers index text_[position_] without a
    // test of their own.
    const int size = int(text_.size());
    while (position_ < size && is_white_space(text_[position_]))
        ++position_;
    if (position_ == size)
        syntax_error();
}

bool Wkt_parser::at_word(std::string_view lower_case_word) const
{
    // position_ never exceeds the size, so the unsigned subtraction cannot wrap. The match is a
    // prefix test that leaves position_ alone; callers advance it themselves.
    if (text_.size() - std::size_t(position_) < lower_case_word.size())
        return false;
    for (std::size_t i = 0; i < lower_case_word.size(); ++i)
        if (lower(text_[std::size_t(position_) + i]) != lower_case_word[i])
            return false;
    return true;
}

} // namespace Vexa_runtimecore::Geometry
