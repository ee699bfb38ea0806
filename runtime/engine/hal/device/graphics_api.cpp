#include "hal/device/graphics_api.h"

#include "common/errors/Common_exceptions.h"

#include <atomic>

namespace Vexa_runtimecore::HAL {

namespace {

constexpr int api_unset = 0;
constexpr int api_opengl_es = 1;
constexpr int api_direct3d_9 = 2;
constexpr int api_direct3d_11 = 3;

std::atomic<int> chosen_api { api_unset };

} // namespace

int graphics_api() noexcept
{
    int api = chosen_api.load(std::memory_order_acquire);
    if (api == api_unset && chosen_api.compare_exchange_strong(api, api_opengl_es, std::memory_order_acq_rel))
        return api_opengl_es;
    return api;
}

void set_graphics_api(int api)
{
    const int wanted = api == api_direct3d_9 || api == api_direct3d_11 ? api : api_opengl_es;
    int expected = api_unset;
    if (chosen_api.compare_exchange_strong(expected, wanted, std::memory_order_acq_rel))
        return;
    // The map chooses OpenGL ES whenever it attaches its first view; by then
    // an earlier read may have chosen it already.
    if (wanted == api_opengl_es)
        return;
    throw Common::Internal_error_exception("Graphics API has already been set!", Common::facility_graphics);
}

} // namespace Vexa_runtimecore::HAL
