/*
 * Runs one SQL statement on a geodatabase connection, from building its text through binding
 * parameters to reading typed cells. prepare makes the statement; next_row steps it and, if that
 * has not happened yet, maps the result columns to names, special roles and types on the first
 * row. The cursor state guards the reads: cells can be read only while it is on_row, and reset and
 * rewind bring it back to not_stepped. The typed getters and read_value share the same conversion
 * helpers, so a cell follows the same storage rules by either way.
 */
#include "geodatabase/sqlite/Sqlite_command.h"

#include "common/errors/Common_exceptions.h"
#include "common/errors/Sqlite_exception.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/hex_text.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/names/name_ordering.h"
#include "geodatabase/sqlite/julian_day.h"
#include "geodatabase/values/Bound_row_value.h"
#include "geodatabase/values/Row_value.h"
#include "geodatabase/values/declared_type.h"

#include <sqlite3.h>

#include <algorithm>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Compared as a whole with the connection's error message in raise_step_failure, so it must stay
// identical to the text the check inside SQLite reports.
constexpr char future_write_text[] = "Last write time is later than the transaction time";
// In the editor and creator columns this name, in whatever letter case, is read as empty text; see
// text_view_of.
constexpr char anonymous_user[] = "Vexa_Anonymous";
constexpr char packing_marker[] = "_____";

// The result-column name, a packed alias as its qualified form.
std::string column_name(sqlite3_stmt* statement, int column)
{
    const char* raw = sqlite3_column_name(statement, column);
    std::string name = raw == nullptr ? std::string() : std::string(raw);
    if (name.find(packing_marker) != std::string::npos)
        name = composite_alias_to_qualified(name);
    return name;
}

// The parts of a name split at dots outside double quotes.
std::vector<std::string> split_dotted(const std::string& name)
{
    // Starting with one empty part means that an empty name gives one part, not none. Quotes stay
    // in the parts for the caller to remove: "a.b".c gives the two parts "a.b" and c.
    std::vector<std::string> parts(1);
    bool inside_quotes = false;
    for (char c : name) {
        if (c == '"')
            inside_quotes = !inside_quotes;
        if (c == '.' && !inside_quotes) {
            parts.emplace_back();
            continue;
        }
        parts.back() += c;
    }
    return parts;
}

// The field type a column without a declared type takes from its cell.
Value_type storage_type(int storage_class)
{
    switch (storage_class) {
    case SQLITE_INTEGER:
        return Value_type::int64;
    case SQLITE_FLOAT:
        return Value_type::float64;
    case SQLITE_TEXT:
        return Value_type::string;
    case SQLITE_BLOB:
        return Value_type::blob;
    default:
        return Value_type::none;
    }
}

[[noreturn, gnu::noinline, gnu::cold]] void raise_storage_class(int actual)
{
    if (actual == SQLITE_NULL)
        raise<Common::Null_value_exception>();
    raise<Common::Sqlite_mismatch_exception>();
}

// A typed reader's rule: NULL is no value, and only the reader's own
// storage class is read (the floating readers take integers too). Checked
// for every cell read, so the failures are kept out of line.
inline void check_storage_class(int actual, int expected)
{
    // An integer cell passes for a floating reader, since SQLite may hold 5.0 as the integer 5.
    // The reverse does not pass: 5.5 read as an integer raises the mismatch.
    if (actual != expected && !(expected == SQLITE_FLOAT && actual == SQLITE_INTEGER))
        raise_storage_class(actual);
}

} // namespace

// The parameter has already been moved from when the date storage is read, so the member is used,
// and database_ has to be declared before date_storage_. The storage is read once; a later change
// in the owner does not reach this command.
Sqlite_command::Sqlite_command(std::shared_ptr<Database_owner> database, Sqlite_database& connection)
    : database_(std::move(database))
    , connection_(connection)
    , date_storage_(database_->date_storage())
{ }

Sqlite_command::~Sqlite_command()
{
    // The statement goes first: it may still read the selection's table.
    statement_.reset();
    if (selection_)
        connection_.return_selection_set(std::move(selection_));
}

void Sqlite_command::set_object_id_field(const std::string& name)
{
    object_id_field_ = unquote_identifier(name);
}

void Sqlite_command::set_global_id_field(const std::string& name)
{
    global_id_field_ = unquote_identifier(name);
}

void Sqlite_command::set_editor_tracking_fields(const std::string& editor_field, const std::string& creator_field)
{
    editor_field_ = editor_field;
    creator_field_ = creator_field;
}

// Hands no ids to the new set, even when the command still holds a list from before;
// set_selection_ids has to follow. The name goes into the delete text without quoting, unlike the
// table and field names.
std::string Sqlite_command::selection_name()
{
    selection_ = connection_.acquire_selection_set();
    return selection_->name;
}

void Sqlite_command::prepare(Statement_kind kind, const Table_definition* definition)
{
    // With several geometry fields in the definition, the type of the last one is kept.
    if (definition != nullptr) {
        for (const auto& field : definition->fields())
            if (field.type() == Value_type::geometry)
                expected_geometry_type_ = field.geometry_type();
    }
    // A text set by the caller wins, and kind then plays no part. The built text stays in sql_, so
    // a later prepare uses it again.
    if (sql_.empty())
        sql_ = built_statement(kind);
    statement_ = connection_.prepare(sql_);
    // A newly prepared statement starts with no bound values, so the search envelopes are bound
    // again after each prepare.
    bind_search_envelopes();
}

std::string Sqlite_command::built_statement(Statement_kind kind)
{
    const std::string table = quote_identifier(table_name_);
    switch (kind) {
    case Statement_kind::insert: {
        std::string text = "insert into " + table + " (";
        for (const auto& name : field_names_)
            text += quote_identifier(name) + ",";
        // Turns the comma after the last name into the closing parenthesis, so at least one field
        // name is needed. The value loop starts at 1 because the return adds the last placeholder:
        // quoting aside, fields a and b give (a,b) values (?, ?).
        text.back() = ')';
        text += " values (";
        for (std::size_t i = 1; i < field_names_.size(); ++i)
            text += "?, ";
        return text + "?)";
    }
    case Statement_kind::update: {
        std::string text = "update " + table + " set ";
        for (std::size_t i = 0; i < field_names_.size(); ++i)
            text += (i == 0 ? "" : ", ") + quote_identifier(field_names_[i]) + " = ?";
        // The row id is the parameter after the fields: with three field names, parameters 1 to 3
        // are the new values and 4 is the row id.
        return text + " where " + quote_identifier(object_id_field_) + " = ?";
    }
    case Statement_kind::remove:
        return "delete from " + table + " where " + quote_identifier(object_id_field_) + " in " + selection_name();
    default:
        // Selects and other statements are never built: preparing the empty
        // text reports that there is none.
        return {};
    }
}

void Sqlite_command::check_bind(int rc)
{
    if (rc != SQLITE_OK)
        raise_result_code(rc);
}

// Writes dates in the form date_of reads back for the same storage. A Julian day keeps the time of
// day whatever with_time says; only the text form drops it, so 2024-03-05T10:20:30 becomes
// 2024-03-05, or gets a Z when the time is wanted.
void Sqlite_command::bind_date(int parameter, Common::Date_time date, bool with_time)
{
    switch (date_storage_) {
    case Date_storage::julian_day:
        bind_double(parameter, milliseconds_to_julian_day(date.milliseconds()));
        return;
    case Date_storage::iso_text: {
        std::string text = date.to_iso_string(false);
        if (with_time)
            text += "Z";
        else
            text = text.substr(0, text.find('T'));
        bind_string(parameter, text);
        return;
    }
    default:
        raise<Invalid_date_exception>("Unknown date format");
    }
}

void Sqlite_command::bind_bytes(int parameter, const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        check_bind(sqlite3_bind_null(statement_.get(), parameter));
        return;
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller may free or
    // change its buffer at once.
    check_bind(sqlite3_bind_blob64(statement_.get(), parameter, data, size, SQLITE_TRANSIENT));
}

// An empty string is bound as empty text, unlike an empty byte range, which becomes NULL. The size
// is passed along, so the text is not cut at an embedded zero byte.
void Sqlite_command::bind_string(int parameter, const std::string& text)
{
    check_bind(
        sqlite3_bind_text64(statement_.get(), parameter, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Sqlite_command::bind_double(int parameter, double value)
{
    check_bind(sqlite3_bind_double(statement_.get(), parameter, value));
}

void Sqlite_command::bind_float(int parameter, float value)
{
    bind_double(parameter, static_cast<double>(value));
}

void Sqlite_command::bind_guid(int parameter, const Guid& guid)
{
    bind_string(parameter, guid_to_string(guid, true));
}

void Sqlite_command::bind_int64(int parameter, std::int64_t value)
{
    check_bind(sqlite3_bind_int64(statement_.get(), parameter, value));
}

void Sqlite_command::bind_int32(int parameter, std::int32_t value)
{
    bind_int64(parameter, value);
}

void Sqlite_command::bind_int16(int parameter, std::int16_t value)
{
    bind_int64(parameter, value);
}

void Sqlite_command::set_selection_ids(std::shared_ptr<const Row_id_set> ids)
{
    if (!selection_)
        selection_name();
    // The set reads the list in place: the command holds it from here on.
    selection_ids_ = std::move(ids);
    // A null list leaves the set inactive, while an empty list leaves it active with begin equal
    // to end. The flag is needed because an empty vector may also have a null data pointer. Moving
    // in the new list may free the old one, so these pointers must be replaced before the
    // statement steps again.
    selection_->ids_begin = selection_ids_ ? selection_ids_->data() : nullptr;
    selection_->ids_end = selection_ids_ ? selection_ids_->data() + selection_ids_->size() : nullptr;
    selection_->active = selection_ids_ != nullptr;
}

// Makes the statement ready for new parameters. The search geometry is dropped as well, so the
// next run is not filtered by it unless it is set again; the column map is kept. The code of
// sqlite3_reset is ignored because it only repeats a failure of the last step.
void Sqlite_command::reset()
{
    sqlite3_reset(statement_.get());
    sqlite3_clear_bindings(statement_.get());
    cursor_state_ = not_stepped;
    current_geometry_.reset();
    search_geometry_.reset();
}

// Unlike reset, keeps the bindings and the search geometry, so the same rows are walked and
// filtered again.
void Sqlite_command::rewind()
{
    sqlite3_reset(statement_.get());
    cursor_state_ = not_stepped;
    current_geometry_.reset();
}

void Sqlite_command::raise_step_failure(int rc)
{
    // The transaction-time check inside SQLite can only speak through the
    // error text of the statement that called it.
    if (std::string_view(sqlite3_errmsg(connection_.handle())) == future_write_text)
        raise<Last_write_time_in_the_future_exception>();
    raise_result_code(rc);
}

// Ends in the finished state even when the step gave a row: a following next_row answers false and
// the cells of that row cannot be read. To walk rows, use next_row from the start.
void Sqlite_command::execute()
{
    const int rc = sqlite3_step(statement_.get());
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
        cursor_state_ = finished;
        return;
    }
    raise_step_failure(rc);
}

bool Sqlite_command::next_row()
{
    // Another step after the end would make SQLite restart the statement and deliver its rows
    // again, so a finished cursor stays finished until reset or rewind.
    if (cursor_state_ == finished)
        return false;
    current_geometry_.reset();
    for (;;) {
        const int rc = sqlite3_step(statement_.get());
        if (rc == SQLITE_DONE) {
            cursor_state_ = finished;
            return false;
        }
        if (rc != SQLITE_ROW)
            raise_step_failure(rc);
        // Set before accept_row tests the row, since cell refuses to read in another state. A
        // rejected row sends the loop on to the next one, so one call may step many times.
        cursor_state_ = on_row;
        if (columns_.empty())
            build_column_map();
        if (!search_geometry_ || accept_row())
            return true;
    }
}

void Sqlite_command::read_declared_types()
{
    const int count = sqlite3_column_count(statement_.get());
    declared_types_.clear();
    declared_types_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Only a column taken straight from a table has a declared type. An expression such as
        // count(*) has none, and its type is later taken from the cell.
        const char* declared = sqlite3_column_decltype(statement_.get(), i);
        declared_types_.push_back(declared == nullptr ? Value_type::none : declared_type_to_value_type(declared));
    }
}

// Finds each column's name, type and role. The order of the tests decides the role: geometry
// first, then global id, object id, creator and editor. A guid column counts as the global id only
// under the configured name. If several columns fit one role the last one gets it, whereas of
// several columns with the same name the first one keeps the name.
void Sqlite_command::build_column_map()
{
    read_declared_types();
    const int count = static_cast<int>(declared_types_.size());
    for (int i = 0; i < count; ++i) {
        const std::string name = column_name(statement_.get(), i);
        columns_.try_emplace(name, std::make_unique<Bound_row_value>(*this, i));
        const Value_type type = declared_types_[static_cast<std::size_t>(i)];
        if (type == Value_type::geometry) {
            geometry_column_ = i;
            continue;
        }
        if (type == Value_type::global_id || (type == Value_type::guid && equal_nocase(name, global_id_field_)))
            global_id_column_ = i;
        else if (type == Value_type::object_id || equal_nocase(name, object_id_field_))
            object_id_column_ = i;
        else if (equal_nocase(name, creator_field_))
            creator_column_ = i;
        else if (equal_nocase(name, editor_field_))
            editor_column_ = i;
    }
    // The role overrides the declared type: an int64 column that bears the object id field's name
    // is reported as object_id. A negative index means that no column has the role.
    column_types_ = declared_types_;
    for (const auto& [column, type] : { std::pair(object_id_column_, Value_type::object_id),
             std::pair(global_id_column_, Value_type::global_id), std::pair(geometry_column_, Value_type::geometry) })
        if (column >= 0)
            column_types_[static_cast<std::size_t>(column)] = type;
}

sqlite3_value* Sqlite_command::cell(int column)
{
    if (cursor_state_ != on_row)
        raise<Cursor_not_on_row_exception>();
    // The one call into the connection per cell (each takes its mutex). The
    // value is the statement's own and is read on the connection's thread (a
    // connection serves one thread at a time), so reading it through
    // sqlite3_value_* is safe.
    return sqlite3_column_value(statement_.get(), column);
}

// Checks the class before a conversion, because SQLite itself would quietly turn NULL into 0 and
// the text 12 into a number.
sqlite3_value* Sqlite_command::column_value(int column, int storage_class)
{
    sqlite3_value* value = cell(column);
    check_storage_class(sqlite3_value_type(value), storage_class);
    return value;
}

bool Sqlite_command::is_null(int column)
{
    if (cursor_state_ != on_row)
        raise<Cursor_not_on_row_exception>();
    return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL;
}

// The cast keeps the low 16 bits without a range check: 70000 is read as 4464.
std::int16_t Sqlite_command::get_int16(int column)
{
    return static_cast<std::int16_t>(get_int64(column));
}

std::int32_t Sqlite_command::get_int32(int column)
{
    return static_cast<std::int32_t>(get_int64(column));
}

std::int64_t Sqlite_command::get_int64(int column)
{
    return sqlite3_value_int64(column_value(column, SQLITE_INTEGER));
}

Common::Date_time Sqlite_command::get_date(int column)
{
    // A file of unknown date storage fails alike on and off a row.
    if (date_storage_ != Date_storage::julian_day && date_storage_ != Date_storage::iso_text)
        raise<Invalid_date_exception>("Unknown date format");
    // No storage class is tested here; date_of does that, as the class expected depends on the
    // date storage.
    return date_of(cell(column));
}

Common::Date_time Sqlite_command::date_of(sqlite3_value* value)
{
    switch (date_storage_) {
    case Date_storage::julian_day:
        // The floating rule lets integers through as well, so a Julian day stored as the integer
        // 2440588, noon of 1970-01-01, is accepted.
        check_storage_class(sqlite3_value_type(value), SQLITE_FLOAT);
        return Common::Date_time(julian_day_to_milliseconds(sqlite3_value_double(value)));
    case Date_storage::iso_text:
        check_storage_class(sqlite3_value_type(value), SQLITE_TEXT);
        return Common::Date_time::from_iso_string(std::string(text_of(value)));
    default:
        raise<Invalid_date_exception>("Unknown date format");
    }
}

Guid Sqlite_command::get_guid(int column)
{
    return guid_of(column_value(column, SQLITE_TEXT));
}

Guid Sqlite_command::guid_of(sqlite3_value* value)
{
    // Parsed in place from SQLite's buffer.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const auto size = static_cast<std::size_t>(sqlite3_value_bytes(value));
    const std::optional<Guid> guid = guid_from_string(std::string_view(text, size));
    // Text that is no GUID raises the same exception as a cell of the wrong storage class.
    if (!guid)
        raise<Common::Sqlite_mismatch_exception>();
    return *guid;
}

float Sqlite_command::get_float(int column)
{
    return static_cast<float>(get_double(column));
}

double Sqlite_command::get_double(int column)
{
    return sqlite3_value_double(column_value(column, SQLITE_FLOAT));
}

std::string Sqlite_command::get_string(int column)
{
    return std::string(text_view_of(column_value(column, SQLITE_TEXT), column));
}

// The view points into SQLite's own buffer and ends with the next step, reset or conversion of the
// value, so it has to be copied before the cursor moves.
std::string_view Sqlite_command::text_of(sqlite3_value* value)
{
    // The text first: converting a value to text may change its size.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(value)));
}

// Hides the anonymous user only in the two tracking columns; the same text in another column is
// returned as stored. The column numbers come from build_column_map, which has run by the time a
// row can be read.
std::string_view Sqlite_command::text_view_of(sqlite3_value* value, int column)
{
    const std::string_view text = text_of(value);
    if ((column == editor_column_ || column == creator_column_) && equal_nocase(text, anonymous_user))
        return std::string_view();
    return text;
}

std::vector<std::uint8_t> Sqlite_command::get_bytes(int column)
{
    return bytes_of(column_value(column, SQLITE_BLOB));
}

std::vector<std::uint8_t> Sqlite_command::bytes_of(sqlite3_value* value)
{
    // SQLite answers a null pointer for a blob of length zero, so the size is tested before a
    // range is built from the pointer.
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_value_blob(value));
    const int size = sqlite3_value_bytes(value);
    return size == 0 ? std::vector<std::uint8_t>() : std::vector<std::uint8_t>(data, data + size);
}

// The storage class is passed as a function, so SQLite is asked for it only when neither a role
// nor a declared type settles the answer.
Value_type Sqlite_command::column_type(int column)
{
    return field_type(column, [this, column] { return sqlite3_column_type(statement_.get(), column); });
}

template <typename Storage_class>
Value_type Sqlite_command::field_type(int column, Storage_class storage_class)
{
    // Once the columns are mapped, every cell's type is one look-up.
    if (column >= 0 && static_cast<std::size_t>(column) < column_types_.size()) {
        const Value_type type = column_types_[static_cast<std::size_t>(column)];
        if (type != Value_type::none)
            return type;
        // A column without a declared type may change its type from row to row: int64 for an
        // integer cell, none for a NULL one.
        return storage_type(storage_class());
    }
    // Reached before the columns are mapped, or for an index outside the result. Roles come before
    // declared types here too, so the answer follows the same priority as the map.
    if (column == object_id_column_)
        return Value_type::object_id;
    if (column == global_id_column_)
        return Value_type::global_id;
    if (column == geometry_column_)
        return Value_type::geometry;
    if (declared_types_.empty())
        read_declared_types();
    if (column >= 0 && static_cast<std::size_t>(column) < declared_types_.size()
        && declared_types_[static_cast<std::size_t>(column)] != Value_type::none)
        return declared_types_[static_cast<std::size_t>(column)];
    return storage_type(storage_class());
}

// Reads a cell into a value of the column's field type. A NULL cell gives a null value here, where
// the typed getters raise an exception, so the null test has to come before the type is chosen.
void Sqlite_command::read_value(int column, Row_value& result)
{
    // One fetch of the cell; its null test, storage class and contents are
    // read from the value itself.
    sqlite3_value* value = cell(column);
    const int storage_class = sqlite3_value_type(value);
    if (storage_class == SQLITE_NULL) {
        if (!result.is_null())
            result.set_null();
        return;
    }
    switch (field_type(column, [storage_class] { return storage_class; })) {
    case Value_type::int16:
        check_storage_class(storage_class, SQLITE_INTEGER);
        result = static_cast<std::int16_t>(sqlite3_value_int64(value));
        return;
    case Value_type::int32:
        check_storage_class(storage_class, SQLITE_INTEGER);
        result = static_cast<std::int32_t>(sqlite3_value_int64(value));
        return;
    case Value_type::int64:
    case Value_type::object_id:
        check_storage_class(storage_class, SQLITE_INTEGER);
        result = static_cast<std::int64_t>(sqlite3_value_int64(value));
        return;
    case Value_type::guid:
    case Value_type::global_id:
        check_storage_class(storage_class, SQLITE_TEXT);
        result = guid_of(value);
        return;
    case Value_type::float32:
        check_storage_class(storage_class, SQLITE_FLOAT);
        result = static_cast<float>(sqlite3_value_double(value));
        return;
    case Value_type::float64:
        check_storage_class(storage_class, SQLITE_FLOAT);
        result = sqlite3_value_double(value);
        return;
    case Value_type::date:
        // The only scalar case without a check of its own: date_of tests the class that the date
        // storage calls for.
        result = date_of(value);
        return;
    case Value_type::string:
    case Value_type::xml: {
        check_storage_class(storage_class, SQLITE_TEXT);
        const std::string_view text = text_view_of(value, column);
        result.assign_text(text.data(), text.size());
        return;
    }
    case Value_type::blob:
        check_storage_class(storage_class, SQLITE_BLOB);
        result.assign_blob(static_cast<const std::uint8_t*>(sqlite3_value_blob(value)),
            static_cast<std::size_t>(sqlite3_value_bytes(value)));
        return;
    case Value_type::geometry:
        // Decoded (and projected to the output reference) as get_geometry
        // does; an empty blob is a geometry value without a geometry.
        result = Row_value(get_geometry(column));
        return;
    case Value_type::raster:
        raise<Raster_not_supported_exception>();
    default:
        raise<Common::Internal_error_exception>();
    }
}

Bound_row_value* Sqlite_command::find_column(const std::string& name)
{
    const auto found = columns_.find(name);
    return found == columns_.end() ? nullptr : found->second.get();
}

// Goes from the strictest match to the loosest, so a column with exactly the given name is not
// shadowed by one that differs only in case or quotes. With no statement prepared the map stays
// empty and the search ends in Field_not_found_exception.
Bound_row_value& Sqlite_command::bound_value(const std::string& name)
{
    // Names and declared types are known once the statement is prepared.
    if (columns_.empty() && statement_)
        build_column_map();
    if (Bound_row_value* exact = find_column(name))
        return *exact;
    const std::string unquoted = unquote_identifier(name);
    if (Bound_row_value* plain = find_column(unquoted))
        return *plain;
    // The aliases are tried only after a real column of that name, and only in lower case. If the
    // object id field is not in the result, the search simply goes on.
    if (unquoted == "oid" || unquoted == "rowid" || unquoted == "_rowid_") {
        if (Bound_row_value* row_id = find_column(object_id_field_))
            return *row_id;
    }

    Bound_row_value* match = nullptr;
    const std::vector<std::string> parts = split_dotted(name);
    // Compares the table and column parts separately, without quotes or case, so Parcels."Name"
    // finds an entry called parcels.name. Unquoting the whole name at once could not remove quotes
    // around a single part.
    if (parts.size() == 2) {
        for (const auto& [entry_name, column] : columns_) {
            const std::vector<std::string> entry_parts = split_dotted(entry_name);
            if (entry_parts.size() == 2
                && equal_nocase(unquote_identifier(entry_parts[0]), unquote_identifier(parts[0]))
                && equal_nocase(unquote_identifier(entry_parts[1]), unquote_identifier(parts[1]))) {
                match = column.get();
                break;
            }
        }
    }
    // The last resort also takes a dotted name that found no partner above. Among entries that
    // differ only in case, the first in the map's order is taken.
    if (match == nullptr) {
        for (const auto& [entry_name, column] : columns_) {
            if (equal_nocase(entry_name, unquoted)) {
                match = column.get();
                break;
            }
        }
    }
    if (match == nullptr)
        raise<Field_not_found_exception>();
    // The next lookup of this spelling is direct.
    auto& cached = columns_[name];
    // The new entry gets its own object for the same column. The map holds pointers, so match and
    // references handed out earlier stay valid when an entry is added.
    cached = std::make_unique<Bound_row_value>(*this, match->column());
    return *cached;
}

// The id belongs to the connection, not to this statement: an insert by another command on the
// same connection replaces it, so it has to be read right after execute.
std::int64_t Sqlite_command::last_insert_row_id()
{
    return sqlite3_last_insert_rowid(connection_.handle());
}

} // namespace Vexa_runtimecore::Geodatabase
