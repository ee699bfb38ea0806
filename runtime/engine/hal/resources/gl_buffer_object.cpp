/*
 * Reserves, writes and maps the storage of the buffer object bound to the given target. Callers
 * bind the buffer and check the range first, and they keep the high-water mark that decides
 * whether a write may discard the old storage.
 */
#include "hal/resources/gl_buffer_object.h"

#include "hal/device/gl_extensions.h"
#include "hal/resources/resource_usage.h"

#include <algorithm>

namespace Vexa_runtimecore::HAL {

namespace {

// Decided at the first lock, on the render thread's context: every context
// of the process comes from the same driver.
bool can_map_buffers()
{
    static const bool supported = [] {
        const Gl_extension_functions& functions = gl_extension_functions();
        return functions.map_buffer_oes && functions.unmap_buffer_oes && has_gl_extension("GL_OES_mapbuffer");
    }();
    return supported;
}

} // namespace

bool buffer_range_fits(std::int64_t offset, std::int64_t size, std::int64_t capacity) noexcept
{
    // The order matters: once offset <= capacity holds, capacity - offset cannot be negative. For
    // offset 60, size 10 and capacity 64 the last test is 10 <= 4, so the range is refused.
    return offset >= 0 && size >= 0 && capacity >= 0 && offset <= capacity && size <= capacity - offset;
}

void reserve_gl_buffer(unsigned target, std::int64_t capacity, int usage) noexcept
{
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, gl_buffer_usage(usage));
}

std::int64_t write_gl_buffer(unsigned target, std::int64_t capacity, int usage, std::int64_t high_water_mark,
    const void* data, std::int64_t offset, std::int64_t size, bool discard) noexcept
{
    // With the mark at 100, writing 100 bytes from 0 replaces everything written so far and may
    // orphan. Writing 40 bytes from 0 must not, as bytes 40 to 99 would be lost.
    if (discard || (offset == 0 && size >= high_water_mark))
        reserve_gl_buffer(target, capacity, usage);
    if (size > 0)
        glBufferSubData(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(size), data);
    return offset + size > high_water_mark ? offset + size : high_water_mark;
}

bool lock_gl_buffer(unsigned target, std::int64_t capacity, int usage, bool discard, std::int64_t offset,
    std::int64_t size, void** pointer, std::int64_t& high_water_mark) noexcept
{
    if (!can_map_buffers())
        return false;
    if (discard)
        reserve_gl_buffer(target, capacity, usage);
    // OES_mapbuffer maps the whole buffer, hence the offset added to the address below.
    void* mapped = gl_extension_functions().map_buffer_oes(target, GL_WRITE_ONLY_OES);
    if (mapped == nullptr)
        return false;
    *pointer = static_cast<unsigned char*>(mapped) + offset;
    high_water_mark = std::max(high_water_mark, offset + size);
    return true;
}

bool unmap_gl_buffer(unsigned target) noexcept
{
    if (!can_map_buffers())
        return false;
    return gl_extension_functions().unmap_buffer_oes(target) == GL_TRUE;
}

} // namespace Vexa_runtimecore::HAL
