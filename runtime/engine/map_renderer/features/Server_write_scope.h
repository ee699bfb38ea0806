#pragma once

#include "geodatabase/tables/Table.h"

namespace Vexa_runtimecore::Map_renderer {

// While the service's own rows are written the table skips its ownership
// checks and pacing; the flag is restored on every way out.
class Server_write_scope
{
public:
    explicit Server_write_scope(Geodatabase::Table& table)
        : table_(table)
        , was_on_(table.service_edit_mode())
    {
        table_.set_service_edit_mode(true);
    }
    ~Server_write_scope() { table_.set_service_edit_mode(was_on_); }
    Server_write_scope(const Server_write_scope&) = delete;
    Server_write_scope& operator=(const Server_write_scope&) = delete;

private:
    Geodatabase::Table& table_;
    bool was_on_;
};

} // namespace Vexa_runtimecore::Map_renderer
