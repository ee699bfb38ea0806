#include "engine_init.h"

#include "common/environment/initialize_common.h"
#include "geodatabase/relationships/Attachment_manager.h"
#include "geodatabase/sqlite/initialize_geodatabase.h"

#include <mutex>

namespace Vexa_runtimecore {

void engine_init()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Common::initialize_common();
        Geodatabase::initialize_geodatabase();
        Geodatabase::initialize_attachments();
    });
}

} // namespace Vexa_runtimecore
