#include "geometry/formats/wkb/Operator_export_to_WKB_local.h"

#include "geometry/formats/wkb/wkb_export.h"
#include "geometry/operators/Byte_buffer.h"

namespace Vexa_runtimecore::Geometry {

Operator_export_to_WKB_local::Operator_export_to_WKB_local(Operator_factory* factory)
    : Operator_export_to_WKB(factory)
{ }

Operator_type Operator_export_to_WKB_local::get_type() const
{
    return Operator_type::Export_to_WKB;
}

std::shared_ptr<Byte_buffer> Operator_export_to_WKB_local::execute(
    int export_flags, const Geometry& geometry, Progress_tracker*) const
{
    auto buffer = std::make_shared<Byte_buffer>(export_to_wkb(export_flags, geometry, nullptr));
    export_to_wkb(export_flags, geometry, buffer.get());
    return buffer;
}

int Operator_export_to_WKB_local::execute(
    int export_flags, const Geometry& geometry, Byte_buffer* wkb_buffer, Progress_tracker*) const
{
    return export_to_wkb(export_flags, geometry, wkb_buffer);
}

} // namespace Vexa_runtimecore::Geometry
