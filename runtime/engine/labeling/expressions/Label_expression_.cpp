/*
 * Compiles the text of a label expression once into postfix tokens, then runs them over a value
 * stack to make the text for a feature. set_text drops the previous result and starts the parser,
 * whose methods call one another from the loosest binding to the tightest: CONCAT, then + and -,
 * then * and /, then parentheses, signs and operands. The parser writes straight into the
 * expression's token list and field set, and a grammar error comes back as an exception that
 * set_text turns into a flag. evaluate reads that flag first, because a failed parse may leave a
 * partial token list behind.
 */
#include "labeling/expressions/Label_expression_.h"

#include "labeling/expressions/Parsing_exception.h"
#include "labeling/expressions/parse_limits.h"
#include "labeling/expressions/scan_text.h"

#include <string_view>

namespace Vexa_runtimecore::Labeling {

using Map_renderer::Variant;

namespace {

// Recursive descent over the bytes of the text, emitting tokens in postfix
// order. Codes: 0 function without "(", 1 missing ")" (or nesting beyond the
// limit), 2 unclosed string, 3 text ends at an operand or unclosed [field],
// 4 missing "," between two arguments, 5 no operand form.
class Expression_parser
{
public:
    Expression_parser(std::string_view text, Token_list& tokens, std::set<std::string>& fields)
        : text_(text)
        , tokens_(tokens)
        , fields_(fields)
    { }

    void parse() { expression(); }

private:
    void expression()
    {
        // Counts recursion, so that deeply nested text ends with an error instead of exhausting
        // the call stack. The count starts at -1 and is 0 in the outermost expression. A throw
        // leaves it raised, but the parser object ends with the failed parse.
        if (++depth_ > max_nesting_depth)
            throw Parsing_exception(1);
        sum();
        while (keyword("CONCAT")) {
            skip_blanks(text_, position_);
            sum();
            tokens_.push_back(make_concat_token());
        }
        --depth_;
    }

    void sum()
    {
        // A product is emitted whole before the operator of the sum: 1 + 2 * 3 becomes 1 2 3 * +.
        product();
        while (at('+') || at('-')) {
            const std::int32_t op = at('+') ? 0 : 1;
            ++position_;
            skip_blanks(text_, position_);
            product();
            // The operator follows both operands, and the loop makes chains group to the left: 9 -
            // 4 - 2 becomes 9 4 - 2 -, which is 3.
            tokens_.push_back(make_binary_operator_token(op));
        }
    }

    void product()
    {
        group();
        while (at('*') || at('/')) {
            const std::int32_t op = at('*') ? 2 : 3;
            ++position_;
            skip_blanks(text_, position_);
            group();
            tokens_.push_back(make_binary_operator_token(op));
        }
    }

    void group()
    {
        if (!at('(')) {
            signed_operand();
            return;
        }
        ++position_;
        skip_blanks(text_, position_);
        expression();
        close_parenthesis();
    }

    // A sign takes the whole expression after it: -2 + 3 is -(2 + 3).
    void signed_operand()
    {
        if (at('-') || at('+')) {
            const std::int32_t op = at('-') ? 1 : 0;
            ++position_;
            skip_blanks(text_, position_);
            // The expression is read in full before the sign's token is added, so 2 * -3 + 4
            // becomes 2, 3, 4, +, sign, *, which is 2 * -(3 + 4).
            expression();
            tokens_.push_back(make_unary_operator_token(op));
            return;
        }
        primary();
    }

    void primary()
    {
        if (position_ >= text_.size())
            throw Parsing_exception(3);
        const char c = text_[position_];
        if (c == '[') {
            const std::size_t close = text_.find(']', position_ + 1);
            if (close == std::string_view::npos)
                throw Parsing_exception(3);
            std::string name = trimmed(text_.substr(position_ + 1, close - position_ - 1));
            // The set keeps one entry for a field named twice, while the token list gets a token
            // for each reference.
            fields_.insert(name);
            tokens_.push_back(make_attribute_token(std::move(name)));
            position_ = close + 1;
        } else if (c == '"') {
            const std::size_t close = text_.find('"', position_ + 1);
            if (close == std::string_view::npos)
                throw Parsing_exception(2);
            tokens_.push_back(
                make_value_token(Variant(std::string(text_.substr(position_ + 1, close - position_ - 1)))));
            position_ = close + 1;
        } else if (is_digit(c)) {
            tokens_.push_back(make_value_token(Variant(read_number_literal(text_, position_))));
        } else if (keyword("UCASE") || keyword("LCASE")) {
            // keyword has already moved past the five bytes of the word, so its first letter, U or
            // L, lies five bytes back. The test must come before skip_blanks moves the position.
            const bool upper = text_[position_ - 5] == 'U';
            skip_blanks(text_, position_);
            open_parenthesis();
            expression();
            tokens_.push_back(upper ? make_ucase_token() : make_lcase_token());
            close_parenthesis();
            return;
        } else if (keyword("NEWLINE")) {
            tokens_.push_back(make_newline_token());
        } else if (keyword("ROUND")) {
            two_arguments();
            tokens_.push_back(make_round_token());
            return;
        } else if (keyword("FORMATDATETIME")) {
            two_arguments();
            tokens_.push_back(make_format_data_time_token());
            return;
        } else {
            throw Parsing_exception(5);
        }
        skip_blanks(text_, position_);
    }

    // Emits the tokens of the first argument, then of the second. The caller adds the function's
    // token after them, so ROUND([A], 2) becomes [A], 2, round.
    void two_arguments()
    {
        skip_blanks(text_, position_);
        open_parenthesis();
        expression();
        if (!at(','))
            throw Parsing_exception(4);
        ++position_;
        skip_blanks(text_, position_);
        expression();
        close_parenthesis();
    }

    void open_parenthesis()
    {
        if (!at('('))
            throw Parsing_exception(0);
        ++position_;
        skip_blanks(text_, position_);
    }

    void close_parenthesis()
    {
        if (!at(')'))
            throw Parsing_exception(1);
        ++position_;
        skip_blanks(text_, position_);
    }

    bool at(char c) const { return position_ < text_.size() && text_[position_] == c; }

    // Keywords are case-sensitive: ucase is not UCASE.
    bool keyword(std::string_view word)
    {
        if (text_.substr(position_, word.size()) != word)
            return false;
        position_ += word.size();
        return true;
    }

    std::string_view text_;
    Token_list& tokens_;
    std::set<std::string>& fields_;
    std::size_t position_ = 0;
    // The outermost expression is not nested.
    int depth_ = -1;
};

} // namespace

void Label_expression_::set_text(const std::string& text)
{
    text_ = text;
    tokens_.clear();
    fields_.clear();
    parse_failed_ = false;
    // This points into fields_, whose clear has just destroyed the name, so it has to be reset
    // along with it.
    single_field_ = nullptr;
    if (text_.empty())
        return;
    try {
        Expression_parser(text_, tokens_, fields_).parse();
    } catch (const Parsing_exception&) {
        parse_failed_ = true;
        return;
    }
    // Only a field reference names a field: a lone token that does is one.
    if (tokens_.size() == 1 && fields_.size() == 1)
        single_field_ = &*fields_.begin();
}

Variant Label_expression_::evaluate(const Attribute_map& attributes) const
{
    if (parse_failed_)
        return Variant(std::string());
    if (single_field_ != nullptr) {
        const auto found = attributes.find(*single_field_);
        return Variant(found == attributes.end() ? std::string() : value_to_label_text(found->second));
    }
    Value_stack stack;
    for (const auto& token : tokens_)
        token->execute(stack, attributes);
    // An empty text has no tokens, so the stack stays empty and the label is the empty text.
    return Variant(stack.empty() ? std::string() : value_to_label_text(stack.back()));
}

} // namespace Vexa_runtimecore::Labeling
