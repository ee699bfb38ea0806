#pragma once

#include "geodatabase/names/Guid.h"

#include <set>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

class Field_definition;
struct Index_definition;
class Sqlite_transaction;
class Table_definition;

// How dates are stored in the file the commands read and write.
enum class Date_storage : int { unknown = 0, julian_day = 1, iso_text = 2 };

// What connections, commands and transactions need of the geodatabase that
// owns them. The database package's Database implements it; commands and
// transactions hold it shared, so the owner outlives them.
class Database_owner
{
public:
    virtual ~Database_owner() = default;

    // Whether a transaction of this database is open; a transaction begun then
    // becomes a savepoint.
    virtual bool inside_transaction() const = 0;
    // A random version-4 GUID (also the names of savepoints).
    virtual Guid new_guid() = 0;
    virtual Date_storage date_storage() const = 0;

    // The table-creation schema work the connection forwards: the owner
    // reaches the schema code, which builds on the connection.
    virtual void create_table_schema(const Table_definition& definition) = 0;
    virtual void rename_table_schema(const std::string& old_name, const std::string& new_name) = 0;
    virtual void delete_table_schema(const std::string& table_name) = 0;
    virtual void rebuild_table_schema(const std::string& table_name, const std::vector<Field_definition>& fields,
        const std::vector<Index_definition>& indexes, const std::set<std::string>& names_not_copied,
        bool change_tracked)
        = 0;
    virtual void alter_fields_schema(const std::string& table_name, const std::vector<Field_definition>& fields_to_add,
        const std::vector<Index_definition>& indexes_to_create, const std::vector<Index_definition>& indexes_to_drop,
        bool change_tracked)
        = 0;

    // Told by every transaction after its SQL ran; outermost is false for a
    // savepoint.
    virtual void transaction_begun(Sqlite_transaction& transaction, bool outermost) = 0;
    virtual void transaction_committed(Sqlite_transaction& transaction, bool outermost) = 0;
    virtual void transaction_rolled_back(Sqlite_transaction& transaction, bool outermost) = 0;

protected:
    Database_owner() = default;
    Database_owner(const Database_owner&) = default;
    Database_owner& operator=(const Database_owner&) = default;
};

} // namespace Vexa_runtimecore::Geodatabase
