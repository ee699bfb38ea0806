/*
 * Brings three kinds of JSON input, a value tree, a caller's iterator and a text, down to one
 * token iterator and hands it to the import functions that build geometries, spatial references
 * and transformations. A tree or text is wrapped in a local iterator that is first moved onto its
 * start token; a caller's iterator has to stand there already. Import flags and progress trackers
 * are ignored. The map geometry forms keep the spatial reference, the plain execute forms skip it.
 */
#include "geometry/formats/json/Operator_import_from_JSON_local.h"

#include "common/json/JSON_parser.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/formats/json/JSON_document_sequential.h"
#include "geometry/formats/json/Map_geometry.h"
#include "geometry/formats/json/json_geometry_import.h"
#include "geometry/formats/json/json_spatial_reference_import.h"
#include "geometry/operators/Operator_factory_local.h"

namespace Vexa_runtimecore::Geometry {

using Common::JSON_iterator;
using Common::JSON_token;

namespace {

// Spelled as published; callers match on them.
constexpr const char* map_geometry_start_expected = "failed to import map geometry: start of object is expected";
// Used by the iterator form of execute alone; the map geometry forms have a text of their own.
constexpr const char* geometry_start_expected = "failed to import geometry: start of object is expected";
constexpr const char* spatial_reference_start_expected
    = "failed to import spatial reference: start of object is expected";
constexpr const char* transformation_start_expected = "projection transformation: start of object is expected";

// Common end of the three execute_map_geometry forms. The iterator must stand on the object's
// start token, since import_json_geometry moves on from there without looking at it.
std::shared_ptr<Map_geometry> read_map_geometry(JSON_iterator& iterator, int geometry_type)
{
    Map_geometry read = import_json_geometry(iterator, geometry_type, true);
    // An object such as {"hasZ":true} yields neither part and gives null; a spatial reference
    // alone is still a result, with a null geometry.
    if (!read.geometry && !read.spatial_reference)
        return nullptr;
    return make_map_geometry(std::move(read.geometry), std::move(read.spatial_reference));
}

} // namespace

std::shared_ptr<Operator_import_from_JSON> Operator_import_from_JSON::local()
{
    // Unchecked downcast: the operator registered under Import_from_JSON has to be of this type.
    return std::static_pointer_cast<Operator_import_from_JSON>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Import_from_JSON));
}

Operator_import_from_JSON_local::Operator_import_from_JSON_local(Operator_factory* factory)
    : Operator_import_from_JSON(factory)
{ }

Operator_type Operator_import_from_JSON_local::get_type() const
{
    return Operator_type::Import_from_JSON;
}

// The tree forms stand on the root and read as the iterator forms do; a root
// that is not an object fails in the tree walker or at its first member.
std::shared_ptr<Map_geometry> Operator_import_from_JSON_local::execute_map_geometry(
    int, int geometry_type, const Common::JSON_value& json, Progress_tracker*) const
{
    JSON_document_sequential iterator(json);
    // The fresh walker stands before the root; without this step the reader would take the root's
    // start token for a member name.
    iterator.next_token();
    return read_map_geometry(iterator, geometry_type);
}

std::shared_ptr<Map_geometry> Operator_import_from_JSON_local::execute_map_geometry(
    int, int geometry_type, JSON_iterator& iterator, Progress_tracker*) const
{
    // The iterator is checked and not advanced: the caller has already moved it onto the object.
    if (iterator.current_token() != JSON_token::start_object)
        throw_invalid_argument(map_geometry_start_expected);
    return read_map_geometry(iterator, geometry_type);
}

std::shared_ptr<Map_geometry> Operator_import_from_JSON_local::execute_map_geometry(
    int, int geometry_type, const std::string& json, Progress_tracker*) const
{
    // A non-owning share of the caller's string: the parser reads it in place.
    Common::JSON_parser parser(std::shared_ptr<std::string>(std::shared_ptr<void>(), const_cast<std::string*>(&json)));
    // Here the token is fetched as well as checked, unlike in the iterator form, since the new
    // parser has no current token yet.
    if (parser.next_token() != JSON_token::start_object)
        throw_invalid_argument(map_geometry_start_expected);
    return read_map_geometry(parser, geometry_type);
}

std::shared_ptr<Geometry> Operator_import_from_JSON_local::execute(
    int, int geometry_type, const Common::JSON_value& json, Progress_tracker*) const
{
    JSON_document_sequential iterator(json);
    iterator.next_token();
    // The false makes the reader skip "spatialReference", so a value of the wrong kind there does
    // not raise the spatial reference error.
    return import_json_geometry(iterator, geometry_type, false).geometry;
}

std::shared_ptr<Geometry> Operator_import_from_JSON_local::execute(
    int, int geometry_type, JSON_iterator& iterator, Progress_tracker*) const
{
    if (iterator.current_token() != JSON_token::start_object)
        throw_invalid_argument(geometry_start_expected);
    return import_json_geometry(iterator, geometry_type, false).geometry;
}

std::shared_ptr<Spatial_reference> Operator_import_from_JSON_local::execute_spatial_reference(
    const Common::JSON_value& json, Progress_tracker*) const
{
    JSON_document_sequential iterator(json);
    iterator.next_token();
    return import_json_spatial_reference(iterator);
}

std::shared_ptr<Spatial_reference> Operator_import_from_JSON_local::execute_spatial_reference(
    JSON_iterator& iterator, Progress_tracker*) const
{
    if (iterator.current_token() != JSON_token::start_object)
        throw_invalid_argument(spatial_reference_start_expected);
    return import_json_spatial_reference(iterator);
}

std::shared_ptr<Projection_transformation> Operator_import_from_JSON_local::execute_projection_transformation(
    const Common::JSON_value& json, Progress_tracker*) const
{
    JSON_document_sequential iterator(json);
    iterator.next_token();
    return import_json_projection_transformation(iterator);
}

std::shared_ptr<Projection_transformation> Operator_import_from_JSON_local::execute_projection_transformation(
    JSON_iterator& iterator, Progress_tracker*) const
{
    if (iterator.current_token() != JSON_token::start_object)
        throw_invalid_argument(transformation_start_expected);
    return import_json_projection_transformation(iterator);
}

std::shared_ptr<Composite_geographic_transformation> Operator_import_from_JSON_local::execute_geographic_transformations(
    const Common::JSON_value& json, Progress_tracker*) const
{
    JSON_document_sequential iterator(json);
    iterator.next_token();
    return import_json_geographic_transformations(iterator);
}

std::shared_ptr<Composite_geographic_transformation> Operator_import_from_JSON_local::execute_geographic_transformations(
    JSON_iterator& iterator, Progress_tracker*) const
{
    // No start token check here, unlike the other iterator forms: a list may also be null, so the
    // import function gets the token as it is.
    return import_json_geographic_transformations(iterator);
}

} // namespace Vexa_runtimecore::Geometry
