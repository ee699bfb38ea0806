#pragma once

#include <cstddef>

namespace Vexa_runtimecore::Labeling {

// Expressions and clauses come from services: their parsers recurse once per
// parenthesis or function call, so the nesting is bounded to keep hostile
// text off the end of the stack.
constexpr int max_nesting_depth = 256;

// Where clauses are trees evaluated and destroyed recursively; a chain of
// operators makes the tree as tall as it is long, so its height is bounded too.
constexpr int max_clause_height = 2048;

} // namespace Vexa_runtimecore::Labeling
