/*
 * Keeps one process-wide set of creator functions behind a mutex; readers receive a copy, so a
 * later install does not change a set they already hold.
 */
#include "map_renderer/map/map_owned_creators.h"

#include <mutex>

namespace Vexa_runtimecore::Map_renderer {

namespace {

std::mutex& creators_mutex()
{
    static std::mutex mutex;
    return mutex;
}

// Constant-initialised: all null until installed.
Map_owned_creators installed_creators;

} // namespace

void install_map_owned_creators(const Map_owned_creators& creators)
{
    std::lock_guard lock(creators_mutex());
    installed_creators = creators;
}

Map_owned_creators map_owned_creators()
{
    std::lock_guard lock(creators_mutex());
    return installed_creators;
}

} // namespace Vexa_runtimecore::Map_renderer
