#include "geodatabase/definitions/Item_definition.h"

namespace Vexa_runtimecore::Geodatabase {

Item_definition::Item_definition(const Item_definition& other)
    : dataset_id_(other.dataset_id_)
    , name_(other.name_)
    , change_tracked_(other.change_tracked_)
{ }

void Item_definition::set_name(const std::string& name)
{
    previous_name_ = std::move(name_);
    name_ = name;
}

} // namespace Vexa_runtimecore::Geodatabase
