/*
 * Builds label classes from JSON or from a symbol and an expression, and passes each through
 * `if_valid`, so that callers get either a valid class or an empty pointer.
 */
#include "labeling/engine/Label_class_factory_2D.h"

#include "labeling/classes/Label_class_.h"
#include "labeling/classes/label_class_json.h"

namespace Vexa_runtimecore::Labeling {

namespace {

// The null test must come first, because the JSON reader's result arrives here unchecked. A class
// that fails `is_valid` is let go here and not returned.
std::shared_ptr<Label_class> if_valid(std::shared_ptr<Label_class_> label_class)
{
    if (!label_class || !label_class->is_valid())
        return nullptr;
    return label_class;
}

} // namespace

std::shared_ptr<Label_class> Label_class_factory_2D::create_from_json(
    const std::string& json, std::shared_ptr<Label_symbol_interface> symbol) const
{
    return if_valid(create_label_class_from_json(json, std::move(symbol)));
}

std::shared_ptr<Label_class> Label_class_factory_2D::create(std::shared_ptr<Label_symbol_interface> symbol,
    const std::string& expression, const std::string& where_clause) const
{
    return if_valid(std::make_shared<Label_class_>(std::move(symbol), expression, where_clause));
}

std::shared_ptr<Label_class> Label_class_factory_2D::create(
    std::shared_ptr<Label_symbol_interface> symbol, const std::string& expression) const
{
    return if_valid(std::make_shared<Label_class_>(std::move(symbol), expression));
}

} // namespace Vexa_runtimecore::Labeling
