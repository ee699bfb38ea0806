// Fuzz entry: any text stored as a table's service information is read to
// the end or refused as "Bad JSON in GDB_ServiceItems"; nothing else escapes
// and nothing is read outside the text.

#include "common/errors/Common_exceptions.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/tables/Table.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace Gdb = Vexa_runtimecore::Geodatabase;

namespace {

// The table name has to equal the DatasetName of the row each input is stored under, or the load
// would not meet that text.
Gdb::Table_definition notes()
{
    Gdb::Table_definition definition;
    definition.set_name("Notes");
    definition.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    definition.add_field(Gdb::Field_definition("NAME", Gdb::Value_type::string, 10), Gdb::Add_field_mode::fail);
    return definition;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built on the first call and kept for the whole run, so inputs share one database and only
    // the row with ItemId 1 changes between them.
    static const std::shared_ptr<Gdb::Database> database = [] {
        auto made = Gdb::Database::create_temporary("");
        made->create_table_schema(notes());
        made->connection().execute("create table GDB_ServiceItems (ItemId integer, DatasetName text, ItemInfo text)");
        // A row of another dataset with valid JSON stays in place for every input.
        made->connection().execute("insert into GDB_ServiceItems values (2, 'Owners', '{}')");
        return made;
    }();
    // Clears the row the previous input left. Doing it here rather than at the end also covers
    // inputs whose load was refused.
    database->connection().execute("delete from GDB_ServiceItems where ItemId = 1");
    auto insert = database->prepare_sql("insert into GDB_ServiceItems values (1, 'Notes', ?)");
    // The explicit size keeps zero bytes inside the text, and the input need not end in one.
    // Binding keeps quotes in it from changing the SQL.
    insert->bind_string(1, std::string(reinterpret_cast<const char*>(data), size));
    insert->execute();
    auto table = Gdb::Table::open(database, "Notes");
    try {
        table->load_service_info();
    } catch (const Vexa_runtimecore::Common::Internal_error_exception& refused) {
        // A refusal with another message aborts; an exception of another type is not caught here
        // and ends the process as well.
        if (refused.message() != "Bad JSON in GDB_ServiceItems")
            std::abort();
    }
    return 0;
}
