/*
 * Keeps vertex indices in an OpenGL ES buffer object. initialize creates the object and its
 * storage; after that, data arrives through set_data or through a lock and unlock pair, and the
 * two exclude each other by m_locked. Operations that touch the storage first call make_current,
 * which binds through the device's Bind_helper so that its record agrees with OpenGL.
 */
#include "hal/resources/Index_buffer_ogl.h"

#include "hal/resources/Bind_helper.h"
#include "hal/resources/Device.h"
#include "hal/resources/gl_buffer_object.h"

#include <GLES2/gl2.h>

namespace Vexa_runtimecore::HAL {

Index_buffer_ogl::~Index_buffer_ogl()
{
    if (m_buffer == 0)
        return;
    // Unmapping acts on the bound buffer, so it is bound first, and directly: shared_from_this
    // throws during destruction.
    if (m_locked) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffer);
        unmap_gl_buffer(GL_ELEMENT_ARRAY_BUFFER);
    }
    glDeleteBuffers(1, &m_buffer);
}

bool Index_buffer_ogl::initialize(const std::shared_ptr<Device>& device, int count, bool indices_32, int usage)
{
    if (count < 0)
        return false;
    // Must come before the deletion, since unlock binds and unmaps the old buffer object.
    if (m_locked)
        unlock(device);
    // Deleting a bound buffer object unbinds it; binding 0 instead would
    // unbind whichever other buffer the Bind_helper has made current.
    if (m_buffer != 0) {
        glDeleteBuffers(1, &m_buffer);
        m_buffer = 0;
    }
    // Set before the storage is reserved, because byte_size is computed from m_count and
    // m_indices_32.
    m_count = count;
    m_usage = usage;
    m_indices_32 = indices_32;
    m_high_water_mark = 0;
    glGenBuffers(1, &m_buffer);
    if (m_buffer == 0)
        return false;
    // Through the Bind_helper, so that it never takes another buffer for
    // the bound one; forgotten first, as the helper may know the old name.
    const std::shared_ptr<Bind_helper>& helper = device->bind_helper();
    helper->unbind_index_buffer(shared_from_this());
    make_current(device);
    // With no indices the buffer object exists but gets no storage.
    if (count != 0)
        reserve_gl_buffer(GL_ELEMENT_ARRAY_BUFFER, byte_size(), m_usage);
    return true;
}

bool Index_buffer_ogl::resize(const std::shared_ptr<Device>& device, int count)
{
    if (m_locked || m_buffer == 0 || count < 0)
        return false;
    make_current(device);
    m_count = count;
    m_high_water_mark = 0;
    reserve_gl_buffer(GL_ELEMENT_ARRAY_BUFFER, byte_size(), m_usage);
    return true;
}

void Index_buffer_ogl::unbind(const std::shared_ptr<Device>& device)
{
    // The helper forgets the buffer too; otherwise it could take it for still bound and skip a
    // later bind.
    device->bind_helper()->unbind_index_buffer(shared_from_this());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

bool Index_buffer_ogl::lock(
    const std::shared_ptr<Device>& device, void** pointer, int offset, int size, bool discard, bool /*read*/)
{
    if (m_locked)
        return true;
    // offset and size are checked against byte_size, so they count bytes, not indices.
    if (m_buffer == 0 || pointer == nullptr || !buffer_range_fits(offset, size, byte_size()))
        return false;
    make_current(device);
    m_locked = lock_gl_buffer(
        GL_ELEMENT_ARRAY_BUFFER, byte_size(), m_usage, discard, offset, size, pointer, m_high_water_mark);
    return m_locked;
}

bool Index_buffer_ogl::unlock(const std::shared_ptr<Device>& device)
{
    if (!m_locked)
        return true;
    make_current(device);
    if (!unmap_gl_buffer(GL_ELEMENT_ARRAY_BUFFER))
        return false;
    m_locked = false;
    return true;
}

bool Index_buffer_ogl::set_data(
    const std::shared_ptr<Device>& device, const void* data, int offset, int size, bool discard, bool /*synchronized*/)
{
    if (m_locked || m_buffer == 0)
        return false;
    // Writing nothing to an empty buffer succeeds without touching OpenGL.
    if (m_count == 0 && size == 0)
        return true;
    if (!buffer_range_fits(offset, size, byte_size()) || (data == nullptr && size > 0))
        return false;
    make_current(device);
    m_high_water_mark = write_gl_buffer(
        GL_ELEMENT_ARRAY_BUFFER, byte_size(), m_usage, m_high_water_mark, data, offset, size, discard);
    return true;
}

void Index_buffer_ogl::bind_(const std::shared_ptr<Device>& /*device*/)
{
    if (m_buffer != 0)
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffer);
}

void Index_buffer_ogl::make_current(const std::shared_ptr<Device>& device)
{
    device->bind_helper()->bind_index_buffer(shared_from_this());
}

} // namespace Vexa_runtimecore::HAL
