/*
 * Marks the start and the end of uploading one table's edits. begin_layer_upload picks a moment,
 * stores it as the upload generation and returns it. finish_layer_upload takes such a moment with
 * the service's answer: it replaces local object ids by the service's, moves the acknowledged
 * generation up and redates refused rows so that they count as changed again. When rows were
 * deleted and some edits refused, it runs once more, nested, for the attachment table.
 */
#include "geodatabase/sync/layer_upload.h"

#include "geodatabase/database/Database.h"
#include "geodatabase/database/catalog_items.h"
#include "geodatabase/definitions/Relationship_class_definition.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/names/name_ordering.h"
#include "geodatabase/schema/stored_schema.h"
#include "geodatabase/sqlite/julian_day.h"
#include "geodatabase/tables/Attachment_manager_.h"
#include "geodatabase/tables/Table.h"
#include "geodatabase/tables/table_lookup.h"
#include "geodatabase/values/Bound_row_value.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// The end of a current version.
constexpr char open_end[] = "julianday('9999-12-31 23:59:59')";

// A column holding object ids of the table: its own object id, or a
// foreign key in a related table.
struct Id_column
{
    // Both names may come in quotes, so the code that builds SQL from them unquotes them first and
    // then quotes them again.
    std::string table;
    std::string column;
};

bool same_name(const std::string& a, const std::string& b)
{
    return equal_nocase(unquote_identifier(a), unquote_identifier(b));
}

std::vector<Id_column> related_key_columns(Database& database, const std::string& table, const std::string& key)
{
    std::vector<Id_column> columns;
    for (const Relationship_class_definition& relationship : related_relationship_classes(database, table)) {
        // A many-to-many class, or one with fields of its own, keeps its keys in a table named
        // after the class. Any other class keeps the origin's key in the destination table. So for
        // an origin Roads, a plain one-to-many class to Signs gives a column of Signs, while a
        // many-to-many class gives a column of the class's table.
        const bool own_table
            = relationship.cardinality() == Relationship_cardinality::many_to_many || !relationship.fields().empty();
        if (same_name(relationship.origin_class_name(), table)) {
            if (same_name(relationship.origin_primary_key(), key))
                columns.push_back({ own_table ? relationship.name() : relationship.destination_class_name(),
                    relationship.origin_foreign_key() });
        } else if (same_name(relationship.destination_primary_key(), key) && own_table) {
            // Seen from the destination, only the class's own table holds ids of this table.
            // Without such a table the foreign key lies in this table itself and holds the
            // origin's ids, which must not be remapped.
            columns.push_back({ relationship.name(), relationship.destination_foreign_key() });
        }
    }
    return columns;
}

// The absolute value is taken so that negative ids count as well. max gives null for a table with
// no rows or only null keys, and that becomes 0.
std::int64_t largest_magnitude(Database& database, const Id_column& column)
{
    auto select = database.create_command("select max(abs(" + quote_identifier(unquote_identifier(column.column))
        + ")) from " + quote_identifier(unquote_identifier(column.table)));
    return select->next_row() && !select->is_null(0) ? select->get_int64(0) : 0;
}

// Every pair moves once: first to a stand-in id no column holds, then to
// the service's id. Updating pair by pair in one step would move a row
// twice along a chain (5->6, then that 6->7) and merge a swap.
void remap_ids(Database& database, const std::vector<Id_column>& columns, const std::vector<Id_pair>& pairs)
{
    if (pairs.empty())
        return;
    // base ends up at or above each id in the pairs and in all the columns, so ids from base + 1
    // upward are free everywhere. The pairs count too, since a service id may not occur in any
    // column yet.
    std::int64_t base = 0;
    for (const Id_pair& pair : pairs)
        base = std::max({ base, std::abs(pair.first), std::abs(pair.second) });
    for (const Id_column& column : columns)
        base = std::max(base, largest_magnitude(database, column));
    for (const Id_column& column : columns) {
        const std::string C = quote_identifier(unquote_identifier(column.column));
        auto update = database.prepare_sql(
            "update " + quote_identifier(unquote_identifier(column.table)) + " set " + C + " = ? where " + C + " = ?");
        const auto move = [&](std::int64_t to, std::int64_t from) {
            update->reset();
            update->bind_int64(1, to);
            update->bind_int64(2, from);
            update->execute();
        };
        // All pairs leave their old ids before any takes its new one. For 5->6 and 6->7 with 40 as
        // the largest id, this pass moves 5 to 41 and 6 to 42, and the next moves 41 to 6 and 42
        // to 7.
        for (std::size_t i = 0; i < pairs.size(); ++i)
            move(base + 1 + static_cast<std::int64_t>(i), pairs[i].first);
        for (std::size_t i = 0; i < pairs.size(); ++i)
            move(pairs[i].second, base + 1 + static_cast<std::int64_t>(i));
    }
}

// The first of moment + 10, + 20, ... milliseconds that is a distinct
// archive moment (1e-6 day apart).
std::int64_t redating_moment(std::int64_t moment)
{
    // A millionth of a day is 86.4 milliseconds, so steps up to 80 are too close and the result is
    // moment + 90.
    const double from = milliseconds_to_julian_day(moment);
    std::int64_t m2 = moment + 10;
    while (std::fabs(milliseconds_to_julian_day(m2) - from) < 0.000001)
        m2 += 10;
    return m2;
}

// One archive row of a refused row, its span in milliseconds.
struct Version
{
    bool current = false;
    std::int64_t from = 0;
    std::int64_t to = 0;
    std::int64_t archive_id = 0;
};

// Moves a refused row's history to m2, so the edit the service refused is
// again a change after the upload moment.
class Redating
{
public:
    Redating(Database& database, const std::string& table, const std::string& object_id, std::int64_t moment)
        : database_(database)
        , table_(quote_identifier(unquote_identifier(table)))
        , moment_(moment)
        , m2_(redating_moment(moment))
        , versions_(database.create_command("select gdb_to_date >= " + std::string(open_end) + ", "
              + milliseconds_of("gdb_from_date") + ", " + milliseconds_of("gdb_to_date") + ", gdb_archive_oid from "
              + table_ + " where " + quote_identifier(object_id) + " = ? order by gdb_from_date desc"))
        , close_(database.prepare_sql("update " + table_ + " set gdb_to_date = ? where gdb_archive_oid = ?"))
        , open_(database.prepare_sql("update " + table_ + " set gdb_from_date = ? where gdb_archive_oid = ?"))
    { }

    // Works on the row's versions from the newest to the oldest, the order the select gives them
    // in; the tests on the first element and on the one after the uploaded version depend on it. A
    // row without versions is left alone.
    void redate(std::int64_t object_id)
    {
        versions_->rewind();
        versions_->bind_int64(1, object_id);
        std::vector<Version> versions;
        while (versions_->next_row())
            versions.push_back({ versions_->get_int64(0) != 0, versions_->get_int64(1), versions_->get_int64(2),
                versions_->get_int64(3) });
        // Ends the select before the updates below change the table it reads.
        versions_->rewind();
        if (versions.empty())
            return;
        // The newest version is closed, so the row has been deleted. Moving the closing date to m2
        // makes the delete a change after the upload: with moment 1000, a version closed at 980
        // now ends at 1090.
        if (!versions.front().current) {
            set(*close_, m2_, versions.front().archive_id);
            return;
        }
        // The first version from the top that began before the moment is the one that was
        // uploaded; newer ones are later edits. If each began at the moment or after it, there is
        // nothing to redate.
        const auto uploaded
            = std::find_if(versions.begin(), versions.end(), [&](const Version& v) { return v.from < moment_; });
        if (uploaded == versions.end())
            return;
        const auto older = uploaded + 1;
        // The uploaded version reaches past m2, so its start moves there and the older version is
        // stretched to meet it. With moment 1000 and m2 1090, spans 500 to 900 and 900 to open
        // become 500 to 1090 and 1090 to open, with no gap or overlap.
        if (uploaded->current || uploaded->to > m2_) {
            set(*open_, m2_, uploaded->archive_id);
            if (older != versions.end())
                set(*close_, m2_, older->archive_id);
            return;
        }
        // The uploaded version lies wholly before m2: it goes, and the
        // version before it lasts until the newer one began.
        auto remove = database_.prepare_sql("delete from " + table_ + " where gdb_archive_oid = ?");
        remove->bind_int64(1, uploaded->archive_id);
        remove->execute();
        // With spans 500 to 900, 900 to 1050 and 1050 to open, the middle one is gone and the
        // oldest now ends at 1050. The newest began after the moment, so it already counts as a
        // change.
        if (older != versions.end())
            set(*close_, uploaded->to, older->archive_id);
    }

private:
    static std::string milliseconds_of(const std::string& column)
    {
        // 2440587.5 is the Julian day of the Unix epoch, so day 2440588.5 gives 86400000. The
        // rounding comes first because the cast would cut a value just below a whole millisecond
        // down to the one before.
        return "cast(round((" + column + " - 2440587.5) * 86400000) as integer)";
    }

    static void set(Database_command& command, std::int64_t milliseconds, std::int64_t archive_id)
    {
        command.reset();
        command.bind_date(1, Common::Date_time(milliseconds), true);
        command.bind_int64(2, archive_id);
        command.execute();
    }

    Database& database_;
    // Must stay declared before the commands: members are initialized in the order of declaration,
    // and the SQL of all three is built from this name.
    std::string table_;
    std::int64_t moment_;
    std::int64_t m2_;
    std::unique_ptr<Database_command> versions_;
    std::unique_ptr<Database_command> close_;
    std::unique_ptr<Database_command> open_;
};

void acknowledge_layer_upload(Database& database, const std::string& table_name, std::int64_t moment)
{
    // The acknowledged generation only ever moves forward, so an answer that arrives late with an
    // older moment cannot take it back. The model decides whether the dataset or the whole replica
    // carries it.
    Sync_replica_definition replica = database.required_replica();
    if (replica.SyncModel != per_replica_sync_model) {
        replica.with_dataset(table_name, [moment](Sync_dataset_definition& dataset) {
            dataset.ReplicaClientAcknowledgeUploadGen = std::max(dataset.ReplicaClientAcknowledgeUploadGen, moment);
        });
        database.catalog()->update_sync_replica(replica);
    } else if (moment > replica.ReplicaClientAcknowledgeUploadGen) {
        replica.ReplicaClientAcknowledgeUploadGen = moment;
        database.catalog()->update_sync_replica(replica);
    }
}

// The attachments of the refused rows deleted since the acknowledged
// upload. The parents are deleted too, so they are found among all their
// versions, not only the current ones.
std::vector<std::int64_t> attachments_deleted_with(
    Database& database, Table& table, Attachment_manager_& attachments, const std::vector<std::int64_t>& refused_ids)
{
    const std::string AT = quote_identifier(unquote_identifier(attachments.attachment_table_name()));
    const Table_definition children = get_table_definition_by_name(database, attachments.attachment_table_name());
    const std::string child_id = quote_identifier(children.field_name_of_type(Value_type::object_id));
    // A parent with several versions joins the same attachment several times, hence the distinct.
    // An end date below the open end means the attachment version is closed; one above the
    // acknowledged moment means it was closed since then.
    auto select = database.create_command("select distinct C." + child_id + " from " + AT + " C join "
        + quote_identifier(table.definition().name()) + " P on C."
        + quote_identifier(attachments.attachment_key_field()) + " = P."
        + quote_identifier(attachments.parent_key_field()) + " where P."
        + quote_identifier(table.definition().field_name_of_type(Value_type::object_id)) + " = ? and C.gdb_to_date < "
        + open_end + " and C.gdb_to_date > ?");
    // Has to be read before the attachment table's own upload is acknowledged. Afterwards the
    // limit would be the new moment, and the deletes sent before it would no longer be found.
    const Common::Date_time acknowledged(database.generation_for_dataset(2, attachments.attachment_table_name()));
    std::vector<std::int64_t> ids;
    for (const std::int64_t parent : refused_ids) {
        select->rewind();
        select->bind_int64(1, parent);
        select->bind_date(2, acknowledged, true);
        while (select->next_row())
            ids.push_back(select->get_int64(0));
    }
    return ids;
}

} // namespace

std::int64_t begin_layer_upload(const std::shared_ptr<Database>& database, const std::string& table_name)
{
    Sync_replica_definition replica = database->required_replica();
    if (replica.SyncModel == per_replica_sync_model)
        raise<Replica_model_error_exception>();
    std::int64_t now = database->connection().now();
    const std::int64_t last = table_last_write_time(database->schema_access(), table_name).milliseconds();
    replica.with_dataset(table_name, [&](Sync_dataset_definition& dataset) {
        // An edit written in the very millisecond of the moment could not be placed before or
        // after it, and two uploads with one moment could not be told apart. So the clock is read
        // again every 10 milliseconds until it differs from both.
        while (dataset.ReplicaClientUploadGen == now || last == now) {
            database->sleep(std::chrono::milliseconds(10));
            now = database->connection().now();
        }
        dataset.ReplicaClientUploadGen = now;
    });
    const std::shared_ptr<Table> table = open_table_by_name(*database, table_name);
    // finish_layer_upload can go on to the attachment table with the same moment when parent rows
    // were deleted, so that table's upload generation is set along with the parent's.
    if (table->definition().has_attachments() && table->count_deleted_since(Moment_kind::last_sync) != 0)
        if (const std::shared_ptr<Attachment_manager_> attachments = table->attachment_manager())
            replica.with_dataset(attachments->attachment_table_name(),
                [now](Sync_dataset_definition& dataset) { dataset.ReplicaClientUploadGen = now; });
    database->catalog()->update_sync_replica(replica);
    return now;
}

void finish_layer_upload(const std::shared_ptr<Database>& database, std::int64_t moment, const std::string& table_name,
    const std::vector<Id_pair>& id_pairs, const std::vector<std::int64_t>& refused_ids)
{
    auto transaction = database->begin_transaction();
    transaction->begin();
    const std::shared_ptr<Table> table = open_table_by_name(*database, table_name);
    for (const Id_pair& pair : id_pairs)
        table->id_replacements()[pair.first] = pair.second;
    // Counted before the acknowledgement below moves the limit; later the deletes of this upload
    // would fall before it and not be counted.
    const bool deleted = table->count_deleted_since(Moment_kind::last_acknowledged_upload) > 0;
    const std::string object_id = table->definition().field_name_of_type(Value_type::object_id);

    // The table's own id column and each foreign key that refers to it get the same pairs, so
    // related rows still find their parent under its new id.
    std::vector<Id_column> columns { { table->definition().name(), object_id } };
    const std::vector<Id_column> related = related_key_columns(*database, table->definition().name(), object_id);
    columns.insert(columns.end(), related.begin(), related.end());
    remap_ids(*database, columns, id_pairs);
    // Follows the remap because the service's ids may lie above those in use before it.
    database->raise_row_id_base(table->definition().name(), 0);

    acknowledge_layer_upload(*database, table->definition().name(), moment);

    // Comes after the acknowledgement and uses the same moment: m2 lies beyond it, so the refused
    // rows count as edited since the acknowledged upload and go out again. The lookup is by the
    // object ids as they stand after the remap.
    Redating redating(*database, table->definition().name(), object_id, moment);
    for (const std::int64_t id : refused_ids)
        redating.redate(id);

    if (table->definition().has_attachments() && deleted && !refused_ids.empty()) {
        if (const std::shared_ptr<Attachment_manager_> attachments = table->attachment_manager()) {
            const std::string attachment_table = attachments->attachment_table_name();
            // The nested run has no id pairs, so its remap does nothing; it acknowledges the
            // attachment table and redates the attachments deleted with refused parents. It runs
            // inside this transaction, whose commit comes last.
            finish_layer_upload(database, moment, attachment_table, {},
                attachments_deleted_with(*database, *table, *attachments, refused_ids));
        }
    }
    transaction->commit();
}

} // namespace Vexa_runtimecore::Geodatabase
