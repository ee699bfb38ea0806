/*
 * Reads a GeoJSON geometry object member by member and pairs the geometry with its spatial
 * reference. Members may come in any order, so the loop only gathers them: coordinates go into a
 * Geojson_coordinates on the stack, the reference is resolved at once, and the geometry is built
 * after the object's end, when type and axis order are known. The string form wraps the text in a
 * parser and calls the iterator form.
 */
#include "geometry/formats/geojson/Operator_import_from_GeoJSON_local.h"

#include "common/json/JSON_parser.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/formats/geojson/Geojson_coordinates.h"
#include "geometry/formats/geojson/geojson_crs_members.h"
#include "geometry/formats/json/Map_geometry.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/spatial_reference/Spatial_reference.h"

namespace Vexa_runtimecore::Geometry {

using Common::JSON_iterator;
using Common::JSON_token;

namespace {

// Whether the object's type string is one the caller's type argument takes.
bool type_fits(int geometry_type, const std::string& type)
{
    // With 0 any string passes, even an unknown type name; Geojson_coordinates::build refuses that
    // later. A geometry type not listed here fits nothing.
    switch (geometry_type) {
    case 0:
        return true;
    case Geometry_type::Point:
        return type == "Point";
    case Geometry_type::Multi_point:
        return type == "MultiPoint";
    case Geometry_type::Polyline:
        return type == "LineString" || type == "MultiLineString";
    case Geometry_type::Polygon:
        return type == "Polygon" || type == "MultiPolygon";
    default:
        return false;
    }
}

} // namespace

std::shared_ptr<Operator_import_from_GeoJSON> Operator_import_from_GeoJSON::local()
{
    // The cast is unchecked, so the operator registered under this type has to derive from
    // Operator_import_from_GeoJSON.
    return std::static_pointer_cast<Operator_import_from_GeoJSON>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Import_from_GeoJSON));
}

Operator_import_from_GeoJSON_local::Operator_import_from_GeoJSON_local(Operator_factory* factory)
    : Operator_import_from_GeoJSON(factory)
{ }

Operator_type Operator_import_from_GeoJSON_local::get_type() const
{
    return Operator_type::Import_from_GeoJSON;
}

std::shared_ptr<Map_geometry> Operator_import_from_GeoJSON_local::execute_map_geometry(
    int import_flags, int geometry_type, JSON_iterator& iterator, Progress_tracker*) const
{
    if (iterator.current_token() != JSON_token::start_object)
        throw_invalid_argument("failed to import geometry: start of object is expected");
    Geojson_coordinates coordinates;
    std::string type;
    bool has_type = false;
    bool has_coordinates = false;
    bool has_crs = false;
    bool has_crs_urn = false;
    std::shared_ptr<Spatial_reference> spatial_reference;
    // Each branch must leave the iterator on the last token of the member's value, or the next
    // turn would take part of that value for a name.
    while (iterator.next_token() != JSON_token::end_object) {
        const std::string name = iterator.current_string();
        const JSON_token value = iterator.next_token();
        if (name == "type") {
            if (has_type || value != JSON_token::value_string)
                throw_invalid_argument();
            type = iterator.current_string();
            has_type = true;
        } else if (name == "coordinates") {
            if (has_coordinates)
                throw_invalid_argument();
            // A null counts as present and yields an empty geometry of the named type.
            if (value == JSON_token::start_array)
                coordinates.read(iterator);
            else if (value != JSON_token::value_null)
                throw_invalid_argument();
            has_coordinates = true;
        } else if (name == "crs") {
            // "crs" and "crsURN" exclude each other, and neither may appear twice.
            if (has_crs || has_crs_urn)
                throw_invalid_argument();
            // The axis order is only noted in swap and applied by build, so "crs" may stand before
            // or after "coordinates".
            spatial_reference = read_geojson_crs(iterator, coordinates.swap);
            has_crs = true;
        } else if (name == "crsURN") {
            if (has_crs || has_crs_urn)
                throw_invalid_argument();
            spatial_reference = read_geojson_crs_urn(iterator);
            has_crs_urn = true;
        } else {
            iterator.skip_children();
        }
    }
    // Checked before the type fit, so a missing "type" is an invalid argument and not a wrong
    // shape type.
    if (!has_type || !has_coordinates)
        throw_invalid_argument();
    if (!type_fits(geometry_type, type))
        throw_invalid_shapetype();
    // GeoJSON's coordinates are longitude and latitude unless a member says
    // otherwise.
    if (!has_crs && !has_crs_urn)
        spatial_reference = Spatial_reference::create_from_wkid(4326);
    return make_map_geometry(coordinates.build(type, import_flags), std::move(spatial_reference));
}

std::shared_ptr<Map_geometry> Operator_import_from_GeoJSON_local::execute_map_geometry(
    int import_flags, int geometry_type, const std::string& geojson, Progress_tracker* progress_tracker) const
{
    // A non-owning share of the caller's string: the parser reads it in place.
    Common::JSON_parser parser(
        std::shared_ptr<std::string>(std::shared_ptr<void>(), const_cast<std::string*>(&geojson)));
    // Moves onto the first token, because the iterator form expects to stand on the object's
    // start.
    parser.next_token();
    return execute_map_geometry(import_flags, geometry_type, parser, progress_tracker);
}

} // namespace Vexa_runtimecore::Geometry
