/*
 * Turns the weak reference kept by attach into a strong one for an operation, and hands out
 * transactions already begun, which callers must commit themselves.
 */
#include "geodatabase/catalog/Catalog_database.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/geodatabase_errors.h"

namespace Vexa_runtimecore::Geodatabase {

Schema_access Catalog_database::lock() const
{
    std::shared_ptr<Database_owner> owner = owner_.lock();
    if (!owner || connection_ == nullptr)
        raise<Common::Internal_error_exception>();
    // The returned owner keeps the database alive while the result lives.
    return { std::move(owner), *connection_ };
}

std::unique_ptr<Sqlite_transaction> Catalog_database::begin_operation(const Schema_access& database)
{
    auto transaction = database.begin_transaction();
    transaction->begin();
    return transaction;
}

} // namespace Vexa_runtimecore::Geodatabase
