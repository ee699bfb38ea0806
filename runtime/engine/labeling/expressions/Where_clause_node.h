#pragma once

#include "labeling/expressions/Attribute_values.h"
#include "labeling/values/Variant.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Labeling {

// A node of a parsed where clause. The tree is immutable after parsing and
// evaluated by several threads at once.
class Where_clause_node
{
public:
    using Children = std::vector<std::unique_ptr<Where_clause_node>>;

    explicit Where_clause_node(Children children);
    virtual ~Where_clause_node() = default;
    virtual Map_renderer::Variant evaluate(const Attribute_values& attributes) const = 0;
    // The value converted to bool; conditions answer without making a value.
    virtual bool test(const Attribute_values& attributes) const { return evaluate(attributes).to_bool(); }
    // The node's value where it is stored already (literals and attributes),
    // so comparisons read it without a copy; null for computed values.
    virtual const Map_renderer::Variant* stored_value(const Attribute_values&) const { return nullptr; }

    // Gives the attribute nodes below it (and it) their numbers among the
    // clause's fields, for Attribute_values that carry the fields' entries.
    virtual void number_fields(const std::set<std::string>& fields);

    const Children& children() const { return children_; }
    // Levels of nodes from this one down to its deepest leaf.
    int height() const { return height_; }

protected:
    Children children_;

private:
    int height_ = 1;
};

// `Compare_operator`: the comparisons of Compare_node.
enum Compare_operator : std::int32_t {
    equal = 0,
    less = 1,
    greater = 2,
    not_equal = 3,
    less_equal = 4,
    greater_equal = 5
};

std::unique_ptr<Where_clause_node> make_value_node(Map_renderer::Variant value);
std::unique_ptr<Where_clause_node> make_attribute_node(std::string field_name);
std::unique_ptr<Where_clause_node> make_or_node(
    std::unique_ptr<Where_clause_node> left, std::unique_ptr<Where_clause_node> right);
std::unique_ptr<Where_clause_node> make_and_node(
    std::unique_ptr<Where_clause_node> left, std::unique_ptr<Where_clause_node> right);
std::unique_ptr<Where_clause_node> make_not_node(std::unique_ptr<Where_clause_node> operand);
std::unique_ptr<Where_clause_node> make_is_null_node(std::unique_ptr<Where_clause_node> operand);
std::unique_ptr<Where_clause_node> make_compare_node(
    std::int32_t op, std::unique_ptr<Where_clause_node> left, std::unique_ptr<Where_clause_node> right);
std::unique_ptr<Where_clause_node> make_between_node(std::unique_ptr<Where_clause_node> value,
    std::unique_ptr<Where_clause_node> low, std::unique_ptr<Where_clause_node> high);
// `items` starts with the value, then the list's items.
std::unique_ptr<Where_clause_node> make_in_node(Where_clause_node::Children items);
std::unique_ptr<Where_clause_node> make_like_node(
    bool has_escape, char escape, std::unique_ptr<Where_clause_node> value, std::unique_ptr<Where_clause_node> pattern);
// Arithmetic: '+', '-', '*' or '/'.
std::unique_ptr<Where_clause_node> make_arithmetic_node(
    char op, std::unique_ptr<Where_clause_node> left, std::unique_ptr<Where_clause_node> right);
// `children` starts with the name's node, then the arguments.
std::unique_ptr<Where_clause_node> make_function_call_node(Where_clause_node::Children children);

} // namespace Vexa_runtimecore::Labeling
