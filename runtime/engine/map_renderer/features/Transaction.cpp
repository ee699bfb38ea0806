/*
 * Ties the change reports of a cache's sources to one geodatabase transaction, so that listeners
 * hear only of edits that were committed.
 */
#include "map_renderer/features/Transaction.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/sqlite/Sqlite_transaction.h"
#include "map_renderer/features/Feature_source.h"
#include "map_renderer/features/cache_errors.h"

namespace Vexa_runtimecore::Map_renderer {

Feature_cache::Transaction::Transaction(Feature_cache& cache)
    : geodatabase_transaction_(cache.database()->begin_transaction())
{
    // Both kinds of source get a log before the transaction begins, so no edit inside it can come
    // ahead of its log.
    for (const auto& source : cache.feature_sources())
        logs_.push_back(std::make_shared<Data_source::Change_log>(source));
    for (const auto& source : cache.data_sources())
        logs_.push_back(std::make_shared<Data_source::Change_log>(source));
    geodatabase_transaction_->begin();
}

Feature_cache::Transaction::~Transaction()
{
    logs_.clear();
    geodatabase_transaction_.reset();
}

void Feature_cache::Transaction::commit()
{
    if (!geodatabase_transaction_)
        raise_cache<Common::Null_value_exception>("Geodatabase transaction is null!");
    // If this throws, the transaction and logs stay in place for the destructor to drop.
    geodatabase_transaction_->commit();
    // Released before the reports, so listeners run with the transaction closed.
    geodatabase_transaction_.reset();
    for (const auto& log : logs_)
        log->report();
    logs_.clear();
}

} // namespace Vexa_runtimecore::Map_renderer
