/*
 * Copies rows from a source query through a prepared insert or update, running it once per
 * accepted row. build_row_command prepares the statement; apply_rows then walks the source, picks
 * the rows that belong to this pass, binds their values and turns failures into error entries.
 * Parameters are numbered by the target definition's field order, so the columns given to
 * build_row_command must follow that order, without the object id for an update. One source can
 * serve an update pass and an insert pass, because apply_rows rewinds it first.
 */
#include "geodatabase/sync/row_copy.h"

#include "geodatabase/database/Database.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/hex_text.h"
#include "geodatabase/values/Bound_row_value.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

// One field of the current source row to parameter i, by its value type.
void bind_field_value(Database_command& command, int i, const Field_definition& field, Database_command& source,
    bool is_update, std::int64_t* next_object_id)
{
    // The value is found by name and read as the target field's type, whatever position the column
    // has in the source.
    const Bound_row_value& value = source.bound_value(field.name());
    switch (field.type()) {
    case Value_type::int16:
        command.bind_int16(i, value.get_int16());
        break;
    case Value_type::int32:
        command.bind_int32(i, value.get_int32());
        break;
    case Value_type::int64:
        command.bind_int64(i, value.get_int64());
        break;
    case Value_type::guid:
    case Value_type::global_id:
        command.bind_guid(i, value.get_guid());
        break;
    case Value_type::float32:
        command.bind_float(i, value.get_float());
        break;
    case Value_type::float64:
        command.bind_double(i, value.get_double());
        break;
    case Value_type::date:
        command.bind_date(i, value.get_date(), true);
        break;
    case Value_type::string:
    case Value_type::xml:
        command.bind_string(i, value.get_string());
        break;
    case Value_type::object_id:
        if (is_update)
            break;
        // The counter belongs to the caller and runs on across calls: starting at 100, three rows
        // take 100, 101 and 102 and leave it at 103. It advances at the bind, so a row whose
        // execute then fails still uses up its number.
        if (next_object_id != nullptr)
            command.bind_int64(i, (*next_object_id)++);
        else
            command.bind_int64(i, value.get_int64());
        break;
    case Value_type::blob: {
        const std::vector<std::uint8_t> bytes = value.get_blob();
        command.bind_bytes(i, bytes.data(), bytes.size());
        break;
    }
    case Value_type::geometry:
        // The command carries these settings itself, so they are set again from the field before
        // its geometry is bound.
        command.set_geometry_spatial_ref(field.spatial_ref());
        command.set_expected_geometry_type(field.geometry_type());
        command.bind_geometry(i, value.get_geometry(), false);
        break;
    default:
        // Rasters are not copied.
        break;
    }
}

// The parameters follow the target's fields; an update has no object-id
// parameter among them. A NULL source value leaves its parameter NULL.
int bind_row_values(Database_command& command, const Table_definition& target, Database_command& source, bool is_update,
    std::int64_t* next_object_id)
{
    // With target fields OBJECTID, GlobalID and NAME, an insert fills parameters 1 to 3 and
    // returns 4. An update skips OBJECTID, fills 1 and 2 and returns 3, the place where apply_rows
    // binds the local object id.
    int i = 1;
    for (const Field_definition& field : target.fields()) {
        const bool object_id = field.type() == Value_type::object_id;
        if (object_id && is_update)
            continue;
        // An object id passes even when the source holds NULL, since the counter may supply it.
        // For other fields the skip relies on the reset before each row, so that no value of the
        // previous row stays bound. The number still advances past a NULL to keep later fields
        // aligned.
        if (object_id || !source.bound_value(field.name()).is_null())
            bind_field_value(command, i, field, source, is_update, next_object_id);
        ++i;
    }
    return i;
}

// A target without a GlobalID field and a row with a NULL one both give the default Guid, so such
// rows share one key in the lookups below.
Guid guid_column(Database_command& source, const std::string& name)
{
    if (name.empty())
        return {};
    const Bound_row_value& value = source.bound_value(name);
    return value.is_null() ? Guid {} : value.get_guid();
}

} // namespace

std::unique_ptr<Database_command> build_row_command(Database& database, const std::string& table_name,
    Statement_kind kind, const std::string& object_id_field, const std::string& global_id_field,
    const std::vector<std::string>& column_names)
{
    auto command = database.new_command();
    command->set_table_name(table_name);
    command->set_field_names(column_names);
    command->set_object_id_field(object_id_field);
    if (!global_id_field.empty())
        command->set_global_id_field(global_id_field);
    // Geometries are written as the tables of the file store them.
    command->set_geometry_storage(database.is_geopackage() ? Geometry_storage::geopackage : Geometry_storage::se_shape);
    // Comes last because the statement is built from the names and storage set above.
    command->prepare(kind);
    return command;
}

void apply_rows(Database_command& command, const Table_definition& target, Database_command& source,
    const Sync_apply_options& options, std::vector<Sync_edit_error>& errors, bool is_update,
    std::int64_t* next_object_id, const Matched_ids* matched_ids)
{
    const std::string global_id_field = target.field_name_of_type(Value_type::global_id);
    source.rewind();
    while (source.next_row()) {
        const Guid global_id = guid_column(source, global_id_field);
        std::int64_t local_id = -1;
        // Without matched ids, or with an empty map, local_id stays -1 for the whole source: an
        // insert pass then takes all rows and an update pass none.
        if (matched_ids != nullptr && !matched_ids->empty()) {
            const auto found = matched_ids->find(global_id);
            if (found != matched_ids->end())
                local_id = found->second;
        }
        // An update writes the rows that have a local row, an insert the
        // others.
        if (is_update ? local_id == -1 : local_id != -1)
            continue;
        command.reset();
        try {
            // Thrown inside the try so that the handler below records a pending row like a failed
            // one. Both checks come before the binding, so a row refused here takes no number from
            // the counter.
            if (options.pending_ids.count(global_id) != 0 && options.skip_pending)
                raise<Feature_has_pending_edits_exception>();
            if (!is_update && options.already_local && options.already_local(global_id))
                raise<Geodatabase_exception>("The GlobalID " + guid_to_string(global_id, true) + " comes twice.");
            const int next = bind_row_values(command, target, source, is_update, next_object_id);
            if (is_update)
                command.bind_int64(next, local_id);
            command.execute();
        } catch (const Common::Exception& failure) {
            // The code decides two things: whether the pending text is appended, and whether the
            // loop may go on. With continue_on_error unset, a pending row is recorded and the next
            // one follows, while another failure is recorded and then thrown on. Exceptions not
            // derived from Common::Exception leave unrecorded.
            const bool pending = failure.code() == pending_edits_code;
            std::string description = is_update ? "Update failure. " : "Insert error. ";
            description += failure.message();
            if (pending)
                description += std::string(" ") + pending_edits_text;
            // A refused insert reports -1 as its object id, even if the counter had already given
            // it a number.
            Sync_edit_error error(global_id, failure.code(), description, target.name(), is_update ? local_id : -1,
                static_cast<std::int16_t>(options.change_type), options.attachment_table);
            if (options.attachment_table)
                error.parent_global_id = guid_column(source, "REL_GLOBALID");
            // Added before the rethrow, so the caller's list holds the failing row even when the
            // exception ends the copy.
            errors.push_back(std::move(error));
            if (!options.continue_on_error && !pending)
                throw;
        }
    }
}

} // namespace Vexa_runtimecore::Geodatabase
