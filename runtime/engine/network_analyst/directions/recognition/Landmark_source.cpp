/*
 * Binds a landmark table to the field names, spatial reference and distance threshold that a
 * search needs. The constructor resolves all of it from the table's definition, so a missing table
 * or a missing id or shape field raises an error here and not in the middle of a search.
 */
#include "network_analyst/directions/recognition/Landmark_source.h"

#include "geodatabase/definitions/Field_definition.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/tables/Table.h"

#include <stdexcept>

namespace Vexa_runtimecore::Network_analyst {

namespace {

namespace Gdb = Geodatabase;

std::string field_of_type(const Gdb::Table_definition& definition, Gdb::Value_type type)
{
    // An empty name means the table has no field of the type.
    const std::string name = definition.field_name_of_type(type);
    if (name.empty())
        throw Gdb::Field_not_found_exception(definition.name());
    return name;
}

} // namespace

Landmark_source::Landmark_source(
    std::shared_ptr<Gdb::Table> landmarks, const std::string& name, const std::string& level, double threshold)
    : distance_threshold(threshold)
    , table(std::move(landmarks))
{
    if (!table)
        throw std::invalid_argument("No landmark table.");
    const Gdb::Table_definition& definition = table->definition();
    table_name = definition.name();
    name_field = definition.field(name).name();
    // The level is optional: an empty argument leaves level_field empty, which leaves the level
    // out of the query.
    level_field = level.empty() ? std::string() : definition.field(level).name();
    id_field = field_of_type(definition, Gdb::Value_type::object_id);
    shape_field = field_of_type(definition, Gdb::Value_type::geometry);
    // Needs shape_field, so it has to follow the line above.
    spatial_reference = definition.field(shape_field).spatial_reference();
}

} // namespace Vexa_runtimecore::Network_analyst
