/*
 * Gives a feature source its spatial side: geometry type and spatial reference come from the layer
 * JSON, the table is set up with them, and later edits are held against them. Initializing comes
 * first, because importing a geometry relies on the stored type, and the reference and replica
 * checks on the other values it stored. JSON that does not fit raises the invalid JSON error.
 */
#include "map_renderer/features/Feature_source.h"

#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_parser.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/sync/replica_operations.h"
#include "geometry/formats/json/json_spatial_reference_import.h"
#include "geometry/model/Geometry.h"
#include "geometry/relations/Relation.h"
#include "geometry/relations/Relational_operations.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/display/spatial_reference_matching.h"
#include "map_renderer/features/Service_info.h"
#include "map_renderer/features/cache_errors.h"
#include "map_renderer/features/cache_names.h"
#include "map_renderer/features/feature_geometry.h"
#include "map_renderer/features/service_layer_json.h"

namespace Vexa_runtimecore::Map_renderer {

namespace Gdb = Geodatabase;

void Feature_cache::Feature_source::initialize(
    const std::shared_ptr<Gdb::Database>& database, std::shared_ptr<Service_info> info, bool create)
{
    if (info->info) {
        const Common::JSON_object& layer = *info->info;
        if (has_member(layer, "geometryType")) {
            // An unknown type name gives an empty optional and stops here, before the table is
            // touched.
            const std::optional<std::int32_t> type = geometry_type_of_name(layer.get_string("geometryType"));
            if (!type)
                raise_invalid_json();
            geometry_type_ = *type;
        }
        // A reference set beforehand wins, so the extent's is only a fallback.
        if (!spatial_reference_ && has_member(layer, "extent")) {
            const std::shared_ptr<Common::JSON_object> extent = layer.get_object("extent");
            if (has_member(*extent, "spatialReference")) {
                // The parser takes text, so the object is written out again, and next_token moves
                // to its first token before the import.
                Common::JSON_parser parser(extent->get_object("spatialReference")->to_string());
                parser.next_token();
                spatial_reference_ = Geometry::import_json_spatial_reference(parser);
            }
        }
    }
    // The JSON is read before this move, which leaves the parameter null; info_ holds it from here
    // on.
    info_ = std::move(info);
    static_cast<void>(database);
    initialize_table(create, geometry_type_, spatial_reference_);
    // A newly made table takes no replica extent, so checked_envelope then has no limit to test
    // against.
    if (create)
        return;
    const Gdb::Sync_replica_info replica = Gdb::replica_info(this->database());
    if (replica.replica_id != Gdb::Guid {} && replica.extent) {
        replica_extent_ = replica.extent;
        replica_extent_->query_envelope(extent_);
    }
}

Geometry::Envelope Feature_cache::Feature_source::checked_envelope(
    const Gdb::Row_values& row, const char* message) const
{
    Geometry::Envelope envelope;
    if (geometry_field().empty())
        return envelope;
    // A row that leaves its geometry out, or holds null, yields the default envelope and skips the
    // replica check.
    const auto found = row.find(geometry_field());
    if (found == row.end() || found->second.is_null() || !found->second.get_geometry())
        return envelope;
    const Geometry::Geometry& geometry = *found->second.get_geometry();
    geometry.query_envelope(envelope);
    // Only a fully disjoint geometry is refused; one crossing the border passes. With a replica
    // covering 0 to 10 on both axes, a line from (8, 5) to (15, 5) is accepted and a point at (12,
    // 12) raises.
    if (replica_extent_
        && Geometry::Relational_operations::relate_predicate(
            *replica_extent_, geometry, spatial_reference_, Geometry::Relation::disjoint, nullptr))
        Gdb::raise<Gdb::Geometry_outside_replica_extent>(message);
    return envelope;
}

void Feature_cache::Feature_source::add_geometry(const Common::JSON_object& feature, Gdb::Row_values& row) const
{
    // Without the member the row gets no geometry entry at all, which differs from an entry
    // holding null.
    if (!has_member(feature, "geometry"))
        return;
    const std::shared_ptr<Common::JSON_value>& value = feature.get_value("geometry");
    // A null geometry reads as an empty object, which imports nothing.
    if (value->get_type() != Common::value_object)
        raise_invalid_json();
    Geometry::Map_geometry imported = import_feature_geometry(*value, geometry_type_);
    if (!imported.geometry)
        raise_invalid_json();
    row[geometry_field()] = Gdb::Row_value(std::move(imported.geometry));
}

void Feature_cache::Feature_source::check_spatial_reference(const Common::JSON_object& reference) const
{
    Common::JSON_parser parser(reference.to_string());
    parser.next_token();
    const std::shared_ptr<Geometry::Spatial_reference> given = Geometry::import_json_spatial_reference(parser);
    if (!spatial_references_match(given, spatial_reference_))
        raise_cache<Common::Invalid_argument_exception>("spatial reference does not match the feature source.");
}

} // namespace Vexa_runtimecore::Map_renderer
