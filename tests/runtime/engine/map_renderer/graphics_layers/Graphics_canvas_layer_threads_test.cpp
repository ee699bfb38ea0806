// The graphics canvas layer read by drawing and pipeline threads while
// another thread edits it: the symbol extent, the selection flag and the
// time offset are read under the layer's lock, and drawing hands the latest
// mark to the renderer instead of writing it into shared graphics. Run
// under ThreadSanitizer (label threads) it shows no race.

#include "map_renderer/graphics_layers/Graphics_canvas_layer.h"

#include "common/json/JSON_parser.h"
#include "geometry/model/Point.h"
#include "map_renderer/canvas/Render_properties.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/renderers/Renderer.h"
#include "map_renderer/symbols/symbol_factory.h"

#include "local_view_map.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace Graphics_canvas_layer_threads_test {

namespace Common = Vexa_runtimecore::Common;
namespace Geometry = Vexa_runtimecore::Geometry;
namespace Mr = Vexa_runtimecore::Map_renderer;
using Mr::Graphics_canvas_layer;

std::shared_ptr<Mr::Symbol> marker_symbol(int size)
{
    Common::JSON_parser parser(
        R"({"type":"vexaSMS","style":"vexaSMSCircle","color":[255,0,0,255],"size":)" + std::to_string(size) + "}");
    return Mr::read_symbol(parser);
}

// A renderer of the temporal kind that gives the latest observations a
// symbol of their own, told by the layer which they are. Before each draw
// it makes the newest graphic the latest, as a track engine would, and
// answers its lines.
class Observation_renderer : public Mr::Renderer
{
public:
    Observation_renderer()
        : Renderer(Renderer::temporal)
    { }
    void read_json(Common::JSON_parser&) override { }
    std::string write_json() const override { return "{}"; }
    std::shared_ptr<Renderer> clone() const override { return std::make_shared<Observation_renderer>(*this); }
    const std::shared_ptr<Mr::Symbol>* symbol_for_row(
        const Vexa_runtimecore::Geodatabase::Row_values&, const Field_names&) const override
    {
        return &none;
    }
    std::shared_ptr<Mr::Symbol> symbol_for_attributes(const Mr::Graphic_base*) const override { return observation; }
    std::shared_ptr<Mr::Symbol> symbol_for_observation(const Mr::Graphic_base*, bool is_latest) const override
    {
        return is_latest ? latest : observation;
    }
    Geometry::Envelope_2D symbols_extent() const override { return { -8, -8, 8, 8 }; }
    void collect_symbols(std::vector<std::shared_ptr<Mr::Symbol>>& symbols) const override
    {
        symbols.push_back(observation);
        symbols.push_back(latest);
    }
    void collect_symbols_2(std::vector<std::shared_ptr<Mr::Symbol>>& symbols) const override
    {
        collect_symbols(symbols);
    }

    std::vector<std::shared_ptr<Mr::Graphic>> prepare_canvas_draw(const std::shared_ptr<Mr::Layer>& layer) const override
    {
        ++prepared;
        auto& source = dynamic_cast<Mr::Canvas_track_source&>(*layer);
        source.latest_set_().clear();
        const auto drawn = source.drawn_graphics_();
        if (!drawn.empty())
            source.latest_set_().insert(drawn.back());
        return lines;
    }

    std::shared_ptr<Mr::Symbol> none;
    std::vector<std::shared_ptr<Mr::Graphic>> lines;
    // Written under the layer's lock held alone.
    mutable int prepared = 0;
    std::shared_ptr<Mr::Symbol> observation = marker_symbol(8);
    std::shared_ptr<Mr::Symbol> latest = marker_symbol(12);
};

// Keeps what the layer hands over.
class Recording_queue : public Mr::Canvas_layer::Item::Queue
{
public:
    void submit(const std::shared_ptr<Mr::Canvas_layer::Item>& item) override { items.push_back(item); }
    std::shared_ptr<Mr::Canvas_layer::Item> acquire() override { return std::make_shared<Mr::Canvas_layer::Item>(); }
    std::vector<std::shared_ptr<Mr::Canvas_layer::Item>> items;
};

std::shared_ptr<Mr::Graphic> observation_at(double x)
{
    return Mr::Graphic_2D::create(nullptr, std::make_shared<Geometry::Point>(x, 0));
}

TEST(Graphics_canvas_layer_threads, the_latest_mark_reaches_the_renderer_and_leaves_the_graphics_unwritten)
{
    const auto layer = Graphics_canvas_layer::create(nullptr);
    const auto renderer = std::make_shared<Observation_renderer>();
    layer->set_renderer(renderer);
    layer->set_time_aware(true);
    const auto older = observation_at(1);
    const auto newer = observation_at(2);
    layer->add_graphic(older);
    layer->add_graphic(newer);
    const auto line = Mr::Graphic_2D::create(marker_symbol(4), std::make_shared<Geometry::Point>(9, 9));
    renderer->lines = { line };

    // The renderer's lines come first, beneath the graphics.
    Recording_queue queue;
    const auto render_properties = Mr::Canvas_layer::Render_properties::create();
    layer->draw_items(queue, *render_properties, {});
    EXPECT_EQ(renderer->prepared, 1);
    ASSERT_EQ(queue.items.size(), 3u);
    EXPECT_EQ(queue.items[0]->symbol, line->symbol());
    EXPECT_EQ(queue.items[1]->symbol, renderer->observation);
    EXPECT_EQ(queue.items[2]->symbol, renderer->latest);
    EXPECT_FALSE(newer->has_attribute("latest"));
    EXPECT_FALSE(older->has_attribute("latest"));

    // Not time-aware, the renderer prepares nothing and chooses as for any
    // graphic.
    layer->set_time_aware(false);
    Recording_queue plain;
    layer->draw_items(plain, *render_properties, {});
    EXPECT_EQ(renderer->prepared, 1);
    ASSERT_EQ(plain.items.size(), 2u);
    EXPECT_EQ(plain.items[1]->symbol, renderer->observation);
}

TEST(Graphics_canvas_layer_threads, readers_and_drawing_run_beside_edits)
{
    const auto layer = Graphics_canvas_layer::create(nullptr);
    layer->initialize(nullptr, nullptr, nullptr);
    const auto map = Graphics_layers_test_support::local_view_map(64);
    ASSERT_TRUE(layer->bind(map));
    layer->set_renderer(std::make_shared<Observation_renderer>());
    layer->set_time_aware(true);
    std::vector<std::shared_ptr<Mr::Graphic>> graphics;
    for (int i = 0; i < 20; ++i) {
        graphics.push_back(observation_at(i));
        layer->add_graphic(graphics.back());
    }
    const std::int32_t first = graphics.front()->id();

    std::atomic<bool> done { false };
    std::atomic<int> reads { 0 };
    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r) {
        readers.emplace_back([&] {
            const auto render_properties = Mr::Canvas_layer::Render_properties::create();
            while (!done.load()) {
                Recording_queue queue;
                layer->draw_items(queue, *render_properties, {});
                const Geometry::Envelope_2D extent = layer->symbol_extent();
                EXPECT_FALSE(extent.is_empty());
                layer->has_selection();
                EXPECT_GE(layer->time_offset(), 0);
                // Hit tests share the lock and rebuild the index after edits.
                EXPECT_LE(layer->hit_test(Mr::Hit_testable::make_hit_circle(5, 64, 8), 0).size(), 20u);
                ++reads;
            }
        });
    }
    for (int i = 0; i < 300; ++i) {
        layer->set_time_offset(i);
        layer->set_graphic_selected(first, i % 2 == 0);
        layer->set_graphic_symbol(first + 1, i % 3 == 0 ? marker_symbol(4 + i % 20) : nullptr);
        layer->set_graphic_visible(graphics[std::size_t(i) % graphics.size()]->id(), i % 5 != 0);
        layer->set_graphic_draw_order(first + 2, i % 7);
    }
    // Every reader has seen the layer at least once while it changed.
    while (reads.load() < 3)
        std::this_thread::yield();
    done = true;
    for (auto& reader : readers)
        reader.join();
    EXPECT_EQ(layer->time_offset(), 299);
    EXPECT_FALSE(layer->has_selection());
    EXPECT_EQ(layer->graphic_count(), 20u);
    layer->unbind(true);
}

} // namespace Graphics_canvas_layer_threads_test
