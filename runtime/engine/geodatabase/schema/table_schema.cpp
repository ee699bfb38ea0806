/*
 * Turns a table definition into SQL, runs it, and writes the matching registry, row id generator,
 * layer and column rows. create_table drives the whole path: it composes the statement, runs it,
 * adds the geometry column through a spatial function, registers the table and then makes the
 * indexes. The order matters because later steps read what earlier ones wrote: the generator and
 * layer rows select from the table registry, and the geometry column's row carries the layer id.
 * No state is kept here between calls; it lives in the database and in the geometry field's
 * spatial reference, which may receive its srid on the way.
 */
#include "geodatabase/schema/table_schema.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/change_tracking_names.h"
#include "geodatabase/names/derived_names.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/schema/change_tracking.h"
#include "geodatabase/schema/schema_objects.h"
#include "geodatabase/sqlite/spatial_ref_lookup.h"
#include "geodatabase/values/declared_type.h"

#include <algorithm>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Set in a layer's eflags while the table has no spatial index. No other value summed in
// layer_eflags uses this bit, so adding it there and or-ing it in set_spatial_index_flag give the
// same result.
constexpr std::int32_t no_spatial_index_flag = 0x40000000;

void check_name(const std::string& name)
{
    if (!is_valid_name(name))
        raise<Name_longer_than_128_characters_exception>(name);
}

// Null when no field has the type, which callers take as the test for a table without geometry or
// xml. Use the pointer only while the definition lives unchanged.
const Field_definition* first_of_type(const Table_definition& definition, Value_type type)
{
    for (const auto& f : definition.fields())
        if (f.type() == type)
            return &f;
    return nullptr;
}

bool has_spatial_index(const Table_definition& definition)
{
    // Held in a local so that begin and end come from one container, whatever indexes() returns.
    const auto indexes = definition.indexes();
    return std::any_of(
        indexes.begin(), indexes.end(), [](const Index_definition& i) { return i.kind == Index_kind::spatial; });
}

// The first srid a file gives its own spatial references.
constexpr std::int32_t user_srid_base = 300000;

// 0 stands for a geometry without a spatial reference. Read it after
// register_geometry_spatial_ref, which may still change the srid.
std::int32_t geometry_srid(const Field_definition& field)
{
    return field.spatial_ref() ? field.spatial_ref()->srid : 0;
}

} // namespace

std::string storage_type_name(Value_type type)
{
    // Tested before the conversion below, since building a std::string from a null pointer is
    // undefined.
    const char* name = value_type_declaration(type);
    if (name == nullptr)
        raise<Common::Internal_error_exception>();
    return name;
}

// Several types share a code, so the field type cannot be told back from it: int32 and object_id
// both give 2. A string depends on its length: 50 gives 5, and 0, a string without a declared
// length, gives 13.
std::int32_t column_kve_type(const Field_definition& field)
{
    switch (field.type()) {
    case Value_type::int16:
        return 1;
    case Value_type::int32:
    case Value_type::object_id:
        return 2;
    case Value_type::int64:
        return 11;
    case Value_type::guid:
    case Value_type::global_id:
        return 12;
    case Value_type::float32:
    case Value_type::float64:
        return 4;
    case Value_type::date:
        return 7;
    case Value_type::string:
        return field.length() > 0 ? 5 : 13;
    case Value_type::blob:
        return 6;
    case Value_type::geometry:
        return 8;
    case Value_type::raster:
        return 9;
    case Value_type::xml:
        return 10;
    default:
        raise<Common::Internal_error_exception>();
    }
}

// Appends to text, so the caller writes the separators. The name is checked first, and a refused
// one raises with text unchanged.
void column_definition(const Field_definition& field, bool change_tracked, std::string& text)
{
    check_name(field.name());
    text += quote_identifier(field.name()) + " " + storage_type_name(field.type());
    if (field.type() == Value_type::string && field.length() > 0)
        text += " (" + std::to_string(field.length()) + ")";
    const bool archive = is_archive_field_name(field.name());
    // In a change-tracked table the object id repeats across the versions of a row and cannot be
    // the key, so only an object id among the archive columns becomes one. The return keeps the
    // clauses below off a key column.
    if (field.type() == Value_type::object_id && (!change_tracked || archive)) {
        text += " primary key autoincrement";
        return;
    }
    // A global id is not null whatever the field says, and is unique only without change tracking,
    // where no second version can repeat it. The chain writes one clause at most, so the date
    // defaults reach nullable columns only.
    if (field.type() == Value_type::global_id)
        text += change_tracked ? " not null" : " unique not null";
    else if (!field.is_nullable())
        text += " not null";
    else if (field.name() == from_date_column)
        text += " default (gdb_transaction_time())";
    else if (field.name() == to_date_column)
        text += std::string(" default (") + open_end_date + ")";
}

std::string create_table_statement(const Table_definition& definition)
{
    check_name(definition.name());
    std::string text = "create table " + quote_identifier(definition.name()) + " (";
    // Tracks the first column written, not the first field: a geometry field in front is skipped
    // and must not leave a leading comma.
    bool first = true;
    for (const auto& f : definition.fields()) {
        // The geometry column is added later by add_geometry_column, once the table exists.
        if (f.type() == Value_type::geometry)
            continue;
        if (!first)
            text += ", ";
        first = false;
        column_definition(f, definition.is_change_tracked(), text);
    }
    if (definition.is_change_tracked()) {
        for (const auto& f : archive_field_definitions()) {
            // Written without a test, so this relies on the loop above having put at least one
            // column in the text.
            text += ", ";
            column_definition(f, true, text);
        }
    }
    return text + ")";
}

// The suffixes follow the base name in the order z, m: type 27656 with both gives
// "multipolygonzm".
std::string geometry_type_name(const Field_definition& field)
{
    std::string name;
    switch (field.geometry_type()) {
    case 513:
        name = "point";
        break;
    case 5122:
        name = "linestring";
        break;
    case 8710:
        name = "multipoint";
        break;
    case 25607:
        name = "multilinestring";
        break;
    case 27656:
        name = "multipolygon";
        break;
    default:
        raise<Common::Internal_error_exception>();
    }
    if (field.has_z())
        name += "z";
    if (field.has_m())
        name += "m";
    return name;
}

std::string coordinate_dimension(const Field_definition& field)
{
    return std::string("xy") + (field.has_z() ? "z" : "") + (field.has_m() ? "m" : "");
}

// The parts added share no bits, so the sums act as a bitwise or: a change-tracked table with
// geometry and no xml gives 0x4007 + 0x40000 = 0x44007.
std::int32_t table_object_flags(const Table_definition& definition)
{
    std::int32_t flags = first_of_type(definition, Value_type::geometry) ? 0x4007 : 3;
    if (first_of_type(definition, Value_type::xml))
        flags += 0x400000;
    if (definition.is_change_tracked())
        flags += 0x40000;
    return flags;
}

// Base value by geometry type, then one bit for each property. Type 27656 with z, without m and
// without a spatial index gives 0x4440091 + 0x10000 + 0x40000000 = 0x44450091.
std::int32_t layer_eflags(const Table_definition& definition)
{
    const Field_definition* geometry = first_of_type(definition, Value_type::geometry);
    if (!geometry)
        return 0;
    std::int32_t flags;
    switch (geometry->geometry_type()) {
    case 513:
        flags = 0x4400083;
        break;
    case 5122:
    case 25607:
        flags = 0x444008D;
        break;
    case 8710:
        flags = 0x4440083;
        break;
    case 27656:
        flags = 0x4440091;
        break;
    default:
        // A geometry type not listed gets a value here, whereas geometry_type_name raises for it.
        flags = 0x4400081;
    }
    if (geometry->has_m())
        flags += 0x80000;
    if (geometry->has_z())
        flags += 0x10000;
    if (!has_spatial_index(definition))
        flags += no_spatial_index_flag;
    return flags;
}

std::unique_ptr<Database_command> spatial_function_call(
    const Schema_access& database, const std::string& function_name, int argument_count)
{
    // The function name is spliced in unquoted, so pass only fixed names. argument_count includes
    // the first place, and callers bind from 2 on.
    std::string text = "select " + function_name + " (";
    for (int i = 0; i < argument_count; ++i)
        text += i == 0 ? "?" : ",?";
    return database.prepare_sql(text + ")");
}

// The file keeps the layer table's row as "gdb_layers".
void mark_table_modified(const Schema_access& database, const std::string& registry_table)
{
    // Only an update: a registry table that has no row here does not gain one.
    auto command = database.prepare_sql(
        "update GDB_TablesModified set time_last_modified = julianday('now','localtime') where table_name = ? "
        "collate nocase");
    command->bind_string(1, registry_table);
    command->execute();
}

namespace {

void register_geometry_spatial_ref(const Schema_access& database, const Field_definition* geometry)
{
    if (!geometry->spatial_ref())
        return;
    // Well-known systems have their own ids below 300000; any other id
    // (none yet, or another file's own) is this file's to give.
    Spatial_ref& reference = *geometry->spatial_ref();
    // An srid of 4326 returns here and is used as it stands; 0 or 300005 goes on to be settled for
    // this file.
    if (reference.srid != 0 && reference.srid <= user_srid_base)
        return;
    // Both calls receive the field's own reference object, not a copy, so an srid set there is the
    // one geometry_srid returns afterwards.
    if (database.is_geopackage())
        complete_srid(database.connection, database.owner, reference);
    else
        register_in_database(database.connection, database.owner, reference);
}

} // namespace

void add_geometry_column(const Schema_access& database, const Table_definition& definition)
{
    const Field_definition* geometry = first_of_type(definition, Value_type::geometry);
    if (!geometry)
        return;
    // The column's srid must name a row of the file's spatial references.
    register_geometry_spatial_ref(database, geometry);
    auto command = spatial_function_call(database, "AddGeometryColumn", 6);
    // The names are bound as values, not spliced into SQL, so their quotes must come off.
    command->bind_string(2, unquote_identifier(definition.name()));
    command->bind_string(3, unquote_identifier(geometry->name()));
    command->bind_int32(4, geometry_srid(*geometry));
    command->bind_string(5, geometry_type_name(*geometry));
    command->bind_string(6, coordinate_dimension(*geometry));
    command->execute();
}

std::unique_ptr<Database_command> prepare_column_registration(const Schema_access& database)
{
    // Prepared once and passed to register_column for each field, which saves parsing the
    // statement again per column.
    return database.prepare_sql("insert into GDB_ColumnRegistry "
                                "(table_name,column_name,kve_type,column_size,decimal_digits,object_flags,object_id)"
                                "        values (?,?,?,?,?,?,?)");
}

// Runs the prepared insert for one field and resets it, so one command serves a whole table.
// layer_id is used by a geometry field only.
void register_column(
    Database_command& command, const std::string& table_name, const Field_definition& field, std::int32_t layer_id)
{
    command.bind_string(1, table_name);
    command.bind_string(2, field.name());
    command.bind_int32(3, column_kve_type(field));
    std::int32_t flags = 0;
    switch (field.type()) {
    case Value_type::int16:
    case Value_type::int32:
    case Value_type::int64:
    case Value_type::date:
        command.bind_int32(4, 0);
        break;
    case Value_type::guid:
        command.bind_int32(4, 38);
        break;
    case Value_type::float32:
    case Value_type::float64:
        command.bind_int32(4, 0);
        command.bind_int32(5, 0);
        break;
    case Value_type::string:
        command.bind_int32(4, field.length());
        break;
    case Value_type::object_id:
        command.bind_int32(4, 0);
        flags = 3;
        break;
    case Value_type::global_id: {
        command.bind_int32(4, 38);
        const std::string table = unquote_identifier(table_name);
        // Compared without quotes and with letter case significant; a global id in these two
        // tables gets no flag of its own.
        flags = table == "GDB_ItemTypes" || table == "GDB_ItemRelationshipTypes" ? 0 : 256;
        break;
    }
    case Value_type::geometry:
        flags = 32768;
        command.bind_int32(7, layer_id);
        break;
    case Value_type::xml:
        flags = 128;
        break;
    default:
        break;
    }
    // No base value above contains this bit, so it adds without a carry: a nullable geometry gets
    // 32768 + 4 = 32772.
    if (field.is_nullable())
        flags += 4;
    command.bind_int32(6, flags);
    command.execute();
    command.reset();
}

void register_table(const Schema_access& database, const Table_definition& definition)
{
    const std::string t = unquote_identifier(definition.name());
    const Field_definition* geometry = first_of_type(definition, Value_type::geometry);
    const Field_definition* object_id = first_of_type(definition, Value_type::object_id);

    auto registry = database.prepare_sql("insert into GDB_TableRegistry "
                                         "(table_name,rowid_column,object_flags,registration_date,minimum_id) values "
                                         "(?,?,?,strftime('%s','now'),1)");
    registry->bind_string(1, t);
    registry->bind_string(2, object_id ? object_id->name() : std::string());
    registry->bind_int32(3, table_object_flags(definition));
    registry->execute();
    mark_table_modified(database, "GDB_TableRegistry");

    // Looks up the registration_id of the row inserted just above, so it cannot come before that
    // insert.
    auto generator = database.prepare_sql("insert into GDB_RowIDGenerators values ((select registration_id from "
                                          "GDB_TableRegistry where table_name = ? collate nocase),1,-1,1)");
    generator->bind_string(1, t);
    generator->execute();

    // Stays -1 for a table without geometry.
    std::int32_t layer_id = -1;
    if (geometry) {
        // The extent starts inverted, minimum above maximum, so it covers no point yet. The
        // creation date is taken from the table's registry row, which must therefore exist.
        auto layer = database.prepare_sql(
            "insert into GDB_Layers "
            "(table_name,spatial_column,eflags,layer_mask,minx,miny,maxx,maxy,cdate,minimum_id,srid,base_layer_id)"
            "                    values (?,?,?,0,9.999E+35,9.999E+35,-9.999E+35,-9.999E+35,(select registration_date "
            "from GDB_TableRegistry where table_name = ? collate nocase),1,?,0)");
        layer->bind_string(1, t);
        layer->bind_string(2, geometry->name());
        layer->bind_int32(3, layer_eflags(definition));
        layer->bind_string(4, t);
        layer->bind_int32(5, geometry_srid(*geometry));
        layer->execute();
        mark_table_modified(database, "GDB_Layers");
        // The insert does not name layer_id, so the value is read back by table name for the
        // geometry column's row below.
        auto id = database.create_select("select layer_id from GDB_Layers where table_name = ? collate nocase");
        id->bind_string(1, t);
        if (id->next_row())
            layer_id = static_cast<std::int32_t>(column_integer(*id, "layer_id"));
    }
    auto columns = prepare_column_registration(database);
    for (const auto& f : definition.fields())
        register_column(*columns, t, f, layer_id);
    mark_table_modified(database, "GDB_ColumnRegistry");
}

// Does nothing for a table without a layer row, and then does not mark the layer table as modified
// either.
void set_spatial_index_flag(const Schema_access& database, const std::string& table_name, bool has_index)
{
    auto select = database.create_select("select eflags from GDB_Layers where table_name = ? collate nocase");
    select->bind_string(1, table_name);
    if (!select->next_row())
        return;
    std::int32_t flags = static_cast<std::int32_t>(column_integer(*select, "eflags"));
    // Changes this one bit and keeps the rest: 0x44400083 becomes 0x4400083 once an index exists,
    // and turns back when it is dropped.
    flags = has_index ? (flags & ~no_spatial_index_flag) : (flags | no_spatial_index_flag);
    auto update = database.prepare_sql("update GDB_Layers set eflags = ? where table_name = ? collate nocase");
    update->bind_int32(1, flags);
    update->bind_string(2, table_name);
    update->execute();
    mark_table_modified(database, "GDB_Layers");
}

void create_index(
    const Schema_access& database, const std::string& table_name, const Index_definition& index, bool change_tracked)
{
    if (index.kind == Index_kind::spatial) {
        auto command = spatial_function_call(database, "CreateSpatialIndex", 4);
        command->bind_string(2, unquote_identifier(table_name));
        // at() throws for an index that names no field, before the function runs.
        command->bind_string(3, unquote_identifier(index.field_names.at(0)));
        command->bind_string(4, "RTREEXY");
        command->execute();
        set_spatial_index_flag(database, table_name, true);
        return;
    }
    check_name(index.name);
    std::string text = std::string("create ") + (index.kind == Index_kind::unique ? "unique " : "") + "index "
        + quote_identifier(index.name) + " on " + quote_identifier(table_name) + " (";
    // Field order is kept. For a unique index on A and B of a change-tracked table the list ends
    // as A, B and the end date, so closed versions that share A and B can stand beside the current
    // one.
    for (std::size_t i = 0; i < index.field_names.size(); ++i)
        text += (i == 0 ? "" : ", ") + quote_identifier(index.field_names[i]);
    // Uniqueness holds among the current versions of a change-tracked table.
    if (index.kind == Index_kind::unique && change_tracked && !is_change_tracking_index_name(index.name))
        text += std::string(", ") + to_date_column;
    database.connection.execute(text + ");");
}

void drop_index(const Schema_access& database, const std::string& table_name, const Index_definition& index)
{
    if (index.kind == Index_kind::spatial) {
        const std::string field = index.field_names.at(0);
        auto command = spatial_function_call(database, "DropSpatialIndex", 3);
        command->bind_string(2, unquote_identifier(table_name));
        command->bind_string(3, unquote_identifier(field));
        command->execute();
        set_spatial_index_flag(database, table_name, false);
        // "if exists" covers the case where the function above has already removed the index
        // table.
        database.prepare_sql("drop table if exists " + spatial_index_table_name(table_name, field, 1))->execute();
        return;
    }
    // Without "if exists", so SQLite reports an index that is not there as an error.
    database.prepare_sql("drop index " + quote_identifier(index.name))->execute();
}

void create_table(const Schema_access& database, const Table_definition& definition)
{
    // SQLite's DDL is transactional: the table, its column, its registry rows
    // and its indexes are one unit, so no failure leaves a half-made table.
    const std::string statement = create_table_statement(definition);
    // The statement is composed before this point, so a refused table or column name raises with
    // nothing to undo.
    auto transaction = database.begin_transaction();
    transaction->begin();
    database.prepare_sql(statement)->execute();
    // Must precede register_table: the spatial reference may get its srid here, and the layer row
    // stores that srid.
    add_geometry_column(database, definition);
    register_table(database, definition);
    const std::string table = unquote_identifier(definition.name());
    for (const auto& index : definition.indexes())
        create_index(database, table, index, definition.is_change_tracked());
    if (definition.is_change_tracked()) {
        const std::string object_id = definition.field_name_of_type(Value_type::object_id);
        // The rowid exists only once the create statement has run, and the archive index
        // definitions are made from it.
        const auto rowid = schema_object_rowid(database, "table", table);
        for (const auto& index : change_tracking_index_definitions(rowid, object_id))
            create_index(database, table, index, true);
    }
    // Reached only when every step has succeeded; an exception earlier leaves the transaction
    // uncommitted.
    transaction->commit();
}

} // namespace Vexa_runtimecore::Geodatabase
