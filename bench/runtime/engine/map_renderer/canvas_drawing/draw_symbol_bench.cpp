// Polygons with a solid fill and a 1-point outline drawn through the canvas
// draw helper, beside the same paths filled and stroked by plain Cairo on a
// 1920 x 1080 image. The helper walks the symbol, maps every point through
// the drawing transform and drops points that share a pixel (aim: at least
// 0.7). Reported beside them: the same polygons recorded into a display list
// and played back, and the playback of 10^3 selected polygons with a 4-pixel
// glow beside the kit's dilate and blur alone over the glow's rectangle
// (Cairo has no blur of its own).

#include "support/Ratio_reporter.h"

#include "cim_rasterizer/display_list/Display_list.h"
#include "cim_rasterizer/model/Fill_layer.h"
#include "cim_rasterizer/model/Solid_pattern.h"
#include "cim_rasterizer/model/Stroke.h"
#include "cim_rasterizer/model/Stroke_layer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "geometry/multi_vertex/Polygon.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/Canvas.h"
#include "hal/kit/image_filters.h"
#include "map_renderer/canvas_drawing/Canvas_draw_helper.h"

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace Vexa_runtimecore;

constexpr int width = 1920;
constexpr int height = 1080;
constexpr int polygon_count = 10000;

// Star-shaped rings of 8 to 64 vertices, y up, within the image.
const std::vector<std::vector<Geometry::Point_2D>>& rings()
{
    // The lambda runs once, on the first call, and the fixed seed gives each benchmark the same
    // rings, so the helper and Cairo draw equal shapes.
    static const auto made = [] {
        std::mt19937 random(136);
        // A centre keeps 40 from each edge and a radius stays below 40, so no vertex leaves the
        // image: a centre at x = 1880 reaches at most 1920. A larger radius needs a wider margin
        // here and in y.
        std::uniform_real_distribution<double> x(40, width - 40);
        std::uniform_real_distribution<double> y(40, height - 40);
        std::uniform_real_distribution<double> radius(4, 40);
        std::uniform_int_distribution<int> count(8, 64);
        std::vector<std::vector<Geometry::Point_2D>> all(polygon_count);
        for (auto& ring : all) {
            const double cx = x(random);
            const double cy = y(random);
            const int n = count(random);
            for (int i = 0; i < n; ++i) {
                // The angle grows evenly round the centre while the radius varies, so a ring does
                // not cross itself; with n = 8 the vertices stand 45 degrees apart. The first
                // vertex is not repeated at the end, so closing is left to the drawing side.
                const double a = 2 * 3.14159265358979323846 * i / n;
                const double r = radius(random);
                ring.push_back({ cx + r * std::cos(a), cy + r * std::sin(a) });
            }
        }
        return all;
    }();
    return made;
}

const std::vector<std::shared_ptr<Geometry::Geometry>>& polygons()
{
    // Built from rings() in the same order, so polygon i and ring i are one shape. ring[0] exists
    // because a ring has at least 8 vertices.
    static const auto made = [] {
        std::vector<std::shared_ptr<Geometry::Geometry>> all;
        for (const auto& ring : rings()) {
            auto polygon = std::make_shared<Geometry::Polygon>();
            polygon->start_path(ring[0].x, ring[0].y);
            for (std::size_t i = 1; i < ring.size(); ++i)
                polygon->line_to(ring[i].x, ring[i].y);
            all.push_back(std::move(polygon));
        }
        return all;
    }();
    return made;
}

std::shared_ptr<Cim_rasterizer::Symbol> fill_and_outline()
{
    auto symbol = Cim_rasterizer::Symbol::create();
    auto fill = std::make_shared<Cim_rasterizer::Fill_layer>();
    // The colour word has alpha in its top byte and red in its lowest, as the Cairo peer's numbers
    // show: 0xFF3080E0 is red 0xE0, green 0x80, blue 0x30. Change both places together.
    fill->set_pattern(std::make_shared<Cim_rasterizer::Solid_pattern>(0xFF3080E0));
    symbol->add_layer(fill);
    // Width 1, round caps and round joins repeat the Cairo peer's line settings, so that both
    // sides stroke the same outline.
    symbol->add_layer(std::make_shared<Cim_rasterizer::Stroke_layer>(std::make_shared<Cim_rasterizer::Stroke>(
        1.0, 0xFF202020, Cim_rasterizer::Stroke::round_cap, Cim_rasterizer::Stroke::round_join)));
    return symbol;
}

// A helper mapping geometry units one to one onto the image, y up.
void set_up(Map_renderer::Canvas_draw_helper& helper, const std::shared_ptr<Kit::Canvas>& canvas)
{
    // Image rows count downwards, so an offset of 1080 puts y = 0 at the bottom edge and y = 1080
    // at row 0, as height - y does for Cairo. The field is written directly, so the dirty flag is
    // raised with it.
    helper.device_offset_y = height;
    helper.device_dirty = true;
    helper.set_target(canvas);
}

void engine_draw_symbol(benchmark::State& state)
{
    const auto symbol = fill_and_outline();
    Kit::Bitmap bitmap;
    bitmap.allocate(width, height);
    auto canvas = std::make_shared<Kit::Canvas>(bitmap);
    Map_renderer::Canvas_draw_helper helper(true);
    set_up(helper, canvas);
    // Symbol, canvas and helper are made outside the loop, which times drawing alone. Neither this
    // loop nor Cairo's clears the image, so later passes paint over earlier ones on both sides.
    for (auto _ : state) {
        for (const auto& polygon : polygons())
            helper.draw_symbol(symbol, polygon, nullptr);
        benchmark::DoNotOptimize(bitmap.pixels());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * polygon_count));
}

void engine_record_and_replay(benchmark::State& state)
{
    const auto symbol = fill_and_outline();
    Kit::Bitmap bitmap;
    bitmap.allocate(width, height);
    auto canvas = std::make_shared<Kit::Canvas>(bitmap);
    for (auto _ : state) {
        // A new helper and list in each pass keep the recording from growing: one list for all
        // passes would replay 20000 polygons in the second.
        Map_renderer::Canvas_draw_helper helper(true);
        set_up(helper, canvas);
        helper.display_list = std::make_shared<Map_renderer::Display_list>();
        for (const auto& polygon : polygons())
            helper.draw_symbol(symbol, polygon, nullptr);
        // Playback without a glow: 0 and 0 stand where engine_glow_playback passes 4 and cyan. It
        // is inside the loop, so the time covers recording and drawing together.
        Map_renderer::Display_list::draw(*helper.display_list, 0, *canvas, 0);
        benchmark::DoNotOptimize(bitmap.pixels());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * polygon_count));
}

// Must not exceed polygon_count, because selected_list indexes polygons() up to this number.
constexpr int selected_count = 1000;
// Same byte order as the fill colour: alpha, blue and green are 0xFF and red is 0.
constexpr std::uint32_t cyan = 0xFFFFFF00;

// The first 10^3 polygons recorded as selected, fills and outlines
// highlighted.
std::shared_ptr<Map_renderer::Display_list> selected_list(const std::shared_ptr<Kit::Canvas>& canvas)
{
    Map_renderer::Canvas_draw_helper helper(true);
    set_up(helper, canvas);
    helper.display_list = std::make_shared<Map_renderer::Display_list>();
    // The selection settings go in before the first draw_symbol, so they hold for each recorded
    // polygon. Width and colour equal the 4 and cyan given at playback; change them together.
    helper.item_selected = true;
    helper.highlight_fills = true;
    helper.highlight_colour = cyan;
    helper.highlight_width = 4;
    const auto symbol = fill_and_outline();
    for (int i = 0; i < selected_count; ++i)
        helper.draw_symbol(symbol, polygons()[static_cast<std::size_t>(i)], nullptr);
    return helper.display_list;
}

void engine_glow_playback(benchmark::State& state)
{
    Kit::Bitmap bitmap;
    bitmap.allocate(width, height);
    auto canvas = std::make_shared<Kit::Canvas>(bitmap);
    // Recorded once before the loop, so only the playback is timed.
    const auto list = selected_list(canvas);
    for (auto _ : state) {
        Map_renderer::Display_list::draw(*list, 4, *canvas, cyan);
        benchmark::DoNotOptimize(bitmap.pixels());
    }
}

// The filters of the glow alone over a rectangle of the whole image, which
// the random polygons' union nearly covers.
void kit_dilate_and_blur(benchmark::State& state)
{
    Kit::Bitmap glow;
    // The 8 extra pixels leave 4 on each side for the glow's width, which makes the rectangle 1928
    // x 1088.
    glow.allocate(width + 8, height + 8);
    glow.erase(0xFF00FFFF);
    Kit::Bitmap dilated;
    for (auto _ : state) {
        // The bitmaps swap roles: dilate reads glow and fills dilated, then blur writes back into
        // glow, so a pass starts from the output of the one before. dilated gets no size here;
        // that is left to dilate.
        Kit::dilate(glow, dilated, 2, 2);
        Kit::blur(dilated, glow, 2, 2);
        benchmark::DoNotOptimize(glow.pixels());
    }
}

void cairo_fill_and_stroke(benchmark::State& state)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_line_width(cr, 1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (auto _ : state) {
        for (const auto& ring : rings()) {
            cairo_new_path(cr);
            cairo_move_to(cr, ring[0].x, height - ring[0].y);
            for (std::size_t i = 1; i < ring.size(); ++i)
                cairo_line_to(cr, ring[i].x, height - ring[i].y);
            cairo_close_path(cr);
            cairo_set_source_rgba(cr, 0xE0 / 255.0, 0x80 / 255.0, 0x30 / 255.0, 1);
            // Keeps the path for the stroke below; a plain cairo_fill would clear it and leave
            // nothing to outline.
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, 0x20 / 255.0, 0x20 / 255.0, 0x20 / 255.0, 1);
            cairo_stroke(cr);
        }
        // Cairo may hold back drawing, so the flush finishes it within the timed pass, before the
        // pixels are read.
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * polygon_count));
}

} // namespace

BENCHMARK(engine_draw_symbol)->Unit(benchmark::kMillisecond);
BENCHMARK(cairo_fill_and_stroke)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_record_and_replay)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_glow_playback)->Unit(benchmark::kMillisecond);
BENCHMARK(kit_dilate_and_blur)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("Fill and 1-point outline of %d polygons, helper beside Cairo (aim at least 0.7).\n", polygon_count);
    // Builds the rings and polygons now, so that their cost does not fall into the first pass of
    // whichever benchmark runs first.
    polygons();
    // Pairs are found by registered name, so renaming a benchmark means renaming it here. The
    // other three benchmarks have no pair and are only reported.
    Ratio_reporter reporter({ { "engine_draw_symbol", "cairo_fill_and_stroke" } }, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
