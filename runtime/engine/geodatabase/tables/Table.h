#pragma once

#include "geodatabase/database/Item.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/names/name_ordering.h"
#include "geodatabase/sqlite/Database_command.h"
#include "geodatabase/tables/Change_cursor.h"
#include "geodatabase/tables/Row_cursor.h"
#include "geodatabase/values/Row_value.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

class Attachment_manager_;
class Database;
class Query_filter;

// Field values of one row by field name (letter case ignored).
using Row_values = std::map<std::string, Row_value, Identifier_less>;

// The run-time object of one table or feature class of an open database
// (item type 2): its rows with the geodatabase's rules applied. Opened by
// name through the database's table cache, so everybody using a table sees
// one object; it keeps its own copy of the definition. Not safe for
// concurrent use: a table belongs to its database's thread.
class Table : public Item
{
public:
    // The live table of that name, else a new one from the stored
    // definition; Item_not_found_exception when there is none.
    static std::shared_ptr<Table> open(const std::shared_ptr<Database>& database, const std::string& name);

    Table(std::shared_ptr<Database> database, Table_definition definition);
    ~Table() override;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    std::int32_t item_type() const override { return 2; }
    const Table_definition& definition() const { return definition_; }
    // Empty once the table was dropped: the object is stale.
    const std::shared_ptr<Database>& database() const { return database_; }
    void detach_from_database() { database_.reset(); }
    // The manager of the rows' attachments; empty when the definition has
    // none or their table does not exist. Made on first use, so opening a
    // table does not open its attachment table too.
    std::shared_ptr<Attachment_manager_> attachment_manager();

    // --- reading ---
    std::int64_t row_count();
    // The stored extent, else computed from the rows (and then stored).
    std::shared_ptr<Geometry::Envelope> calculate_extent();
    // Rows of the table (or of its editable view when change tracked), with
    // the key columns added to a plain select list.
    Row_cursor search(Query_filter& filter);
    Row_cursor execute_query(Query_filter& filter, const std::string& source, bool special_names);
    // The field defaults that are not null, by field name.
    Row_values default_values() const;

    // --- service information (GDB_ServiceItems / GDB_ServiceLayerInfo) ---
    // Read once; ids of the service's relationships to relationship class
    // names. Common::Internal_error_exception "Bad JSON in GDB_ServiceItems"
    // for a malformed document, after which it is read again next time.
    const std::map<std::int64_t, std::string>& load_service_info();
    bool allow_geometry_updates() const { return allow_geometry_updates_; }
    bool allow_others_to_update() const { return allow_others_to_update_; }
    bool allow_others_to_delete() const { return allow_others_to_delete_; }
    bool allow_others_to_query() const { return allow_others_to_query_; }
    const std::optional<double>& z_default() const { return z_default_; }
    bool is_read_only_field(const std::string& name) const { return read_only_fields_.count(name) != 0; }

    // While the feature-service cache copies the service's own edits, the
    // ownership checks pass and edits are not paced.
    void set_service_edit_mode(bool on) { service_edit_mode_ = on; }
    bool service_edit_mode() const { return service_edit_mode_; }
    // Ids the service gave rows created here with negative ids.
    std::map<std::int64_t, std::int64_t>& id_replacements() { return id_replacements_; }
    const std::string& user_name() const { return user_name_; }

    // --- editing ---
    // The new row's object id. System values (editor tracking, archive
    // dates) and read-only fields from the caller are dropped unless
    // write_system_values is set (the archive dates even then).
    std::int64_t insert_row(const Row_values& values, bool write_system_values = false);
    // From defer_row_id_base until write_row_id_base, the row-id base that
    // each insert raises past its id is raised once, by the highest: for
    // many inserts inside one transaction, which nothing else reads the
    // table's generator during (an insert without an id writes it first).
    // The writer's failure is the one an insert's own raise would have had.
    void defer_row_id_base() { row_id_base_deferred_ = true; }
    void write_row_id_base();
    void update_row(std::int64_t object_id, const Row_values& values);
    // No_rows_affected_exception for an empty list; ids that do not exist
    // are no error once the ownership check passed.
    void delete_rows(const std::vector<std::int64_t>& object_ids);
    void delete_rows_unchecked(const std::vector<std::int64_t>& object_ids, bool through_editable_view);
    // Shape_* exceptions when the geometry does not fit the geometry field.
    void check_geometry(const Geometry::Geometry& geometry) const;

    // --- upkeep ---
    // Takes over a changed definition after an alter: the kept insert
    // statement goes, the system columns are rebuilt, the attachment manager
    // goes when attachments were switched and follows a rename. The prepared
    // changed-row test is kept unless the table was renamed or its
    // attachments switched, whose statement would name the wrong tables.
    void set_definition(const Table_definition& definition, bool renamed);
    // The database's current user from now on (the user is taken when the
    // table is opened).
    void refresh_owner_name() override;

    // --- relationship cascade ---
    // Rows of one table, by a key column, that a cascade deletes.
    struct Cascade_entry
    {
        std::string table_name;
        std::string key_column;
        std::vector<std::int64_t> ids;
    };
    // Before rows of this table go: their rows in relationship tables are
    // deleted, composite children are deleted through their own table (and
    // cascade further), and the foreign keys of simple children are set to
    // NULL. Only relationship classes whose origin is this table cascade. A
    // simple class whose foreign key is the destination's object-id field
    // cannot unlink: Id_field_not_nullable_exception before any row changes.
    void cascade_delete(const std::vector<std::int64_t>& object_ids, bool through_editable_view);
    void delete_where_in(const Cascade_entry& entry);

    // --- ownership-based access control ---
    bool may_update_row(std::int64_t object_id);
    bool may_delete_rows(const std::vector<std::int64_t>& object_ids);

    // --- archived history of a change-tracked table ---
    // Change_tracking_not_enabled_exception on a table that is not change
    // tracked; a given moment before the last acknowledged upload throws
    // Invalid_date_exception. The moment matters for Moment_kind::given only.
    Common::Date_time resolve_moment(Moment_kind kind, std::optional<Common::Date_time> moment = std::nullopt);
    // Rolls the table back to the moment, in the caller's transaction or in
    // one of its own.
    void discard_edits_since(Moment_kind kind, std::optional<Common::Date_time> moment = std::nullopt);
    // With base ids an attachment table's rows carry their parent's object
    // id as REL_OBJECTID.
    Change_cursor query_added_since(
        Moment_kind kind, std::optional<Common::Date_time> moment, bool with_base_id = false);
    // Current values under the field names, those valid at the moment under
    // "old$" and the field name.
    Change_cursor query_updated_since(
        Moment_kind kind, std::optional<Common::Date_time> moment, bool with_base_id = false);
    Change_cursor query_deleted_since(
        Moment_kind kind, std::optional<Common::Date_time> moment, bool with_base_id = false);
    std::int64_t count_deleted_since(Moment_kind kind, std::optional<Common::Date_time> moment = std::nullopt);
    // Whether any row was inserted, updated or deleted since the moment.
    bool has_changes_since(Moment_kind kind, std::optional<Common::Date_time> moment = std::nullopt);
    // Whether a version of the row began or ended after the last sync;
    // false on a table that is not change tracked.
    bool has_row_changed_since_sync(std::int64_t object_id);
    // Whether a current row has the object id, whoever owns it; prepared
    // once and rebound, for callers that ask per row.
    bool has_row(std::int64_t object_id);
    // Every row with every version, bypassing the editable view.
    void delete_all_rows();
    // Removes the versions not edited since the last acknowledged upload;
    // ids gets the affected object ids once each, ascending.
    void purge_unedited_rows(std::vector<std::int64_t>& ids);
    // The latest version of each row changed since the last acknowledged
    // upload, optionally only of these GlobalIDs, with these fields (all
    // when none are given).
    Sync_change_cursor query_changes_for_sync(
        const std::vector<Guid>& global_ids, const std::vector<std::string>& field_names);

private:
    using Field_index_map = std::map<std::string, std::size_t>;

    Database& live_database() const;
    // A local id the service replaced becomes the stored one.
    std::int64_t stored_id(std::int64_t object_id) const;
    // The table's name, or its editable view's stored name when change
    // tracked: where rows are read and written.
    std::string row_source_name() const;
    const Field_definition* geometry_field() const;
    void build_system_columns();
    bool is_system_column(const std::string& name) const { return system_columns_.count(name) != 0; }
    void complete_geometry_storage();
    Geometry_storage geometry_storage() const;

    std::size_t insert_field_index(const Field_index_map& fields, const std::string& name) const;
    void write_value(Database_command& command, int parameter, const Field_definition& field, const Row_value& value,
        Value_type written_as, bool insert);
    void write_geometry(
        Database_command& command, int parameter, const Field_definition& field, const Row_value& value, bool insert);
    // Raises the row-id base past the id, now or, while deferred, later.
    void raise_row_id_base(std::int64_t id);
    void write_pending_row_id_base();
    // Waits until the clock is 1e-6 day past the table's last sync.
    void pace_edit();
    void run_last_change();
    bool negative_ids();
    // The ownership condition on the creator column: the current user (case
    // ignored), "Vexa_Anonymous" or empty.
    std::string owner_condition() const;
    void restrict_to_owner(Query_filter& filter);
    std::string object_id_field_name() const;
    // Whether the delta queries join the attachments' base table.
    bool base_mode(bool with_base_id);
    Change_cursor open_change_cursor(const std::string& sql, const std::vector<Common::Date_time>& moments,
        Change_kind kind, Common::Date_time moment);

    Table_definition definition_;
    std::shared_ptr<Database> database_;
    std::unique_ptr<Database_command> insert_command_;
    // The fields' unquoted names and positions the insert command binds, and
    // where its object id and GlobalID stand; made with the command.
    Field_index_map insert_positions_;
    std::optional<std::size_t> object_id_position_;
    std::optional<std::size_t> global_id_position_;
    std::unique_ptr<Database_command> last_change_command_;
    std::unique_ptr<Database_command> row_id_base_command_;
    bool row_id_base_deferred_ = false;
    // The highest id a deferred raise has still to cover.
    std::optional<std::int64_t> pending_row_id_base_;
    // Prepared once, rebound per row: the feature-service cache asks for
    // every row it holds.
    std::unique_ptr<Database_command> changed_since_command_;
    std::unique_ptr<Database_command> has_row_command_;
    // Made on first use, which the queries of two threads (an attachment
    // fetch beside a feature query) can reach at once.
    std::mutex attachment_manager_mutex_;
    std::shared_ptr<Attachment_manager_> attachment_manager_;
    std::string user_name_;
    bool service_edit_mode_ = false;
    // Editor-tracking names (0 user, 1 date) and archive dates (2 from, 3 to).
    std::map<std::string, int, Identifier_less> system_columns_;
    std::optional<std::map<std::int64_t, std::string>> service_relationships_;
    std::optional<double> z_default_;
    std::set<std::string, Identifier_less> read_only_fields_;
    bool allow_geometry_updates_ = true;
    std::optional<bool> negative_ids_;
    std::map<std::int64_t, std::int64_t> id_replacements_;
    bool allow_others_to_update_ = true;
    bool allow_others_to_delete_ = true;
    bool allow_others_to_query_ = true;
};

} // namespace Vexa_runtimecore::Geodatabase
