#pragma once

#include <cstdint>

namespace Vexa_runtimecore::HAL {

// What the OpenGL ES vertex and index buffers share once their buffer object
// is bound to `target` (GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER).

// Whether [offset, offset + size) lies inside a buffer of `capacity` bytes,
// computed without overflow. glBufferSubData would fail outside it with
// GL_INVALID_VALUE, which the caller never sees.
bool buffer_range_fits(std::int64_t offset, std::int64_t size, std::int64_t capacity) noexcept;

// Reserves `capacity` bytes of undefined content with the usage code's hint;
// called before a whole rewrite, it orphans the old storage so the driver
// need not wait for draws still reading it.
void reserve_gl_buffer(unsigned target, std::int64_t capacity, int usage) noexcept;

// Writes `size` bytes at `offset`, orphaning first when `discard` is set or
// the write starts at 0 and covers the high-water mark; the range must fit.
// Answers the new high-water mark.
std::int64_t write_gl_buffer(unsigned target, std::int64_t capacity, int usage, std::int64_t high_water_mark,
    const void* data, std::int64_t offset, std::int64_t size, bool discard) noexcept;

// lock's body: maps the buffer through OES_mapbuffer, write-only, orphaning
// first when `discard` is set, and hands out the address at `offset`; the
// range must fit. What is written through the pointer counts as written, so
// the high-water mark rises over the range: a later write from 0 that does
// not cover it must not orphan it. False, with nothing changed, when the
// driver has no such entry point or the map fails.
bool lock_gl_buffer(unsigned target, std::int64_t capacity, int usage, bool discard, std::int64_t offset,
    std::int64_t size, void** pointer, std::int64_t& high_water_mark) noexcept;
// False when the driver has no entry point or reports the contents lost.
bool unmap_gl_buffer(unsigned target) noexcept;

} // namespace Vexa_runtimecore::HAL
