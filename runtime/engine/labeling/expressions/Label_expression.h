#pragma once

#include "labeling/expressions/Attribute_map.h"
#include "labeling/values/Variant.h"

#include <set>
#include <string>

namespace Vexa_runtimecore::Labeling {

// The text of a label made from a feature's attribute values.
class Label_expression
{
public:
    virtual ~Label_expression() = default;
    // The label text as a Variant holding a byte string.
    virtual Map_renderer::Variant evaluate(const Attribute_map& attributes) const = 0;
    virtual const std::string& text() const = 0;
    // True when the text is empty or its last parse failed.
    virtual bool is_empty_or_invalid() const = 0;
    virtual bool uses_field(const std::string& field_name) const = 0;
    virtual const std::set<std::string>& fields() const = 0;
    // The field of an expression that is one field reference, else null:
    // its text is value_to_label_text of that field's value, which a reader
    // of many features can take without making a map for each.
    virtual const std::string* single_field() const = 0;
    virtual bool has_text(const std::string& text) const = 0;
};

} // namespace Vexa_runtimecore::Labeling
