#pragma once

#include "map_renderer/features/Change_log.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {
class Sqlite_transaction;
}

namespace Vexa_runtimecore::Map_renderer {

// A batch of edits over a whole cache in one geodatabase transaction: every
// source's change reports wait in its log until commit, when each source
// tells its listeners once. Destroyed uncommitted it rolls back and reports
// nothing. Made, used and committed on the one thread that edits.
class Feature_cache::Transaction
{
public:
    explicit Transaction(Feature_cache& cache);
    virtual ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Null_value_exception "Geodatabase transaction is null!" once
    // committed. A failing geodatabase commit reports nothing.
    void commit();

private:
    // Destroyed logs first, so nothing recorded is reported after a
    // failure, then the transaction, which rolls back when still open.
    std::shared_ptr<Geodatabase::Sqlite_transaction> geodatabase_transaction_;
    std::vector<std::shared_ptr<Data_source::Change_log>> logs_;
};

} // namespace Vexa_runtimecore::Map_renderer
