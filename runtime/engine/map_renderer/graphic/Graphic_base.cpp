#include "map_renderer/graphic/Graphic_base.h"

namespace Vexa_runtimecore::Map_renderer {

const Variant& Graphic_base::attribute(const std::string& name) const
{
    const auto found = attributes_.find(name);
    return found == attributes_.end() ? empty_value_ : found->second;
}

void Graphic_base::set_attribute(const std::string& name, const Variant& value)
{
    attributes_.insert_or_assign(name, value);
}

void Graphic_base::set_attributes_from_json(const std::string& text, const Attribute_schema& schema)
{
    attributes_ = parse_attributes_json(text, schema);
}

} // namespace Vexa_runtimecore::Map_renderer
