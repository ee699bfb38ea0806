/*
 * Checks when an image layer asks its callback for an image, what it asks for, and what it does
 * with the answer. The callbacks record requests from worker threads; a test drives the layer by
 * preparing frames by hand, waits for the recorded request and answers it through the layer. A
 * view is asked for once two frames in a row see it unchanged, so the number of frames between two
 * steps matters. The later tests call view comparison, decoding, rotation and modifiers directly,
 * without a request.
 */
#include "map_renderer/tiles/Service_image_layer.h"

#include "fixture_tile_layer.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/image_codecs.h"
#include "map_renderer/canvas/Image_container.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/map/Map.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <mutex>
#include <vector>

namespace Service_image_layer_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;
using Vexa_runtimecore::Map_renderer::Tiles_testing::eventually;

// What one callback call carried. The extent is in the order xmin, ymin, xmax, ymax, and the
// rotation stays 0 for the callback kind that is not given one.
struct Request
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::array<double, 4> extent {};
    double rotation = 0;
    std::array<std::uint8_t, 16> context {};
};

// Keeps every request; they arrive on engine worker threads.
class Recorded_requests
{
public:
    void add(const Request& request)
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
    }
    // Gives a copy made under the lock, so a test can walk through it while a worker adds more.
    std::vector<Request> all() const
    {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    // Waits for the n-th request and gives it.
    Request wait_for(std::size_t n) const
    {
        // Counts from 1. The list never shrinks, so the second copy still has the n-th entry when
        // the wait succeeded. When it timed out, the test is marked as failed and goes on with an
        // empty request instead of reading past the end.
        EXPECT_TRUE(eventually([&] { return all().size() >= n; })) << "request " << n;
        const auto requests = all();
        return requests.size() >= n ? requests[n - 1] : Request {};
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Request> m_requests;
};

// Records requests that carry no rotation.
struct Plain_callback : Service_image_layer::Image_request_callback, Recorded_requests
{
    void request_image(std::int32_t width, std::int32_t height, double xmin, double ymin, double xmax, double ymax,
        const std::uint8_t* context) override
    {
        Request request { width, height, { xmin, ymin, xmax, ymax }, 0, {} };
        // Reads exactly 16 bytes during the call, so the record does not depend on the pointer
        // afterwards; the pointer must not be null.
        std::copy_n(context, 16, request.context.begin());
        add(request);
    }
};

// The counterpart for the callback kind that is also given the rotation of the view.
struct Rotated_callback : Service_image_layer::Image_request_callback_rotated, Recorded_requests
{
    void request_image(std::int32_t width, std::int32_t height, double xmin, double ymin, double xmax, double ymax,
        double rotation, const std::uint8_t* context) override
    {
        Request request { width, height, { xmin, ymin, xmax, ymax }, rotation, {} };
        std::copy_n(context, 16, request.context.begin());
        add(request);
    }
};

std::vector<std::uint8_t> png_of(int width, int height, Kit::Colour colour)
{
    Kit::Bitmap bitmap;
    bitmap.allocate(width, height);
    bitmap.erase(colour);
    return Kit::encode_png(bitmap);
}

// The full extent given to the layer, far larger than the views in these tests, so that its edges
// do not cut a request.
constexpr std::array<double, 4> world { -1e7, -1e7, 1e7, 1e7 };

// A layer over 3857 shown in a map of the size and extent.
struct Image_layer : ::testing::Test
{
    std::shared_ptr<Service_image_layer> layer;
    std::shared_ptr<Map> map;

    // A template, so that create sees the callback under its own type, plain or rotated. The layer
    // is initialized before it joins the map. A failed assertion leaves this function but not the
    // test that called it.
    template <class Callback>
    void show(const std::shared_ptr<Callback>& callback, int width, int height, const Geometry::Envelope_2D& extent)
    {
        layer = Service_image_layer::create(nullptr, callback);
        ASSERT_TRUE(layer->initialize(Geometry::Spatial_reference::create(3857), world.data(), nullptr, false));
        map = Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
        {
            std::lock_guard lock(map->display_mutex());
            map->set_spatial_reference(Geometry::Spatial_reference::create(3857));
        }
        map->set_size(width, height);
        map->set_extent(extent);
        map->add_layer(layer);
        layer->attach(map);
    }
    // Prepares one frame as the display would and tells whether it has to be drawn anew. The tests
    // count on that being reported once for a change: the next frame gives false.
    bool frame()
    {
        std::shared_ptr<Drawable::Render_properties> properties;
        return layer->prepare(properties, map->display_properties());
    }
    // The first frame of a view sees it change, the second sees it settled.
    void settle()
    {
        frame();
        frame();
    }
    // Answers a request with an opaque image of its size.
    void answer(const Request& request)
    {
        const auto png = png_of(request.width, request.height, Kit::argb(255, 10, 20, 30));
        ASSERT_TRUE(layer->set_image(request.extent[0], request.extent[1], request.extent[2], request.extent[3],
            png.data(), static_cast<std::int64_t>(png.size()), 0));
    }
};

TEST_F(Image_layer, creation_and_initialization_refuse_what_they_cannot_use)
{
    // A null callback is a caller's error and throws, while unusable arguments to initialize below
    // give false.
    try {
        Service_image_layer::create(nullptr, nullptr);
        ADD_FAILURE() << "made without a callback";
    } catch (const Common::Null_ptr_exception& error) {
        EXPECT_EQ(error.code(), 1);
        EXPECT_EQ(error.message(), "Request callback pointer must not be null.");
    }
    const auto made = Service_image_layer::create(nullptr, std::make_shared<Plain_callback>());
    EXPECT_EQ(made->layer_kind(), 2);
    // Before initialization the extent is NaN, which no real extent can be mistaken for.
    EXPECT_TRUE(std::isnan(made->extent()->xmin));
    const auto sr = Geometry::Spatial_reference::create(3857);
    // One has no height, ymin and ymax both being 5; the other has its xmin of 10 right of its
    // xmax of 0.
    const std::array<double, 4> flat { 0, 5, 10, 5 };
    const std::array<double, 4> reversed { 10, 0, 0, 10 };
    EXPECT_FALSE(made->initialize(nullptr, world.data(), nullptr, false));
    EXPECT_FALSE(made->initialize(sr, flat.data(), nullptr, false));
    EXPECT_FALSE(made->initialize(sr, reversed.data(), nullptr, false));
    // A refusal leaves the layer uninitialized, so the valid call further down can still succeed,
    // and no request becomes due.
    EXPECT_FALSE(made->initialized());
    EXPECT_EQ(made->request_state(), Service_image_layer::no_request_due);
    EXPECT_TRUE(made->initialize(sr, world.data(), nullptr, true));
    EXPECT_EQ(made->request_state(), Service_image_layer::request_due);
    EXPECT_TRUE(made->wraps_around());
    EXPECT_EQ(made->extent()->xmax, 1e7);
    // Once it has succeeded, a repeated call throws rather than returning false.
    try {
        made->initialize(sr, world.data(), nullptr, false);
        ADD_FAILURE() << "initialized twice";
    } catch (const Common::Invalid_call_exception& error) {
        EXPECT_EQ(error.code(), 16);
        EXPECT_EQ(error.message(), "Layer has already been initialized!");
    }
}

// 2003 pixels at 0.5 map units each show 1001.5 units; a layer dpi of 48 on
// the 96-dpi display asks at twice the map's resolution, 1 unit a pixel:
// 1002 pixels, whole pixels over the extent.
TEST_F(Image_layer, a_settled_view_asks_once_in_whole_pixels_at_the_layer_dpi)
{
    // The map has 1001.5 / 2003 = 0.5 units a pixel, and 0.5 * 96 / 48 = 1 for the request. The
    // width of 1001.5 is rounded up to 1002 and the extent grows with it, so a pixel stays exactly
    // one unit wide. The height of 50 needs no rounding.
    const auto callback = std::make_shared<Plain_callback>();
    show(callback, 2003, 100, { 0, 0, 1001.5, 50 });
    layer->set_dpi(48);
    layer->set_request_context({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 });
    frame();
    EXPECT_FALSE(layer->request_pending()) << "the first frame sees the view change";
    frame();
    EXPECT_TRUE(layer->request_pending());
    const Request request = callback->wait_for(1);
    EXPECT_EQ(request.width, 1002);
    EXPECT_EQ(request.height, 50);
    EXPECT_DOUBLE_EQ(request.extent[0], 0);
    EXPECT_DOUBLE_EQ(request.extent[2] - request.extent[0], 1002);
    EXPECT_DOUBLE_EQ(request.extent[3] - request.extent[1], 50);
    // The last of the sixteen bytes, so the context came through in full length.
    EXPECT_EQ(request.context[15], 16);

    // Still settled: nothing more is asked, even before the answer.
    frame();
    frame();
    answer(request);
    EXPECT_FALSE(layer->request_pending());
    // The new image marks one redraw; the frame after it has nothing new to show.
    EXPECT_TRUE(frame()) << "the new image is drawn";
    EXPECT_FALSE(frame());

    // Away and back: the view settles where the image is, which is shown.
    {
        std::lock_guard lock(map->display_mutex());
        map->set_center(600, 25);
    }
    // A single frame sees the move but does not settle there, so the request stays due and is not
    // sent.
    frame();
    EXPECT_EQ(layer->request_state(), Service_image_layer::request_due);
    {
        std::lock_guard lock(map->display_mutex());
        // Half of 1001.5, the centre the view started with. Coming back exactly there makes the
        // view equal to that of the image, and the due request is dropped.
        map->set_center(500.75, 25);
    }
    settle();
    EXPECT_FALSE(layer->request_pending());
    EXPECT_EQ(layer->request_state(), Service_image_layer::no_request_due);

    // A refresh asks again for the very same view.
    layer->refresh();
    // One frame is enough here, because the view had already settled before the refresh.
    frame();
    EXPECT_TRUE(layer->request_pending());
    const Request again = callback->wait_for(2);
    EXPECT_EQ(again.width, 1002);
    // Compared exactly: the same view must give the same extent to the last bit.
    EXPECT_EQ(again.extent, request.extent);
}

TEST_F(Image_layer, a_pan_by_hand_asks_each_interval_before_it_ends)
{
    const auto callback = std::make_shared<Plain_callback>();
    show(callback, 100, 100, { 0, 0, 100, 100 });
    settle();
    answer(callback->wait_for(1));
    // Lets the answered image settle, so that the second request can come from the pan alone.
    settle();
    // Short enough to pass many times while the loop below polls.
    layer->refresh_tracker().interaction_interval.interval = 0.01;
    map->set_interacting(true);
    // The finger keeps moving: without the interval nothing would be asked
    // until it lifts.
    double x = 50;
    EXPECT_TRUE(eventually([&] {
        {
            std::lock_guard lock(map->display_mutex());
            // Each poll moves the centre one unit on, so no two frames see the same view and it
            // never settles.
            map->set_center(x += 1, 50);
        }
        frame();
        return callback->all().size() >= 2;
    })) << "a request while the pan lasts";
    map->set_interacting(false);
}

TEST_F(Image_layer, nothing_is_asked_while_the_user_interacts_or_outside_the_scale_range)
{
    const auto callback = std::make_shared<Plain_callback>();
    show(callback, 100, 100, { 0, 0, 100, 100 });
    map->set_interacting(true);
    // Two frames would normally send the request. During an interaction it stays due instead of
    // being lost.
    settle();
    EXPECT_FALSE(layer->request_pending());
    EXPECT_EQ(layer->request_state(), Service_image_layer::request_due);
    map->set_interacting(false);
    // The view did not move meanwhile, so the first frame after the interaction sends it.
    frame();
    EXPECT_TRUE(layer->request_pending());
    answer(callback->wait_for(1));

    // Out of range the layer keeps its image and asks for nothing.
    layer->set_max_scale(map->scale() * 2);
    {
        std::lock_guard lock(map->display_mutex());
        // Moves off the centre of 50, so the image no longer fits the view and a layer in range
        // would have to ask again.
        map->set_center(70, 50);
    }
    settle();
    settle();
    EXPECT_FALSE(layer->request_pending());
    EXPECT_NE(layer->current_image(), nullptr);
    EXPECT_EQ(callback->all().size(), 1u);
}

// The view is 400 units over 200 pixels, centred on (200, 100). The request keeps the 200 by 100
// pixels of the view and describes it unrotated about that centre, with the angle given apart,
// rather than asking for the larger box around the turned view.
TEST_F(Image_layer, a_rotated_callback_gets_the_view_pixels_and_the_rotation)
{
    const auto callback = std::make_shared<Rotated_callback>();
    show(callback, 200, 100, { 0, 0, 400, 200 });
    map->set_rotation(30);
    settle();
    const Request request = callback->wait_for(1);
    EXPECT_EQ(request.width, 200);
    EXPECT_EQ(request.height, 100);
    EXPECT_DOUBLE_EQ(request.rotation, 30);
    const double resolution = map->resolution();
    EXPECT_NEAR(request.extent[2] - request.extent[0], 200 * resolution, 1e-9);
    EXPECT_NEAR(request.extent[3] - request.extent[1], 100 * resolution, 1e-9);
    EXPECT_NEAR((request.extent[0] + request.extent[2]) / 2, 200, 1e-9);
    EXPECT_NEAR((request.extent[1] + request.extent[3]) / 2, 100, 1e-9);
}

// The result is a set of bits: 1 for another resolution, 2 for another extent, 3 for both, 0 for
// the same view and -1 when there is no image to compare with.
TEST_F(Image_layer, views_compare_within_their_last_bits)
{
    show(std::make_shared<Plain_callback>(), 100, 100, { 0, 0, 100, 100 });
    const Geometry::Envelope_2D extent { 0, 1000, 200, 1100 };
    EXPECT_EQ(layer->compare_view(2, extent), -1) << "no image yet";
    const auto png = png_of(100, 50, Kit::argb(255, 1, 2, 3));
    // 200 units over 100 pixels give the image a resolution of 2.
    ASSERT_TRUE(layer->set_image(0, 1000, 200, 1100, png.data(), static_cast<std::int64_t>(png.size()), 0));
    EXPECT_EQ(layer->compare_view(2, extent), 0);
    // One step of a double near 1000 is about 1.1e-13. One step still counts as equal, three steps
    // do not, so rounding noise does not cause a new request.
    const double one_ulp_up = std::nextafter(1000.0, 2000.0);
    const double three_ulps_up = std::nextafter(std::nextafter(one_ulp_up, 2000.0), 2000.0);
    EXPECT_EQ(layer->compare_view(std::nextafter(2.0, 3.0), { 0, one_ulp_up, 200, 1100 }), 0);
    EXPECT_EQ(layer->compare_view(2, { 0, three_ulps_up, 200, 1100 }), 2);
    EXPECT_EQ(layer->compare_view(2.001, extent), 1);
    // The distance is counted in steps of a double, not in units: 1e-300 is next to nothing as a
    // length, but very many steps away from 0.
    EXPECT_EQ(layer->compare_view(2.001, { 1e-300, 1000, 200, 1100 }), 3);
}

TEST_F(Image_layer, answers_clear_decode_and_turn_the_image)
{
    show(std::make_shared<Plain_callback>(), 100, 100, { 0, 0, 100, 100 });
    const auto png = png_of(200, 100, Kit::argb(255, 200, 0, 0));
    const auto length = static_cast<std::int64_t>(png.size());
    // The bitmap lies about (100, 50). Turned by 90 degrees it becomes 100 wide and 200 high, so x
    // runs over 100 ± 50 and y over 50 ± 100.
    ASSERT_TRUE(layer->set_image(0, 0, 200, 100, png.data(), length, 90));
    auto shown = layer->current_image();
    ASSERT_NE(shown, nullptr);
    // 100 × 200 pixels at the answer's 1 unit a pixel, about its centre.
    EXPECT_DOUBLE_EQ(shown->resolution(), 1);
    EXPECT_DOUBLE_EQ(shown->extent().xmin, 50);
    EXPECT_DOUBLE_EQ(shown->extent().xmax, 150);
    EXPECT_DOUBLE_EQ(shown->extent().ymin, -50);
    EXPECT_DOUBLE_EQ(shown->extent().ymax, 150);

    const std::vector<std::uint8_t> garbage(64, 7);
    EXPECT_FALSE(layer->set_image(0, 0, 200, 100, garbage.data(), 64, 0));
    EXPECT_EQ(layer->current_image(), shown) << "an undecodable answer changes nothing";
    // Uses up the redraw for the first image, so that the one expected below can come from the
    // clearing alone.
    frame();
    // Length 0 clears the image, unlike bytes that fail to decode, yet both return false; the
    // return value alone does not tell them apart.
    EXPECT_FALSE(layer->set_image(0, 0, 200, 100, png.data(), 0, 0));
    EXPECT_EQ(layer->current_image(), nullptr);
    EXPECT_TRUE(frame()) << "the cleared image is drawn away";
    // A null pointer is refused even with a positive length.
    EXPECT_FALSE(layer->set_image(0, 0, 200, 100, nullptr, length, 0));
}

TEST_F(Image_layer, rotation_turns_pixels_exactly_at_right_angles_and_refuses_huge_boxes)
{
    // Left half red, right half blue.
    Kit::Bitmap image;
    ASSERT_TRUE(image.allocate(200, 100));
    // Red is the lowest byte of a pixel read as a little-endian word: 0xff0000ff is opaque red,
    // 0xffff0000 opaque blue.
    auto* pixels = reinterpret_cast<std::uint32_t*>(image.pixels());
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            pixels[y * 200 + x] = x < 100 ? 0xff0000ffu : 0xffff0000u;
    const auto turned = Service_image_layer::rotate_image(image, 90);
    ASSERT_NE(turned, nullptr);
    ASSERT_EQ(turned->width(), 100);
    ASSERT_EQ(turned->height(), 200);
    // Turned clockwise on the screen: the left half comes on top.
    for (int y = 0; y < 200; y += 7)
        for (int x = 0; x < 100; x += 7)
            ASSERT_EQ(turned->pixel(x, y), y < 100 ? 0xff0000ffu : 0xffff0000u) << x << ", " << y;

    // The box around the turned image is 200 * cos 45° + 100 * sin 45° = 212.13 pixels wide,
    // rounded up to 213. Its corners lie outside the image.
    const auto diagonal = Service_image_layer::rotate_image(image, 45);
    ASSERT_NE(diagonal, nullptr);
    EXPECT_EQ(diagonal->width(), 213); // ⌈300 / √2⌉
    EXPECT_EQ(diagonal->pixel(0, 0), 0u) << "the corners stay transparent";

    // A 16000-pixel line turned by 45° would need 128 million pixels.
    Kit::Bitmap line;
    ASSERT_TRUE(line.allocate(16000, 1));
    EXPECT_EQ(Service_image_layer::rotate_image(line, 45), nullptr);
    // Half a turn keeps the box at 16000 by 1, so it is the size of the result that is refused,
    // not the length of the line.
    EXPECT_NE(Service_image_layer::rotate_image(line, 180), nullptr);
}

// A modifier marks a redraw when its value differs from the one in use; setting 40 a second time
// does not.
TEST_F(Image_layer, only_a_new_modifier_value_marks_a_redraw)
{
    show(std::make_shared<Plain_callback>(), 100, 100, { 0, 0, 100, 100 });
    map->set_interacting(true); // no requests in the way
    // Uses up the redraw of the first frame, so the next one starts from a quiet layer.
    frame();
    EXPECT_FALSE(frame());
    layer->set_brightness(40);
    EXPECT_TRUE(frame());
    layer->set_brightness(40);
    EXPECT_FALSE(frame());
    layer->set_gamma(-10);
    EXPECT_TRUE(frame());
    // The negative value is kept as given.
    EXPECT_FLOAT_EQ(layer->gamma(), -10);
}

} // namespace Service_image_layer_test
