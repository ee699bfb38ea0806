#pragma once

#include "geodatabase/schema/Schema_access.h"

#include <memory>

namespace Vexa_runtimecore::Geodatabase {

// How a catalog reaches the database that owns it: weakly, since the
// database owns the catalog, and locked for the length of each operation.
class Catalog_database
{
public:
    void attach(const Schema_access& database)
    {
        owner_ = database.owner;
        connection_ = &database.connection;
    }
    // Common::Internal_error_exception before attach or once the database
    // has gone.
    Schema_access lock() const;
    // A transaction of one catalog operation, begun: a savepoint inside the
    // caller's transaction.
    static std::unique_ptr<Sqlite_transaction> begin_operation(const Schema_access& database);

private:
    std::weak_ptr<Database_owner> owner_;
    Database_* connection_ = nullptr;
};

} // namespace Vexa_runtimecore::Geodatabase
