#include "geometry/formats/wkb/Operator_import_from_WKB_local.h"

#include "geometry/formats/wkb/wkb_import.h"

namespace Vexa_runtimecore::Geometry {

Operator_import_from_WKB_local::Operator_import_from_WKB_local(Operator_factory* factory)
    : Operator_import_from_WKB(factory)
{ }

Operator_type Operator_import_from_WKB_local::get_type() const
{
    return Operator_type::Import_from_WKB;
}

std::shared_ptr<Geometry> Operator_import_from_WKB_local::execute(
    int import_flags, int geometry_type, Byte_buffer& wkb_buffer, Progress_tracker*) const
{
    return import_from_wkb(import_flags, geometry_type, wkb_buffer);
}

} // namespace Vexa_runtimecore::Geometry
