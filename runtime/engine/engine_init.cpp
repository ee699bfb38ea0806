/*
 * Runs the initializers of the engine's areas in a fixed order, once per process. Concurrent
 * callers wait until the first finishes; if an initializer throws, the flag stays unset and the
 * next call starts again from the top.
 */
#include "engine_init.h"

#include "cim_rasterizer/drawing/initialize_cim_rasterizer.h"
#include "common/environment/initialize_common.h"
#include "geodatabase/relationships/Attachment_manager.h"
#include "geodatabase/sqlite/initialize_geodatabase.h"
#include "map_renderer/setup/initialize_map_renderer.h"

#include <mutex>

namespace Vexa_runtimecore {

void engine_init()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Common::initialize_common();
        Geodatabase::initialize_geodatabase();
        Geodatabase::initialize_attachments();
        Cim_rasterizer::initialize_cim_rasterizer();
        Map_renderer::initialize_map_renderer();
    });
}

} // namespace Vexa_runtimecore
