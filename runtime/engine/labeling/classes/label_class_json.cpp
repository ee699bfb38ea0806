/*
 * Reads a label class's settings from a JSON object, one token at a time, and applies each known
 * key through the class's setters as it is met. Keys that are absent leave the class's values as
 * they were, and a repeated key is applied again, so its last value stands. The factory runs this
 * reader on a fresh class and hands the result out only if the class then reports itself valid.
 */
#include "labeling/classes/label_class_json.h"

#include "common/json/JSON_parser.h"
#include "labeling/classes/Label_placement.h"

namespace Vexa_runtimecore::Labeling {

using Common::JSON_token;

namespace {

// A scale written without a fraction can arrive as an integer token, so the integer kinds count as
// numbers beside the double.
bool is_number(JSON_token token)
{
    return token == JSON_token::value_double || token == JSON_token::value_int32 || token == JSON_token::value_int64;
}

} // namespace

void read_label_class_json(
    const std::string& json, std::shared_ptr<Label_symbol_interface> symbol, Label_class_& label_class)
{
    if (json.empty())
        return;
    Common::JSON_parser parser(json);
    if (parser.next_token() != JSON_token::start_object)
        return;
    while (parser.next_token() == JSON_token::field_name) {
        // The key is copied before the parser moves on, because the same call gives the value's
        // text after the next token.
        const std::string key = parser.current_string();
        const JSON_token value = parser.next_token();
        if (key == "labelPlacement") {
            if (value == JSON_token::value_string)
                label_class.set_placement(label_placement_from_string(parser.current_string()));
        } else if (key == "labelExpression") {
            if (value == JSON_token::value_string)
                label_class.set_expression(parser.current_string());
        } else if (key == "useCodedValues") {
            // Any value other than true, even a string or a number, switches this off, whereas a
            // placement or expression of the wrong kind is ignored.
            label_class.set_use_coded_values(value == JSON_token::value_true);
        } else if (key == "minScale") {
            // The setter takes both limits at once, so the class's present value is passed for the
            // one not being read.
            if (is_number(value))
                label_class.set_scale_range(label_class.max_scale(), parser.current_double());
        } else if (key == "maxScale") {
            if (is_number(value))
                label_class.set_scale_range(parser.current_double(), label_class.min_scale());
        } else if (key == "where") {
            // A value that is not a string, such as null, clears the where clause instead of
            // leaving the old one.
            label_class.set_where_clause(value == JSON_token::value_string ? parser.current_string() : std::string());
        } else if (key == "symbol" && value == JSON_token::start_object && symbol) {
            // The caller's own symbol object is filled and then shared with the class, not cloned.
            // With no symbol supplied, the value is skipped below.
            symbol->read_json(parser);
            label_class.set_symbol(symbol);
            // The symbol's reader has already used up the object and stands on its end, so nothing
            // is left to skip.
            continue;
        }
        // A nested value under a key not read here (or of a kind not read)
        // is stepped over whole, so the keys after it are still read.
        parser.skip_children();
    }
}

std::shared_ptr<Label_class_> create_label_class_from_json(
    const std::string& json, std::shared_ptr<Label_symbol_interface> symbol)
{
    auto label_class = std::make_shared<Label_class_>();
    read_label_class_json(json, std::move(symbol), *label_class);
    if (!label_class->is_valid())
        return nullptr;
    return label_class;
}

} // namespace Vexa_runtimecore::Labeling
