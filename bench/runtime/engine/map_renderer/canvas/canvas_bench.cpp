// The canvas path beside its peers. A 1920 x 1080 frame of 10^4 and 10^5
// solid lines drawn by the canvas renderer through an item draw queue, beside
// plain Cairo stroking the same paths into a same-sized surface (aim: at
// least 0.7; items pass through symbol draw items). The same frame of points,
// lines and polygons in thirds, on one thread and split over four layers
// drawn on four threads into one sandwich, beside Cairo drawing the same
// shapes on one thread (the four-thread case compares real time). The image sandwich's
// compose of a 4K frame with 3 and 5 slots, and scale_pixels of a 4K bitmap,
// beside pixman's OVER and masked SRC composites on the same buffers (aim: at
// least 1). The peak resident memory is printed at the end.

#include "support/Ratio_reporter.h"
#include "support/canvas_frame_request.h"

#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "hal/device/display_dpi.h"
#include "hal/kit/Bitmap.h"
#include "map_renderer/canvas/Canvas_renderer.h"
#include "map_renderer/canvas/Image_sandwich.h"
#include "map_renderer/symbols/Simple_fill_symbol.h"
#include "map_renderer/symbols/Simple_line_symbol.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"

#include <benchmark/benchmark.h>

#include <cairo.h>
#include <pixman.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;
using Request = Canvas_layer::Render_properties;

constexpr int width = 1920;
constexpr int height = 1080;

// Short polylines of 2 to 8 vertices within the frame, map units = pixels, y up.
const std::vector<std::vector<Geometry::Point_2D>>& paths(std::size_t count)
{
    static std::vector<std::vector<Geometry::Point_2D>> all;
    if (all.size() < count) {
        std::mt19937 random(154);
        std::uniform_real_distribution<double> x(0, width);
        std::uniform_real_distribution<double> y(0, height);
        std::uniform_real_distribution<double> step(-20, 20);
        std::uniform_int_distribution<int> vertices(2, 8);
        all.resize(count);
        for (auto& path : all) {
            Geometry::Point_2D p { x(random), y(random) };
            for (int i = vertices(random); i > 0; --i) {
                path.push_back(p);
                p = { p.x + step(random), p.y + step(random) };
            }
        }
    }
    return all;
}

// Item n of a mixed frame: a point (n % 3 == 0), a line, or a polygon made
// of the path's vertices.
enum class Shape { point, line, polygon };
Shape shape_of(std::size_t n)
{
    return static_cast<Shape>(n % 3);
}

// Every `step`-th path from `first`, each as a solid 6-point circle at its
// first vertex, a 1-pixel line or a filled polygon: mixed in thirds, or all
// lines.
class Paths_layer : public Canvas_layer
{
public:
    Paths_layer(std::size_t count, bool mixed, std::size_t first = 0, std::size_t step = 1)
        : Canvas_layer(nullptr)
        , m_marker(std::make_shared<Simple_marker_symbol>(Simple_marker_symbol::circle, 6.0f, Color(200, 30, 30, 255)))
        , m_line(std::make_shared<Simple_line_symbol>(Color(30, 60, 200, 255), 0.75f, Simple_line_symbol::solid))
        , m_fill(std::make_shared<Simple_fill_symbol>())
    {
        m_fill->set_color(Color(30, 160, 60, 255));
        const auto& all = paths(count);
        for (std::size_t n = first; n < count; n += step) {
            const auto& path = all[n];
            const Shape shape = mixed ? shape_of(n) : Shape::line;
            if (shape == Shape::point) {
                m_items.push_back({ std::make_shared<Geometry::Point>(path[0].x, path[0].y), m_marker });
                continue;
            }
            std::shared_ptr<Geometry::Multi_path> multi_path;
            if (shape == Shape::line)
                multi_path = std::make_shared<Geometry::Polyline>();
            else
                multi_path = std::make_shared<Geometry::Polygon>();
            multi_path->start_path(path[0].x, path[0].y);
            for (std::size_t i = 1; i < path.size(); ++i)
                multi_path->line_to(path[i].x, path[i].y);
            m_items.push_back({ std::move(multi_path), shape == Shape::line ? m_line : m_fill });
        }
    }

    void draw_items(Item::Queue& queue, const Render_properties&, const std::vector<Geometry::Envelope_2D>&) override
    {
        for (const auto& [geometry, symbol] : m_items) {
            const auto item = queue.acquire();
            item->geometry = geometry;
            item->symbol = symbol;
            queue.submit(item);
        }
    }

private:
    std::shared_ptr<Symbol> m_marker;
    std::shared_ptr<Symbol> m_line;
    std::shared_ptr<Simple_fill_symbol> m_fill;
    std::vector<std::pair<std::shared_ptr<Geometry::Geometry>, std::shared_ptr<Symbol>>> m_items;
};

// range(0) items over range(1) layers, each drawn on a thread of its own;
// the last to finish composes the frame.
void engine_canvas_mixed(benchmark::State& state)
{
    HAL::set_display_dpi(96, 72);
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto threads = static_cast<std::size_t>(state.range(1));
    std::vector<std::shared_ptr<Canvas_layer>> layers;
    for (std::size_t i = 0; i < threads; ++i)
        layers.push_back(std::make_shared<Paths_layer>(count, true, i, threads));
    const auto renderer = std::make_shared<Canvas_renderer>();
    for (auto _ : state) {
        const auto request = canvas_frame_request(width, height, threads);
        std::vector<std::thread> workers;
        for (std::size_t i = 1; i < threads; ++i)
            workers.emplace_back([&, i] {
                renderer->draw({ request, renderer, layers[i], static_cast<std::int32_t>(i) });
            });
        renderer->draw({ request, renderer, layers[0], 0 });
        for (auto& worker : workers)
            worker.join();
        benchmark::DoNotOptimize(request->sandwich->complete());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void cairo_mixed(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto& all = paths(count);
    // 6 points at 96 DPI: 8 pixels across.
    constexpr double radius = 4;
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(surface);
        cairo_set_line_width(cr, 1);
        for (std::size_t n = 0; n < count; ++n) {
            const auto& path = all[n];
            const Shape shape = shape_of(n);
            if (shape == Shape::point) {
                cairo_set_source_rgba(cr, 200 / 255.0, 30 / 255.0, 30 / 255.0, 1);
                cairo_arc(cr, path[0].x, height - path[0].y, radius, 0, 2 * 3.141592653589793);
                cairo_fill(cr);
                continue;
            }
            cairo_move_to(cr, path[0].x, height - path[0].y);
            for (std::size_t i = 1; i < path.size(); ++i)
                cairo_line_to(cr, path[i].x, height - path[i].y);
            if (shape == Shape::line) {
                cairo_set_source_rgba(cr, 30 / 255.0, 60 / 255.0, 200 / 255.0, 1);
                cairo_stroke(cr);
            } else {
                cairo_close_path(cr);
                cairo_set_source_rgba(cr, 30 / 255.0, 160 / 255.0, 60 / 255.0, 1);
                cairo_fill(cr);
            }
        }
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void engine_canvas_items(benchmark::State& state)
{
    // 96 DPI: a 0.75-point line is one pixel wide.
    HAL::set_display_dpi(96, 72);
    const auto layer = std::make_shared<Paths_layer>(static_cast<std::size_t>(state.range(0)), false);
    const auto renderer = std::make_shared<Canvas_renderer>();
    for (auto _ : state) {
        renderer->draw({ canvas_frame_request(width, height), renderer, layer, 0 });
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void cairo_stroke_lines(benchmark::State& state)
{
    const auto& all = paths(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgba(cr, 30 / 255.0, 60 / 255.0, 200 / 255.0, 1);
        cairo_set_line_width(cr, 1);
        for (std::size_t n = 0; n < static_cast<std::size_t>(state.range(0)); ++n) {
            const auto& path = all[n];
            cairo_move_to(cr, path[0].x, height - path[0].y);
            for (std::size_t i = 1; i < path.size(); ++i)
                cairo_line_to(cr, path[i].x, height - path[i].y);
            cairo_stroke(cr);
        }
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

constexpr int width_4k = 3840;
constexpr int height_4k = 2160;

// Half-transparent premultiplied layer images of a 4K frame.
std::vector<std::shared_ptr<Kit::Bitmap>> layer_images(int count)
{
    std::vector<std::shared_ptr<Kit::Bitmap>> images;
    for (int i = 0; i < count; ++i) {
        auto image = allocate_canvas_bitmap(width_4k, height_4k);
        const std::uint8_t pixel[4] = { static_cast<std::uint8_t>(40 * i), 60, 90, 128 };
        for (std::size_t p = 0; p < image->byte_size(); p += 4)
            std::memcpy(image->pixels() + p, pixel, 4);
        images.push_back(std::move(image));
    }
    return images;
}

// Images in the even slots, the odd ones unfinished: nothing collapses, so
// compose draws every image into a new bitmap.
void engine_compose(benchmark::State& state)
{
    const int slots = static_cast<int>(state.range(0));
    const auto images = layer_images((slots + 1) / 2);
    Request::Image_sandwich sandwich(width_4k, height_4k, static_cast<std::size_t>(slots));
    for (int i = 0; i < slots; i += 2)
        sandwich.set_layer_image(static_cast<std::size_t>(i), false, images[static_cast<std::size_t>(i / 2)]);
    for (auto _ : state)
        benchmark::DoNotOptimize(sandwich.compose());
}

pixman_image_t* pixman_over(Kit::Bitmap& bitmap)
{
    return pixman_image_create_bits(PIXMAN_a8b8g8r8, bitmap.width(), bitmap.height(),
        reinterpret_cast<std::uint32_t*>(bitmap.pixels()), bitmap.row_bytes());
}

void pixman_compose(benchmark::State& state)
{
    const int slots = static_cast<int>(state.range(0));
    const auto images = layer_images((slots + 1) / 2);
    std::vector<pixman_image_t*> sources;
    for (const auto& image : images)
        sources.push_back(pixman_over(*image));
    for (auto _ : state) {
        auto target = allocate_canvas_bitmap(width_4k, height_4k);
        pixman_image_t* destination = pixman_over(*target);
        for (auto* source : sources)
            pixman_image_composite32(
                PIXMAN_OP_OVER, source, nullptr, destination, 0, 0, 0, 0, 0, 0, width_4k, height_4k);
        pixman_image_unref(destination);
        benchmark::DoNotOptimize(target->pixels());
    }
    for (auto* source : sources)
        pixman_image_unref(source);
}

void engine_scale_pixels(benchmark::State& state)
{
    const auto images = layer_images(1);
    auto& image = *images[0];
    for (auto _ : state) {
        scale_pixels(image.pixels(), image.pixels(), 0.999f, image.byte_size());
        benchmark::DoNotOptimize(image.pixels());
    }
}

void pixman_scale_pixels(benchmark::State& state)
{
    const auto images = layer_images(1);
    pixman_image_t* image = pixman_over(*images[0]);
    const pixman_color_t alpha { 0, 0, 0, static_cast<std::uint16_t>(0.999 * 0xffff) };
    pixman_image_t* mask = pixman_image_create_solid_fill(&alpha);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, image, mask, image, 0, 0, 0, 0, 0, 0, width_4k, height_4k);
        benchmark::DoNotOptimize(images[0]->pixels());
    }
    pixman_image_unref(mask);
    pixman_image_unref(image);
}

} // namespace

BENCHMARK(engine_canvas_items)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(cairo_stroke_lines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_canvas_mixed)
    ->Args({ 10000, 1 })
    ->Args({ 100000, 1 })
    ->Args({ 10000, 4 })
    ->Args({ 100000, 4 })
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(cairo_mixed)->Arg(10000)->Arg(100000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(engine_compose)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(pixman_compose)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_scale_pixels)->Unit(benchmark::kMillisecond);
BENCHMARK(pixman_scale_pixels)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    paths(100000);
    const std::vector<std::pair<std::string, std::string>> single
        = { { "engine_canvas_items/10000", "cairo_stroke_lines/10000" },
              { "engine_canvas_items/100000", "cairo_stroke_lines/100000" }, { "engine_compose/3", "pixman_compose/3" },
              { "engine_compose/5", "pixman_compose/5" }, { "engine_scale_pixels", "pixman_scale_pixels" } };
    const std::vector<std::pair<std::string, std::string>> threaded
        = { { "engine_canvas_mixed/10000/1/real_time", "cairo_mixed/10000/real_time" },
              { "engine_canvas_mixed/100000/1/real_time", "cairo_mixed/100000/real_time" },
              { "engine_canvas_mixed/10000/4/real_time", "cairo_mixed/10000/real_time" },
              { "engine_canvas_mixed/100000/4/real_time", "cairo_mixed/100000/real_time" } };
    if (benchmark::GetBenchmarkFilter() == ".") {
        // One-thread work compares CPU times; frames drawn on several
        // threads compare by the wall clock.
        Ratio_reporter cpu(single, Ratio_reporter::Clock::cpu);
        benchmark::RunSpecifiedBenchmarks(&cpu, "-mixed");
        Ratio_reporter real(threaded, Ratio_reporter::Clock::real);
        benchmark::RunSpecifiedBenchmarks(&real, "mixed");
    } else {
        // A chosen subset runs once, every pair by the wall clock.
        auto all = single;
        all.insert(all.end(), threaded.begin(), threaded.end());
        Ratio_reporter real(all, Ratio_reporter::Clock::real);
        benchmark::RunSpecifiedBenchmarks(&real);
    }
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("Peak resident memory: %ld MiB\n", usage.ru_maxrss / 1024);
    benchmark::Shutdown();
    return 0;
}
