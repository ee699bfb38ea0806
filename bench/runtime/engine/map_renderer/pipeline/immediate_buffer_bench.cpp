// Aim: an immediate-buffer apply writes at least 0.9 of the vertices per second of one whole glBufferData of the same
// bytes on the same context (the apply adds the staged copies of retained regions and the origin shift of every
// sequence). Each apply follows an in-place rewrite of one sequence, so it rewrites all of them through one discard
// lock; the peer uploads the same vertex words, staged before timing, in one call. Both end with glFinish. On llvmpipe
// through the hal tests' EGL fixture.
#include "hal/resources/Device.h"
#include "map_renderer/sequences/Immediate_graphic_buffer.h"
#include "map_renderer/sequences/Point_sequence.h"

#include "gl_fixture.h"

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

namespace {

constexpr int sequence_count = 1000;
constexpr int vertices_each = 60;
constexpr std::int64_t vertex_total = static_cast<std::int64_t>(sequence_count) * vertices_each;

struct Immediate_scene
{
    Immediate_scene()
    {
        buffer->set_origin(0, 0);
        for (int i = 0; i < sequence_count; ++i) {
            auto sequence
                = Point_sequence::create(nullptr, i % 50, i / 50, { i, 0, 0 }, 0xff2080c0u, 1, vertices_each, 0);
            for (int v = 0; v < vertices_each; ++v)
                sequence->add_vertex({ v * 0.25, v * 0.5 }, { 1, -1 }, { 0, 1 }, 0xff2080c0u);
            sequence->add_to_buffer(buffer);
            sequences.push_back(std::move(sequence));
        }
        buffer->apply_pending_updates(device, 7);
    }

    Gl_fixture gl { 16, 16 };
    std::shared_ptr<HAL::Device> device = HAL::Device::create(1, nullptr);
    std::shared_ptr<Graphic_buffer> buffer = Graphic_buffer::create(nullptr, 0, true);
    std::vector<std::shared_ptr<Point_sequence>> sequences;
};

void engine_immediate_apply(benchmark::State& state)
{
    Immediate_scene scene;
    std::uint8_t alpha = 0;
    for (auto _ : state) {
        scene.sequences[0]->set_alpha(++alpha);
        benchmark::DoNotOptimize(scene.buffer->apply_pending_updates(scene.device, 4));
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * vertex_total);
}

void gl_buffer_data_whole(benchmark::State& state)
{
    Immediate_scene scene;
    std::vector<std::uint32_t> words;
    for (const auto& sequence : scene.sequences)
        words.insert(words.end(), sequence->vertex_store().words.begin(), sequence->vertex_store().words.end());
    GLuint name = 0;
    glGenBuffers(1, &name);
    glBindBuffer(GL_ARRAY_BUFFER, name);
    const auto bytes = static_cast<GLsizeiptr>(words.size() * sizeof(std::uint32_t));
    for (auto _ : state) {
        glBufferData(GL_ARRAY_BUFFER, bytes, words.data(), GL_DYNAMIC_DRAW);
        glFinish();
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &name);
    state.SetItemsProcessed(state.iterations() * vertex_total);
}

} // namespace

BENCHMARK(engine_immediate_apply)->Unit(benchmark::kMicrosecond);
BENCHMARK(gl_buffer_data_whole)->Unit(benchmark::kMicrosecond);
