/*
 * Reads a where clause by recursive descent and builds its tree through the make_ functions. The
 * methods call one another from the loosest binding to the tightest: OR, AND, NOT, BETWEEN, IS
 * NULL, IN, LIKE, comparisons, sums, products, operands; parentheses and call arguments start
 * again at OR. They share one position in the text, and keywords and operators are looked for
 * exactly there, so blanks are skipped after what has been read. Field names go into the caller's
 * set as they are met, and a grammar error leaves through Parsing_exception.
 */
#include "labeling/expressions/Where_clause_parser.h"

#include "labeling/expressions/Parsing_exception.h"
#include "labeling/expressions/parse_limits.h"
#include "labeling/expressions/scan_text.h"

#include <cstring>
#include <utility>

namespace Vexa_runtimecore::Labeling {

using Map_renderer::Variant;

namespace {

// Bytes that end a bare field name.
bool ends_bare_name(char c)
{
    // strchr also finds the zero that ends its string, so a zero byte in the text ends a name too.
    return is_blank(c) || std::strchr("<>\"[]+-()*/=!,", c) != nullptr;
}

// Bytes that go on with a word: a keyword followed by one is the start of a
// field name (NOTE, ISLAND, ORDER_NO), not the keyword. Bytes above 127 are
// parts of UTF-8 letters.
bool continues_word(char c)
{
    // A plain char may be signed, which would make bytes above 127 negative.
    const auto byte = static_cast<unsigned char>(c);
    return is_digit(c) || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || c == '_' || byte > 127;
}

struct Comparison_spelling
{
    const char* text;
    std::int32_t op;
};

// Two-byte operators first, so "<=" is not read as "<".
constexpr Comparison_spelling comparison_spellings[] = {
    { ">=", greater_equal },
    { "<=", less_equal },
    { "<>", not_equal },
    { "=", equal },
    { "<", less },
    { ">", greater },
};

} // namespace

// text_ is a view, so the caller's string must outlive the parser. fields is filled during the
// parse and keeps the names met before an error.
Where_clause_parser::Where_clause_parser(std::string_view text, std::set<std::string>& fields)
    : text_(text)
    , fields_(fields)
{ }

std::unique_ptr<Where_clause_node> Where_clause_parser::parse()
{
    // NOT is looked for before an operand is read, so blanks at the start have to go first.
    skip_blanks(text_, position_);
    return or_expression();
}

bool Where_clause_parser::keyword(std::string_view word)
{
    if (!starts_with_ignoring_case(text_, position_, word))
        return false;
    const std::size_t end = position_ + word.size();
    // NOT followed by a parenthesis still counts as the keyword, since that byte does not continue
    // a word. A mismatch leaves the position alone, so callers can try one keyword after another.
    if (end < text_.size() && continues_word(text_[end]))
        return false;
    position_ = end;
    skip_blanks(text_, position_);
    return true;
}

// A chain of operators grows the tree by one level per operator.
Where_clause_parser::Node Where_clause_parser::checked(Node node) const
{
    // The nesting count does not see such chains, because loops read them, but testing and freeing
    // the tree recurse as deep as it is high.
    if (node->height() > max_clause_height)
        throw Parsing_exception(4);
    return node;
}

Where_clause_parser::Node Where_clause_parser::or_expression()
{
    if (++depth_ > max_nesting_depth)
        throw Parsing_exception(4);
    Node left = and_expression();
    while (keyword("OR"))
        left = checked(make_or_node(std::move(left), and_expression()));
    --depth_;
    return left;
}

Where_clause_parser::Node Where_clause_parser::and_expression()
{
    Node left = not_expression();
    while (keyword("AND"))
        left = checked(make_and_node(std::move(left), not_expression()));
    return left;
}

// NOT takes in a whole comparison and stops at AND: NOT [A] = 1 AND [B] = 2 is (NOT [A] = 1) AND
// [B] = 2.
Where_clause_parser::Node Where_clause_parser::not_expression()
{
    if (keyword("NOT"))
        return make_not_node(between_expression());
    return between_expression();
}

Where_clause_parser::Node Where_clause_parser::between_expression()
{
    Node value = is_expression();
    const std::size_t before = position_;
    const bool negated = keyword("NOT");
    if (!keyword("BETWEEN")) {
        position_ = before;
        return value;
    }
    // Outside parentheses a bound cannot swallow an AND, because and_expression, higher up, is
    // what reads one as an operator. In [A] BETWEEN 1 AND 5 AND [B] = 2 the first AND splits the
    // bounds and the second joins the conditions.
    Node low = is_expression();
    if (!keyword("AND"))
        throw Parsing_exception(9);
    Node node = checked(make_between_node(std::move(value), std::move(low), is_expression()));
    return negated ? make_not_node(std::move(node)) : std::move(node);
}

Where_clause_parser::Node Where_clause_parser::is_expression()
{
    Node value = in_expression();
    if (!keyword("IS"))
        return value;
    const bool negated = keyword("NOT");
    if (!keyword("NULL"))
        throw Parsing_exception(10);
    Node node = make_is_null_node(std::move(value));
    return negated ? make_not_node(std::move(node)) : std::move(node);
}

Where_clause_parser::Node Where_clause_parser::in_expression()
{
    Node value = like_expression();
    const std::size_t before = position_;
    const bool negated = keyword("NOT");
    if (!keyword("IN")) {
        position_ = before;
        return value;
    }
    if (!at('('))
        throw Parsing_exception(3);
    ++position_;
    Where_clause_node::Children items;
    items.push_back(std::move(value));
    // operand skips the blanks on both sides of an item, so none need skipping after the
    // parenthesis or a comma. Items are single operands; a sum needs parentheses.
    items.push_back(operand());
    while (at(',')) {
        ++position_;
        items.push_back(operand());
    }
    if (!at(')'))
        throw Parsing_exception(4);
    ++position_;
    skip_blanks(text_, position_);
    Node node = checked(make_in_node(std::move(items)));
    return negated ? make_not_node(std::move(node)) : std::move(node);
}

Where_clause_parser::Node Where_clause_parser::like_expression()
{
    Node value = comparison();
    // NOT may belong to another form: in [A] NOT IN (1) it is read here, LIKE does not follow, and
    // going back lets in_expression read NOT for itself.
    const std::size_t before = position_;
    const bool negated = keyword("NOT");
    if (!keyword("LIKE")) {
        position_ = before;
        return value;
    }
    Node pattern = operand();
    bool has_escape = false;
    char escape = 0;
    if (keyword("ESCAPE")) {
        if (!at('\''))
            throw Parsing_exception(11);
        ++position_;
        skip_blanks(text_, position_);
        if (position_ >= text_.size())
            throw Parsing_exception(6);
        // The escape is one byte with the closing quote right after it, so '!' is accepted and
        // '!!' ends with code 11.
        escape = text_[position_++];
        if (!at('\''))
            throw Parsing_exception(11);
        ++position_;
        skip_blanks(text_, position_);
        has_escape = true;
    }
    Node node = checked(make_like_node(has_escape, escape, std::move(value), std::move(pattern)));
    return negated ? make_not_node(std::move(node)) : std::move(node);
}

Where_clause_parser::Node Where_clause_parser::comparison()
{
    Node left = sum();
    for (;;) {
        const Comparison_spelling* found = nullptr;
        for (const auto& spelling : comparison_spellings) {
            if (text_.substr(position_, std::strlen(spelling.text)) == spelling.text) {
                found = &spelling;
                break;
            }
        }
        if (found == nullptr)
            return left;
        position_ += std::strlen(found->text);
        skip_blanks(text_, position_);
        // Chains group to the left: 1 < 2 < 3 compares the answer of 1 < 2 with 3.
        left = checked(make_compare_node(found->op, std::move(left), sum()));
    }
}

Where_clause_parser::Node Where_clause_parser::sum()
{
    // product takes 3 * 4 whole, so 2 + 3 * 4 is 14. The loop groups to the left, so 10 - 4 - 3 is
    // 3.
    Node left = product();
    while (at('+') || at('-')) {
        const char op = text_[position_++];
        skip_blanks(text_, position_);
        left = checked(make_arithmetic_node(op, std::move(left), product()));
    }
    return left;
}

Where_clause_parser::Node Where_clause_parser::product()
{
    Node left = operand();
    while (at('*') || at('/')) {
        const char op = text_[position_++];
        skip_blanks(text_, position_);
        left = checked(make_arithmetic_node(op, std::move(left), operand()));
    }
    return left;
}

Where_clause_parser::Node Where_clause_parser::operand()
{
    skip_blanks(text_, position_);
    if (position_ >= text_.size())
        throw Parsing_exception(6);
    const char c = text_[position_];
    Node node;
    if (c == '"' || c == '[') {
        node = quoted_field(c == '"' ? '"' : ']');
    } else if (c == '\'') {
        const std::size_t close = text_.find('\'', position_ + 1);
        if (close == std::string_view::npos)
            throw Parsing_exception(5);
        node = make_value_node(Variant(std::string(text_.substr(position_ + 1, close - position_ - 1))));
        position_ = close + 1;
    } else if (is_digit(c)) {
        node = make_value_node(Variant(read_number_literal(text_, position_)));
    } else if (c == '(') {
        ++position_;
        skip_blanks(text_, position_);
        node = or_expression();
        if (!at(')'))
            throw Parsing_exception(4);
        ++position_;
    } else {
        // bare_name has already skipped the blanks after the name or call, so it can return past
        // the skip below.
        return bare_name();
    }
    skip_blanks(text_, position_);
    return node;
}

Where_clause_parser::Node Where_clause_parser::quoted_field(char close)
{
    const std::size_t end = text_.find(close, position_ + 1);
    if (end == std::string_view::npos)
        throw Parsing_exception(6);
    std::string name = trimmed(text_.substr(position_ + 1, end - position_ - 1));
    position_ = end + 1;
    if (calls_open_ == 0)
        fields_.insert(name);
    return make_attribute_node(std::move(name));
}

Where_clause_parser::Node Where_clause_parser::bare_name()
{
    const std::size_t start = position_;
    while (position_ < text_.size() && !ends_bare_name(text_[position_]))
        ++position_;
    std::string name = trimmed(text_.substr(start, position_ - start));
    skip_blanks(text_, position_);
    if (!at('(')) {
        if (calls_open_ == 0)
            fields_.insert(name);
        return make_attribute_node(std::move(name));
    }
    ++position_;
    skip_blanks(text_, position_);
    // Set before the arguments are read, so it stands even if the call then fails to parse.
    met_function_call_ = true;
    // An argument passes through or_expression, which counts as well, so a call with arguments
    // uses two levels of depth_.
    if (++depth_ > max_nesting_depth)
        throw Parsing_exception(4);
    ++calls_open_;
    Where_clause_node::Children children;
    children.push_back(make_attribute_node(std::move(name)));
    if (!at(')')) {
        children.push_back(or_expression());
        while (at(',')) {
            ++position_;
            skip_blanks(text_, position_);
            children.push_back(or_expression());
        }
    }
    if (!at(')'))
        throw Parsing_exception(3);
    ++position_;
    skip_blanks(text_, position_);
    // From here on names count as fields again, unless another call is still open around this one.
    --calls_open_;
    --depth_;
    return checked(make_function_call_node(std::move(children)));
}

} // namespace Vexa_runtimecore::Labeling
