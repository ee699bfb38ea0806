// Kind "canvas/image": a canvas/items case rendered by the canvas renderer
// into a bitmap of the case's view, handed to an image drawable as its image
// and drawn on the GPU over the background, the view turned by "rotation"
// degrees (0) and the image at "opacity" (1; below 1 through the map's
// offscreen buffer). Path "gpu".
#include "kinds.h"

#include "gpu_frame.h"

#include "hal/kit/Bitmap.h"
#include "hal/resources/Device.h"
#include "map_renderer/canvas/Image_drawable.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/map/Map.h"

#include "gl_fixture.h"

#include <memory>

namespace Render_cases {

using namespace Vexa_runtimecore;

namespace {

// Shows whatever image it is given.
class Case_image : public Map_renderer::Image_drawable
{
public:
    bool accepts_spatial_reference(const std::shared_ptr<Geometry::Spatial_reference>&) override { return true; }
    bool prepare(std::shared_ptr<Render_properties>&, const std::shared_ptr<Map_renderer::Display_properties>&) override
    {
        return false;
    }
    void draw(const std::shared_ptr<HAL::Device>&, const std::shared_ptr<Render_properties>&,
        const std::shared_ptr<Map_renderer::Display_properties>&) override
    { }

protected:
    void image_changed() override { }
};

double number_or(const Render_case& c, const char* name, double fallback)
{
    const auto json = c.member(name);
    return json ? number_of(*json, std::string("\"") + name + "\"") : fallback;
}

} // namespace

void render_canvas_image(const Render_case& c, Kit::Bitmap& image)
{
    Kit::Bitmap rendered;
    if (!rendered.allocate(c.width, c.height))
        throw Case_error("cannot allocate the rendered image");
    render_canvas_items(c, rendered);

    Gl_fixture gl(c.width, c.height);
    const auto device = HAL::Device::create(1, nullptr);
    const auto map = Map_renderer::Map::create(nullptr, nullptr, static_cast<float>(c.dpi), 72, false, nullptr, 0);
    const auto drawable = std::make_shared<Case_image>();
    drawable->attach(map);
    const Geometry::Envelope_2D extent { c.view[0], c.view[1], c.view[2], c.view[3] };
    if (!drawable->set_image(rendered, extent, (c.view[2] - c.view[0]) / c.width))
        throw Case_error("the image drawable took no image");
    const auto display = gpu_view_of(c, number_or(c, "rotation", 0));
    const auto opacity = static_cast<float>(number_or(c, "opacity", 1));
    draw_gpu_frame(gl, device, c.background, image, [&] { drawable->draw_image(device, *display, opacity); });
    // The renderer goes back to the map, freed here on the drawing thread.
    drawable->detach();
    map->free_disposed_resources();
}

} // namespace Render_cases
