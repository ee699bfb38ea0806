#pragma once

#include "labeling/expressions/Expression_token.h"
#include "labeling/expressions/Label_expression.h"

#include <set>
#include <string>

namespace Vexa_runtimecore::Labeling {

// A label expression compiled into postfix tokens when its text is set:
// field references [NAME], "string" and number literals, + - * /, CONCAT,
// UCASE(), LCASE(), ROUND(value, digits), FORMATDATETIME(date, pattern) and
// NEWLINE. A text that breaks the grammar leaves the expression invalid; it
// then evaluates to the empty text.
class Label_expression_ : public Label_expression
{
public:
    Label_expression_() = default;
    Label_expression_(const Label_expression_&) = delete;
    Label_expression_& operator=(const Label_expression_&) = delete;

    void set_text(const std::string& text);

    Map_renderer::Variant evaluate(const Attribute_map& attributes) const override;
    const std::string& text() const override { return text_; }
    bool is_empty_or_invalid() const override { return text_.empty() || parse_failed_; }
    bool uses_field(const std::string& field_name) const override { return fields_.count(field_name) != 0; }
    const std::set<std::string>& fields() const override { return fields_; }
    const std::string* single_field() const override { return single_field_; }
    bool has_text(const std::string& text) const override { return text_ == text; }

private:
    std::string text_;
    std::set<std::string> fields_;
    bool parse_failed_ = false;
    Token_list tokens_;
    // The field of an expression that is one field reference, the commonest
    // kind, else null: its text is the value's, read in place without a
    // stack of copies.
    const std::string* single_field_ = nullptr;
};

} // namespace Vexa_runtimecore::Labeling
