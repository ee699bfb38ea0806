/*
 * Exercises the vector pipeline from creation through hardware set-up to drawing, picking and the
 * loading of symbol pictures. Set-up moves the hardware state from 0 to 1, or to 2 on failure, and
 * a release brings it back to 0 so that set-up can run again. Drawing needs a current context, a
 * pipeline that is set up and an initialised buffer filled by the factory. Pictures take another
 * path: the pipeline asks a request manager, the manager asks the host, and the answer returns
 * through a handler that decodes it and tells a listener.
 */
#include "map_renderer/pipeline/Resource_request_callback.h"
#include "map_renderer/pipeline/Resource_request_manager.h"
#include "map_renderer/pipeline/Symbol_image_received_handler.h"
#include "map_renderer/pipeline/Vector_pipeline.h"

#include "cim_rasterizer/drawing/initialize_cim_rasterizer.h"
#include "common/text/base64.h"
#include "geometry/model/Point.h"
#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Bitmap.h"
#include "hal/resources/Device.h"
#include "hal/resources/Frame_buffer.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/pipeline/Multi_sequence.h"
#include "map_renderer/pipeline/Sequence_factory.h"
#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/shaders/Sequence_draw_visitor.h"
#include "map_renderer/shaders/Sequence_pick_visitor.h"
#include "map_renderer/shaders/Sequence_shaders.h"
#include "map_renderer/shaders/Shaders_manager.h"
#include "map_renderer/symbols/Line_symbol.h"
#include "map_renderer/symbols/Picture_marker_symbol.h"
#include "map_renderer/symbols/Simple_fill_symbol.h"
#include "map_renderer/symbols/Simple_line_symbol.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"
#include "map_renderer/textures/non_power_of_two.h"

#include "gl_fixture.h"

#include "recording_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vector_pipeline_gl_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

using Host = recording_host::Recording_host;

// Records each call in order. The list holds shared pointers, so a listener that has been told
// keeps the symbol and the image alive, which matters wherever lifetimes are checked.
class Listener : public Symbol_image_listener
{
public:
    void on_symbol_image(
        const std::shared_ptr<Symbol_image>& symbol_image, const std::shared_ptr<HAL::Image_ARGB_32>& image) override
    {
        told.emplace_back(symbol_image, image);
    }
    std::vector<std::pair<std::shared_ptr<Symbol_image>, std::shared_ptr<HAL::Image_ARGB_32>>> told;
};

std::vector<std::uint8_t> png_bytes(int width, int height)
{
    auto image = HAL::Image_ARGB_32::create(width, height);
    image->bitmap()->erase(0xff2040c0u);
    std::string text;
    EXPECT_TRUE(image->encode(1, text));
    // The encoder gives base64 text, while a host answers with raw bytes, so the text is decoded
    // first.
    const auto bytes = Common::base64_decode(text);
    return { bytes.begin(), bytes.end() };
}

TEST(Vector_pipeline_gl, create_makes_the_managers_the_pick_frame_buffer_and_the_renderers)
{
    // No context is current here, so creation must work without one.
    const auto pipeline = Vector_pipeline::create();
    EXPECT_EQ(pipeline->hardware_state(), 0);
    ASSERT_TRUE(pipeline->textures_manager());
    ASSERT_TRUE(pipeline->pick_frame_buffer());
    EXPECT_EQ(pipeline->pick_frame_buffer()->usage(), HAL::Frame_buffer::Usage::read_pixel_data);
    EXPECT_TRUE(pipeline->image_renderer());
    EXPECT_TRUE(pipeline->screen_image_renderer());
    // The pipeline hands out the shaders manager's own objects and no copies. Family 0 is only
    // compared, not required to exist; the check after the loop asks for family 1.
    for (int family = 0; family < 4; ++family)
        EXPECT_EQ(pipeline->shaders(family), pipeline->shaders_manager()->shaders(family)) << family;
    EXPECT_TRUE(pipeline->shaders(1));
    // No outlines before the hardware set-up or the default resources.
    EXPECT_FALSE(pipeline->thin_outline());
    EXPECT_TRUE(pipeline->initialize());
}

TEST(Vector_pipeline_gl, hardware_set_up_makes_programs_outlines_and_the_flag_once)
{
    // Declared first and therefore destroyed last, so the device and the pipeline live and die
    // while the context exists.
    Gl_fixture gl;
    auto device = HAL::Device::create(1, nullptr);
    const auto pipeline = Vector_pipeline::create();
    // Set to true on purpose: the false found after set-up then proves that set-up writes the flag
    // itself.
    set_non_power_of_two_supported(true);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(pipeline->update_graphics_hardware_resources(device));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(pipeline->hardware_state(), 1);
    EXPECT_FALSE(non_power_of_two_supported());
    // Each of these three families must have its normal program after set-up. Family 0 is left
    // out.
    for (int family = 1; family <= 3; ++family)
        EXPECT_TRUE(pipeline->shaders(family)->program(Sequence_shaders::normal_pass)) << family;

    const auto thin = pipeline->thin_outline();
    const auto edge = pipeline->edge_outline();
    ASSERT_TRUE(thin && edge);
    EXPECT_EQ(thin->style(), Simple_line_symbol::null);
    EXPECT_EQ(thin->pixel_width_tenths(), line_pixel_width_tenths(1.0f));
    EXPECT_EQ(thin->color(), opaque_black);
    EXPECT_FALSE(thin->aux_flag());
    EXPECT_EQ(edge->style(), Simple_line_symbol::solid);
    EXPECT_FLOAT_EQ(edge->width(), 1.5f);
    EXPECT_EQ(edge->color(), opaque_black);
    EXPECT_TRUE(edge->aux_flag());
    // Asking for the outlines again succeeds but must not replace them. The pointers compared
    // below would differ if new ones were made.
    EXPECT_TRUE(pipeline->init_default_outlines());
    pipeline->init_default_resources(device);
    EXPECT_EQ(pipeline->thin_outline(), thin);
    EXPECT_EQ(pipeline->edge_outline(), edge);

    // A program reset asked by an unbinding graphics layer runs before the
    // next frame.
    pipeline->shaders_manager()->request_reset();
    EXPECT_TRUE(pipeline->update_graphics_hardware_resources(device));
    // False means that no reset is left to apply: the update on the line before has used up the
    // request.
    EXPECT_FALSE(pipeline->shaders_manager()->apply_pending_reset(device));

    // Release drops the programs, outlines, pick frame buffer and image renderer. The shader
    // family objects stay, which is why the program of family 1 can still be asked for below.
    pipeline->release_graphics_hardware_resources(device);
    EXPECT_EQ(pipeline->hardware_state(), 0);
    EXPECT_FALSE(pipeline->thin_outline());
    EXPECT_FALSE(pipeline->edge_outline());
    EXPECT_FALSE(pipeline->pick_frame_buffer());
    EXPECT_FALSE(pipeline->image_renderer());
    EXPECT_FALSE(pipeline->shaders(1)->program(Sequence_shaders::normal_pass));
    // One update after a release must bring everything back, including the pick frame buffer and
    // the renderer that were first made by create and not by set-up.
    EXPECT_TRUE(pipeline->update_graphics_hardware_resources(device));
    EXPECT_TRUE(pipeline->pick_frame_buffer());
    EXPECT_TRUE(pipeline->image_renderer());
    EXPECT_TRUE(pipeline->thin_outline());
    EXPECT_TRUE(pipeline->shaders(1)->program(Sequence_shaders::normal_pass));
}

TEST(Vector_pipeline_gl, markers_of_the_factory_are_drawn_and_picked_through_the_pipeline)
{
    // The factory rasterizes the marker's glyph, so the rasterizer must be ready before the first
    // sequence is made.
    Cim_rasterizer::initialize_cim_rasterizer();
    Gl_fixture gl(64, 64);
    auto device = HAL::Device::create(1, nullptr);
    const auto pipeline = Vector_pipeline::create();
    ASSERT_TRUE(pipeline->update_graphics_hardware_resources(device));
    // The view, the drawing origin and the buffer origin share this centre, and the scale is 1. A
    // map unit is then one pixel, and map (32, 32) is the middle of the 64 × 64 target.
    const Geometry::Point_2D centre { 32, 32 };
    auto display = Display_properties::create(64, 64, 96, 1, centre, 1, 0);
    display->set_view(centre, { 32, 32 }, false, 1, 0);
    display->drawing_origin = centre;
    const auto buffer = Graphic_buffer::create(pipeline, 0, false);
    buffer->set_origin(centre.x, centre.y);
    ASSERT_TRUE(buffer->initialize(device));
    const auto factory = Sequence_factory::create(buffer, -1, 1, 1);
    const auto marker = std::make_shared<Simple_marker_symbol>(Simple_marker_symbol::square, 9, opaque_red);
    // The pick id 77 given here is the value that the pick further down must return.
    const auto sequences
        = factory->create_sequences(marker, std::make_shared<Geometry::Point>(16, 48), { 1, 1, 0 }, 0, 77, 0, 0, false);
    ASSERT_TRUE(sequences);
    sequences->add_to_buffer(buffer);
    // The update runs again between filling the buffer and drawing it, as it would before each
    // frame.
    ASSERT_TRUE(pipeline->update_graphics_hardware_resources(device));

    device->clear_color(0, 0, 0, 0, 1);
    buffer->draw(device, Sequence_draw_visitor::create(-1, device, display), true);
    // Map (16, 48) is pixel (16, 48) from the bottom: a red square of 12
    // pixels around it, nothing far from it.
    const auto inside = gl.read_pixel(16, 48);
    // 9 points × 96 / 72 = 12 pixels, so the square covers about x 10 to 22 and y 42 to 54, with
    // the pixel read here at its centre.
    EXPECT_EQ(inside[0], 255);
    EXPECT_EQ(inside[2], 0);
    EXPECT_EQ(inside[3], 255);
    // Alpha 0 is the cleared background, so nothing was drawn at this place.
    EXPECT_EQ(gl.read_pixel(48, 16)[3], 0);

    // Screen y runs down for picks.
    auto hit = Sequence_pick_visitor::create(device, display->clone());
    // Row 48 from the bottom is row 64 - 48 = 16 from the top, the same spot where the red pixel
    // was read.
    hit->set_pick_request(16, 64 - 48, 1, 1);
    buffer->draw(device, hit, true);
    EXPECT_EQ(hit->results(), (std::vector<std::uint64_t> { 77 }));
    auto miss = Sequence_pick_visitor::create(device, display->clone());
    // This is the place that was read as empty above, given from the top: 64 - 16 = 48.
    miss->set_pick_request(48, 64 - 16, 1, 1);
    buffer->draw(device, miss, true);
    EXPECT_TRUE(miss->results().empty());
}

TEST(Vector_pipeline_gl, a_failed_set_up_answers_false_silently_until_released)
{
    // Programs made with no context current do not compile.
    auto device = HAL::Device::create(1, nullptr);
    const auto pipeline = Vector_pipeline::create();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(pipeline->init_graphics_hardware_resources(device));
    const auto first = testing::internal::GetCapturedStderr();
    const std::string line = "Shaders_manager::init_graphics_hardware_resources FAILED\n";
    // The sizes are unsigned, so without this check a shorter text would make the subtraction
    // below wrap around and substr throw.
    ASSERT_GE(first.size(), line.size());
    // Only the end of the output is fixed. Messages about the programs themselves may come before
    // it and are not compared.
    EXPECT_EQ(first.substr(first.size() - line.size()), line);
    // State 2 remembers the failure. While it lasts, both init and update return false at once and
    // write nothing, so a broken set-up does not fill the log frame after frame.
    EXPECT_EQ(pipeline->hardware_state(), 2);
    EXPECT_FALSE(pipeline->thin_outline());

    testing::internal::CaptureStderr();
    EXPECT_FALSE(pipeline->init_graphics_hardware_resources(device));
    EXPECT_FALSE(pipeline->update_graphics_hardware_resources(device));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // Leaving the failed state takes an explicit release. Only then does init try again, this time
    // with a context.
    pipeline->release_graphics_hardware_resources(device);
    EXPECT_EQ(pipeline->hardware_state(), 0);
    Gl_fixture gl;
    auto drawing = HAL::Device::create(1, nullptr);
    EXPECT_TRUE(pipeline->init_graphics_hardware_resources(drawing));
    EXPECT_EQ(pipeline->hardware_state(), 1);
}

TEST(Vector_pipeline_gl, pictures_behind_urls_are_asked_once_and_set_when_they_arrive)
{
    const auto pipeline = Vector_pipeline::create();
    const auto manager = std::make_shared<Resource_request_manager>();
    const auto host = std::make_shared<Host>();
    manager->set_request_callback(host);
    pipeline->set_resource_request_manager(manager);
    const auto listener = std::make_shared<Listener>();

    // True means that nothing is left to wait for. A fill without a picture needs no request, so
    // the host's list stays empty.
    EXPECT_TRUE(pipeline->request_symbol_images(std::make_shared<Simple_fill_symbol>(), listener));
    EXPECT_TRUE(host->keys_after(0).empty());

    const auto marker = std::make_shared<Picture_marker_symbol>();
    marker->url = "http://127.0.0.1/marker.png";
    // False means that the picture is still on its way. The second call has the same symbol and
    // listener, so it joins the pending request as the same party.
    EXPECT_FALSE(pipeline->request_symbol_images(marker, listener));
    EXPECT_FALSE(pipeline->request_symbol_images(marker, listener));
    EXPECT_EQ(host->keys_after(1), std::vector<std::string> { marker->url });

    // The answer is given on this thread and the listener is called before resource_received
    // returns, so the result can be checked at once.
    manager->resource_received(marker->url, { png_bytes(12, 7), false });
    ASSERT_EQ(listener->told.size(), 1u); // one party: same symbol, same listener
    EXPECT_EQ(listener->told[0].first, marker);
    EXPECT_EQ(listener->told[0].second->width(), 12);
    EXPECT_EQ(listener->told[0].second->height(), 7);
    EXPECT_TRUE(marker->is_pending()); // the listener decides what to do with it

    // A second marker of the same URL takes the stored picture at once.
    const auto other = std::make_shared<Picture_marker_symbol>();
    other->url = marker->url;
    // The stored answer is decoded and set on the symbol within the call. This differs from the
    // waiting marker, where the picture went to the listener and the symbol was left pending.
    EXPECT_TRUE(pipeline->request_symbol_images(other, listener));
    EXPECT_FALSE(other->is_pending());
    EXPECT_EQ(other->image()->width(), 12);
    // The host still has one key in all, so the second marker caused no new request.
    EXPECT_EQ(host->keys_after(1).size(), 1u);
}

TEST(Vector_pipeline_gl, responses_that_are_not_pictures_give_the_placeholder_image)
{
    using Resource = Resource_request_manager::Resource;
    const auto pipeline = Vector_pipeline::create();
    const auto& placeholder = pipeline->placeholder_image();
    ASSERT_TRUE(placeholder && placeholder->is_valid());
    EXPECT_EQ(placeholder->width(), Vector_pipeline::placeholder_side);
    // The top byte of a pixel is its alpha, so the placeholder is opaque at this point.
    EXPECT_EQ(placeholder->bitmap()->pixel(3, 5) >> 24, 0xFFu);
    const auto listener = std::make_shared<Listener>();
    const auto marker = std::make_shared<Picture_marker_symbol>();
    const auto handler = Symbol_image_received_handler::create(pipeline, marker, listener);
    // Four ways to fail: no bytes, a good picture marked unavailable, a picture cut off after its
    // first bytes, and a large block that is no picture. The second shows that the flag outweighs
    // the data.
    const std::vector<Resource> bad = {
        { {}, false },
        { png_bytes(4, 4), true },
        { { 0x89, 'P', 'N', 'G', 1, 2, 3 }, false },
        { std::vector<std::uint8_t>(4096, 0xff), false },
    };
    for (const auto& response : bad)
        EXPECT_EQ(handler->image_from_response(response), placeholder);
    const auto picture = handler->image_from_response({ png_bytes(7, 3), false });
    ASSERT_TRUE(picture && picture->is_valid());
    EXPECT_EQ(picture->width(), 7);
    EXPECT_EQ(picture->height(), 3);

    // Identities by the pair (symbol, listener): hash_combine on a seed of
    // 0, 32-bit, the pointer values as their hashes.
    const auto same = Symbol_image_received_handler::create(pipeline, marker, listener);
    const auto other = Symbol_image_received_handler::create(pipeline, marker, std::make_shared<Listener>());
    EXPECT_EQ(handler->identity(), same->identity());
    EXPECT_NE(handler->identity(), other->identity());
    const auto combine = [](std::uint32_t seed, const void* pointer) {
        // Keeps the low 32 bits of the address, and the sum on the next line wraps at 32 bits as
        // well. Wider arithmetic would give another identity on a 64-bit platform.
        const auto value = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
        return seed ^ (value + 0x9e3779b9u + (seed << 6) + (seed >> 2));
    };
    // The conversion matters: the address of the Symbol_image part may differ from that of the
    // whole marker, and the handler hashes the former.
    const Symbol_image* image_part = marker.get();
    // The symbol is mixed in first and the listener second. The mixing is not symmetric, so
    // swapping them would generally give another number.
    EXPECT_EQ(static_cast<std::uint32_t>(handler->identity()), combine(combine(0, image_part), listener.get()));

    // Each event tells the listener once: a failure the placeholder, a
    // picture that picture.
    handler->on_failed(marker->url);
    ASSERT_EQ(listener->told.size(), 1u);
    EXPECT_EQ(listener->told[0].second, placeholder);
    handler->on_resource_received(marker->url, { png_bytes(5, 6), false });
    ASSERT_EQ(listener->told.size(), 2u);
    EXPECT_EQ(listener->told[1].second->width(), 5);
    // Empty data still counts as an event. The listener is told with the placeholder and is not
    // left waiting.
    handler->on_resource_received(marker->url, { {}, false });
    ASSERT_EQ(listener->told.size(), 3u);
    EXPECT_EQ(listener->told[2].second, placeholder);
    EXPECT_EQ(listener->told[2].first, marker);

    // Without a pipeline the fallback is an empty image.
    const auto alone = Symbol_image_received_handler::create(nullptr, marker, listener);
    EXPECT_FALSE(alone->image_from_response({ {}, true })->is_valid());
}

TEST(Vector_pipeline_gl, a_request_that_is_never_answered_keeps_neither_pipeline_nor_symbol)
{
    auto pipeline = Vector_pipeline::create();
    auto manager = std::make_shared<Resource_request_manager>();
    const auto host = std::make_shared<Host>();
    manager->set_request_callback(host);
    pipeline->set_resource_request_manager(manager);
    auto listener = std::make_shared<Listener>();
    auto marker = std::make_shared<Picture_marker_symbol>();
    marker->url = "http://127.0.0.1/never.png";
    EXPECT_FALSE(pipeline->request_symbol_images(marker, listener));
    // Reads the host's key before anything is torn down, so the request is known to be out and
    // unanswered.
    host->keys_after(1);
    const std::weak_ptr<Vector_pipeline> watched_pipeline = pipeline;
    const std::weak_ptr<Picture_marker_symbol> watched_marker = marker;
    pipeline.reset();
    marker.reset();
    // The test now holds neither pipeline, marker nor listener. What still lives must be owned by
    // the request waiting in the manager.
    listener.reset();
    EXPECT_TRUE(watched_pipeline.expired()); // the handler holds no pipeline
    EXPECT_FALSE(watched_marker.expired()); // waiting in the map's manager
    // Destroying the manager drops the waiting handler, and with it the last reference to the
    // marker.
    manager.reset(); // the map goes
    EXPECT_TRUE(watched_marker.expired());
}

} // namespace Vector_pipeline_gl_test
