/*
 * Keeps vertices in an OpenGL ES buffer object and leaves the storage, writing and mapping to the
 * gl_buffer_object functions. Those act on whatever is bound to GL_ARRAY_BUFFER, so each operation
 * first calls make_current, which goes through the device's Bind_helper. initialize must succeed
 * before the buffer can be resized, locked or written, and a locked buffer refuses all of these
 * but a repeated lock until unlock.
 */
#include "hal/resources/Vertex_buffer_OGL.h"

#include "hal/resources/Bind_helper.h"
#include "hal/resources/Device.h"
#include "hal/resources/gl_buffer_object.h"

#include <GLES2/gl2.h>

#include <cstdint>

namespace Vexa_runtimecore::HAL {

Vertex_buffer_OGL::~Vertex_buffer_OGL()
{
    // Binds directly, since shared_from_this, and so make_current, no longer works once the last
    // shared_ptr is gone.
    if (m_buffer != 0 && m_locked) {
        glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
        unmap_gl_buffer(GL_ARRAY_BUFFER);
    }
    delete_buffer();
}

// Deleting a bound buffer object unbinds it; binding 0 here instead would
// unbind whichever other buffer the Bind_helper has made current.
void Vertex_buffer_OGL::delete_buffer()
{
    if (m_buffer == 0)
        return;
    glDeleteBuffers(1, &m_buffer);
    m_buffer = 0;
}

bool Vertex_buffer_OGL::initialize(const std::shared_ptr<Device>& device, int size, int usage)
{
    if (m_locked || size < 0)
        return false;
    m_size = size;
    m_usage = usage;
    m_high_water_mark = 0;
    delete_buffer();
    glGenBuffers(1, &m_buffer);
    // With the name at 0, resize, lock and set_data all refuse.
    if (m_buffer == 0)
        return false;
    // Through the Bind_helper, so that it never takes another buffer for
    // the bound one; forgotten first, as the helper may know the old name.
    const std::shared_ptr<Bind_helper>& helper = device->bind_helper();
    helper->unbind_array_buffer(shared_from_this());
    return resize(device, size);
}

bool Vertex_buffer_OGL::resize(const std::shared_ptr<Device>& device, int size)
{
    if (m_locked || size < 0 || m_buffer == 0)
        return false;
    make_current(device);
    m_size = size;
    reserve_gl_buffer(GL_ARRAY_BUFFER, m_size, m_usage);
    return true;
}

void Vertex_buffer_OGL::unbind(const std::shared_ptr<Device>& device)
{
    const std::shared_ptr<Bind_helper>& helper = device->bind_helper();
    // Gives null instead of throwing when no shared_ptr owns the buffer; the helper cannot be told
    // then, so binding 0 is done directly.
    const std::shared_ptr<Vertex_buffer> self = weak_from_this().lock();
    if (!self) {
        unbind_current();
        return;
    }
    helper->unbind_array_buffer(self);
    if (m_stream != -1) {
        helper->unbind_stream(m_stream);
        m_stream = -1;
    }
}

bool Vertex_buffer_OGL::lock(
    const std::shared_ptr<Device>& device, void** pointer, int offset, int size, bool discard, bool /*read*/)
{
    if (m_locked)
        return true;
    if (m_buffer == 0 || pointer == nullptr || !buffer_range_fits(offset, size, m_size))
        return false;
    *pointer = nullptr;
    make_current(device);
    // lock_gl_buffer takes a 64-bit mark by reference. The result fits an int again, as the range
    // was checked against m_size.
    std::int64_t high_water_mark = m_high_water_mark;
    m_locked = lock_gl_buffer(GL_ARRAY_BUFFER, m_size, m_usage, discard, offset, size, pointer, high_water_mark);
    m_high_water_mark = static_cast<int>(high_water_mark);
    return m_locked;
}

bool Vertex_buffer_OGL::unlock(const std::shared_ptr<Device>& device)
{
    if (!m_locked)
        return true;
    // Unmapping acts on the bound buffer, and another may have been bound since the lock.
    make_current(device);
    // Cleared before the unmap, so the buffer counts as unlocked even when the driver reports its
    // contents lost.
    m_locked = false;
    return unmap_gl_buffer(GL_ARRAY_BUFFER);
}

bool Vertex_buffer_OGL::set_data(
    const std::shared_ptr<Device>& device, const void* data, int offset, int size, bool discard, bool /*synchronized*/)
{
    // Null data is accepted only for an empty write.
    if (m_locked || m_buffer == 0 || !buffer_range_fits(offset, size, m_size) || (data == nullptr && size > 0))
        return false;
    make_current(device);
    m_high_water_mark = static_cast<int>(
        write_gl_buffer(GL_ARRAY_BUFFER, m_size, m_usage, m_high_water_mark, data, offset, size, discard));
    return true;
}

void Vertex_buffer_OGL::bind(const std::shared_ptr<Device>& device, int /*stride*/, int stream)
{
    // Without a buffer object nothing is attached, and stream() reports -1.
    if (m_buffer == 0) {
        m_stream = -1;
        return;
    }
    make_current(device);
    m_stream = stream;
}

void Vertex_buffer_OGL::bind_current()
{
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
}

void Vertex_buffer_OGL::unbind_current()
{
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void Vertex_buffer_OGL::make_current(const std::shared_ptr<Device>& device)
{
    device->bind_helper()->bind_array_buffer(shared_from_this());
}

} // namespace Vexa_runtimecore::HAL
