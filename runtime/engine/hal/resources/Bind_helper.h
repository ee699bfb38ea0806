#pragma once

#include <cstddef>
#include <map>
#include <memory>

namespace Vexa_runtimecore::HAL {

class Device;
class Frame_buffer;
class Index_buffer;
class Shader_program;
class Vertex_buffer;

// The resources a Device has bound, by id, so that binding the current one
// again costs no API call. Resources bind and unbind themselves through it.
// Every operation ignores a null resource. Used on the render thread only.
class Bind_helper
{
public:
    explicit Bind_helper(const std::shared_ptr<Device>& device);

    void bind_program(const std::shared_ptr<Shader_program>& program);
    // Forgets the current program; the API keeps it in use.
    void unbind_program(const std::shared_ptr<Shader_program>& program);
    // Attaches the buffer to stream 0.
    void bind_stream(const std::shared_ptr<Vertex_buffer>& buffer, int stride);
    void unbind_stream(int stream);
    void bind_array_buffer(const std::shared_ptr<Vertex_buffer>& buffer);
    void unbind_array_buffer(const std::shared_ptr<Vertex_buffer>& buffer);
    void bind_index_buffer(const std::shared_ptr<Index_buffer>& buffer);
    void unbind_index_buffer(const std::shared_ptr<Index_buffer>& buffer);
    void bind_frame_buffer(const std::shared_ptr<Frame_buffer>& frame_buffer, int width, int height);
    void unbind_frame_buffer(const std::shared_ptr<Frame_buffer>& frame_buffer);
    // End of frame: deactivates the program and unbinds the index buffer and
    // every stream. What is recorded stays as it is.
    void release_all();

    const std::shared_ptr<Shader_program>& current_program() const { return m_sp_current_program; }
    const std::shared_ptr<Index_buffer>& current_index_buffer() const { return m_sp_current_index_buffer; }
    // The buffer attached to the stream, null for none.
    std::shared_ptr<Vertex_buffer> stream_buffer(int stream) const;
    std::size_t stream_count() const { return m_streams.size(); }
    int current_program_id() const { return m_current_program_id; }
    // The OpenGL texture unit last made active, -1 before any.
    int current_texture_unit() const { return m_current_texture_unit; }
    void set_current_texture_unit(int unit) { m_current_texture_unit = unit; }

private:
    int m_current_program_id = -1;
    int m_current_index_buffer_id = -1;
    int m_current_frame_buffer_id = -1;
    int m_current_texture_unit = -1;
    std::map<int, std::shared_ptr<Vertex_buffer>> m_streams;
    std::shared_ptr<Index_buffer> m_sp_current_index_buffer;
    std::shared_ptr<Frame_buffer> m_sp_current_frame_buffer;
    std::shared_ptr<Shader_program> m_sp_current_program;
    std::shared_ptr<Vertex_buffer> m_sp_current_array_buffer;
    int m_current_array_buffer_id = -1;
    // The device owns this helper.
    std::weak_ptr<Device> m_device;
};

} // namespace Vexa_runtimecore::HAL
