/*
 * Turns geometries, spatial references and transformations into JSON text. Callers get the
 * operator from the factory through local() and call one of the execute methods. Those that build
 * a document make a JSON writer of their own, have an export function fill it and return the text,
 * so calls share no writer. Null or empty input is settled before a writer is made.
 */
#include "geometry/formats/json/Operator_export_to_JSON_local.h"

#include "common/json/JSON_string_writer.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/formats/json/json_geometry_export.h"
#include "geometry/formats/json/json_spatial_reference_export.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/spatial_reference/Composite_geographic_transformation.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Operator_export_to_JSON> Operator_export_to_JSON::local()
{
    // The static cast checks nothing: what the factory holds under Export_to_JSON must derive from
    // Operator_export_to_JSON.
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
    // One of the two is enough: a spatial reference alone gives an object with just
    // "spatialReference".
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
    // The text is built in full first, so a throw leaves output as it was.
    output = execute(export_flags, geometry, spatial_reference, progress_tracker);
}

// A null argument has no written form: rejected rather than read through.
std::string Operator_export_to_JSON_local::execute_spatial_reference(
    int export_flags, const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker*) const
{
    if (spatial_reference == nullptr)
        throw_invalid_argument();
    Common::JSON_string_writer writer;
    export_json_spatial_reference(export_flags, *spatial_reference, writer);
    return writer.get_json_string();
}

std::string Operator_export_to_JSON_local::execute_projection_transformation(
    int export_flags, const std::shared_ptr<Projection_transformation>& transformation, Progress_tracker*) const
{
    // Has to come before the dereference below, since the export function takes a reference.
    if (transformation == nullptr)
        throw_invalid_argument();
    Common::JSON_string_writer writer;
    export_json_projection_transformation(export_flags, *transformation, writer);
    return writer.get_json_string();
}

std::string Operator_export_to_JSON_local::execute_geographic_transformations(int export_flags,
    const std::shared_ptr<Composite_geographic_transformation>& transformations, Progress_tracker*) const
{
    // A null pointer is an error, while a list of size 0 is valid and has its own text; the test
    // must come before get_size().
    if (transformations == nullptr)
        throw_invalid_argument();
    // The writer takes no lone null as a document: the empty list's text is
    // given here.
    if (transformations->get_size() == 0)
        return "null";
    Common::JSON_string_writer writer;
    export_json_geographic_transformations(export_flags, transformations.get(), writer);
    return writer.get_json_string();
}

} // namespace Vexa_runtimecore::Geometry
