/*
 * Ties a connection's transaction to an object's lifetime: the constructor begins it, and commit()
 * or else the destructor ends it.
 */
#include "map_renderer/tiles/Database_transaction.h"

namespace Vexa_runtimecore::Map_renderer::Database {

Transaction::Transaction(std::shared_ptr<Connection> connection)
{
    if (connection && connection->begin_transaction())
        m_connection = std::move(connection);
}

Transaction::~Transaction()
{
    if (m_connection)
        m_connection->end_transaction(true);
}

bool Transaction::commit()
{
    if (!m_connection)
        return false;
    // Taken out of the member first, so the destructor does not end the transaction a second time.
    const auto connection = std::move(m_connection);
    m_connection.reset();
    return connection->end_transaction(false);
}

} // namespace Vexa_runtimecore::Map_renderer::Database
