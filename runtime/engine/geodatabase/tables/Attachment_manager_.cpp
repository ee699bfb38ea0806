#include "geodatabase/tables/Attachment_manager_.h"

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
    return factory ? factory(database, table_name) : nullptr;
}

} // namespace Vexa_runtimecore::Geodatabase
