#pragma once

#include "labeling/expressions/Attribute_map.h"
#include "labeling/values/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Labeling {

using Value_stack = std::vector<Map_renderer::Variant>;

// One step of a compiled label expression: the program is a list of tokens in
// postfix order run against one value stack.
class Token
{
public:
    virtual ~Token() = default;
    virtual void execute(Value_stack& stack, const Attribute_map& attributes) const = 0;
};

using Token_list = std::vector<std::unique_ptr<Token>>;

// A double that is a 32-bit integer as that integer (3.0 gives "3"); any
// other value in its Variant text form.
std::string value_to_label_text(const Map_renderer::Variant& value);

std::unique_ptr<Token> make_value_token(Map_renderer::Variant value);
std::unique_ptr<Token> make_attribute_token(std::string field_name);
// Operators 0 add, 1 subtract, 2 multiply, 3 divide.
std::unique_ptr<Token> make_binary_operator_token(std::int32_t op);
// Operators 0 plus, 1 minus.
std::unique_ptr<Token> make_unary_operator_token(std::int32_t op);
std::unique_ptr<Token> make_concat_token();
std::unique_ptr<Token> make_ucase_token();
std::unique_ptr<Token> make_lcase_token();
std::unique_ptr<Token> make_round_token();
std::unique_ptr<Token> make_format_data_time_token();
std::unique_ptr<Token> make_newline_token();

} // namespace Vexa_runtimecore::Labeling
