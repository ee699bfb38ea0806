/*
 * Holds the nodes of a parsed where clause and works out their values and answers for one feature
 * at a time. The make_ functions at the end wrap operands in a node, and the parser builds the
 * tree through them from its leaves up. A test starts at the root and goes down: AND, OR and NOT
 * ask their children for a yes or no, while comparisons ask for values and read literals and
 * attributes in place through stored_value. Evaluation changes nothing in the nodes, but
 * number_fields writes to attribute nodes, so it has to run before threads share the tree.
 */
#include "labeling/expressions/Where_clause_node.h"

#include "labeling/expressions/like_match.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

namespace Vexa_runtimecore::Labeling {

using Map_renderer::Variant;

Where_clause_node::Where_clause_node(Children children)
    : children_(std::move(children))
{
    // A leaf has height 1 and a parent is one higher than its highest child: [A] = 1 AND [B] = 2
    // has height 3. Children must not be null, as their heights are read here.
    for (const auto& child : children_)
        height_ = std::max(height_, child->height() + 1);
}

// This base form only passes the call on; Attribute_node overrides it to store a number. The walk
// reaches the attributes below a function call too.
void Where_clause_node::number_fields(const std::set<std::string>& fields)
{
    for (const auto& child : children_)
        child->number_fields(fields);
}

namespace {

// Collects the operands in argument order, which fixes the indexes the nodes use. They are pushed
// one by one because an initializer list can only be copied from, and a unique_ptr cannot be
// copied.
template <typename... Nodes>
Where_clause_node::Children children_of(Nodes... nodes)
{
    Where_clause_node::Children children;
    (children.push_back(std::move(nodes)), ...);
    return children;
}

// The left value's kind decides: a text compares byte by byte with the text
// form of the other value, anything else compares as a double. Answers
// below 0, 0 or above 0; NaN on either side answers "unordered" (2).
int compare_values(const Variant& left, const Variant& right)
{
    if (const std::string* text = left.get_if<std::string>()) {
        const std::string* other = right.get_if<std::string>();
        const int order = other != nullptr ? text->compare(*other) : text->compare(right.to_string());
        // compare may answer with any positive or negative number, while callers test for exactly
        // -1 and 1. Byte order also means that the text '10' comes before '9'.
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    // A number field beside a number literal, the usual test, needs no
    // conversion.
    const double* left_number = left.get_if<double>();
    const double* right_number = right.get_if<double>();
    const double a = left_number != nullptr ? *left_number : left.to_double();
    const double b = right_number != nullptr ? *right_number : right.to_double();
    if (a < b)
        return -1;
    if (a > b)
        return 1;
    return a == b ? 0 : 2;
}

constexpr int unordered = 2;

// A child's value: the stored one when there is one, else computed into
// `scratch`.
const Variant& value_of(const Where_clause_node& node, const Attribute_values& attributes, Variant& scratch)
{
    if (const Variant* stored = node.stored_value(attributes))
        return *stored;
    // The reference returned is good until scratch is written again or goes out of scope, so two
    // operands in use together need a scratch each.
    scratch = node.evaluate(attributes);
    return scratch;
}

class Value_node : public Where_clause_node
{
public:
    explicit Value_node(Variant value)
        : Where_clause_node({})
        , value_(std::move(value))
    { }
    Variant evaluate(const Attribute_values&) const override { return value_; }
    const Variant* stored_value(const Attribute_values&) const override { return &value_; }

private:
    Variant value_;
};

class Attribute_node : public Where_clause_node
{
public:
    explicit Attribute_node(std::string field_name)
        : Where_clause_node({})
        , field_name_(std::move(field_name))
    { }
    Variant evaluate(const Attribute_values& attributes) const override { return *stored_value(attributes); }
    const Variant* stored_value(const Attribute_values& attributes) const override
    {
        return &attributes.value(field_, field_name_);
    }
    void number_fields(const std::set<std::string>& fields) override
    {
        // The number is the name's place in sorted order: among A, B and C, B gets 1. This matches
        // the order of the field_values given to Where_clause::matches. A name met only inside a
        // function call is not in the set and gets no_field.
        const auto found = fields.find(field_name_);
        field_ = found == fields.end() ? Attribute_values::no_field
                                       : static_cast<std::size_t>(std::distance(fields.begin(), found));
    }

private:
    std::string field_name_;
    std::size_t field_ = Attribute_values::no_field;
};

class Or_node : public Where_clause_node
{
public:
    using Where_clause_node::Where_clause_node;
    // The conditions that evaluate through test must override test as well: the base test calls
    // evaluate, so without the override the two would call each other without end.
    Variant evaluate(const Attribute_values& attributes) const override { return test(attributes); }
    bool test(const Attribute_values& attributes) const override
    {
        // The right side is not tested once the left holds, so a conversion error it would throw
        // does not occur.
        return children_[0]->test(attributes) || children_[1]->test(attributes);
    }
};

class And_node : public Where_clause_node
{
public:
    using Where_clause_node::Where_clause_node;
    Variant evaluate(const Attribute_values& attributes) const override { return test(attributes); }
    bool test(const Attribute_values& attributes) const override
    {
        return children_[0]->test(attributes) && children_[1]->test(attributes);
    }
};

class Not_node : public Where_clause_node
{
public:
    using Where_clause_node::Where_clause_node;
    Variant evaluate(const Attribute_values& attributes) const override { return test(attributes); }
    // Answers are only true or false, with no third state for unknown: if [A] is NaN, [A] < 5 is
    // false and NOT [A] < 5 is true.
    bool test(const Attribute_values& attributes) const override { return !children_[0]->test(attributes); }
};

// Only a missing value counts: an explicit null of a service does not.
class Is_null_node : public Where_clause_node
{
public:
    using Where_clause_node::Where_clause_node;
    Variant evaluate(const Attribute_values& attributes) const override { return test(attributes); }
    bool test(const Attribute_values& attributes) const override
    {
        Variant scratch;
        return value_of(*children_[0], attributes, scratch).empty();
    }
};

class Compare_node : public Where_clause_node
{
public:
    Compare_node(std::int32_t op, Children children)
        : Where_clause_node(std::move(children))
        , operator_(op)
    { }
    Variant evaluate(const Attribute_values& attributes) const override { return test(attributes); }
    bool test(const Attribute_values& attributes) const override
    {
        // A field beside a literal, the usual test, compares the stored
        // values without making a value for either side.
        const Variant* stored_left = children_[0]->stored_value(attributes);
        const Variant* stored_right = stored_left ? children_[1]->stored_value(attributes) : nullptr;
        if (stored_right)
            return holds(compare_values(*stored_left, *stored_right));
        Variant left;
        Variant right;
        return holds(
            compare_values(value_of(*children_[0], attributes, left), value_of(*children_[1], attributes, right)));
    }

private:
    // Turns the result of compare_values into the answer. An unordered pair (2) satisfies
    // not_equal and no other operator.
    bool holds(int order) const
    {
        switch (operator_) {
        case equal:
            return order == 0;
        case less:
            return order == -1;
        case greater:
            return order == 1;
        case not_equal:
            return order != 0;
        case less_equal:
            return order == -1 || order == 0;
        // greater_equal is spelled out as 1 or 0 because a test for >= 0 would also accept 2,
        // unordered.
        default:
            return order == 1 || order == 0;
        }
    }

    std::int32_t operator_;
};

class Between_node : public Where_clause_node
{
public:
    using Where_clause_node::Where_clause_node;
    Variant evaluate(const Attribute_values& attributes) const override { return test(attributes); }
    bool test(const Attribute_values& attributes) const override
    {
        Variant value_scratch;
        Variant bound;
        const Variant& value = value_of(*children_[0], attributes, value_scratch);
        // The value must not be below the lower bound. For BETWEEN 3 AND 7, 5 gives low 1 and high
        // -1 and passes, 3 gives low 0 and passes, and 8 gives high 1 and fails. Bounds the other
        // way round, 7 AND 3, match no number.
        const int low = compare_values(value, value_of(*children_[1], attributes, bound));
        if (low != 0 && low != 1)
            return false;
        // bound can be written again here because the comparison with the lower bound is done;
        // value has a scratch of its own that lasts through both.
        const int high = compare_values(value, value_of(*children_[2], attributes, bound));
        return high != unordered && high <= 0;
    }
};

class In_node : public Where_clause_node
{
public:
    using Where_clause_node::Where_clause_node;
    Variant evaluate(const Attribute_values& attributes) const override { return test(attributes); }
    bool test(const Attribute_values& attributes) const override
    {
        Variant value_scratch;
        Variant item;
        const Variant& value = value_of(*children_[0], attributes, value_scratch);
        if (value.type() == Variant::type_text) {
            for (std::size_t i = 1; i < children_.size(); ++i) {
                if (compare_values(value, value_of(*children_[i], attributes, item)) == 0)
                    return true;
            }
            return false;
        }
        // A number: converted once, not once per item.
        const double number = value.to_double();
        for (std::size_t i = 1; i < children_.size(); ++i) {
            // Items convert one at a time and the first match ends the loop, so an item after it
            // is not converted. NaN equals nothing and so matches no item.
            if (value_of(*children_[i], attributes, item).to_double() == number)
                return true;
        }
        return false;
    }
};

class Like_node : public Where_clause_node
{
public:
    Like_node(bool has_escape, char escape, Children children)
        : Where_clause_node(std::move(children))
        , has_escape_(has_escape)
        , escape_(escape)
    { }
    // This class leaves test to the base, which converts the result to bool. That works because
    // the answer is worked out here and not in test.
    Variant evaluate(const Attribute_values& attributes) const override
    {
        const Variant value = children_[0]->evaluate(attributes);
        const Variant pattern = children_[1]->evaluate(attributes);
        const auto text_of
            = [](const Variant& v) { return v.type() == Variant::type_text ? v.string_value() : v.to_string(); };
        // The pattern goes first here although it is the second child. A value that is not text is
        // matched by its text form.
        return like_match(text_of(pattern), text_of(value), has_escape_, escape_);
    }

private:
    bool has_escape_;
    char escape_;
};

class Arithmetic_node : public Where_clause_node
{
public:
    Arithmetic_node(char op, Children children)
        : Where_clause_node(std::move(children))
        , operator_(op)
    { }
    Variant evaluate(const Attribute_values& attributes) const override
    {
        Variant left_scratch;
        Variant right_scratch;
        const Variant& left = value_of(*children_[0], attributes, left_scratch);
        const Variant& right = value_of(*children_[1], attributes, right_scratch);
        // The left operand picks the kind of arithmetic: 'A' + 'B' is the text AB, and a text to
        // the left of another operator gives the empty text. With a number on the left both sides
        // become doubles, so 7 / 2 is 3.5.
        if (left.type() == Variant::type_text)
            return operator_ == '+' ? left.string_value() + right.to_string() : std::string();
        const double a = left.to_double();
        const double b = right.to_double();
        switch (operator_) {
        case '+':
            return a + b;
        case '-':
            return a - b;
        case '*':
            return a * b;
        default:
            return a / b;
        }
    }

private:
    char operator_;
};

// Calls parse, but evaluating them is refused before the tree is walked.
class Function_call_node : public Where_clause_node
{
public:
    using Where_clause_node::Where_clause_node;
    Variant evaluate(const Attribute_values&) const override { return Variant(); }
};

} // namespace

std::unique_ptr<Where_clause_node> make_value_node(Variant value)
{
    return std::make_unique<Value_node>(std::move(value));
}

std::unique_ptr<Where_clause_node> make_attribute_node(std::string field_name)
{
    return std::make_unique<Attribute_node>(std::move(field_name));
}

std::unique_ptr<Where_clause_node> make_or_node(
    std::unique_ptr<Where_clause_node> left, std::unique_ptr<Where_clause_node> right)
{
    return std::make_unique<Or_node>(children_of(std::move(left), std::move(right)));
}

std::unique_ptr<Where_clause_node> make_and_node(
    std::unique_ptr<Where_clause_node> left, std::unique_ptr<Where_clause_node> right)
{
    return std::make_unique<And_node>(children_of(std::move(left), std::move(right)));
}

std::unique_ptr<Where_clause_node> make_not_node(std::unique_ptr<Where_clause_node> operand)
{
    return std::make_unique<Not_node>(children_of(std::move(operand)));
}

std::unique_ptr<Where_clause_node> make_is_null_node(std::unique_ptr<Where_clause_node> operand)
{
    return std::make_unique<Is_null_node>(children_of(std::move(operand)));
}

std::unique_ptr<Where_clause_node> make_compare_node(
    std::int32_t op, std::unique_ptr<Where_clause_node> left, std::unique_ptr<Where_clause_node> right)
{
    return std::make_unique<Compare_node>(op, children_of(std::move(left), std::move(right)));
}

std::unique_ptr<Where_clause_node> make_between_node(std::unique_ptr<Where_clause_node> value,
    std::unique_ptr<Where_clause_node> low, std::unique_ptr<Where_clause_node> high)
{
    return std::make_unique<Between_node>(children_of(std::move(value), std::move(low), std::move(high)));
}

// items must hold at least the value, because In_node reads index 0 without a check.
std::unique_ptr<Where_clause_node> make_in_node(Where_clause_node::Children items)
{
    return std::make_unique<In_node>(std::move(items));
}

std::unique_ptr<Where_clause_node> make_like_node(
    bool has_escape, char escape, std::unique_ptr<Where_clause_node> value, std::unique_ptr<Where_clause_node> pattern)
{
    return std::make_unique<Like_node>(has_escape, escape, children_of(std::move(value), std::move(pattern)));
}

std::unique_ptr<Where_clause_node> make_arithmetic_node(
    char op, std::unique_ptr<Where_clause_node> left, std::unique_ptr<Where_clause_node> right)
{
    return std::make_unique<Arithmetic_node>(op, children_of(std::move(left), std::move(right)));
}

// The height of this node counts its arguments, so the parser's height limit covers nested calls
// too.
std::unique_ptr<Where_clause_node> make_function_call_node(Where_clause_node::Children children)
{
    return std::make_unique<Function_call_node>(std::move(children));
}

} // namespace Vexa_runtimecore::Labeling
