/*
 * Opens tables through the database's cache and runs reads over their rows. Construction takes the
 * definition, then derives the system columns and, outside GeoPackage, the geometry column's
 * stored spatial reference. Reads go through live_database, which raises once the table is
 * detached, and name their source with row_source_name, so a change-tracked table is read through
 * its editable view. search adds ordering and ownership rules and hands over to execute_query,
 * which configures and prepares one command and returns it in a cursor with the shared attachment
 * manager.
 */
#include "geodatabase/tables/Table.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/schema/schema_objects.h"
#include "geodatabase/sqlite/spatial_ref_lookup.h"
#include "geodatabase/tables/Attachment_manager_.h"
#include "geodatabase/tables/Query_filter.h"
#include "geodatabase/tables/table_lookup.h"
#include "geodatabase/values/Bound_row_value.h"
#include "geometry/base/Envelope_2D.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

const Field_definition* first_field_of_type(const Table_definition& definition, Value_type type)
{
    for (const Field_definition& field : definition.fields())
        if (field.type() == type)
            return &field;
    return nullptr;
}

} // namespace

std::shared_ptr<Table> Table::open(const std::shared_ptr<Database>& database, const std::string& name)
{
    Cache<Table>& cache = database->table_cache();
    if (auto cached = cache.find(name)) {
        // A cached table can have been detached meanwhile; its entry is then erased and a fresh
        // object is built from the stored definition.
        if (cached->database())
            return cached;
        cache.erase(name);
    }
    auto table = std::make_shared<Table>(database, read_table_definition(*database, name));
    cache.insert(name, table);
    return table;
}

Table::Table(std::shared_ptr<Database> database, Table_definition definition)
    : definition_(std::move(definition))
    , database_(std::move(database))
{
    user_name_ = database_->owner_name();
    build_system_columns();
    complete_geometry_storage();
    if (database_->is_geopackage()) {
        // Prepared and bound once, for run_last_change to execute. The name is a bound value
        // compared as text, so it goes in without identifier quotes.
        last_change_command_ = database_->new_command();
        last_change_command_->set_sql("update gpkg_contents set last_change = strftime('%Y-%m-%dT%H:%M:%fZ', 'now') "
                                      "where table_name = ? collate nocase");
        last_change_command_->prepare(Statement_kind::update);
        last_change_command_->bind_string(1, unquote_identifier(definition_.name()));
    }
}

// The kept commands go before the database they hold.
Table::~Table() = default;

Database& Table::live_database() const
{
    // After detach_from_database the pointer is empty; raising here spares each caller its own
    // test.
    if (!database_)
        raise<Item_not_found_exception>(definition_.name());
    return *database_;
}

std::shared_ptr<Attachment_manager_> Table::attachment_manager()
{
    // Held across the test and the creation, so two threads arriving together get one manager.
    // When none can be made nothing is kept, and the next call tries again.
    const std::lock_guard lock(attachment_manager_mutex_);
    if (!attachment_manager_ && definition_.has_attachments() && database_) {
        auto manager = make_attachment_manager(database_, definition_.name());
        // A manager without its table would splice empty names into SQL.
        if (manager && manager->has_attachment_table())
            attachment_manager_ = std::move(manager);
    }
    return attachment_manager_;
}

std::string Table::row_source_name() const
{
    if (!definition_.is_change_tracked())
        return definition_.name();
    return editable_view_stored_name(live_database().schema_access(), definition_.name());
}

const Field_definition* Table::geometry_field() const
{
    return first_field_of_type(definition_, Value_type::geometry);
}

void Table::build_system_columns()
{
    system_columns_.clear();
    // An empty name means the table has no such field; storing it would make is_system_column
    // answer yes for an empty name.
    for (const std::string* name : { &definition_.creator_field_name(), &definition_.editor_field_name() })
        if (!name->empty())
            system_columns_[*name] = 0;
    for (const std::string* name : { &definition_.created_at_field_name(), &definition_.edited_at_field_name() })
        if (!name->empty())
            system_columns_[*name] = 1;
    if (definition_.is_change_tracked()) {
        system_columns_["gdb_from_date"] = 2;
        system_columns_["gdb_to_date"] = 3;
    }
}

Geometry_storage Table::geometry_storage() const
{
    return database_ && database_->is_geopackage() ? Geometry_storage::geopackage : Geometry_storage::se_shape;
}

// The false origins and units the file keeps for the geometry column's
// spatial reference.
void Table::complete_geometry_storage()
{
    const Field_definition* field = geometry_field();
    if (field == nullptr || database_->is_geopackage())
        return;
    // A copy, because load_layer_precision writes into it and the field's own reference may be
    // shared.
    auto reference
        = field->spatial_ref() ? std::make_shared<Spatial_ref>(*field->spatial_ref()) : std::make_shared<Spatial_ref>();
    if (!load_layer_precision(database_->connection(), database_, *reference, unquote_identifier(definition_.name())))
        return;
    // Files of this engine number well-known systems by their own ids.
    if (!field->spatial_ref() && reference->srid >= 1)
        reference->wkid = reference->srid;
    std::vector<Field_definition> fields = definition_.get_fields();
    // The position is worked out from the pointer while the definition still holds the field: for
    // the third field the difference is 2. The set_fields calls below replace what the pointer
    // refers to.
    fields[static_cast<std::size_t>(field - definition_.fields().data())].set_spatial_ref(reference);
    const std::vector<Index_definition> indexes = definition_.indexes();
    // Emptied first: set_fields keeps what the previous fields knew, the old
    // spatial reference included.
    definition_.set_fields({}, {});
    definition_.set_fields(std::move(fields), indexes);
}

std::int64_t Table::row_count()
{
    auto command = live_database().create_command("select count(*) from " + quote_identifier(row_source_name()));
    command->next_row();
    return command->get_int64(0);
}

std::shared_ptr<Geometry::Envelope> Table::calculate_extent()
{
    auto result = std::make_shared<Geometry::Envelope>();
    // A stored extent that is not empty answers at once, without touching a row.
    definition_.extent().query_envelope(*result);
    if (!result->is_empty())
        return result;
    const Field_definition* field = geometry_field();
    if (field == nullptr)
        return result;
    const std::string source = quote_identifier(row_source_name());
    const std::string column = quote_identifier(field->name());
    // Asks first whether there is a geometry at all, so a table of null shapes skips the search
    // below and returns the empty extent.
    auto exists = live_database().create_command(
        "select 1 where exists (select 1 from " + source + " where " + column + " is not null)");
    if (!exists->next_row())
        return result;
    Query_filter filter;
    filter.set_where_clause(column + " is not null");
    auto rows = search(filter);
    const int geometry_column = rows->bound_value(field->name()).column();
    while (rows->next_row()) {
        const auto geometry = rows->get_geometry(geometry_column);
        if (!geometry || geometry->is_empty())
            continue;
        Geometry::Envelope envelope;
        geometry->query_envelope(envelope);
        result->merge(envelope);
    }
    // The extent is written to the database only when grow_extent returns true.
    if (definition_.grow_extent(*result))
        live_database().expand_layer_extent(definition_.name(), *result);
    return result;
}

Row_cursor Table::search(Query_filter& filter)
{
    // Set on the caller's filter, and only when it names no order of its own.
    if (definition_.is_change_tracked() && filter.order_by.empty())
        filter.order_by_rowid = true;
    // Comes before the test of allow_others_to_query_, a service setting that starts out true.
    if (definition_.has_editor_tracking() && !service_edit_mode_)
        load_service_info();
    if (!allow_others_to_query_ && !service_edit_mode_) {
        // A copy takes the owner condition, so the caller can use the filter again without it
        // piling up.
        Query_filter restricted = filter;
        restrict_to_owner(restricted);
        return execute_query(restricted, quote_identifier(row_source_name()), true);
    }
    return execute_query(filter, quote_identifier(row_source_name()), true);
}

// Builds the SELECT from the filter, describes the key, geometry and tracking fields to the
// command and prepares it. No row is read yet: that happens as the caller steps the cursor. With
// special_names false the key names are passed empty, so build_select_sql gets none to add.
Row_cursor Table::execute_query(Query_filter& filter, const std::string& source, bool special_names)
{
    auto command = live_database().new_command();
    const std::string spatial_index = definition_.spatial_index_name();
    if (!spatial_index.empty()) {
        filter.spatial_index_name = spatial_index;
        command->set_spatial_index_name(spatial_index);
    }
    std::string object_id;
    std::string global_id;
    std::string geometry;
    if (special_names) {
        object_id = definition_.field_name_of_type(Value_type::object_id);
        // rowid is SQLite's own name for a table's integer key, used when the definition has no
        // object-id field.
        if (object_id.empty())
            object_id = "rowid";
        global_id = definition_.field_name_of_type(Value_type::global_id);
        geometry = definition_.field_name_of_type(Value_type::geometry);
    }
    command->set_sql(filter.build_select_sql(source, object_id, global_id, geometry, ""));
    for (const Field_definition& field : definition_.fields()) {
        if (field.type() == Value_type::object_id) {
            command->set_object_id_field(field.name());
        } else if (field.type() == Value_type::global_id) {
            command->set_global_id_field(field.name());
        } else if (field.type() == Value_type::geometry) {
            command->set_geometry_spatial_ref(field.spatial_ref());
            command->set_geometry_storage(geometry_storage());
            // Search options matter only with a spatial relationship; without one the command gets
            // just the storage and the two spatial references.
            if (filter.spatial_relationship) {
                command->set_spatial_relation(filter.spatial_relationship, filter.relation_pattern);
                command->set_search_geometry(filter.search_geometry, filter.search_spatial_reference);
                command->set_search_envelopes(filter.search_envelopes);
            }
            command->set_output_spatial_reference(filter.output_spatial_reference);
        }
    }
    if (definition_.has_editor_tracking())
        command->set_editor_tracking_fields(definition_.editor_field_name(), definition_.creator_field_name());
    command->prepare(Statement_kind::select);
    return Row_cursor(std::move(command), attachment_manager());
}

Row_values Table::default_values() const
{
    Row_values values;
    for (const Field_definition& field : definition_.fields()) {
        const Row_value value = field.default_value();
        // Null defaults are left out, so a missing key means the field has no default.
        if (!value.is_null())
            values.emplace(field.name(), value);
    }
    return values;
}

void Table::run_last_change()
{
    if (!last_change_command_)
        return;
    // The statement is kept, so it is rewound for the next run; its bound name is set only at
    // construction and has to survive that.
    last_change_command_->execute();
    last_change_command_->rewind();
}

} // namespace Vexa_runtimecore::Geodatabase
