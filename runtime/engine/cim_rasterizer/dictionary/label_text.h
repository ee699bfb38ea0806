#pragma once

#include "cim_rasterizer/dictionary/Attributes.h"

#include <any>
#include <string>
#include <vector>

// Label templates of a dictionary's label rules: literal text with attribute
// names in square brackets ("Unit [UNIQUEDESIGNATION]"), filled from a
// feature's attributes.
namespace Vexa_runtimecore::Cim_rule_engine {

struct Template_token
{
    std::string text;
    bool is_attribute = false;
};
using Label_template = std::vector<Template_token>;

// Brackets do not nest; an unmatched "[" ends the template with the literal
// "*ERROR*".
Label_template parse_template(const std::string& expression);

// The tokens filled in; attribute names match ignoring case, the first match
// wins. When the template names attributes and none gives text, a result
// without a letter or digit is empty ("[A] / [B]" gives "", not " / ").
std::string evaluate_template(const Label_template& parsed, const Attributes& attributes);

// Integers in decimal, bools as 1 and 0, floats with 9 and doubles with 17
// significant digits (%g), texts as they are; never in the process locale.
// Any other type raises Common::Conversion_failed_exception "Data type
// Unknown".
std::string value_to_text(const std::any& value);

} // namespace Vexa_runtimecore::Cim_rule_engine
