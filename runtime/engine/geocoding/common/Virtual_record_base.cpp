#include "geocoding/common/Virtual_record_base.h"

namespace Vexa_runtimecore::Geocoding {

void Virtual_record_base::add_field(std::unique_ptr<Virtual_value> field)
{
    field->set_host(this);
    fields_.push_back(std::move(field));
}

} // namespace Vexa_runtimecore::Geocoding
