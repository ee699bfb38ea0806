// How a source finds or makes its table: the table made from the layer's
// service JSON with its domains in one geodatabase transaction, or the
// existing one opened, and the key fields read from either.

#include "map_renderer/features/Data_source.h"

#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_object.h"
#include "geodatabase/catalog/Catalog_dataset_base.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/database/domains.h"
#include "geodatabase/relationships/table_operations.h"
#include "geodatabase/tables/table_lookup.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/features/Service_info.h"
#include "map_renderer/features/cache_errors.h"
#include "map_renderer/features/service_layer_json.h"

namespace Vexa_runtimecore::Map_renderer {

namespace Gdb = Geodatabase;
using Source = Feature_cache::Data_source;

namespace {

// Stores one domain of the layer, a range domain for item type 4 and a coded value domain for 5.
// The kind also decides the static casts below, so any other kind has to be refused first. It runs
// inside create_table's transaction, where a throw also gives up the domains stored before this
// one.
void store_domain(const std::shared_ptr<Gdb::Database>& database, const std::shared_ptr<Gdb::Domain>& domain)
{
    const std::int32_t kind = domain->item_type();
    if (kind != 4 && kind != 5)
        raise_cache<Common::Internal_error_exception>("Unknown domain type for \"" + domain->name() + "\".");
    // The lookup goes by kind and name together. Without a catalog there is nothing to ask, and
    // the domain is stored directly.
    Gdb::Catalog_dataset_base* catalog = database->catalog();
    // A domain the geodatabase already has is kept as it is.
    if (catalog != nullptr && catalog->item_exists({ kind, domain->name() }))
        return;
    if (kind == 4) {
        if (!Gdb::store_range_domain(database, std::static_pointer_cast<Gdb::Range_domain>(domain)))
            raise_cache<Common::Internal_error_exception>("Unable to create range domain \"" + domain->name() + "\".");
    } else if (!Gdb::store_coded_value_domain(database, std::static_pointer_cast<Gdb::Coded_value_domain>(domain))) {
        raise_cache<Common::Internal_error_exception>(
            "Unable to create coded value domain \"" + domain->name() + "\".");
    }
}

// The spatial reference a geometry field names: by its latest or first id
// when above 0, else by its text; null when it names neither.
std::shared_ptr<Geometry::Spatial_reference> field_spatial_reference(const Gdb::Field_definition& field)
{
    const std::shared_ptr<Gdb::Spatial_ref>& reference = field.spatial_ref();
    if (!reference)
        return nullptr;
    // A latest id of 0 counts as absent. Latest 3857 with first id 102100 gives 3857; latest 0
    // with first id 4326 gives 4326; a negative latest id is chosen too, but then fails the test
    // below and leaves the text to decide.
    const std::int32_t wkid = reference->latest_wkid != 0 ? reference->latest_wkid : reference->wkid;
    if (wkid > 0)
        return Geometry::Spatial_reference::create(wkid);
    if (!reference->wkt.empty())
        return Geometry::Spatial_reference::create_from_wkt(reference->wkt);
    return nullptr;
}

} // namespace

// Copies what the source needs from info_, then makes or opens the table and reads its key fields.
// info_ and database_ must be set before the call. On return the two reference parameters hold
// what the table's geometry field settled, or the caller's values when it has none.
void Source::initialize_table(
    bool create, std::int32_t& geometry_type, std::shared_ptr<Geometry::Spatial_reference>& spatial_reference)
{
    source_id_ = info_->id;
    table_name_ = info_->dataset_name;
    has_advanced_drawing_info_ = !info_->advanced_drawing_info.empty();
    if (info_->info) {
        name_ = info_->info->get_string("name");
        // A layer without this member keeps the default capabilities, which are create, update and
        // delete.
        if (has_member(*info_->info, "capabilities"))
            capabilities_ = parse_capabilities(info_->info->get_string("capabilities"));
    } else {
        // Without service JSON the source goes by its table's name and keeps the default
        // capabilities.
        name_ = table_name_;
    }
    // Creating demands that the name is free and opening demands that it is taken, so neither path
    // replaces a table or makes one unasked.
    const bool exists = Gdb::table_exists_by_name(*database_, table_name_);
    if (create) {
        if (exists)
            raise_cache<Common::Exists_exception>("Table \"" + table_name_ + "\" already exist.");
        create_table(geometry_type, spatial_reference);
    } else {
        if (!exists)
            raise_cache<Common::Not_found_exception>("Table \"" + table_name_ + "\" does not exist.");
        table_ = Gdb::Table::open(database_, table_name_);
    }
    // Needed after creation too: create_table only takes the geometry type and reference in, so
    // the field names and the caller's final values come from here.
    read_key_fields(geometry_type, spatial_reference);
}

// Builds the whole definition from the layer JSON first and opens the transaction only when it has
// passed the checks, so a refused layer costs no write. A geometry type of 0 makes a table without
// geometry.
void Source::create_table(
    std::int32_t geometry_type, const std::shared_ptr<Geometry::Spatial_reference>& spatial_reference)
{
    if (!info_->info)
        raise_invalid_json();
    const Common::JSON_object& layer = *info_->info;
    Gdb::Table_definition definition;
    definition.set_name(table_name_);
    if (has_member(layer, "hasAttachments") && layer.get_bool("hasAttachments"))
        definition.set_has_attachments(true);
    if (geometry_type != 0) {
        if (!spatial_reference)
            raise_cache<Common::Invalid_argument_exception>("A spatial reference is required.");
        // The latest id is preferred to the first one, as in field_spatial_reference. An id of 1
        // or more goes into the field; otherwise the reference's text does, so a custom reference
        // without an id is kept as well.
        const int wkid = spatial_reference->get_latest_wkid() != 0 ? spatial_reference->get_latest_wkid()
                                                                   : spatial_reference->get_wkid();
        definition.add_field(wkid >= 1
                ? Gdb::Field_definition::geometry("SHAPE", geometry_type, wkid)
                : Gdb::Field_definition::geometry("SHAPE", geometry_type, spatial_reference->get_text()),
            Gdb::Add_field_mode::fail);
        definition.add_index(Gdb::Index_kind::spatial, "SHAPE_idx", { "SHAPE" });
    }
    const std::string object_id_field = has_member(layer, "objectIdField") ? layer.get_string("objectIdField") : "";
    // Fills the definition with the layer's fields and hands back the domains, which are stored
    // only once the transaction is open.
    const std::vector<std::shared_ptr<Gdb::Domain>> domains = read_layer_fields(layer, object_id_field, definition);
    // The geodatabase would add an object-id field of its own; a layer
    // whose JSON names none is refused before anything is written.
    if (definition.field_name_of_type(Gdb::Value_type::object_id).empty())
        raise_cache<Common::Internal_error_exception>("Unable to determine the OID field name.");

    // Domains and table together: a failure keeps neither.
    auto transaction = database_->begin_transaction();
    transaction->begin();
    for (const std::shared_ptr<Gdb::Domain>& domain : domains)
        store_domain(database_, domain);
    // Works on the definition, so it has to come before create_table is handed it.
    read_edit_fields(layer, definition);
    table_ = Gdb::create_table(database_, definition);
    if (!table_)
        raise_cache<Common::Internal_error_exception>("Unable to create table \"" + table_name_ + "\".");
    transaction->commit();
}

// Finds the object-id, global-id and geometry fields by type, not by name, so it serves created
// and opened tables alike. A global id is optional; an object id is not.
void Source::read_key_fields(
    std::int32_t& geometry_type, std::shared_ptr<Geometry::Spatial_reference>& spatial_reference)
{
    for (const Gdb::Field_definition& field : table_->definition().fields()) {
        switch (field.type()) {
        case Gdb::Value_type::object_id:
            oid_field_ = field.name();
            break;
        case Gdb::Value_type::global_id:
            global_id_field_ = field.name();
            break;
        case Gdb::Value_type::geometry:
            // 0 means the caller leaves the type to the table: 0 with a field of type 3 becomes 3,
            // while 2 with that field is refused.
            if (geometry_type == 0)
                geometry_type = field.geometry_type();
            else if (geometry_type != field.geometry_type())
                raise_cache<Common::Invalid_argument_exception>("Geometry type does not match the geometry field.");
            geometry_field_ = field.name();
            // The field's own reference replaces the caller's. The caller's stands only when the
            // field names none, and having neither is an error.
            if (auto from_field = field_spatial_reference(field))
                spatial_reference = std::move(from_field);
            if (!spatial_reference)
                raise_cache<Common::Internal_error_exception>("Unable to determine the spatial reference.");
            break;
        default:
            break;
        }
    }
    if (oid_field_.empty())
        raise_cache<Common::Internal_error_exception>("Unable to determine the OID field name.");
    // Catches a caller that expects geometry from a table without it. Type 0 and no geometry field
    // is the ordinary case of a plain table and passes.
    if (geometry_type != 0 && geometry_field_.empty())
        raise_cache<Common::Internal_error_exception>("Unable to determine the geometry field name.");
}

} // namespace Vexa_runtimecore::Map_renderer
