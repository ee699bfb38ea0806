/*
 * Pairs the lock and unlock of a vertex buffer through the locked_ flag, which the destructor
 * reads to release a lock left open. The pointer from lock is for use only until unlock.
 */
#include "map_renderer/sequences/Vertex_buffer_lock.h"

#include "common/errors/Common_exceptions.h"
#include "hal/resources/Vertex_buffer.h"

#include <utility>

namespace Vexa_runtimecore::Map_renderer {

Vertex_buffer_lock::Vertex_buffer_lock(
    std::shared_ptr<HAL::Device> device, std::shared_ptr<HAL::Vertex_buffer> vertex_buffer)
    : device_(std::move(device))
    , vertex_buffer_(std::move(vertex_buffer))
{ }

Vertex_buffer_lock::~Vertex_buffer_lock()
{
    if (locked_)
        vertex_buffer_->unlock(device_);
}

bool Vertex_buffer_lock::lock(void*& pointer)
{
    if (locked_)
        throw Common::Internal_error_exception("Buffer is already locked", Common::facility_graphics);
    // A null buffer or a refused lock leaves locked_ false, so lock may be tried again and the
    // destructor has nothing to release.
    locked_ = vertex_buffer_ && vertex_buffer_->lock(device_, &pointer, 0, 0, true, false);
    return locked_;
}

void Vertex_buffer_lock::unlock()
{
    if (!locked_)
        throw Common::Internal_error_exception("Buffer is not locked", Common::facility_graphics);
    vertex_buffer_->unlock(device_);
    locked_ = false;
}

} // namespace Vexa_runtimecore::Map_renderer
