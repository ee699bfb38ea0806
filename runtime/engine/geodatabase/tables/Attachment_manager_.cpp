#include "geodatabase/tables/Attachment_manager_.h"

#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"

#include <atomic>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Set by initialize_attachments(), always to the same factory; atomic
// because the tables of several threads read it.
std::atomic<Attachment_manager_factory> registered_factory { nullptr };

} // namespace

void set_attachment_manager_factory(Attachment_manager_factory factory)
{
    registered_factory.store(factory);
}

std::shared_ptr<Attachment_manager_> make_attachment_manager(
    const std::shared_ptr<Database>& database, const std::string& table_name)
{
    const Attachment_manager_factory factory = registered_factory.load();
    // Without a manager a table would read, edit and delete its rows as if
    // they had no attachments, leaving orphans behind: refused instead.
    if (!factory)
        raise<Geodatabase_exception>(
            "the attachments of " + table_name + " cannot be reached: engine_init() has not been called");
    return factory(database, table_name);
}

} // namespace Vexa_runtimecore::Geodatabase
