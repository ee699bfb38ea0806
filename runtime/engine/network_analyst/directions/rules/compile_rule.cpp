/*
 * Compiles a rule text in two passes. The first takes tokens from the scanner and puts them in
 * postfix order, holding operators on a stack until their operands are out. The second, tree_of,
 * folds that list into one tree in which each operator node is handed its operands. An operand
 * that cannot be built ends the first pass with null, before any tree exists.
 */
#include "network_analyst/directions/rules/compile_rule.h"

#include "network_analyst/directions/rules/Logical_evaluators.h"
#include "network_analyst/directions/rules/Rule_functions.h"
#include "network_analyst/directions/rules/Rule_scanner.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

namespace {

using Directions_rule::Owned_rule;
using Directions_rule::Rule_token;

// One entry of the postfix list: an operand's evaluator, or an operator.
struct Rule_item
{
    // A set operand marks the entry as an operand; op counts only when this is null.
    Owned_rule operand;
    Rule_token op = Rule_token::none;
};

Owned_rule pop(std::vector<Owned_rule>& stack)
{
    // The scanner admits complete expressions only, so an operator always
    // finds its operands.
    if (stack.empty())
        throw std::logic_error("A rule operator without its operand.");
    Owned_rule top = std::move(stack.back());
    stack.pop_back();
    return top;
}

// Moves the operands out of the list, so a list can be folded only once.
Owned_rule tree_of(std::vector<Rule_item>& postfix)
{
    std::vector<Owned_rule> stack;
    for (Rule_item& item : postfix) {
        if (item.operand) {
            stack.push_back(std::move(item.operand));
        } else if (item.op == Rule_token::not_operator) {
            stack.push_back(std::make_unique<Directions_rule::Not_evaluator>(pop(stack)));
        } else {
            // The right operand was pushed last and so comes off first; swapping these two lines
            // would swap the sides of the node.
            Owned_rule right = pop(stack);
            Owned_rule left = pop(stack);
            if (item.op == Rule_token::and_operator)
                stack.push_back(std::make_unique<Directions_rule::And_evaluator>(std::move(left), std::move(right)));
            else
                stack.push_back(std::make_unique<Directions_rule::Or_evaluator>(std::move(left), std::move(right)));
        }
    }
    // An empty list ends here too, since it leaves no entry on the stack.
    if (stack.size() != 1)
        throw std::logic_error("A rule that is not one expression.");
    return std::move(stack.back());
}

} // namespace

std::unique_ptr<Directions_rule::Evaluator_base> compile_rule(std::string_view text, const Evaluator_list& evaluators)
{
    Directions_rule::Rule_scanner scanner(text);
    std::vector<Rule_item> postfix;
    std::vector<Rule_token> operators;
    while (scanner.next_token()) {
        const Rule_token kind = scanner.kind();
        switch (kind) {
        case Rule_token::open_parenthesis:
            operators.push_back(kind);
            break;
        case Rule_token::not_operator:
        case Rule_token::and_operator:
        case Rule_token::or_operator:
            // Operators that bind at least as tightly go out first. In "@A Or @B And @C", And (4)
            // leaves Or (3) waiting, which gives A B C And Or. Equal ranks do go out, so "@A Or @B
            // Or @C" groups as (A Or B) Or C.
            while (!operators.empty() && operators.back() != Rule_token::open_parenthesis
                && static_cast<std::int32_t>(operators.back()) >= static_cast<std::int32_t>(kind)) {
                postfix.push_back({ nullptr, operators.back() });
                operators.pop_back();
            }
            operators.push_back(kind);
            break;
        case Rule_token::close_parenthesis:
            // Closes the group: its operators go out, and the parenthesis itself is dropped below
            // without entering the list.
            while (!operators.empty() && operators.back() != Rule_token::open_parenthesis) {
                postfix.push_back({ nullptr, operators.back() });
                operators.pop_back();
            }
            if (!operators.empty())
                operators.pop_back();
            break;
        case Rule_token::call:
        case Rule_token::fact_reference: {
            Owned_rule operand = kind == Rule_token::call
                ? Directions_rule::build_rule_function(scanner.token_text(), evaluators)
                : Directions_rule::build_fact_reference(scanner.token_text(), evaluators);
            // A null operand must not reach the list: tree_of would take it for an operator, and
            // the kind none falls into its Or branch.
            if (!operand)
                return nullptr;
            postfix.push_back({ std::move(operand), Rule_token::none });
            break;
        }
        case Rule_token::none:
            break;
        }
    }
    // The top goes out first, so the tighter operators still waiting are applied before the looser
    // ones.
    while (!operators.empty()) {
        postfix.push_back({ nullptr, operators.back() });
        operators.pop_back();
    }
    return tree_of(postfix);
}

} // namespace Vexa_runtimecore::Network_analyst
