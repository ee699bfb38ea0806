/*
 * Parses the text of a where clause into a tree of nodes and tests that tree on a feature's
 * attributes. set_text puts the constant 1 at the root for an empty or broken text, so that
 * matches needs no look at the status. Before set_text has run, the root is null and matches
 * accepts the feature.
 */
#include "labeling/expressions/Where_clause.h"

#include "common/errors/Common_exceptions.h"
#include "labeling/expressions/Parsing_exception.h"
#include "labeling/expressions/Where_clause_parser.h"

namespace Vexa_runtimecore::Labeling {

void Where_clause::set_text(const std::string& text)
{
    status_ = 0;
    fields_.clear();
    bool met_function_call = false;
    if (text.empty()) {
        status_ = 2;
        root_ = make_value_node(Map_renderer::Variant(std::int32_t(1)));
    } else {
        Where_clause_parser parser(text, fields_);
        try {
            status_ = 1;
            std::unique_ptr<Where_clause_node> parsed = parser.parse();
            // The numbers are positions in the sorted set, so they can be given only after the
            // parse has added its last name.
            parsed->number_fields(fields_);
            root_ = std::move(parsed);
        } catch (const Parsing_exception& error) {
            status_ = error.code();
            root_ = make_value_node(Map_renderer::Variant(std::int32_t(1)));
        }
        met_function_call = parser.met_function_call();
    }
    function_flag_ = met_function_call ? 2 : 1;
}

bool Where_clause::matches(const Attribute_map& attributes) const
{
    if (function_flag_ == 2)
        throw Common::Not_implemented_exception("Functions in where clause evaluation");
    return root_ == nullptr || root_->test(Attribute_values(attributes));
}

bool Where_clause::matches(
    const Attribute_map& attributes, const std::vector<const Map_renderer::Variant*>& field_values) const
{
    if (function_flag_ == 2)
        throw Common::Not_implemented_exception("Functions in where clause evaluation");
    return root_ == nullptr || root_->test(Attribute_values(attributes, field_values));
}

} // namespace Vexa_runtimecore::Labeling
