// Inserting, updating and deleting rows of a table with the geodatabase's
// rules: which fields callers may write, object ids and GlobalIDs, editor
// tracking, geometry checks, the stored extent and the pacing of edits of
// change-tracked tables.

#include "geodatabase/tables/Table.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/names/name_ordering.h"
#include "geodatabase/schema/row_id_generators.h"
#include "geodatabase/sqlite/julian_day.h"
#include "geometry/base/vertex_semantics.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

namespace Vexa_runtimecore::Geodatabase {

namespace {

namespace Semantics = Geometry::Semantics;

// Insert messages are fixed texts callers match on.
constexpr const char* no_such_insert_field = "Insert values has a non-existent field.";
constexpr const char* update_refused = "Feature is owned by a different user and allow others to update is false.";
constexpr const char* delete_refused = "Feature is owned by a different user and allow others to delete is false.";

// An edit waits until this far (in days) from the table's last sync moment.
constexpr double pacing_gap_days = 1e-6;
// One millionth of a day is 86.4 ms, so an edit that starts at the sync moment sleeps about nine
// steps of 10 ms. The limit of 100 steps ends the wait after roughly one second.
constexpr std::chrono::milliseconds pacing_step { 10 };
// Far more steps than 1e-6 day takes, so a clock that stands still or goes
// back ends the wait instead of holding the edit for ever.
constexpr int pacing_step_limit = 100;

// The first argument is the caller's type, the second the field's, and the order matters: an int32
// value fits an object_id field, but an object_id value does not fit an int32 field. Integers are
// not widened for plain fields either, so int16 into int32 is a mismatch.
bool fits(Value_type value, Value_type field)
{
    if (value == field)
        return true;
    const bool integer = value == Value_type::int16 || value == Value_type::int32 || value == Value_type::int64;
    return (integer && field == Value_type::object_id) || (value == Value_type::guid && field == Value_type::global_id)
        || (value == Value_type::string && field == Value_type::xml);
}

// insert_row() skips these two columns even when the caller may write system values.
bool is_archive_date(const std::string& name)
{
    return equal_nocase(name, "gdb_from_date") || equal_nocase(name, "gdb_to_date");
}

} // namespace

// Turns a caller's field name into a zero-based position; the matching statement parameter is that
// position plus one. The map is keyed by unquoted names, so the lookup goes from cheapest to
// widest: the spelling as given, then unquoted, then a scan that ignores case. A name that fails
// all three raises.
std::size_t Table::insert_field_index(const Field_index_map& fields, const std::string& name) const
{
    // Callers mostly give a field's own plain spelling: found without a copy.
    if (!is_quoted_identifier(name)) {
        const auto plain = fields.find(name);
        if (plain != fields.end())
            return plain->second;
    }
    const std::string unquoted = unquote_identifier(name);
    const auto exact = fields.find(unquoted);
    if (exact != fields.end())
        return exact->second;
    for (const auto& [field_name, position] : fields)
        if (equal_nocase(field_name, unquoted))
            return position;
    raise<Field_not_found_exception>(no_such_insert_field);
}

// Compares the shape's Z, M and type with the geometry column. Missing Z is accepted when
// z_default_ is set, while missing M has no such way out because write_geometry() adds M before it
// calls this. Z or M that the column lacks is refused, not dropped.
void Table::check_geometry(const Geometry::Geometry& geometry) const
{
    const Field_definition* field = geometry_field();
    if (field == nullptr)
        raise<Field_not_found_exception>();
    const bool has_z = geometry.has_attribute(Semantics::z);
    const bool has_m = geometry.has_attribute(Semantics::m);
    if (field->has_z() && !has_z && !z_default_)
        raise<Shape_requires_z_exception>();
    if (field->has_m() && !has_m)
        raise<Shape_requires_m_exception>();
    if (!field->has_z() && has_z)
        raise<Shape_no_z_exception>();
    if (!field->has_m() && has_m)
        raise<Shape_no_m_exception>();
    // A column registered without a known type takes any shape.
    if (field->geometry_type() != 0 && geometry.get_type() != field->geometry_type())
        raise<Shape_wrong_type_exception>();
}

// The order of steps matters: M is added and the service info loaded before check_geometry(),
// which would otherwise refuse a shape that can still be completed. The spatial reference, default
// Z and storage are handed to the command before the shape is bound.
void Table::write_geometry(
    Database_command& command, int parameter, const Field_definition& field, const Row_value& value, bool insert)
{
    value.check_type(Value_type::geometry);
    std::shared_ptr<Geometry::Geometry> geometry = value.get_geometry();
    // A value can have the geometry type and still hold no shape; it is stopped here, before the
    // pointer is dereferenced below.
    if (!geometry)
        raise<Common::Null_value_exception>();
    command.set_geometry_spatial_ref(field.spatial_ref());
    if (field.has_m() && !geometry->has_attribute(Semantics::m)) {
        // The caller's geometry stays as it was.
        std::shared_ptr<Geometry::Geometry> with_m = geometry->clone();
        with_m->add_attribute(Semantics::m);
        geometry = std::move(with_m);
    }
    // Unlike M, the default Z goes to the command and not onto the shape. The shape therefore
    // still reports no Z in check_geometry(), which is why that check also looks at z_default_.
    if (!geometry->has_attribute(Semantics::z) && field.has_z()) {
        load_service_info();
        if (z_default_)
            command.set_default_z(z_default_);
    }
    check_geometry(*geometry);
    if (insert)
        command.set_geometry_storage(geometry_storage());
    // Binding also yields the shape's envelope. The stored layer extent is updated only when
    // grow_extent() returns true, so other shapes cost no extra write here.
    const Geometry::Envelope envelope = command.bind_geometry(parameter, geometry, false);
    if (definition_.grow_extent(envelope))
        live_database().expand_layer_extent(definition_.name(), envelope);
}

// Binds one value with the binder that written_as selects. insert_row() passes the field's type,
// update_row() the value's own type; fits() has already limited how far the two can differ, for
// example guid against global_id, which share a binder.
void Table::write_value(Database_command& command, int parameter, const Field_definition& field, const Row_value& value,
    Value_type written_as, bool insert)
{
    switch (written_as) {
    case Value_type::int16:
        command.bind_int16(parameter, value.get_int16());
        break;
    case Value_type::int32:
        command.bind_int32(parameter, value.get_int32());
        break;
    case Value_type::int64:
    case Value_type::object_id:
        command.bind_int64(parameter, value.get_int64());
        break;
    case Value_type::guid:
    case Value_type::global_id:
        command.bind_guid(parameter, value.get_guid());
        break;
    case Value_type::float32:
        command.bind_float(parameter, value.get_float());
        break;
    case Value_type::float64:
        command.bind_double(parameter, value.get_double());
        break;
    case Value_type::date:
        // The flag is false just for fields of length 10; the editor tracking dates bound
        // elsewhere pass true whatever the field's length.
        command.bind_date(parameter, value.get_date(), field.length() != 10);
        break;
    case Value_type::string:
    case Value_type::xml:
        command.bind_string(parameter, value.get_string());
        break;
    case Value_type::blob: {
        value.check_type(Value_type::blob);
        const std::vector<std::uint8_t>& bytes = value.get_blob();
        command.bind_bytes(parameter, bytes.data(), bytes.size());
        break;
    }
    case Value_type::geometry:
        write_geometry(command, parameter, field, value, insert);
        break;
    default:
        raise<Raster_not_supported_exception>();
    }
}

// The answer is worked out on the first call and kept in negative_ids_, so later inserts do not
// query the database for it. Both conditions must hold: a local replica, and this table being part
// of it.
bool Table::negative_ids()
{
    if (!negative_ids_) {
        Database& database = live_database();
        negative_ids_ = database.is_local_replica() && database.replica_has_dataset(definition_.name());
    }
    return *negative_ids_;
}

// The sync moment is read once and the clock again at each step. If the last sync was 30 ms ago,
// the gap passes 86.4 ms after six sleeps. The absolute difference lets a clock well behind the
// sync moment through at once, and running out of steps returns normally instead of raising.
void Table::pace_edit()
{
    Database& database = live_database();
    const double last = milliseconds_to_julian_day(database.generation_for_dataset(0, definition_.name()));
    for (int step = 0; step < pacing_step_limit; ++step) {
        const double now = milliseconds_to_julian_day(database.connection().now());
        if (std::fabs(now - last) >= pacing_gap_days)
            return;
        database.sleep(pacing_step);
    }
}

// Inserts one row and returns its object id. With write_system_values the caller's system columns
// are stored as given and editor tracking is not stamped; without it they are ignored and filled
// in here. The prepared command is kept for the next row, until set_definition() drops it.
std::int64_t Table::insert_row(const Row_values& values, bool write_system_values)
{
    definition_.check_editable();
    load_service_info();
    Database& database = live_database();
    const std::vector<Field_definition>& fields = definition_.fields();

    if (insert_command_) {
        insert_command_->reset();
    } else {
        auto command = database.new_command();
        command->set_table_name(row_source_name());
        if (geometry_field() != nullptr)
            command->set_spatial_index_name(definition_.spatial_index_name());
        const std::string object_id_name = definition_.field_name_of_type(Value_type::object_id);
        if (!object_id_name.empty())
            command->set_object_id_field(object_id_name);
        // The statement names all fields in definition order, whatever the caller supplies. That
        // lets one prepared command serve rows with different sets of values, and makes a field's
        // parameter its position plus one.
        std::vector<std::string> names;
        for (const Field_definition& field : fields)
            names.push_back(field.name());
        command->set_field_names(names);
        command->prepare(Statement_kind::insert);
        insert_positions_.clear();
        object_id_position_.reset();
        global_id_position_.reset();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            insert_positions_.emplace(unquote_identifier(fields[i].name()), i);
            if (fields[i].type() == Value_type::object_id && !object_id_position_)
                object_id_position_ = i;
            if (fields[i].type() == Value_type::global_id && !global_id_position_)
                global_id_position_ = i;
        }
        // Stored last: if preparing throws, insert_command_ stays empty and the next insert builds
        // the command and its positions anew.
        insert_command_ = std::move(command);
    }
    Database_command& command = *insert_command_;
    const Field_index_map& positions = insert_positions_;
    const std::optional<std::size_t> object_id_position = object_id_position_;
    const std::optional<std::size_t> global_id_position = global_id_position_;

    std::int64_t result = 0;
    bool id_given = false;
    bool global_id_given = false;
    for (const auto& [name, value] : values) {
        const std::size_t position = insert_field_index(positions, name);
        const Field_definition& field = fields[position];
        // Fields the caller may not write are passed over without an error. An unknown name still
        // raises, because the lookup above comes first.
        const bool skipped = write_system_values ? is_archive_date(field.name())
                                                 : is_system_column(field.name()) || is_read_only_field(field.name());
        if (skipped)
            continue;
        if (!fits(value.type(), field.type()))
            raise<Data_type_mismatch_exception>(field.name());
        write_value(command, static_cast<int>(position) + 1, field, value, field.type(), true);
        if (field.type() == Value_type::object_id) {
            result = value.get_int64();
            id_given = true;
        } else if (field.type() == Value_type::global_id) {
            global_id_given = true;
        }
    }

    // A pending base must reach the database before the base is read; otherwise the read would
    // miss ids used since deferral began and could hand one out again.
    if (!id_given && definition_.is_change_tracked() && object_id_position) {
        write_pending_row_id_base();
        std::int64_t id = get_row_id_base(database.schema_access(), definition_.name());
        // A base of 1 gives -1, which is moved to -10. The raise after the insert uses the
        // magnitude 10, so the base becomes at least 11 and the next row gets -11.
        if (negative_ids()) {
            // A local replica's own rows count down from -10, apart from the
            // ids the service hands out.
            id = -id;
            if (id > -10)
                id = -10;
        }
        command.bind_int64(static_cast<int>(*object_id_position) + 1, id);
        result = id;
    }
    if (!global_id_given && global_id_position)
        command.bind_guid(static_cast<int>(*global_id_position) + 1, database.new_guid());
    if (!write_system_values && definition_.has_editor_tracking()) {
        const Common::Date_time now(database.connection().get_transaction_time());
        // Kind 0 takes the user name and kind 1 the transaction time; other kinds are left alone
        // on insert.
        for (const auto& [name, kind] : system_columns_) {
            if (kind != 0 && kind != 1)
                continue;
            const int parameter = static_cast<int>(insert_field_index(positions, name)) + 1;
            if (kind == 0)
                command.bind_string(parameter, user_name_);
            else if (kind == 1)
                command.bind_date(parameter, now, true);
        }
    }
    // Pacing comes after all binding, directly before execution, so the row is written as soon as
    // the wait ends.
    if (definition_.is_change_tracked() && !service_edit_mode_)
        pace_edit();

    command.execute();
    // A change-tracked table keeps the id settled before execution; otherwise SQLite's last row id
    // becomes the result, even over an id the caller gave.
    if (!definition_.is_change_tracked())
        result = command.last_insert_row_id();
    // Zero means no id was found, unless the caller supplied zero for a tracked table.
    if (result == 0 && !id_given)
        raise<Common::Internal_error_exception>("OID not assigned");
    if (!database.is_geopackage())
        raise_row_id_base(std::llabs(result));
    run_last_change();
    return result;
}

// While deferred, only the highest id is remembered: 5, 9 and 7 lead to a single raise by 9.
void Table::raise_row_id_base(std::int64_t id)
{
    if (!row_id_base_deferred_) {
        live_database().raise_row_id_base(row_id_base_command_, definition_.name(), id);
        return;
    }
    // The base becomes the greater of itself and id + 1: raised by the
    // highest id once, it ends where raising it by each would.
    if (!pending_row_id_base_ || id > *pending_row_id_base_)
        pending_row_id_base_ = id;
}

// Does nothing when no id is pending, so insert_row() can call it ahead of each base it reads.
void Table::write_pending_row_id_base()
{
    if (!pending_row_id_base_)
        return;
    const std::int64_t id = *pending_row_id_base_;
    pending_row_id_base_.reset();
    live_database().raise_row_id_base(row_id_base_command_, definition_.name(), id);
}

// Ends the deferral: later inserts raise the base directly, and what was held back is written now.
void Table::write_row_id_base()
{
    row_id_base_deferred_ = false;
    write_pending_row_id_base();
}

// Works in two passes. The first walks the definition to pick the columns and number their
// parameters; the second walks the caller's values to bind them and to reject names that match no
// writable field. The statement has to be prepared in between, since its text depends on the
// chosen columns.
void Table::update_row(std::int64_t object_id, const Row_values& values)
{
    definition_.check_editable();
    load_service_info();
    if (!may_update_row(object_id))
        raise<Access_control_denied>(update_refused);
    Database& database = live_database();

    std::vector<std::string> columns;
    std::map<std::string, int, Identifier_less> parameters;
    const Field_definition* written_geometry = nullptr;
    for (const Field_definition& field : definition_.fields()) {
        const auto value = values.find(field.name());
        if (value == values.end() || is_system_column(field.name()) || is_read_only_field(field.name()))
            continue;
        if (field.type() == Value_type::geometry) {
            // With geometry updates off, the shape is left out quietly and the other values are
            // still written; the second pass skips it too, since written_geometry stays null.
            if (!allow_geometry_updates_)
                continue;
            written_geometry = &field;
        }
        if (!value->second.is_null() && !fits(value->second.type(), field.type()))
            raise<Data_type_mismatch_exception>(field.name());
        columns.push_back(field.name());
        parameters[field.name()] = static_cast<int>(columns.size());
    }
    std::optional<int> editor_parameter;
    std::optional<int> edited_at_parameter;
    // The tracking columns follow the caller's, so numbering continues. With two caller fields,
    // the editor is parameter 3, the edit time 4 and the object id 5. They also make the update
    // run when the caller supplied nothing writable.
    if (definition_.has_editor_tracking()) {
        if (!definition_.editor_field_name().empty()) {
            columns.push_back(definition_.editor_field_name());
            editor_parameter = static_cast<int>(columns.size());
        }
        if (!definition_.edited_at_field_name().empty()) {
            columns.push_back(definition_.edited_at_field_name());
            edited_at_parameter = static_cast<int>(columns.size());
        }
    }

    auto command = database.new_command();
    command->set_spatial_index_name(definition_.spatial_index_name());
    command->set_table_name(row_source_name());
    command->set_field_names(columns);
    command->set_object_id_field(definition_.field_name_of_type(Value_type::object_id));
    if (columns.empty())
        return; // nothing the caller may change
    command->prepare(Statement_kind::update);
    if (const Field_definition* field = geometry_field()) {
        command->set_geometry_spatial_ref(field->spatial_ref());
        command->set_geometry_storage(geometry_storage());
    }

    for (const auto& [name, value] : values) {
        const auto parameter = parameters.find(name);
        if (parameter == parameters.end()) {
            const bool geometry_not_written = value.type() == Value_type::geometry && written_geometry == nullptr;
            if (is_system_column(name) || is_read_only_field(name) || geometry_not_written)
                continue;
            raise<Field_not_found_exception>(name);
        }
        const Value_type type = value.type();
        if (type == Value_type::none)
            continue; // the column's parameter stays unbound: NULL
        // The last test compares enumerator numbers, so reordering Value_type or adding to it
        // changes which types are refused here.
        if (type == Value_type::object_id || type == Value_type::global_id
            || static_cast<std::int32_t>(type) > static_cast<std::int32_t>(Value_type::xml))
            raise<Cannot_update_field_type_exception>();
        if (type == Value_type::raster)
            raise<Raster_not_supported_exception>();
        write_value(*command, parameter->second, definition_.field(name), value, type, false);
    }
    if (editor_parameter)
        command->bind_string(*editor_parameter, user_name_);
    if (edited_at_parameter)
        command->bind_date(*edited_at_parameter, Common::Date_time(database.connection().get_transaction_time()), true);

    // A negative id may have been replaced by a service id. If -12 was replaced by 345, row 345 is
    // updated; a negative id without a replacement is used as it is.
    const auto replaced = object_id < 0 ? id_replacements_.find(object_id) : id_replacements_.end();
    command->bind_int64(
        static_cast<int>(columns.size()) + 1, replaced != id_replacements_.end() ? replaced->second : object_id);
    if (definition_.is_change_tracked() && !service_edit_mode_)
        pace_edit();
    command->execute();
    run_last_change();
}

// The entry point for callers: it checks editability and permission before any row is touched, and
// treats an empty list as an error, whereas delete_rows_unchecked() accepts one silently.
void Table::delete_rows(const std::vector<std::int64_t>& object_ids)
{
    definition_.check_editable();
    if (object_ids.empty())
        raise<No_rows_affected_exception>();
    if (!may_delete_rows(object_ids))
        raise<Access_control_denied>(delete_refused);
    delete_rows_unchecked(object_ids, definition_.is_change_tracked());
}

// cascade_delete() calls this on composite child tables, so the two recurse down the
// relationships. Children pass no permission check of their own, and the choice between view and
// table is handed down from the first delete.
void Table::delete_rows_unchecked(const std::vector<std::int64_t>& object_ids, bool through_editable_view)
{
    if (object_ids.empty())
        return;
    Database& database = live_database();
    auto command = database.new_command();
    command->set_spatial_index_name(definition_.spatial_index_name());
    command->set_table_name(through_editable_view ? row_source_name() : definition_.name());
    const std::string object_id = definition_.field_name_of_type(Value_type::object_id);
    if (!object_id.empty())
        command->set_object_id_field(object_id);
    command->prepare(Statement_kind::remove);
    command->set_selection_ids(std::make_shared<const Row_id_set>(object_ids));
    // The outermost delete waits before it opens its transaction, so this sleep does not prolong
    // it.
    if (definition_.is_change_tracked() && !service_edit_mode_)
        pace_edit();
    // The rows and everything the cascade removes or unlinks go together: a
    // crash in between must not leave children without their parent's
    // delete, or a parent deleted with its links still in place.
    std::unique_ptr<Sqlite_transaction> own;
    // A nested delete finds the transaction already open and joins it, leaving the commit to
    // whoever began it.
    if (!database.inside_transaction()) {
        own = database.begin_transaction();
        own->begin();
    }
    // The cascade must run first: it finds related rows by selecting the origin keys of the rows
    // being deleted. Once those are gone the subquery would match nothing, and children and links
    // would stay behind.
    cascade_delete(object_ids, through_editable_view);
    command->execute();
    run_last_change();
    if (own)
        own->commit();
}

} // namespace Vexa_runtimecore::Geodatabase
