#pragma once

#include "labeling/expressions/Attribute_map.h"
#include "labeling/expressions/Where_clause_node.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Labeling {

// An SQL-like condition over a feature's attributes (comparisons, AND, OR,
// NOT, BETWEEN, IN, LIKE with ESCAPE, IS NULL, arithmetic), parsed into a
// tree and evaluated here: the text never reaches a database. A text that
// does not parse keeps its error code and selects every feature.
//
// Status: 0 before any parse, 1 parsed, 2 empty text, else the parse's code:
// 3 IN without "(" or a call without its ")", 4 a missing ")" (or nesting
// beyond the limits), 5 unclosed string, 6 text ends at an operand or inside
// a quoted name or ESCAPE, 9 BETWEEN without AND, 10 IS without NULL,
// 11 ESCAPE without a quoted character.
class Where_clause
{
public:
    void set_text(const std::string& text);

    // Throws Common::Not_implemented_exception for a clause that calls a
    // function; a number comparison with a text that is no number throws the
    // Variant's conversion error.
    bool matches(const Attribute_map& attributes) const;
    // The same, with field_values holding the attributes' entries of
    // fields(), in its order: found once by a reader that tests the clause
    // on many features and fills the entries for each.
    bool matches(const Attribute_map& attributes, const std::vector<const Map_renderer::Variant*>& field_values) const;

    std::int32_t status() const { return status_; }
    // 2 when the text calls a function, else 1; 0 before any parse.
    std::int32_t function_flag() const { return function_flag_; }
    // The fields referred to outside function calls.
    const std::set<std::string>& fields() const { return fields_; }
    const Where_clause_node* root() const { return root_.get(); }

private:
    std::set<std::string> fields_;
    std::shared_ptr<const Where_clause_node> root_;
    std::int32_t status_ = 0;
    std::int32_t function_flag_ = 0;
};

} // namespace Vexa_runtimecore::Labeling
