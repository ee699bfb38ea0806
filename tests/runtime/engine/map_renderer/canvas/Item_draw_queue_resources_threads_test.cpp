/*
 * Follows a symbol's picture from a draw queue to the layer that listens for it. Submitting an
 * item whose symbol lacks its picture makes the queue ask the map, which passes the request to the
 * host callback; resource_received then brings the picture back to the layer. The layer has to be
 * bound to the map first, since that is where the queue finds whom to ask.
 */
#include "map_renderer/canvas/Item_draw_queue.h"

#include "geometry/model/Point.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/Canvas.h"
#include "map_renderer/canvas/Render_properties.h"
#include "map_renderer/canvas_drawing/Canvas_draw_helper.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/pipeline/Resource_request_callback.h"
#include "map_renderer/pipeline/Symbol_image_received_handler.h"
#include "map_renderer/symbols/Picture_marker_symbol.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace Item_draw_queue_resources_threads_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;
using namespace std::chrono_literals;

class Counting_host : public Resource_request_callback
{
public:
    void request(const std::string&) override { ++requests; }
    // Atomic because the test polls it while a request may be arriving on another thread.
    std::atomic<int> requests { 0 };
};

// A canvas layer that waits for its symbols' pictures.
class Picture_layer : public Canvas_layer, public Symbol_image_listener
{
public:
    Picture_layer()
        : Canvas_layer(nullptr)
    { }
    void on_symbol_image(
        const std::shared_ptr<Symbol_image>& symbol_image, const std::shared_ptr<HAL::Image_ARGB_32>& image) override
    {
        // The lock covers told, which the test reads under the same mutex, so the listener may be
        // called from any thread.
        std::lock_guard lock(mutex);
        told.push_back(symbol_image);
        EXPECT_TRUE(image);
    }
    std::mutex mutex;
    std::vector<std::shared_ptr<Symbol_image>> told;
};

TEST(Item_draw_queue, a_bound_listening_layer_gets_its_symbols_pictures_through_the_map)
{
    const auto map = Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
    const auto host = std::make_shared<Counting_host>();
    map->set_resource_request_callback(host);
    const auto layer = std::make_shared<Picture_layer>();
    ASSERT_TRUE(layer->bind(map));

    Kit::Bitmap bitmap;
    bitmap.allocate(16, 16);
    const auto helper = std::make_shared<Canvas_draw_helper>(false);
    helper->set_target(std::make_shared<Kit::Canvas>(bitmap));
    const auto request = Canvas_layer::Render_properties::create();
    request->world_width = 0;
    request->start();
    Item_draw_queue queue(layer, request, helper, { 0, 0, 16, 16 }, { 0, 0, 0, 0 }, 1.0);

    const auto pin = std::make_shared<Picture_marker_symbol>();
    pin->url = "pin.png";
    const auto submit = [&pin](Item_draw_queue& to, float angle) {
        const auto item = to.acquire();
        item->geometry = std::make_shared<Geometry::Point>(8, 8);
        item->symbol = pin;
        item->angle = angle;
        to.submit(item);
    };
    // An unbound layer has no map to ask.
    Item_draw_queue unbound(std::make_shared<Picture_layer>(), request, helper, { 0, 0, 16, 16 }, { 0, 0, 0, 0 }, 1.0);
    // Submitted before the bound queue's items, so a request made for this layer would show up in
    // the host's count.
    submit(unbound, 0);
    // The same symbol three times, the last at another angle: the picture is still requested once,
    // and the layer is told once.
    for (const float angle : { 0.0f, 0.0f, 45.0f })
        submit(queue, angle);
    const auto end = std::chrono::steady_clock::now() + 10s;
    // Waits for the request for up to 10 seconds; a request that does not come ends in a failed
    // count and not in a hang.
    while (host->requests.load() == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(host->requests.load(), 1);

    // The picture comes back to the layer, for the symbol drawn.
    map->resource_received("pin.png", {});
    std::lock_guard lock(layer->mutex);
    ASSERT_EQ(layer->told.size(), 1u);
    // The cast yields the Symbol_image part of the marker, so both sides are compared as the same
    // pointer type.
    EXPECT_EQ(layer->told[0].get(), static_cast<Symbol_image*>(pin.get()));
    layer->unbind(true);
}

} // namespace Item_draw_queue_resources_threads_test
