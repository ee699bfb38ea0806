/*
 * Implements the steps of a postfix label expression. Each token takes its operands off the top of
 * a shared value stack and pushes one result, so a token's output is the next one's input and the
 * last operand pushed is the first popped. Tokens keep only what they were built with and execute
 * is const, so a run leaves its state in the stack alone. The make functions are the way in, as
 * the token classes are local to this file.
 */
#include "labeling/expressions/Expression_token.h"

#include "labeling/expressions/format_date_time.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace Vexa_runtimecore::Labeling {

using Map_renderer::Variant;

namespace {

// The stack must not be empty, which depends on the token order supplying enough operands. The
// value is moved out before its slot is removed.
Variant pop(Value_stack& stack)
{
    Variant value = std::move(stack.back());
    stack.pop_back();
    return value;
}

class Value_token : public Token
{
public:
    explicit Value_token(Variant value)
        : value_(std::move(value))
    { }
    // Pushes a copy, so the constant is still there for the next run.
    void execute(Value_stack& stack, const Attribute_map&) const override { stack.push_back(value_); }

private:
    Variant value_;
};

class Attribute_token : public Token
{
public:
    explicit Attribute_token(std::string field_name)
        : field_name_(std::move(field_name))
    { }
    void execute(Value_stack& stack, const Attribute_map& attributes) const override
    {
        const auto found = attributes.find(field_name_);
        // A field the feature lacks still pushes a value, an empty text, so that later tokens find
        // the number of operands they expect.
        stack.push_back(found == attributes.end() ? Variant(std::string()) : found->second);
    }

private:
    std::string field_name_;
};

class Binary_operator_token : public Token
{
public:
    explicit Binary_operator_token(std::int32_t op)
        : operator_(op)
    { }
    void execute(Value_stack& stack, const Attribute_map&) const override
    {
        // The right operand was pushed last and comes off first. With 7 and then 2 on the stack,
        // operator 1 gives 7 - 2 = 5; swapping these two lines would turn subtraction and division
        // around.
        const double b = pop(stack).to_double();
        const double a = pop(stack).to_double();
        switch (operator_) {
        case 0:
            stack.emplace_back(a + b);
            break;
        case 1:
            stack.emplace_back(a - b);
            break;
        case 2:
            stack.emplace_back(a * b);
            break;
        // Operator 3 lands here, and so does any other number, as the value is not checked when
        // the token is made.
        default:
            stack.emplace_back(a / b);
            break;
        }
    }

private:
    std::int32_t operator_;
};

class Unary_operator_token : public Token
{
public:
    explicit Unary_operator_token(std::int32_t op)
        : operator_(op)
    { }
    void execute(Value_stack& stack, const Attribute_map&) const override
    {
        const double a = pop(stack).to_double();
        // Even without a sign change the operand is replaced by its double value, so a text does
        // not pass through as text.
        stack.emplace_back(operator_ == 1 ? -a : a);
    }

private:
    std::int32_t operator_;
};

class Concat_token : public Token
{
public:
    void execute(Value_stack& stack, const Attribute_map&) const override
    {
        const Variant b = pop(stack);
        const Variant a = pop(stack);
        // Both sides go through value_to_label_text, so the text "No " followed by the double 3.0
        // gives "No 3".
        stack.emplace_back(value_to_label_text(a) + value_to_label_text(b));
    }
};

// Only ASCII letters change: bytes of multibyte characters stay as they are
// whatever the process locale says.
class Case_token : public Token
{
public:
    explicit Case_token(bool upper)
        : upper_(upper)
    { }
    void execute(Value_stack& stack, const Attribute_map&) const override
    {
        std::string text = pop(stack).to_string();
        const char from = upper_ ? 'a' : 'A';
        const char to = upper_ ? 'A' : 'a';
        for (char& c : text) {
            // Adding 25 to the first letter reaches the last. For upper case, 'b' is 98 - 97 + 65
            // = 66, which is 'B'.
            if (c >= from && c <= from + 25)
                c = static_cast<char>(c - from + to);
        }
        stack.emplace_back(std::move(text));
    }

private:
    bool upper_;
};

// Digit counts come from data: more than 20 decimals say nothing about a
// double and would let one attribute ask for a text of any length.
constexpr std::int32_t max_round_digits = 20;

std::string fixed_text(double value, std::int32_t digits)
{
    // Room for the largest double: 309 digits before the point, the point, 20 decimals and a sign
    // make 331 characters, within the 336 reserved. Raising max_round_digits enlarges the buffer
    // with it.
    char buffer[std::numeric_limits<double>::max_exponent10 + max_round_digits + 8];
    const auto result
        = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, static_cast<int>(digits));
    // to_chars writes no terminating zero, so the end comes from the returned pointer.
    return std::string(buffer, result.ptr);
}

class Round_token : public Token
{
public:
    void execute(Value_stack& stack, const Attribute_map&) const override
    {
        // The digit count lies above the value. It is clamped to 0..20: -3 becomes 0 and 50
        // becomes 20.
        const std::int32_t digits = std::clamp(pop(stack).to_int32(), std::int32_t(0), max_round_digits);
        const Variant value = pop(stack);
        switch (value.type()) {
        case Variant::type_text:
        case Variant::type_double:
        case Variant::type_float:
            stack.emplace_back(fixed_text(value.to_double(), digits));
            break;
        case Variant::type_int32:
        case Variant::type_bool:
            // Integers ignore the digit count: 7 rounded to 2 digits stays "7", while the double
            // 7.0 becomes "7.00".
            stack.emplace_back(std::to_string(value.to_int32()));
            break;
        case Variant::type_uint32:
        case Variant::type_int64:
        case Variant::type_uint64:
            // These types can hold values beyond int32, so they skip the conversion used above.
            stack.emplace_back(value.to_string());
            break;
        default:
            // Remaining types give an empty text instead of nothing, which keeps the stack depth
            // right.
            stack.emplace_back(std::string());
            break;
        }
    }
};

class Format_data_time_token : public Token
{
public:
    void execute(Value_stack& stack, const Attribute_map&) const override
    {
        // The pattern is on top with the date beneath it, so the pattern has to be popped first.
        const std::string pattern = pop(stack).to_string();
        const Variant date = pop(stack);
        stack.emplace_back(format_date_time(date, pattern));
    }
};

class Newline_token : public Token
{
public:
    // Takes no operand, so the stack grows by one; a later token has to join the line break to its
    // neighbours.
    void execute(Value_stack& stack, const Attribute_map&) const override { stack.emplace_back(std::string("\n")); }
};

} // namespace

std::string value_to_label_text(const Variant& value)
{
    if (const double* number = value.get_if<double>()) {
        // Range first: converting a double outside int32 is undefined.
        if (*number >= -2147483648.0 && *number <= 2147483647.0 && *number == std::trunc(*number))
            return std::to_string(static_cast<std::int32_t>(*number));
    }
    return value.to_string();
}

std::unique_ptr<Token> make_value_token(Variant value)
{
    return std::make_unique<Value_token>(std::move(value));
}

std::unique_ptr<Token> make_attribute_token(std::string field_name)
{
    return std::make_unique<Attribute_token>(std::move(field_name));
}

std::unique_ptr<Token> make_binary_operator_token(std::int32_t op)
{
    return std::make_unique<Binary_operator_token>(op);
}

std::unique_ptr<Token> make_unary_operator_token(std::int32_t op)
{
    return std::make_unique<Unary_operator_token>(op);
}

std::unique_ptr<Token> make_concat_token()
{
    return std::make_unique<Concat_token>();
}

std::unique_ptr<Token> make_ucase_token()
{
    return std::make_unique<Case_token>(true);
}

std::unique_ptr<Token> make_lcase_token()
{
    return std::make_unique<Case_token>(false);
}

std::unique_ptr<Token> make_round_token()
{
    return std::make_unique<Round_token>();
}

std::unique_ptr<Token> make_format_data_time_token()
{
    return std::make_unique<Format_data_time_token>();
}

std::unique_ptr<Token> make_newline_token()
{
    return std::make_unique<Newline_token>();
}

} // namespace Vexa_runtimecore::Labeling
