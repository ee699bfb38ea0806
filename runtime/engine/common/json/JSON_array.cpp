/*
 * Builds an array from a token reader and hands tree building and writing to the shared JSON tree
 * functions.
 */
#include "common/json/JSON_array.h"

#include "common/json/JSON_exception.h"
#include "common/json/JSON_parser.h"
#include "common/json/JSON_tree.h"

namespace Vexa_runtimecore::Common {

JSON_array::JSON_array(JSON_parser& parser)
    : children_(false)
{
    // A nested array arrives with start_array already current; reading again would skip it.
    if (parser.current_token() == JSON_token::none)
        parser.next_token();
    if (parser.current_token() != JSON_token::start_array)
        throw JSON_object_expecting_start_array_exception();
    build_json_tree(parser, *this);
}

void JSON_array::write(std::string& out) const
{
    write_json_tree(*this, out);
}

const std::shared_ptr<JSON_value>& JSON_array::get_value(std::size_t index) const
{
    // Checked here so that callers get the JSON exception before children_ is asked for the
    // element.
    if (index >= children_.size())
        throw JSON_object_index_out_of_range_exception();
    return children_.value(index);
}

} // namespace Vexa_runtimecore::Common
