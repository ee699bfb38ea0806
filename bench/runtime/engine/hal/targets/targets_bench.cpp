// Textured 256² quads through Tex_quad_shader_program (basic and effects
// programs) and Screen_image_renderer beside the physical limit of the same
// context: a bare glDrawArrays loop of the same quads with one raw program
// (aim >= 0.8 of it). Image_modifiers table rebuilds per second (report).
// An offscreen prepare + finish at 1920 × 1080 beside the bare framebuffer
// bind, clear and draw it amounts to (report). Real time: llvmpipe draws on
// threads of its own, and each iteration ends with glFinish.

#include "hal/device/Device_state.h"
#include "hal/device/graphics_api.h"
#include "hal/kit/Bitmap.h"
#include "hal/resources/Device.h"
#include "hal/resources/Texture_ogl.h"
#include "hal/targets/Image_modifiers.h"
#include "hal/targets/Offscreen_buffer.h"
#include "hal/targets/Screen_image_renderer.h"
#include "hal/targets/Tex_quad_shader_program.h"

#include "gl_fixture.h"
#include "support/Ratio_reporter.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::HAL;

namespace {

// Serves as the fixture's size, the picture's size and the final viewport alike, so a quad over
// the whole view covers 256 × 256 pixels with as many texels.
constexpr int side = 256;
// Each iteration draws this many quads before its one glFinish, which spreads the cost of the
// wait. count_quads multiplies by the same number, so the raw and engine loops must both use it.
constexpr int quads_per_iteration = 64;
constexpr float identity[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
// The corners run left edge first, each edge from bottom to top, which is a valid triangle-strip
// order. In clip coordinates they span the whole viewport.
constexpr Tex_quad_shader_program::Corners whole_view { { { -1, -1 }, { -1, 1 }, { 1, -1 }, { 1, 1 } } };

Gl_fixture& context()
{
    // The reference binds to a heap object that is never deleted, so no destructor runs at exit,
    // when the order of static destruction would matter. The same pattern holds the device and the
    // picture.
    static Gl_fixture& gl = *new Gl_fixture(side, side);
    return gl;
}

const std::shared_ptr<Device>& device()
{
    static const std::shared_ptr<Device>& shared = *new std::shared_ptr<Device>(Device::create(1, nullptr));
    return shared;
}

// Built on first use through device(), so the fixture's context has to exist by then; main sees to
// that.
const std::shared_ptr<Texture>& picture()
{
    static const std::shared_ptr<Texture>& texture = *new std::shared_ptr<Texture>([] {
        auto bitmap = std::make_shared<Kit::Bitmap>();
        bitmap->allocate(side, side);
        // The index counts bytes, four to a pixel: the fourth byte is an opaque alpha and the
        // other three share the pixel's number modulo 251. As 251 is less than the row length of
        // 256, each row is shifted against the one above: pixel 256, the first of the second row,
        // gets 5 and not 0.
        for (int i = 0; i < side * side * 4; ++i)
            bitmap->pixels()[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : (i / 4) % 251);
        Texture_description description;
        description.width = side;
        description.height = side;
        return Texture::create(device(), bitmap, description);
    }());
    return texture;
}

GLuint compile(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    // The null length array tells GL to read the source up to its terminating zero.
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// One raw program and quad: the least any textured quad costs here.
struct Raw_quad
{
    // Makes GL objects, so it needs a current context. That is why the instances are statics
    // inside the benchmark functions, built on first call, and not globals built before main.
    Raw_quad()
    {
        program = glCreateProgram();
        glAttachShader(program,
            compile(GL_VERTEX_SHADER,
                "attribute vec2 p; attribute vec2 t; varying vec2 v; void main() { v = t; "
                "gl_Position = vec4(p, 0.0, 1.0); }"));
        glAttachShader(program,
            compile(GL_FRAGMENT_SHADER,
                "precision mediump float; uniform sampler2D s; uniform float a; varying vec2 v; "
                "void main() { gl_FragColor = texture2D(s, v) * vec4(1.0, 1.0, 1.0, a); }"));
        // Attribute locations take effect only at the next link, so they are bound before
        // glLinkProgram. draw and raw_fbo_1080p then use 0 and 1 without a look-up.
        glBindAttribLocation(program, 0, "p");
        glBindAttribLocation(program, 1, "t");
        glLinkProgram(program);
        // Four vertices of x, y, u, v, 16 bytes each. v is 1 at the bottom (y = -1) and 0 at the
        // top, so the texture's first row lands at the top of the view.
        const float quad[] = { -1, -1, 0, 1, 1, -1, 1, 1, -1, 1, 0, 0, 1, 1, 1, 0 };
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    }
    // Sets all state once and then issues only draw calls, so 64 quads share one set-up. It
    // switches off the two arrays and unbinds program and buffer afterwards, but leaves the
    // texture bound.
    void draw() const
    {
        glUseProgram(program);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
        // With a buffer bound, the pointer argument is a byte offset: 8 skips the two position
        // floats to reach u and v.
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
        glActiveTexture(GL_TEXTURE0);
        // The cast is not checked at run time; it holds only while Texture::create yields a
        // Texture_ogl under the graphics API chosen in main.
        glBindTexture(GL_TEXTURE_2D, std::static_pointer_cast<Texture_ogl>(picture())->texture_name());
        // glUniform calls act on the program in use, so these must follow glUseProgram. The 0.8
        // matches the value the engine benchmarks pass.
        glUniform1i(glGetUniformLocation(program, "s"), 0);
        glUniform1f(glGetUniformLocation(program, "a"), 0.8F);
        for (int i = 0; i < quads_per_iteration; ++i)
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisableVertexAttribArray(0);
        glDisableVertexAttribArray(1);
        glUseProgram(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    GLuint program = 0;
    GLuint buffer = 0;
};

// Call it after the timing loop, when the iteration count is final. kIsRate divides the total by
// the measured time: 10 iterations are 640 quads, and over half a second that gives 1280 quads/s.
void count_quads(benchmark::State& state)
{
    state.counters["quads/s"]
        = benchmark::Counter(double(state.iterations()) * quads_per_iteration, benchmark::Counter::kIsRate);
}

void raw_quads(benchmark::State& state)
{
    // The library may call this function several times while it settles the iteration count; the
    // static compiles the program and fills the buffer only once.
    static const Raw_quad raw;
    for (auto _ : state) {
        raw.draw();
        glFinish();
    }
    count_quads(state);
}

void tex_quads(benchmark::State& state, float brightness)
{
    const auto program = Tex_quad_shader_program::create();
    // A failed set-up marks the benchmark as an error and returns before the timing loop, so no
    // draw runs on an unready program.
    if (!program->setup(device())) {
        state.SkipWithError("setup failed");
        return;
    }
    program->modifiers().set_brightness(brightness);
    for (auto _ : state) {
        // begin sits inside the loop but outside the quad loop, so its cost is shared by 64 quads,
        // just as Raw_quad::draw shares its state set-up.
        program->begin(device(), identity, 0.8F);
        for (int i = 0; i < quads_per_iteration; ++i)
            program->draw_quad(device(), picture(), 1, &whole_view, 1.0F);
        glFinish();
    }
    count_quads(state);
}

void engine_basic_quads(benchmark::State& state)
{
    tex_quads(state, 0);
}

void engine_effects_quads(benchmark::State& state)
{
    tex_quads(state, 40);
}

// There is no begin step here: each of the 64 draws is a complete call, so whatever it sets up per
// call counts against every quad.
void engine_screen_quads(benchmark::State& state)
{
    const auto renderer = Screen_image_renderer::create();
    for (auto _ : state) {
        for (int i = 0; i < quads_per_iteration; ++i)
            renderer->draw(device(), picture(), 0, 0, side, side, side, side, 0.8F);
        glFinish();
    }
    count_quads(state);
}

void modifiers_table_rebuilds(benchmark::State& state)
{
    Image_modifiers modifiers;
    float brightness = 0;
    for (auto _ : state) {
        // The brightness differs on every iteration, so a table kept from the last value would not
        // serve. It climbs by 1 from 0 to 51, then drops to -50 (51 > 50) and climbs again.
        modifiers.set_brightness(brightness = brightness > 50 ? -50 : brightness + 1);
        benchmark::DoNotOptimize(modifiers.lookup_table());
    }
    state.counters["tables/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Nothing is drawn between prepare and end_drawing, so the time is that of the pass itself. The
// viewport is set to the small view just before finish, as raw_fbo_1080p does before its draw.
void engine_offscreen_1080p(benchmark::State& state)
{
    const auto buffer = create_offscreen_buffer();
    for (auto _ : state) {
        buffer->prepare(device(), 1920, 1080);
        buffer->end_drawing(device());
        glViewport(0, 0, side, side);
        buffer->finish(device(), 0.5F);
        glFinish();
    }
}

// The same frame without the engine: a 2048 × 2048 framebuffer object bound,
// cleared and drawn onto the view with the raw program.
void raw_fbo_1080p(benchmark::State& state)
{
    static const Raw_quad raw;
    GLuint texture = 0;
    GLuint framebuffer = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // A null pointer allocates the storage without uploading pixels.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2048, 2048, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps. This texture has only level 0, so without this
    // line it would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    for (auto _ : state) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, 1920, 1080);
        // A clear ignores the viewport, so this touches all 2048 × 2048 pixels and not just 1920 ×
        // 1080.
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, context().framebuffer());
        glViewport(0, 0, side, side);
        glUseProgram(raw.program);
        glBindBuffer(GL_ARRAY_BUFFER, raw.buffer);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisableVertexAttribArray(0);
        glDisableVertexAttribArray(1);
        glFinish();
    }
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
    // The fixture's framebuffer need not be number 0, so it is bound by name for the benchmarks
    // that run after this one.
    glBindFramebuffer(GL_FRAMEBUFFER, context().framebuffer());
}

} // namespace

// UseRealTime appends "/real_time" to the benchmark's name. The pairs in main spell out that
// suffix and must change with it.
BENCHMARK(raw_quads)->UseRealTime();
BENCHMARK(engine_basic_quads)->UseRealTime();
BENCHMARK(engine_effects_quads)->UseRealTime();
BENCHMARK(engine_screen_quads)->UseRealTime();
BENCHMARK(modifiers_table_rebuilds);
BENCHMARK(raw_fbo_1080p)->UseRealTime();
BENCHMARK(engine_offscreen_1080p)->UseRealTime();

int main(int argc, char** argv)
{
    std::printf("Textured 256² quads beside a bare glDrawArrays loop of the same quads (aim >= 0.8); table "
                "rebuilds and the 1080p offscreen pass reported.\n");
    set_graphics_api(1);
    // The context comes first, since making the device and its resources on the next line may
    // already call GL.
    context();
    device()->device_state()->set_blend_state_enabled(true);
    benchmark::Initialize(&argc, argv);
    // Each pair names the engine's benchmark first and its peer second.
    Ratio_reporter reporter({ { "engine_basic_quads/real_time", "raw_quads/real_time" },
                                { "engine_effects_quads/real_time", "raw_quads/real_time" },
                                { "engine_screen_quads/real_time", "raw_quads/real_time" },
                                { "engine_offscreen_1080p/real_time", "raw_fbo_1080p/real_time" } },
        Ratio_reporter::Clock::real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
