// Pictures fetched by URL arrive on the resource request thread while the
// drawing thread converts and draws the symbol.
#include "cim_rasterizer/drawing/initialize_cim_rasterizer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Bitmap.h"
#include "map_renderer/symbols/Picture_marker_symbol.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace picture_arrival_threads_test {

namespace Mr = Vexa_runtimecore::Map_renderer;
namespace HAL = Vexa_runtimecore::HAL;

std::shared_ptr<HAL::Image_ARGB_32> picture(int side, std::uint32_t argb)
{
    auto image = HAL::Image_ARGB_32::create(side, side);
    image->bitmap()->erase(argb);
    return HAL::Image_ARGB_32::create(image->bitmap());
}

TEST(Picture_arrival_threads_test, pictures_set_while_the_symbol_is_drawn)
{
    Vexa_runtimecore::Cim_rasterizer::initialize_cim_rasterizer();
    Mr::Picture_marker_symbol marker;
    marker.url = "http://127.0.0.1/p.png";
    const auto red = picture(8, 0xffff0000);
    const auto blue = picture(16, 0xff0000ff);
    std::atomic<bool> done { false };
    std::thread arrivals([&] {
        for (int i = 0; i < 2000; ++i)
            marker.set_image(i % 2 == 0 ? red : blue, true);
        done = true;
    });
    while (!done) {
        const auto symbol = marker.rasterizer_symbol(0);
        // Either no picture yet or one whole marker layer, never a torn one.
        ASSERT_LE(symbol->get_layer_count(), 1u);
        marker.draw_swatch(513, 16, 16, Mr::Color(), 72);
    }
    arrivals.join();
    EXPECT_FALSE(marker.is_pending());
    EXPECT_EQ(marker.image(), blue);
    EXPECT_FLOAT_EQ(marker.width(), 12);
    EXPECT_EQ(marker.rasterizer_symbol(0)->get_layer_count(), 1u);
}


} // namespace picture_arrival_threads_test
