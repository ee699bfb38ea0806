#pragma once

#include "map_renderer/tiles/Database_connection.h"

#include <memory>

namespace Vexa_runtimecore::Map_renderer::Database {

// A transaction of a tile store connection, begun when made (inactive when
// that fails) and rolled back when it goes without a commit.
class Transaction
{
public:
    explicit Transaction(std::shared_ptr<Connection> connection);
    virtual ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool is_active() const { return m_connection != nullptr; }
    // Ends the transaction with COMMIT (a nested one only counts down). The
    // transaction is over either way; false when it was not active or the
    // commit failed (the connection then rolled it back).
    bool commit();

private:
    std::shared_ptr<Connection> m_connection;
};

} // namespace Vexa_runtimecore::Map_renderer::Database
