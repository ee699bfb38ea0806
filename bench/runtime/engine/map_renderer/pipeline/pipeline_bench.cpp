// Marker sequences built per second for 10k simple markers whose glyph is
// cached, beside the raw vertex write of the same quads into point sequences
// (no Debian peer builds marker quads; aim: at least 0.5 of the raw write, as
// the factory adds the texture key, the glyph look-up and the rotation); 10k
// simple lines (three points, joined) and 10k outlined simple fills built
// per second, their textures cached; 10k labels of a text symbol (one label
// image, cached) and 10k glyph-by-glyph texts of a texture font symbol (its
// glyphs and laid-out quads cached) per second; then snap_spacing per second
// beside std::exp2(std::ceil(std::log2(x))).
#include "cim_rasterizer/drawing/initialize_cim_rasterizer.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "map_renderer/pipeline/Multi_sequence.h"
#include "map_renderer/pipeline/Sequence_factory.h"
#include "map_renderer/pipeline/Vector_pipeline.h"
#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/sequences/Point_sequence.h"
#include "map_renderer/shaders/snap_spacing.h"
#include "map_renderer/symbols/Simple_fill_symbol.h"
#include "map_renderer/symbols/Simple_line_symbol.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"
#include "map_renderer/symbols/Texture_font_symbol.h"
#include "map_renderer/textures/Texture_glyph.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

namespace {

constexpr int marker_count = 10000;

std::vector<std::shared_ptr<Geometry::Geometry>> marker_points()
{
    std::vector<std::shared_ptr<Geometry::Geometry>> points;
    for (int i = 0; i < marker_count; ++i)
        points.push_back(std::make_shared<Geometry::Point>(i % 100, i / 100));
    return points;
}

struct Marker_scene
{
    Marker_scene()
    {
        Cim_rasterizer::initialize_cim_rasterizer();
        symbol->set_angle(30);
        // The glyph is rasterised once, before timing.
        glyph_sequence = factory->create_sequences(symbol, points[0], {}, 15, 1, 0, 0, false)->at(0);
    }

    std::shared_ptr<Vector_pipeline> pipeline = Vector_pipeline::create();
    std::shared_ptr<Graphic_buffer> buffer = Graphic_buffer::create(pipeline, 0, false);
    std::shared_ptr<Sequence_factory> factory = Sequence_factory::create(buffer, -1, 1, 1);
    std::shared_ptr<Simple_marker_symbol> symbol
        = std::make_shared<Simple_marker_symbol>(Simple_marker_symbol::circle, 12, Color(255, 140, 0, 255));
    std::vector<std::shared_ptr<Geometry::Geometry>> points = marker_points();
    std::shared_ptr<Sequence> glyph_sequence;
};

void engine_marker_sequences(benchmark::State& state)
{
    Marker_scene scene;
    for (auto _ : state) {
        for (const auto& point : scene.points)
            benchmark::DoNotOptimize(scene.factory->create_sequences(scene.symbol, point, {}, 15, 1, 0, 0, false));
    }
    state.SetItemsProcessed(state.iterations() * marker_count);
}

// The same quads: one point sequence per marker and its six vertices
// written from corners computed before timing.
void raw_marker_quads(benchmark::State& state)
{
    Marker_scene scene;
    const auto texture = scene.glyph_sequence->texture_source();
    const Sequence::Quad_corner a { { 0, 0 }, { -8, 8 }, { 0, 1 }, 0xffffffffu };
    const Sequence::Quad_corner b { { 0, 0 }, { -8, -8 }, { 0, 0 }, 0xffffffffu };
    const Sequence::Quad_corner c { { 0, 0 }, { 8, 8 }, { 1, 1 }, 0xffffffffu };
    const Sequence::Quad_corner d { { 0, 0 }, { 8, -8 }, { 1, 0 }, 0xffffffffu };
    for (auto _ : state) {
        for (const auto& point : scene.points) {
            const auto& xy = static_cast<const Geometry::Point&>(*point).get_xy();
            auto sequence = Point_sequence::create(texture, xy.x, xy.y, {}, 0xffffffffu, 1, 0, -1);
            sequence->add_quad(a, b, c, d);
            benchmark::DoNotOptimize(std::make_shared<Multi_sequence>(std::move(sequence)));
        }
    }
    state.SetItemsProcessed(state.iterations() * marker_count);
}

// 10k shapes of a 100 × 100 grid, three points each for lines, four for
// squares.
std::vector<std::shared_ptr<Geometry::Geometry>> shapes(bool areas)
{
    std::vector<std::shared_ptr<Geometry::Geometry>> made;
    for (int i = 0; i < marker_count; ++i) {
        const double x = i % 100 * 10;
        const double y = i / 100 * 10;
        std::shared_ptr<Geometry::Multi_path> path;
        if (areas)
            path = std::make_shared<Geometry::Polygon>();
        else
            path = std::make_shared<Geometry::Polyline>();
        path->start_path(x, y);
        path->line_to(x + 8, y);
        path->line_to(x + 8, y + 8);
        if (areas)
            path->line_to(x, y + 8);
        made.push_back(std::move(path));
    }
    return made;
}

void build_all(benchmark::State& state, const std::shared_ptr<Symbol>& symbol,
    const std::vector<std::shared_ptr<Geometry::Geometry>>& geometries)
{
    Marker_scene scene;
    // Textures made once, before timing.
    scene.factory->create_sequences(symbol, geometries[0], {}, 0, 1, 0, 0, false);
    for (auto _ : state) {
        for (const auto& geometry : geometries)
            benchmark::DoNotOptimize(scene.factory->create_sequences(symbol, geometry, {}, 0, 1, 0, 0, false));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(geometries.size()));
}

void engine_line_sequences(benchmark::State& state)
{
    build_all(state, std::make_shared<Simple_line_symbol>(Color(0, 0, 0, 255), 2.0f, Simple_line_symbol::solid),
        shapes(false));
}

void engine_fill_sequences(benchmark::State& state)
{
    auto fill = std::make_shared<Simple_fill_symbol>();
    fill->set_color(Color(0, 0, 255, 255));
    fill->set_outline(std::make_shared<Simple_line_symbol>(Color(0, 0, 0, 255), 1.0f, Simple_line_symbol::solid));
    build_all(state, fill, shapes(true));
}

Text_font bench_font()
{
    Text_font font;
    font.family = "DejaVu Sans";
    font.size = 12;
    return font;
}

void engine_label_sequences(benchmark::State& state)
{
    Marker_scene scene;
    const auto label = std::make_shared<Text_symbol>("Main Street", bench_font(), Text_properties());
    // A label image lives while a sequence shows it: this one keeps it
    // cached for the timed builds.
    const auto shown = scene.factory->create_sequences(label, scene.points[0], {}, 0, 1, 0, 0, false);
    for (auto _ : state) {
        for (const auto& point : scene.points)
            benchmark::DoNotOptimize(scene.factory->create_sequences(label, point, {}, 0, 1, 0, 0, false));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(scene.points.size()));
}

void engine_glyph_text_sequences(benchmark::State& state)
{
    Text_properties bordered;
    bordered.border_line_size = 1;
    build_all(state, Texture_font_symbol::make("Main Street", bench_font(), bordered), marker_points());
}

std::vector<double> resolutions()
{
    std::vector<double> values;
    for (int i = 0; i < 1024; ++i)
        values.push_back(std::ldexp(1.0 + (i % 97) / 97.0, i % 40 - 20));
    return values;
}

void engine_snap_spacing(benchmark::State& state)
{
    const auto values = resolutions();
    for (auto _ : state)
        for (const double x : values)
            benchmark::DoNotOptimize(snap_spacing(x));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void exp2_ceil_log2(benchmark::State& state)
{
    const auto values = resolutions();
    for (auto _ : state)
        for (const double x : values)
            benchmark::DoNotOptimize(std::exp2(std::ceil(std::log2(x))));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

} // namespace

BENCHMARK(engine_marker_sequences)->Unit(benchmark::kMillisecond);
BENCHMARK(raw_marker_quads)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_line_sequences)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_fill_sequences)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_label_sequences)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_glyph_text_sequences)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_snap_spacing);
BENCHMARK(exp2_ceil_log2);

BENCHMARK_MAIN();
