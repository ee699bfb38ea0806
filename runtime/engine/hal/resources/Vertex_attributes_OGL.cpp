/*
 * Turns a list of vertex elements into OpenGL ES attribute pointers. set_vertex_elements groups
 * the elements by stream, bind_to_program looks up their locations in a linked program, and
 * enable_attributes points them at the buffers the Bind_helper holds, directly or through a cached
 * vertex array object. The calls are needed in that order, because no attribute is pointed until
 * the locations are resolved. The first two steps drop the cached vertex arrays once they take
 * effect, since those captured the earlier layout or locations.
 */
#include "hal/resources/Vertex_attributes_OGL.h"

#include "common/errors/Common_exceptions.h"
#include "hal/device/gl_extensions.h"
#include "hal/resources/Bind_helper.h"
#include "hal/resources/Device.h"
#include "hal/resources/Index_buffer.h"
#include "hal/resources/Shader_program_OGL.h"
#include "hal/resources/Vertex_buffer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdint>

namespace Vexa_runtimecore::HAL {

namespace {

constexpr int largest_key = 6;
constexpr int first_byte_key = 5;

[[noreturn]] void throw_invalid_argument(const char* message)
{
    throw Common::Invalid_argument_exception(message, Common::facility_graphics);
}

// glVertexAttribPointer takes a byte offset in the form of a pointer. Going through intptr_t
// widens the int to pointer width before the cast.
const void* attribute_offset(int offset)
{
    return reinterpret_cast<const void*>(static_cast<std::intptr_t>(offset));
}

} // namespace

bool Vertex_attributes_OGL::vertex_arrays_supported()
{
    // Asked by the extension's OpenGL ES name, which a desktop context
    // answers by OpenGL 3.0 or GL_ARB_vertex_array_object: a core profile
    // draws with nothing else.
    static const bool supported = [] {
        const Gl_extension_functions& functions = gl_extension_functions();
        // All three entry points are required besides the extension's name, since the callers use
        // them without checking them again.
        return functions.gen_vertex_arrays_oes && functions.bind_vertex_array_oes && functions.delete_vertex_arrays_oes
            && has_gl_extension("GL_OES_vertex_array_object");
    }();
    return supported;
}

Vertex_attributes_OGL::~Vertex_attributes_OGL()
{
    delete_vertex_arrays();
}

void Vertex_attributes_OGL::delete_vertex_arrays() noexcept
{
    // Without vertex array support the map stays empty, so this return also keeps the absent entry
    // points from being called.
    if (m_vertex_arrays.empty())
        return;
    for (const auto& [key, vertex_array] : m_vertex_arrays)
        gl_extension_functions().delete_vertex_arrays_oes(1, &vertex_array);
    m_vertex_arrays.clear();
}

bool Vertex_attributes_OGL::set_vertex_elements(const std::shared_ptr<Device>& /*device*/,
    const std::vector<Vertex_element>& elements, const Vertex_strides& strides)
{
    if (elements.empty() || strides.empty())
        return false;
    // Called only to fix the process-wide answer at this point; the result is not needed here.
    vertex_arrays_supported();
    std::vector<Vertex_element> sorted = elements;
    // Sorting brings the elements of one stream together, so the loop below can take one stride
    // per change of stream. The stable sort keeps the caller's order within a stream.
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const Vertex_element& a, const Vertex_element& b) { return a.stream < b.stream; });

    std::map<int, std::vector<Attribute>> attributes;
    // The strides are ordered by stream as well, so the n-th distinct stream takes the n-th
    // stride. Elements on streams 0, 2, 0 sort to 0, 0, 2 and, with strides {0: 24, 2: 8}, receive
    // 24, 24 and 8. Whether the stream numbers really match is checked after the loop.
    auto stride = strides.begin();
    int current_stride = 0;
    // An element's stream is unsigned, so -1 matches none and the first element fetches a stride.
    int previous_stream = -1;
    for (const Vertex_element& element : sorted) {
        // The members are replaced only at the end, so a refusal here leaves the previous layout
        // in force.
        if (element.semantic_key < 0 || element.semantic_key > largest_key)
            return false;
        if (element.stream != previous_stream) {
            // The 0 for a stream without a stride is never kept: more streams than strides makes
            // the count check below throw.
            current_stride = stride != strides.end() ? stride->second : 0;
            if (stride != strides.end())
                ++stride;
            previous_stream = element.stream;
        }
        const bool bytes = element.semantic_key >= first_byte_key;
        attributes[element.stream].push_back({ -1, element.name, element.components,
            bytes ? static_cast<unsigned>(GL_UNSIGNED_BYTE) : static_cast<unsigned>(GL_FLOAT), element.offset,
            current_stride, bytes });
    }
    // Equal counts also keep element_stream from running past the end in the loop below.
    if (attributes.size() != strides.size())
        // spelled as published; do not correct
        throw_invalid_argument("Vertex_attributes_OGL::set_vertex_elements ERROR, number of elemnt streams does not "
                               "mathc the number of strides!");
    std::vector<int> streams;
    auto element_stream = attributes.begin();
    // Both maps are in ascending order, so comparing them pair by pair compares the two sets:
    // streams 0, 1 against strides 0, 2 throw at the second pair.
    for (const auto& [stream, bytes] : strides) {
        if (element_stream->first != stream)
            throw_invalid_argument("Vertex_attributes_OGL::set_vertex_elements ERROR, mismatched stream IDs between "
                                   "elements and strides!");
        streams.push_back(stream);
        ++element_stream;
    }
    // Every check has passed by now. The old vertex arrays go with the old layout, and the new
    // attributes all have location -1 until bind_to_program runs.
    delete_vertex_arrays();
    m_attributes = std::move(attributes);
    m_streams = std::move(streams);
    m_resolved = false;
    return true;
}

bool Vertex_attributes_OGL::bind_to_program(
    const std::shared_ptr<Device>& /*device*/, const std::shared_ptr<Shader_program>& program)
{
    // The cast also gives null for a null program. Refusing here keeps the locations found
    // earlier.
    const auto* program_ogl = dynamic_cast<const Shader_program_OGL*>(program.get());
    if (program_ogl == nullptr || program_ogl->program_name() == 0)
        return false;
    bool all_found = true;
    // A missing name does not stop the search: the other attributes still get their locations, and
    // point_attributes skips those left at -1. A false result therefore still leaves a usable,
    // partly resolved layout.
    for (auto& [stream, attributes] : m_attributes)
        for (Attribute& attribute : attributes) {
            attribute.location = glGetAttribLocation(program_ogl->program_name(), attribute.name.c_str());
            all_found = all_found && attribute.location != -1;
        }
    m_resolved = true;
    // Vertex arrays made before hold the old locations (or none).
    delete_vertex_arrays();
    return all_found;
}

void Vertex_attributes_OGL::release_vertex_arrays(const std::shared_ptr<Device>& /*device*/)
{
    delete_vertex_arrays();
}

void Vertex_attributes_OGL::point_attributes(int stream, int base_offset) const
{
    if (!m_resolved)
        return;
    // at throws for an unknown stream; the callers pass members of m_streams, which holds the same
    // numbers as the keys of m_attributes.
    for (const Attribute& attribute : m_attributes.at(stream)) {
        if (attribute.location == -1)
            continue;
        const auto location = static_cast<GLuint>(attribute.location);
        glEnableVertexAttribArray(location);
        // The call records the buffer bound to GL_ARRAY_BUFFER at this moment, so the stream's
        // buffer must be current before. With base offset 48, attribute offset 12 and stride 24,
        // vertex 0 is read at byte 60 and vertex 1 at byte 84.
        glVertexAttribPointer(location, attribute.components, attribute.type, attribute.normalised ? GL_TRUE : GL_FALSE,
            attribute.stride, attribute_offset(base_offset + attribute.offset));
    }
}

void Vertex_attributes_OGL::enable_attributes(const std::shared_ptr<Device>& device, int base_offset)
{
    const Bind_helper& helper = *device->bind_helper();
    // The helper may hold more streams than the layout uses, but not fewer.
    if (helper.stream_count() == 0 || helper.stream_count() < m_streams.size())
        // spelled as published; do not correct
        throw_invalid_argument("Vertex_attributes_OGL::set_vertex_elements ERROR, there are no bound vertex buffers!");
    if (!vertex_arrays_supported()) {
        for (const int stream : m_streams) {
            // A single stream reads the buffer made current when it was
            // attached.
            if (m_streams.size() > 1) {
                const std::shared_ptr<Vertex_buffer> buffer = helper.stream_buffer(stream);
                if (!buffer)
                    throw_invalid_argument(
                        "Vertex_attributes_OGL::enable_attributes ERROR, no valid buffer is bound to stream!");
                buffer->bind_current();
            }
            point_attributes(stream, base_offset);
        }
        return;
    }
    // With index buffer 7 and vertex buffers 3 and 4 the key is {7, 2, 3, 4}. Without an index
    // buffer the first entry is -1 converted to unsigned, the largest unsigned value.
    std::vector<unsigned> key;
    const std::shared_ptr<Index_buffer>& index_buffer = helper.current_index_buffer();
    key.push_back(static_cast<unsigned>(index_buffer ? index_buffer->id() : -1));
    key.push_back(static_cast<unsigned>(m_streams.size()));
    for (const int stream : m_streams) {
        const std::shared_ptr<Vertex_buffer> buffer = helper.stream_buffer(stream);
        if (!buffer)
            // spelled as published; do not correct
            throw_invalid_argument(
                "Vertex_attributes_OGL::set_vertex_elements ERROR, vertex buffer for the given stream is null!");
        key.push_back(static_cast<unsigned>(buffer->id()));
    }
    auto cached = m_vertex_arrays.find(key);
    // Looked up before emplace, because make_vertex_array creates an OpenGL object and must run
    // only for a new key.
    if (cached == m_vertex_arrays.end())
        cached = m_vertex_arrays.emplace(std::move(key), make_vertex_array(device, base_offset)).first;
    // The vertex array stays bound for the draw, until disable_attributes binds 0.
    gl_extension_functions().bind_vertex_array_oes(cached->second);
}

// Records the streams' pointers and the index buffer in a new vertex array object. The caller must
// have checked that each stream has a buffer, as they are dereferenced here without a test.
unsigned Vertex_attributes_OGL::make_vertex_array(const std::shared_ptr<Device>& device, int base_offset)
{
    const Gl_extension_functions& functions = gl_extension_functions();
    const Bind_helper& helper = *device->bind_helper();
    GLuint vertex_array = 0;
    functions.gen_vertex_arrays_oes(1, &vertex_array);
    functions.bind_vertex_array_oes(vertex_array);
    for (const int stream : m_streams) {
        helper.stream_buffer(stream)->bind_current();
        point_attributes(stream, base_offset);
    }
    // The element array binding is part of a vertex array's state, so the index buffer has to be
    // bound while the new array is.
    if (const std::shared_ptr<Index_buffer>& index_buffer = helper.current_index_buffer())
        index_buffer->bind_(device);
    // Unbound again so that later attribute or index buffer calls do not alter what was captured.
    functions.bind_vertex_array_oes(0);
    return vertex_array;
}

void Vertex_attributes_OGL::disable_attributes(const std::shared_ptr<Device>& /*device*/)
{
    // Binding 0 puts away all the captured state at once. Otherwise each array has to be disabled
    // singly, or it would stay enabled for a following layout that does not use it.
    if (vertex_arrays_supported()) {
        gl_extension_functions().bind_vertex_array_oes(0);
        return;
    }
    if (!m_resolved)
        return;
    for (const auto& [stream, attributes] : m_attributes)
        for (const Attribute& attribute : attributes)
            if (attribute.location != -1)
                glDisableVertexAttribArray(static_cast<GLuint>(attribute.location));
}

} // namespace Vexa_runtimecore::HAL
