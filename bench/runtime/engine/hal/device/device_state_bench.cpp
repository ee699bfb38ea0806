// Render-state changes through Device_state and Device_ogl::apply_states,
// beside the OpenGL ES calls of every record issued raw on the same context.
// Each record is followed by an apply, as a draw would follow it.
//
// Where 90 % of the records repeat the current value, the record's
// suppression skips the redundant calls (aim: at least 1). Where every
// record changes its value the engine issues the same calls as the raw
// sequence and adds the map and the type erasure (aim: at least 0.8).

#include "hal/device/Device_ogl.h"
#include "hal/device/Device_state.h"
#include "hal/device/graphics_api.h"

#include "gl_fixture.h"
#include "support/Ratio_reporter.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace Vexa_runtimecore::HAL;
namespace RS = Vexa_runtimecore::HAL::Render_state;

namespace {

// One recorded state: its kind and up to four values. Raw GL takes the same
// values through the device's tables, looked up once when the stream is made.
struct Record
{
    int kind;
    int values[4];
    GLenum gl_values[4];
};

constexpr int records_per_frame = 1024;
constexpr int stream_length = 16 * records_per_frame;

constexpr GLenum gl_factors[] = { GL_ZERO, GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA };
constexpr int engine_factors[] = { 0, 1, 4, 5 };

// The kinds the engine sets each frame and two it may: blend enabled, blend
// function, cull mode, depth test, scissor rectangle.
std::vector<Record> make_stream(double repeat_fraction)
{
    std::mt19937 random(130);
    std::uniform_real_distribution<double> unit(0, 1);
    const int kinds[] = { RS::Blend_state_enabled::kind, RS::Blend_function::kind, RS::Cull_mode::kind,
        RS::Depth_test_enabled::kind, RS::Scissor_rect::kind };
    Record current[5] = {};
    int blend_phase = 0;
    for (int k = 0; k < 5; ++k)
        current[k].kind = kinds[k];
    std::vector<Record> stream;
    stream.reserve(stream_length);
    for (int i = 0; i < stream_length; ++i) {
        const int k = static_cast<int>(random() % 5);
        Record& record = current[k];
        if (unit(random) >= repeat_fraction) {
            // A new value, always different from the current one.
            switch (record.kind) {
            case RS::Blend_state_enabled::kind:
            case RS::Depth_test_enabled::kind:
                record.values[0] = !record.values[0];
                break;
            case RS::Blend_function::kind: {
                const int f = blend_phase++ % 4;
                const int g = (f + 1) % 4;
                for (int v = 0; v < 4; ++v) {
                    const int factor = v % 2 == 0 ? f : g;
                    record.values[v] = engine_factors[factor];
                    record.gl_values[v] = gl_factors[factor];
                }
                break;
            }
            case RS::Cull_mode::kind:
                record.values[0] = (record.values[0] + 1) % 3;
                break;
            case RS::Scissor_rect::kind:
                record.values[0] = (record.values[0] + 1) % 16;
                record.values[1] = 1;
                record.values[2] = 8;
                record.values[3] = 8;
                break;
            }
        }
        stream.push_back(record);
    }
    return stream;
}

// Both sides dispatch on the record's kind inline, as a caller setting a
// state would.
[[gnu::always_inline]] inline void record(Device_state& state, const Record& r)
{
    switch (r.kind) {
    case RS::Blend_state_enabled::kind:
        state.set_blend_state_enabled(r.values[0] != 0);
        break;
    case RS::Blend_function::kind:
        state.set_blend_function(r.values[0], r.values[1], r.values[2], r.values[3]);
        break;
    case RS::Cull_mode::kind:
        state.set_cull_mode(r.values[0]);
        break;
    case RS::Depth_test_enabled::kind:
        state.set_render_state(RS::Depth_test_enabled { r.values[0] != 0 });
        break;
    case RS::Scissor_rect::kind:
        state.set_render_state(RS::Scissor_rect { r.values[0], r.values[1], r.values[2], r.values[3] });
        break;
    }
}

[[gnu::always_inline]] inline void issue_raw(const Record& r)
{
    switch (r.kind) {
    case RS::Blend_state_enabled::kind:
        r.values[0] ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        break;
    case RS::Blend_function::kind:
        glBlendFuncSeparate(r.gl_values[0], r.gl_values[1], r.gl_values[2], r.gl_values[3]);
        break;
    case RS::Cull_mode::kind:
        glFrontFace(r.values[0] == 1 ? GL_CW : GL_CCW);
        r.values[0] ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        break;
    case RS::Depth_test_enabled::kind:
        r.values[0] ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        break;
    case RS::Scissor_rect::kind:
        glScissor(r.values[0], r.values[1], r.values[2], r.values[3]);
        break;
    }
}

// The state the kinds of the stream leave in OpenGL.
struct Gl_state
{
    GLboolean blend, cull_face, depth_test;
    GLint front_face, blend_factors[4], scissor_box[4];
};

bool operator==(const Gl_state& a, const Gl_state& b)
{
    return a.blend == b.blend && a.cull_face == b.cull_face && a.depth_test == b.depth_test
        && a.front_face == b.front_face && std::equal(a.blend_factors, a.blend_factors + 4, b.blend_factors)
        && std::equal(a.scissor_box, a.scissor_box + 4, b.scissor_box);
}

Gl_state read_state()
{
    Gl_state state {};
    state.blend = glIsEnabled(GL_BLEND);
    state.cull_face = glIsEnabled(GL_CULL_FACE);
    state.depth_test = glIsEnabled(GL_DEPTH_TEST);
    glGetIntegerv(GL_FRONT_FACE, &state.front_face);
    glGetIntegerv(GL_BLEND_SRC_RGB, &state.blend_factors[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &state.blend_factors[1]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &state.blend_factors[2]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &state.blend_factors[3]);
    glGetIntegerv(GL_SCISSOR_BOX, state.scissor_box);
    return state;
}

void reset_state()
{
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    glBlendFunc(GL_ONE, GL_ZERO);
    glScissor(0, 0, 1, 1);
}

// One pass of each side over the stream, kept out of line so that an
// instruction profile shows the two passes side by side.
[[gnu::noinline]] void run_engine(Device_ogl& device, Device_state& state, const std::vector<Record>& stream)
{
    for (int i = 0; i < stream_length; ++i) {
        if (i % records_per_frame == 0)
            state.begin_frame();
        record(state, stream[static_cast<std::size_t>(i)]);
        device.apply_states(state);
        state.clear_pending();
    }
}

[[gnu::noinline]] void run_raw(const std::vector<Record>& stream)
{
    for (const Record& r : stream)
        issue_raw(r);
}

// The engine's applies leave OpenGL where the raw calls leave it.
bool same_final_state(double repeat_fraction)
{
    const std::vector<Record> stream = make_stream(repeat_fraction);
    reset_state();
    run_raw(stream);
    const Gl_state raw = read_state();
    reset_state();
    Device_ogl device;
    Device_state state;
    run_engine(device, state, stream);
    return read_state() == raw;
}

// The records of a stream that reach OpenGL through the engine: on the
// all-changing stream every one must, or the engine would do less work than
// the raw calls.
int records_sent(const std::vector<Record>& stream)
{
    Device_state state;
    int sent = 0;
    for (int i = 0; i < stream_length; ++i) {
        if (i % records_per_frame == 0)
            state.begin_frame();
        record(state, stream[static_cast<std::size_t>(i)]);
        sent += static_cast<int>(state.pending_render_states().size());
        state.clear_pending();
    }
    return sent;
}

Gl_fixture& context()
{
    static Gl_fixture& gl = *new Gl_fixture(16, 16);
    return gl;
}

void engine_states(benchmark::State& bench, double repeat_fraction)
{
    context();
    const std::vector<Record> stream = make_stream(repeat_fraction);
    Device_ogl device;
    Device_state state;
    for (auto _ : bench)
        run_engine(device, state, stream);
    glFinish();
    bench.SetItemsProcessed(bench.iterations() * stream_length);
}

void raw_states(benchmark::State& bench, double repeat_fraction)
{
    context();
    const std::vector<Record> stream = make_stream(repeat_fraction);
    for (auto _ : bench)
        run_raw(stream);
    glFinish();
    bench.SetItemsProcessed(bench.iterations() * stream_length);
}

void engine_mostly_repeating(benchmark::State& bench)
{
    engine_states(bench, 0.9);
}
void raw_mostly_repeating(benchmark::State& bench)
{
    raw_states(bench, 0.9);
}
void engine_all_changing(benchmark::State& bench)
{
    engine_states(bench, 0);
}
void raw_all_changing(benchmark::State& bench)
{
    raw_states(bench, 0);
}

BENCHMARK(engine_mostly_repeating);
BENCHMARK(raw_mostly_repeating);
BENCHMARK(engine_all_changing);
BENCHMARK(raw_all_changing);

} // namespace

int main(int argc, char** argv)
{
    std::printf("All-changing states: the engine issues the raw calls and adds its map and type erasure "
                "(aim >= 0.8); 90 %% repeats: it skips the redundant calls (aim >= 1).\n");
    set_graphics_api(1);
    context();
    if (!same_final_state(0.9) || !same_final_state(0)) {
        std::fprintf(stderr, "the engine and the raw calls leave OpenGL in different states\n");
        return 1;
    }
    if (records_sent(make_stream(0)) != stream_length) {
        std::fprintf(stderr, "the all-changing stream repeats values the engine drops\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(
        {
            { "engine_mostly_repeating", "raw_mostly_repeating" },
            { "engine_all_changing", "raw_all_changing" },
        },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
