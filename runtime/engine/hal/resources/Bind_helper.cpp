/*
 * Remembers the program, buffers and frame buffer last bound through it and skips binding one
 * whose id is already recorded. A bind calls the resource first and then records it, with a shared
 * pointer that keeps it alive until it is replaced or forgotten. Most unbinds only clear that
 * record, so that the next bind reaches the resource again. The device is held weakly and locked
 * for each call that passes it on.
 */
#include "hal/resources/Bind_helper.h"

#include "hal/resources/Frame_buffer.h"
#include "hal/resources/Index_buffer.h"
#include "hal/resources/Shader_program.h"
#include "hal/resources/Vertex_buffer.h"

namespace Vexa_runtimecore::HAL {

namespace {
// Marks an empty record. The header starts the ids at the same value, so a first bind is not taken
// for a repeat.
constexpr int none = -1;
constexpr int stream_0 = 0;
} // namespace

Bind_helper::Bind_helper(const std::shared_ptr<Device>& device)
    : m_device(device)
{ }

void Bind_helper::bind_program(const std::shared_ptr<Shader_program>& program)
{
    if (!program || program->id() == m_current_program_id)
        return;
    program->activate_(m_device.lock());
    m_sp_current_program = program;
    m_current_program_id = program->id();
}

void Bind_helper::unbind_program(const std::shared_ptr<Shader_program>& program)
{
    if (!program || !m_sp_current_program)
        return;
    // The id and the pointer are cleared together; an id left behind would make bind_program skip
    // the next activation of that program.
    m_current_program_id = none;
    m_sp_current_program.reset();
}

void Bind_helper::bind_stream(const std::shared_ptr<Vertex_buffer>& buffer, int stride)
{
    if (!buffer)
        return;
    // Looked up with find, since operator[] would add an empty entry that stream_count would then
    // count.
    const auto bound = m_streams.find(stream_0);
    if (bound != m_streams.end() && bound->second && bound->second->id() == buffer->id())
        return;
    buffer->bind(m_device.lock(), stride, stream_0);
    m_streams[stream_0] = buffer;
}

void Bind_helper::unbind_stream(int stream)
{
    // Drops only the record and its reference; a stream that has none is ignored.
    m_streams.erase(stream);
}

std::shared_ptr<Vertex_buffer> Bind_helper::stream_buffer(int stream) const
{
    const auto bound = m_streams.find(stream);
    return bound != m_streams.end() ? bound->second : nullptr;
}

void Bind_helper::bind_array_buffer(const std::shared_ptr<Vertex_buffer>& buffer)
{
    if (!buffer || buffer->id() == m_current_array_buffer_id)
        return;
    // Recorded apart from the streams, so one buffer can be the array buffer and sit on stream 0
    // at once, and forgetting one leaves the other.
    buffer->bind_current();
    m_sp_current_array_buffer = buffer;
    m_current_array_buffer_id = buffer->id();
}

void Bind_helper::unbind_array_buffer(const std::shared_ptr<Vertex_buffer>& buffer)
{
    if (!buffer)
        return;
    // Unlike the program, index buffer and frame buffer, the array buffer is really unbound here,
    // before its record is cleared.
    buffer->unbind_current();
    m_current_array_buffer_id = none;
    m_sp_current_array_buffer.reset();
}

void Bind_helper::bind_index_buffer(const std::shared_ptr<Index_buffer>& buffer)
{
    if (!buffer || buffer->id() == m_current_index_buffer_id)
        return;
    buffer->bind_(m_device.lock());
    m_sp_current_index_buffer = buffer;
    m_current_index_buffer_id = buffer->id();
}

void Bind_helper::unbind_index_buffer(const std::shared_ptr<Index_buffer>& buffer)
{
    if (!buffer || !m_sp_current_index_buffer)
        return;
    m_current_index_buffer_id = none;
    m_sp_current_index_buffer.reset();
}

void Bind_helper::bind_frame_buffer(const std::shared_ptr<Frame_buffer>& frame_buffer, int width, int height)
{
    if (!frame_buffer || frame_buffer->id() == m_current_frame_buffer_id)
        return;
    frame_buffer->bind(m_device.lock(), width, height);
    m_sp_current_frame_buffer = frame_buffer;
    m_current_frame_buffer_id = frame_buffer->id();
}

void Bind_helper::unbind_frame_buffer(const std::shared_ptr<Frame_buffer>& frame_buffer)
{
    if (!frame_buffer || !m_sp_current_frame_buffer)
        return;
    m_current_frame_buffer_id = none;
    m_sp_current_frame_buffer.reset();
}

void Bind_helper::release_all()
{
    const std::shared_ptr<Device> device = m_device.lock();
    // Each release may call back into this helper to forget what it released.
    if (const auto program = m_sp_current_program)
        program->deactivate(device);
    // The local copy keeps the index buffer alive during the call, even if unbind clears the
    // member through unbind_index_buffer.
    if (const auto index_buffer = m_sp_current_index_buffer)
        index_buffer->unbind(device);
    // Iterates over a copy, because a buffer's unbind may call unbind_stream, and erasing from
    // m_streams would invalidate the loop's iterator. The copy also keeps each buffer alive until
    // its unbind returns.
    const auto streams = m_streams;
    for (const auto& [stream, buffer] : streams)
        if (buffer)
            buffer->unbind(device);
}

} // namespace Vexa_runtimecore::HAL
