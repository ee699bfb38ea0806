#include "geometry/formats/json/Operator_export_to_JSON_local.h"

#include "common/json/JSON_string_writer.h"
#include "geometry/formats/json/json_geometry_export.h"
#include "geometry/operators/Operator_factory_local.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_export_to_JSON> Operator_export_to_JSON::local()
{
    return std::static_pointer_cast<Operator_export_to_JSON>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Export_to_JSON));
}

Operator_export_to_JSON_local::Operator_export_to_JSON_local(Operator_factory* factory)
    : Operator_export_to_JSON(factory)
{ }

Operator_type Operator_export_to_JSON_local::get_type() const
{
    return Operator_type::Export_to_JSON;
}

std::string Operator_export_to_JSON_local::execute(int export_flags, const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker*) const
{
    if (!geometry && !spatial_reference)
        return {};
    Common::JSON_string_writer writer;
    export_json_geometry(export_flags, geometry.get(), spatial_reference.get(), writer);
    return writer.get_json_string();
}

void Operator_export_to_JSON_local::execute(int export_flags, const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, std::string& output,
    Progress_tracker* progress_tracker) const
{
    output = execute(export_flags, geometry, spatial_reference, progress_tracker);
}

} // namespace Vexa_runtimecore::Geometry
