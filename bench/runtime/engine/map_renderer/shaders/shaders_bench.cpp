// Frames of line and area sequences drawn through the sequence shaders and
// the draw visitor on llvmpipe, as vertices per second and frame time,
// beside one bare vertex buffer of the same vertices drawn with one
// glDrawArrays with the family's program (the physical limit; aim: at least
// 0.8 of it); then glyph requests per second for cached keys from 1 and 8
// threads.
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "hal/device/Device_state.h"
#include "hal/resources/Device.h"
#include "hal/resources/Texture_ogl.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/sequences/Area_sequence.h"
#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/sequences/Line_sequence.h"
#include "map_renderer/sequences/Sequence_tessellator.h"
#include "map_renderer/shaders/Seq_shaders_area_ogl.h"
#include "map_renderer/shaders/Seq_shaders_line_ogl.h"
#include "map_renderer/shaders/Sequence_draw_visitor.h"
#include "map_renderer/textures/Texture_glyph.h"
#include "map_renderer/textures/Texture_mosaic.h"
#include "map_renderer/textures/Textures_manager.h"

#include "gl_draw_context.h"
#include "gl_fixture.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

namespace {

// Builds a repeatable scene and times two ways of drawing it. Scene owns the device, the display
// state and the sequences; engine_frame calls its frame() in the timed loop, while bare_frame
// takes the vertices, matrices and texture from such a scene and issues raw GL calls. Both fill
// the scene from one fixed seed, so equal counts give equal vertices and the rates can be
// compared. The glyph benchmark stands apart: its threads share one textures manager that is
// filled before the first timed request.
constexpr int view_side = 256;

// A 256 × 256 view at one map unit per pixel with a buffer of `count` line
// or area sequences, textures uploaded and runs built by a first frame.
struct Scene
{
    // The steps depend on their order: the glyph is requested before the sequences that use it,
    // and the textures are uploaded and blending set before the first draw. Because that draw
    // happens here, its one-time work stays out of the benchmark loops.
    explicit Scene(int count, bool lines)
    {
        display->set_view({ 128, 128 }, { 128, 128 }, false, 1.0, 0);
        display->drawing_origin = { 0, 0 };
        buffer->set_origin(0, 0);
        // The fixed seed puts sequence i at the same place in each scene of the same kind. Shapes
        // may reach past the view edge: a line starting at x = 250 ends at 259.
        std::mt19937 random(7);
        std::uniform_real_distribution<double> place(0, view_side);
        const auto glyph = lines ? context->textures_manager()->line_texture(2, 0)
                                 : context->textures_manager()->fill_pattern_texture(6);
        for (int i = 0; i < count; ++i) {
            const double x = place(random);
            const double y = place(random);
            if (lines) {
                auto line = Line_sequence::create(glyph->mosaic.lock(), 0, 0, {}, 0xFF2040C0u, i + 1, 0, 0);
                Geometry::Polyline path;
                path.start_path(x, y);
                path.line_to(x + 6, y + 3);
                path.line_to(x + 9, y - 2);
                line->add_path_with_joins(path, glyph, 0xFF2040C0u, 1.0);
                line->add_to_buffer(buffer);
                sequences.push_back(line);
            } else {
                Geometry::Polygon square;
                square.start_path(x, y);
                square.line_to(x + 4, y);
                square.line_to(x + 4, y + 4);
                square.line_to(x, y + 4);
                auto area = Area_sequence::create(glyph->mosaic.lock(), 0, 0, {}, 0xFF40C020u, i + 1, 6, 0);
                area->fill(*buffer->tessellator(), square, *glyph, 0xFF40C020u, 1, 1);
                area->add_to_buffer(buffer);
                sequences.push_back(area);
            }
        }
        context->textures_manager()->update_textures(device);
        device->device_state()->set_blend_state_enabled(true);
        device->device_state()->set_blend_function(1, 5, 1, 5);
        frame();
    }

    void frame()
    {
        device->clear_color(0, 0, 0, 0, 1);
        buffer->draw(device, Sequence_draw_visitor::create(-1, device, display), false);
        // GL may return from a draw before the pixels exist; waiting here brings the rasterizing
        // into the measured time. bare_frame ends its loop the same way, so both sides are charged
        // alike.
        glFinish();
    }

    // What the sequences hold (the vertex buffer keeps room to grow).
    int vertex_count() const
    {
        int count = 0;
        for (const auto& sequence : sequences)
            count += sequence->vertex_store().vertex_count();
        return count;
    }

    // Members are built in this order and destroyed in reverse, and the initializers depend on it:
    // context takes device, and buffer takes context. gl stands first, so it exists before the
    // device is created and outlives all the others.
    Gl_fixture gl { view_side, view_side };
    std::shared_ptr<HAL::Device> device = HAL::Device::create(1, nullptr);
    std::shared_ptr<Display_properties> display
        = Display_properties::create(view_side, view_side, 96, 1, { 128, 128 }, 96, 0);
    std::shared_ptr<Gl_draw_context> context = std::make_shared<Gl_draw_context>(device);
    std::shared_ptr<Graphic_buffer> buffer = Graphic_buffer::create(context, 0, false);
    std::vector<std::shared_ptr<Sequence>> sequences;
};

void engine_frame(benchmark::State& state, bool lines)
{
    // Building the scene falls before the loop and is not timed. range(0) counts sequences, not
    // vertices, so the rate below is worked out from the vertices the sequences hold.
    Scene scene(static_cast<int>(state.range(0)), lines);
    for (auto _ : state)
        scene.frame();
    state.SetItemsProcessed(state.iterations() * scene.vertex_count());
    state.counters["vertices"] = scene.vertex_count();
}

void engine_line_frame(benchmark::State& state)
{
    engine_frame(state, true);
}
void engine_area_frame(benchmark::State& state)
{
    engine_frame(state, false);
}

GLuint compiled(GLenum kind, const char* text)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

// The same vertices in one vertex buffer drawn with one glDrawArrays by the
// family's own normal-pass program, its uniforms set once by hand: what the
// GPU costs without the buffer, runs, visitor and device around it.
void bare_frame(benchmark::State& state, bool lines)
{
    // The scene has to live until the function ends: it holds the GL fixture, the texture bound
    // below and the display that supplies the matrices.
    Scene scene(static_cast<int>(state.range(0)), lines);
    std::vector<std::uint8_t> bytes;
    // Copying in creation order keeps overlapping shapes painted in that order. The store holds
    // 4-byte words, hence the factor 4.
    for (const auto& sequence : scene.sequences) {
        const auto& words = sequence->vertex_store().words;
        const auto* first = reinterpret_cast<const std::uint8_t*>(words.data());
        bytes.insert(bytes.end(), first, first + words.size() * 4);
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program,
        compiled(
            GL_VERTEX_SHADER, lines ? Seq_shaders_line_ogl::vertex_text(1) : Seq_shaders_area_ogl::vertex_text(1)));
    glAttachShader(program,
        compiled(GL_FRAGMENT_SHADER,
            lines ? Seq_shaders_line_ogl::fragment_text(1) : Seq_shaders_area_ogl::fragment_text(1)));
    glLinkProgram(program);
    // glUniform calls act on the program in use, so this comes before them, and uniform locations
    // exist only once the program is linked.
    glUseProgram(program);

    Matrix_4x4 world;
    Matrix_4x4 offset;
    Matrix_4x4 texture_matrix;
    scene.display->world_matrix(world);
    scene.display->anti_scale_rotate_matrix(0, true, 1, offset);
    if (lines)
        scene.display->line_texture_matrix(texture_matrix);
    else
        scene.display->pattern_texture_matrix(0, true, 1, texture_matrix);
    glUniformMatrix4fv(glGetUniformLocation(program, "pos_matrix"), 1, GL_FALSE, world.data());
    glUniformMatrix4fv(glGetUniformLocation(program, "tex_matrix"), 1, GL_FALSE, texture_matrix.data());
    if (lines) {
        glUniformMatrix4fv(glGetUniformLocation(program, "o_matrix"), 1, GL_FALSE, offset.data());
        glUniform2f(glGetUniformLocation(program, "opacityXoffsetY"), 1, 0);
    } else {
        glUniform1f(glGetUniformLocation(program, "opacity"), 1);
    }
    glUniform1i(glGetUniformLocation(program, "sampler2d"), 0);
    glActiveTexture(GL_TEXTURE0);
    // All sequences were made from one glyph, so the first one's mosaic serves for all and a
    // single bind is enough. front() needs at least one sequence, and the reference cast throws if
    // the texture is not a Texture_ogl.
    const auto mosaic = scene.sequences.front()->texture_source();
    glBindTexture(GL_TEXTURE_2D, dynamic_cast<const HAL::Texture_ogl&>(*mosaic->texture()).texture_name());

    GLuint vbo = 0;
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_STATIC_DRAW);
    struct Attribute
    {
        const char* name;
        int components;
        GLenum type;
        int offset;
    };
    // Both tables describe the same 32-byte vertex: float pairs from 0, 8 and 16, then four colour
    // bytes at 24. Areas have no attribute for bytes 8 to 15.
    const std::vector<Attribute> attributes = lines
        ? std::vector<Attribute> { { "coord", 2, GL_FLOAT, 0 }, { "vertex", 2, GL_FLOAT, 8 },
              { "tex_coord", 2, GL_FLOAT, 16 }, { "color", 4, GL_UNSIGNED_BYTE, 24 } }
        : std::vector<Attribute> { { "mapcoor", 2, GL_FLOAT, 0 }, { "tex_coord", 2, GL_FLOAT, 16 },
              { "color", 4, GL_UNSIGNED_BYTE, 24 } };
    for (const auto& attribute : attributes) {
        const GLint location = glGetAttribLocation(program, attribute.name);
        glEnableVertexAttribArray(static_cast<GLuint>(location));
        // The call records the buffer bound to GL_ARRAY_BUFFER, so the last argument is a byte
        // offset into vbo and not an address. Byte attributes are normalized: a colour byte of 255
        // reaches the shader as 1.0.
        glVertexAttribPointer(static_cast<GLuint>(location), attribute.components, attribute.type,
            attribute.type == GL_UNSIGNED_BYTE, 32,
            reinterpret_cast<const void*>(static_cast<std::intptr_t>(attribute.offset)));
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // 32 bytes make a vertex and three vertices a triangle, so 96 bytes draw one triangle.
    const auto vertices = static_cast<GLsizei>(bytes.size() / 32);
    for (auto _ : state) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, vertices);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * vertices);
    glDeleteBuffers(1, &vbo);
    glDeleteProgram(program);
}

void bare_line_frame(benchmark::State& state)
{
    bare_frame(state, true);
}
void bare_area_frame(benchmark::State& state)
{
    bare_frame(state, false);
}

// Glyph requests for keys already placed: the read lock's cost per request.
std::shared_ptr<Textures_manager>& cached_manager()
{
    // The static is built once, and threads arriving meanwhile wait for it. All six styles are
    // requested before the manager is handed out, so the timed loop asks only for keys that were
    // requested before.
    static std::shared_ptr<Textures_manager> manager = [] {
        auto made = Textures_manager::create();
        made->init();
        for (int style = 0; style < 6; ++style)
            made->line_texture(3, style);
        return made;
    }();
    return manager;
}

void cached_glyph_requests(benchmark::State& state)
{
    const auto& manager = cached_manager();
    // Threads start at different styles and then walk through all six: of 8 threads, 0 to 5 start
    // at their own number, and 6 and 7 at 0 and 1.
    int style = state.thread_index() % 6;
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager->line_texture(3, style));
        style = (style + 1) % 6;
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

// llvmpipe rasterizes on worker threads, whose work the calling thread's CPU time would miss, so
// the rates use wall-clock time.
BENCHMARK(engine_line_frame)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(bare_line_frame)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(engine_area_frame)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(bare_area_frame)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(cached_glyph_requests)->Threads(1)->Threads(8)->UseRealTime();

BENCHMARK_MAIN();
