/*
 * Sends a bitmap through the GL texture path and overwrites it with what the framebuffer then
 * holds. The GL fixture is made before the first GL call and before the device, and lives until
 * the frame has been read.
 */
#include "device_path.h"

#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Bitmap.h"
#include "hal/resources/Device.h"
#include "hal/targets/Screen_image_renderer.h"

#include "gl_fixture.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace Render_cases {

using namespace Vexa_runtimecore;

void draw_through_the_device(Kit::Bitmap& image)
{
    const int width = image.width();
    const int height = image.height();
    Gl_fixture gl(width, height);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);

    auto pixels = std::make_shared<Kit::Bitmap>();
    // The texture gets its own copy because the image is also where the read-back goes.
    if (!image.copy_to(*pixels))
        throw std::runtime_error("no memory for the texture's pixels");
    const auto device = HAL::Device::create(1, nullptr);
    const auto renderer = HAL::Screen_image_renderer::create(HAL::Image_ARGB_32::create(std::move(pixels)));
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    if (!device || !renderer || !renderer->draw(device, nullptr, 0, 0, w, h, w, h, 1.0F))
        throw std::runtime_error("the screen image renderer drew nothing");

    // The frame's rows run from the bottom, the image's from the top.
    const auto frame = gl.read_frame();
    const std::size_t row = static_cast<std::size_t>(image.row_bytes());
    // Row y takes frame row height - 1 - y, so at height 3 row 0 takes frame row 2. Both sides use
    // the image's row_bytes() as stride.
    for (int y = 0; y < height; ++y)
        std::memcpy(image.pixels() + static_cast<std::size_t>(y) * row,
            frame.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
}

} // namespace Render_cases
