// Vertex uploads through Vertex_buffer_OGL beside the same OpenGL ES calls
// issued raw on the same context and data, and vertex layouts enabled per
// draw.
//
// set_data adds the Bind_helper's check of the current buffer and the
// high-water mark to glBufferData/glBufferSubData; lock adds them to
// glMapBufferOES (aim: at least 0.9 each). enable_attributes is measured
// beside the raw attribute pointers it replaces: with vertex array objects a
// draw costs one bind; run with
// MESA_EXTENSION_OVERRIDE=-GL_OES_vertex_array_object for the path without.

#include "hal/device/gl_extensions.h"
#include "hal/device/graphics_api.h"
#include "hal/resources/Device.h"
#include "hal/resources/Shader_program_OGL.h"
#include "hal/resources/Vertex_attributes_OGL.h"
#include "hal/resources/Vertex_buffer_OGL.h"

#include "gl_fixture.h"
#include "support/Ratio_reporter.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

using namespace Vexa_runtimecore::HAL;

namespace {

// The draw sequences' vertex.
constexpr int vertex_bytes = 32;
// same_results compares GL_BUFFER_USAGE with that of a raw GL_DYNAMIC_DRAW buffer, so this value
// has to lead to the same usage or main stops before measuring.
constexpr int usage_dynamic = 4;

// The fixture is allocated on first use and never deleted, so no destructor tears down the context
// at exit while other statics may still hold GL objects.
Gl_fixture& context()
{
    static Gl_fixture& gl = *new Gl_fixture(16, 16);
    return gl;
}

// Kept alive to the end of the process in the same way as the context. The first call has to come
// after context(), which main takes care of.
const std::shared_ptr<Device>& device()
{
    static const std::shared_ptr<Device>& shared = *new std::shared_ptr<Device>(Device::create(1, nullptr));
    return shared;
}

std::vector<std::uint8_t> vertex_bytes_of(int size)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    return bytes;
}

// One percent of the buffer, whole vertices, at offsets that walk it.
int region_size(int size)
{
    // For 65536 bytes: 65536 / 100 = 655, 655 / 32 = 20 whole vertices, so 640 bytes. The maximum
    // keeps one vertex for buffers too small to have a whole one in their hundredth.
    return std::max(vertex_bytes, size / 100 / vertex_bytes * vertex_bytes);
}

// Wraps the step over the regions that fit entirely. For 65536 bytes there are 65536 / 640 = 102,
// so step 101 gives offset 64640, ending at 65280, and step 102 returns to 0. An update thus never
// runs past the end of the buffer.
int region_offset(std::int64_t step, int size)
{
    const int region = region_size(size);
    return static_cast<int>(step % (size / region)) * region;
}

// Returns a buffer with storage but undefined contents, and leaves it bound to GL_ARRAY_BUFFER;
// callers rely on that binding for their first glBufferSubData. The caller deletes the name.
GLuint raw_buffer(int size)
{
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, size, nullptr, GL_DYNAMIC_DRAW);
    return buffer;
}

void engine_whole(benchmark::State& bench)
{
    const int size = static_cast<int>(bench.range(0));
    const std::vector<std::uint8_t> data = vertex_bytes_of(size);
    const auto buffer = Vertex_buffer::create(device(), size, usage_dynamic);
    for (auto _ : bench)
        buffer->set_data(device(), data.data(), 0, size, false, false);
    // The timer has stopped by now, so the figures cover the cost of issuing the calls. The finish
    // drains the queued work so that it does not spill into the next benchmark.
    glFinish();
    // Items are vertices: 65536 / 32 = 2048 for each upload of the smallest size.
    bench.SetItemsProcessed(bench.iterations() * (size / vertex_bytes));
}

void raw_whole(benchmark::State& bench)
{
    const int size = static_cast<int>(bench.range(0));
    const std::vector<std::uint8_t> data = vertex_bytes_of(size);
    GLuint buffer = raw_buffer(size);
    for (auto _ : bench) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        // Specifying the store anew with null lets the driver hand out fresh memory instead of
        // waiting for work that still reads the old contents.
        glBufferData(GL_ARRAY_BUFFER, size, nullptr, GL_DYNAMIC_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, size, data.data());
    }
    glFinish();
    glDeleteBuffers(1, &buffer);
    bench.SetItemsProcessed(bench.iterations() * (size / vertex_bytes));
}

void engine_region(benchmark::State& bench)
{
    const int size = static_cast<int>(bench.range(0));
    const std::vector<std::uint8_t> data = vertex_bytes_of(size);
    const auto buffer = Vertex_buffer::create(device(), size, usage_dynamic);
    // Fills the whole buffer before timing, so the loop measures partial updates of a buffer that
    // already holds data. raw_region does the same.
    buffer->set_data(device(), data.data(), 0, size, false, false);
    std::int64_t step = 0;
    for (auto _ : bench)
        buffer->set_data(device(), data.data(), region_offset(++step, size), region_size(size), false, false);
    glFinish();
    bench.SetItemsProcessed(bench.iterations() * (region_size(size) / vertex_bytes));
}

void raw_region(benchmark::State& bench)
{
    const int size = static_cast<int>(bench.range(0));
    const std::vector<std::uint8_t> data = vertex_bytes_of(size);
    GLuint buffer = raw_buffer(size);
    glBufferSubData(GL_ARRAY_BUFFER, 0, size, data.data());
    std::int64_t step = 0;
    for (auto _ : bench) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferSubData(GL_ARRAY_BUFFER, region_offset(++step, size), region_size(size), data.data());
    }
    glFinish();
    glDeleteBuffers(1, &buffer);
    bench.SetItemsProcessed(bench.iterations() * (region_size(size) / vertex_bytes));
}

void engine_lock(benchmark::State& bench)
{
    const int size = static_cast<int>(bench.range(0));
    const std::vector<std::uint8_t> data = vertex_bytes_of(size);
    const auto buffer = Vertex_buffer::create(device(), size, usage_dynamic);
    for (auto _ : bench) {
        void* pointer = nullptr;
        // A failed lock leaves nothing to write to, so the loop is left at once, before the
        // memcpy.
        if (!buffer->lock(device(), &pointer, 0, size, true, false)) {
            bench.SkipWithError("no OES_mapbuffer");
            break;
        }
        std::memcpy(pointer, data.data(), data.size());
        buffer->unlock(device());
    }
    glFinish();
    bench.SetItemsProcessed(bench.iterations() * (size / vertex_bytes));
}

void raw_lock(benchmark::State& bench)
{
    const int size = static_cast<int>(bench.range(0));
    const std::vector<std::uint8_t> data = vertex_bytes_of(size);
    const Gl_extension_functions& functions = gl_extension_functions();
    GLuint buffer = raw_buffer(size);
    for (auto _ : bench) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        // Gives the buffer a new store before mapping, so that the map need not wait for earlier
        // use of the old one. The mapping is write only, the one access OES_mapbuffer offers.
        glBufferData(GL_ARRAY_BUFFER, size, nullptr, GL_DYNAMIC_DRAW);
        void* pointer = functions.map_buffer_oes(GL_ARRAY_BUFFER, GL_WRITE_ONLY_OES);
        std::memcpy(pointer, data.data(), data.size());
        // The pointer is dead after this, and the next iteration maps again.
        functions.unmap_buffer_oes(GL_ARRAY_BUFFER);
    }
    glFinish();
    glDeleteBuffers(1, &buffer);
    bench.SetItemsProcessed(bench.iterations() * (size / vertex_bytes));
}

// The sequence vertex's five attributes, as the sequence shaders read them.
const std::vector<Vertex_element> sequence_elements { { 0, 0, 2, "mapcoor", 0 }, { 4, 0, 2, "vertex", 8 },
    { 1, 0, 2, "tex_coord", 16 }, { 5, 0, 4, "color", 24 }, { 6, 0, 4, "id", 28 } };

// A program reading all five.
const std::shared_ptr<Shader_program>& sequence_program()
{
    // Each of the five attributes feeds gl_Position or the varying. A linker may drop an attribute
    // that has no effect, and its location would then be -1, so an edit to the shader must keep
    // all of them in use.
    static const std::shared_ptr<Shader_program>& program = *new std::shared_ptr<Shader_program>(Shader_program::create(
        device(),
        "attribute vec2 mapcoor; attribute vec2 vertex; attribute vec2 tex_coord; attribute vec4 color;"
        "attribute vec4 id; varying vec4 v;"
        "void main() { v = color + id + vec4(tex_coord, 0.0, 0.0); gl_Position = vec4(mapcoor + vertex, 0.0, 1.0); }",
        "precision mediump float; varying vec4 v; void main() { gl_FragColor = v; }", "sequence"));
    return program;
}

GLuint program_name()
{
    // The cast is unchecked: it holds only while Shader_program::create returns the OGL class for
    // the API chosen in main.
    return std::static_pointer_cast<Shader_program_OGL>(sequence_program())->program_name();
}

// Measures only switching the layout on and off; nothing is drawn, so the buffer's contents do not
// matter. The elements are set first, then matched to the program, and the buffer is in use before
// the first enable.
void engine_enable_attributes(benchmark::State& bench)
{
    const auto buffer = Vertex_buffer::create(device(), 1 << 16, usage_dynamic);
    const auto layout = std::make_shared<Vertex_attributes_OGL>();
    layout->set_vertex_elements(device(), sequence_elements, { { 0, vertex_bytes } });
    if (!layout->bind_to_program(device(), sequence_program())) {
        bench.SkipWithError("the sequence program lacks an attribute");
        return;
    }
    buffer->use(device(), vertex_bytes);
    for (auto _ : bench) {
        layout->enable_attributes(device(), 0);
        layout->disable_attributes(device());
    }
    buffer->unbind(device());
    glFinish();
    bench.SetItemsProcessed(bench.iterations());
}

// The locations come in the order of sequence_elements, and point_raw_attributes relies on that
// when it uses one index for both.
std::vector<GLuint> attribute_locations()
{
    std::vector<GLuint> locations;
    for (const Vertex_element& element : sequence_elements)
        locations.push_back(static_cast<GLuint>(glGetAttribLocation(program_name(), element.name.c_str())));
    return locations;
}

void point_raw_attributes(GLuint buffer, const std::vector<GLuint>& locations)
{
    // glVertexAttribPointer records whichever buffer is bound at the time of the call, so the bind
    // has to come before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (std::size_t i = 0; i < sequence_elements.size(); ++i) {
        const Vertex_element& element = sequence_elements[i];
        // Keys 5 and 6, color and id, are four normalised bytes each; the rest are pairs of
        // floats. That adds up to the stride: 3 × 8 + 2 × 4 = 32 bytes.
        const bool bytes = element.semantic_key >= 5;
        glEnableVertexAttribArray(locations[i]);
        // With a buffer bound, the pointer argument is read as a byte offset into it, hence the
        // integer cast to a pointer.
        glVertexAttribPointer(locations[i], element.components, bytes ? GL_UNSIGNED_BYTE : GL_FLOAT,
            bytes ? GL_TRUE : GL_FALSE, vertex_bytes,
            reinterpret_cast<const void*>(static_cast<std::intptr_t>(element.offset)));
    }
}

void raw_attribute_pointers(benchmark::State& bench)
{
    GLuint buffer = raw_buffer(1 << 16);
    const std::vector<GLuint> locations = attribute_locations();
    for (auto _ : bench) {
        point_raw_attributes(buffer, locations);
        // Disabling belongs to the timed work, as it does in the engine's loop.
        for (const GLuint location : locations)
            glDisableVertexAttribArray(location);
    }
    glFinish();
    glDeleteBuffers(1, &buffer);
    bench.SetItemsProcessed(bench.iterations());
}

// A multiplier of 16 yields the sizes 65536, 1048576 and 16777216. They become the name suffixes
// that main spells out for its pairs, so the range and those strings change together.
BENCHMARK(engine_whole)->RangeMultiplier(16)->Range(64 << 10, 16 << 20);
BENCHMARK(raw_whole)->RangeMultiplier(16)->Range(64 << 10, 16 << 20);
BENCHMARK(engine_region)->RangeMultiplier(16)->Range(64 << 10, 16 << 20);
BENCHMARK(raw_region)->RangeMultiplier(16)->Range(64 << 10, 16 << 20);
BENCHMARK(engine_lock)->RangeMultiplier(16)->Range(64 << 10, 16 << 20);
BENCHMARK(raw_lock)->RangeMultiplier(16)->Range(64 << 10, 16 << 20);
BENCHMARK(engine_enable_attributes);
BENCHMARK(raw_attribute_pointers);

// What a draw would read of every attribute: enabled, components, type,
// normalised, stride, offset, and the buffer's size and usage.
std::vector<GLint> attribute_state(const std::vector<GLuint>& locations)
{
    // Each location adds eight values: five attribute parameters, the offset, and the buffer's
    // size and usage. Two states can be compared directly only if the locations are given in the
    // same order.
    std::vector<GLint> state;
    for (const GLuint location : locations) {
        for (const GLenum name : { GL_VERTEX_ATTRIB_ARRAY_ENABLED, GL_VERTEX_ATTRIB_ARRAY_SIZE,
                 GL_VERTEX_ATTRIB_ARRAY_TYPE, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, GL_VERTEX_ATTRIB_ARRAY_STRIDE }) {
            GLint value = 0;
            glGetVertexAttribiv(location, name, &value);
            state.push_back(value);
        }
        void* offset = nullptr;
        glGetVertexAttribPointerv(location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &offset);
        state.push_back(static_cast<GLint>(reinterpret_cast<std::intptr_t>(offset)));
        GLint buffer = 0;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
        // Buffer parameters can be queried only through a binding target, so the attribute's
        // buffer is bound here. The function leaves the last one bound.
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(buffer));
        for (const GLenum name : { GL_BUFFER_SIZE, GL_BUFFER_USAGE }) {
            GLint value = 0;
            glGetBufferParameteriv(GL_ARRAY_BUFFER, name, &value);
            state.push_back(value);
        }
    }
    return state;
}

// The engine's layout over a buffer it filled and the raw pointers over a
// buffer filled raw leave the same attributes and buffers behind.
bool same_results()
{
    // Runs the engine's path and the raw path one after the other over equal data and compares the
    // attribute states. The buffers' bytes are not read back, only their size and usage. A pending
    // GL error also makes the result false.
    const int size = 1 << 16;
    const std::vector<std::uint8_t> data = vertex_bytes_of(size);
    const auto buffer = Vertex_buffer::create(device(), size, usage_dynamic);
    buffer->set_data(device(), data.data(), 0, size, false, false);
    const auto layout = std::make_shared<Vertex_attributes_OGL>();
    layout->set_vertex_elements(device(), sequence_elements, { { 0, vertex_bytes } });
    if (!layout->bind_to_program(device(), sequence_program()))
        return false;
    const std::vector<GLuint> locations = attribute_locations();
    buffer->use(device(), vertex_bytes);
    layout->enable_attributes(device(), 0);
    // Read while the layout is enabled, because disabling it would change the very flags being
    // recorded.
    std::vector<GLint> engine = attribute_state(locations);
    // The engine's attributes are switched off and its buffer released before the raw half starts,
    // so that the second state comes from the raw calls alone.
    layout->disable_attributes(device());
    buffer->unbind(device());

    GLuint raw = raw_buffer(size);
    glBufferSubData(GL_ARRAY_BUFFER, 0, size, data.data());
    point_raw_attributes(raw, locations);
    std::vector<GLint> peer = attribute_state(locations);
    for (const GLuint location : locations)
        glDisableVertexAttribArray(location);
    glDeleteBuffers(1, &raw);
    // The buffer names differ, as two buffers' must: each state lists the
    // attributes of its own.
    return engine == peer && glGetError() == GL_NO_ERROR;
}

} // namespace

int main(int argc, char** argv)
{
    std::printf("Vertex uploads: set_data and lock add the bind check and the high-water mark to the raw calls "
                "(aim >= 0.9); enable_attributes beside the raw attribute pointers it replaces.\n");
    set_graphics_api(1);
    // Creates the GL context before the first device() call and before any GL work below.
    context();
    // Decided at the first layout; the benchmark's own decides it here.
    Vertex_attributes_OGL().set_vertex_elements(device(), sequence_elements, { { 0, vertex_bytes } });
    // Tells the reader which path the engine_enable_attributes figures belong to, one bind or
    // separate pointers.
    std::printf("vertex array objects: %s\n", Vertex_attributes_OGL::vertex_arrays_supported() ? "yes" : "no");
    // Timings of two paths that set up different state would not be comparable, so the program
    // ends with status 1 before any benchmark runs.
    if (!same_results()) {
        std::fprintf(stderr, "the engine's layout and the raw attribute pointers differ\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    std::vector<std::pair<std::string, std::string>> pairs;
    // Three sizes by three kinds give nine pairs such as engine_whole/65536 with raw_whole/65536.
    // The attribute pair takes no size argument, so it is added separately, without a suffix.
    for (const char* size : { "65536", "1048576", "16777216" })
        for (const char* kind : { "whole", "region", "lock" })
            pairs.emplace_back(std::string("engine_") + kind + "/" + size, std::string("raw_") + kind + "/" + size);
    pairs.emplace_back("engine_enable_attributes", "raw_attribute_pointers");
    Ratio_reporter reporter(pairs, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
