#pragma once

#include "labeling/expressions/Where_clause_node.h"

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::Labeling {

// Recursive descent over a where clause's bytes; keywords and operators are
// matched ignoring letter case. Throws Parsing_exception with the clause's
// codes (Where_clause).
class Where_clause_parser
{
public:
    Where_clause_parser(std::string_view text, std::set<std::string>& fields);

    std::unique_ptr<Where_clause_node> parse();
    bool met_function_call() const { return met_function_call_; }

private:
    using Node = std::unique_ptr<Where_clause_node>;

    Node or_expression();
    Node and_expression();
    Node not_expression();
    Node between_expression();
    Node is_expression();
    Node in_expression();
    Node like_expression();
    Node comparison();
    Node sum();
    Node product();
    Node operand();
    Node quoted_field(char close);
    Node bare_name();

    bool keyword(std::string_view word);
    bool at(char c) const { return position_ < text_.size() && text_[position_] == c; }
    Node checked(Node node) const;

    std::string_view text_;
    std::set<std::string>& fields_;
    std::size_t position_ = 0;
    // The outermost expression is not nested.
    int depth_ = -1;
    int calls_open_ = 0;
    bool met_function_call_ = false;
};

} // namespace Vexa_runtimecore::Labeling
