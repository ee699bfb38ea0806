#include "geodatabase/definitions/Item_definition.h"

namespace Vexa_runtimecore::Geodatabase {

Item_definition::Item_definition(const Item_definition& other)
    : dsid_(other.dsid_)
    , name_(other.name_)
    , change_tracked_(other.change_tracked_)
{ }

void Item_definition::set_name(const std::string& name)
{
    // Renaming to the item's own name object keeps the name; moving it out
    // first would empty it.
    previous_name_ = name_;
    if (&name != &name_)
        name_ = name;
}

} // namespace Vexa_runtimecore::Geodatabase
