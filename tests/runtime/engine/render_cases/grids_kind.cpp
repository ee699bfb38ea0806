// Kind "grids": a coordinate grid of a grid type drawn on the GPU
// (llvmpipe) over a map of "spatial_reference" (wkid). "grid": {"type" (the
// grid type code), "levels" (level count, -1 by default), "properties"
// (array of level entries {"color", "label_color": [r, g, b, a], "style",
// "width", "lines_visible", "labels_visible"})}. The map scale follows from
// "view", "size" and "dpi". Each level generates for the view into its
// render data; the finest level draws first, the coarsest on top, labels
// over lines.
#include "gpu_frame.h"
#include "kinds.h"

#include "cim_rasterizer/drawing/initialize_cim_rasterizer.h"
#include "common/json/JSON_array.h"
#include "common/json/JSON_bool.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_object_iterator.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/Unit.h"
#include "hal/device/display_dpi.h"
#include "hal/resources/Device.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/grid_drawing/Grid_render_data.h"
#include "map_renderer/grids/Grid_renderer.h"
#include "map_renderer/grids/Projection_cache.h"
#include "map_renderer/grids/grid_renderers.h"
#include "map_renderer/pipeline/Multi_sequence.h"
#include "map_renderer/pipeline/Sequence_factory.h"
#include "map_renderer/pipeline/Vector_pipeline.h"
#include "map_renderer/sequences/Graphic_buffer.h"

#include "gl_fixture.h"

namespace Render_cases {

using namespace Vexa_runtimecore;
using Common::JSON_value;

namespace {

constexpr double inches_per_metre = 39.37;
constexpr double inches_per_radian = 250826146.76335776;
// Sort orders of the levels: finer levels below coarser ones.
constexpr int level_orders = 1000000;

std::uint32_t colour_of(const JSON_value& value, const std::string& what)
{
    const auto rgba = numbers_of(value, 4, what);
    std::uint32_t colour = 0;
    for (int i = 0; i < 4; ++i) {
        const double channel = rgba[static_cast<std::size_t>(i)];
        if (!(channel >= 0 && channel <= 255))
            throw Case_error(what + " holds a channel outside 0...255");
        colour |= static_cast<std::uint32_t>(channel) << (8 * i);
    }
    return colour;
}

bool flag_of(const JSON_value& value, const std::string& what)
{
    if (value.get_type() != Common::value_bool)
        throw Case_error(what + " is not true or false");
    return static_cast<const Common::JSON_bool&>(value).value();
}

Map_renderer::Grid_level_properties level_of(const JSON_value& value, const std::string& what)
{
    if (value.get_type() != Common::value_object)
        throw Case_error(what + " is not an object");
    Map_renderer::Grid_level_properties level;
    Common::JSON_object_iterator it(static_cast<const Common::JSON_object&>(value));
    while (it.next()) {
        const auto& key = it.current_key();
        const auto& member = *it.current();
        if (key == "color")
            level.line_colour = colour_of(member, what + " \"color\"");
        else if (key == "label_color")
            level.label_colour = colour_of(member, what + " \"label_color\"");
        else if (key == "style")
            level.line_style = static_cast<std::int32_t>(number_of(member, what + " \"style\""));
        else if (key == "width")
            level.line_width = static_cast<std::int32_t>(number_of(member, what + " \"width\""));
        else if (key == "lines_visible")
            level.lines_visible = flag_of(member, what + " \"lines_visible\"");
        else if (key == "labels_visible")
            level.labels_visible = flag_of(member, what + " \"labels_visible\"");
        else
            throw Case_error(what + ": unknown member \"" + key + "\"");
    }
    return level;
}

struct Grid_request
{
    std::int32_t type = 0;
    std::int32_t levels = -1;
    std::vector<Map_renderer::Grid_level_properties> properties;
};

Grid_request grid_of(const Render_case& c)
{
    const auto json = c.member("grid");
    if (!json || json->get_type() != Common::value_object)
        throw Case_error("\"grid\" is missing or not an object");
    Grid_request grid;
    Common::JSON_object_iterator it(static_cast<const Common::JSON_object&>(*json));
    while (it.next()) {
        const auto& key = it.current_key();
        const auto& member = *it.current();
        if (key == "type")
            grid.type = static_cast<std::int32_t>(number_of(member, "\"grid\" \"type\""));
        else if (key == "levels")
            grid.levels = static_cast<std::int32_t>(number_of(member, "\"grid\" \"levels\""));
        else if (key == "properties") {
            if (member.get_type() != Common::value_array)
                throw Case_error("\"grid\" \"properties\" is not an array");
            const auto& array = static_cast<const Common::JSON_array&>(member);
            for (std::size_t i = 0; i < array.size(); ++i)
                grid.properties.push_back(level_of(*array.get_value(i), "level " + std::to_string(i)));
        } else
            throw Case_error("\"grid\": unknown member \"" + key + "\"");
    }
    return grid;
}

double inches_per_unit(const Geometry::Spatial_reference& reference)
{
    const auto unit = reference.get_unit();
    if (unit == nullptr)
        throw Case_error("the spatial reference has no unit");
    return unit->get_factor()
        * (unit->get_unit_type() == Geometry::Unit::angular ? inches_per_radian : inches_per_metre);
}

} // namespace

void render_grids(const Render_case& c, Kit::Bitmap& image)
{
    const auto wkid_json = c.member("spatial_reference");
    if (!wkid_json)
        throw Case_error("a grids case needs \"spatial_reference\"");
    const auto reference
        = Geometry::Spatial_reference::create(static_cast<int>(number_of(*wkid_json, "\"spatial_reference\"")));
    if (reference == nullptr)
        throw Case_error("\"spatial_reference\" names no spatial reference");
    const auto grid = grid_of(c);
    const auto renderers = Map_renderer::make_grid_renderers(grid.type, grid.properties, grid.levels);
    if (renderers.empty())
        throw Case_error("the grid type and level count build no grid");

    Cim_rasterizer::initialize_cim_rasterizer();
    HAL::set_display_dpi(static_cast<float>(c.dpi), 72);
    Gl_fixture gl(c.width, c.height);
    const auto device = HAL::Device::create(1, nullptr);
    const auto pipeline = Map_renderer::Vector_pipeline::create();
    if (!pipeline->update_graphics_hardware_resources(device))
        throw Case_error("the vector pipeline cannot be set up");

    const double resolution = (c.view[2] - c.view[0]) / c.width;
    const Geometry::Point_2D centre { (c.view[0] + c.view[2]) / 2, (c.view[1] + c.view[3]) / 2 };
    const double inches = inches_per_unit(*reference);
    const auto display = Map_renderer::Display_properties::create(
        c.width, c.height, c.dpi, inches, centre, resolution * c.dpi * inches, 0);
    display->drawing_origin = centre;

    const auto buffer = Map_renderer::Graphic_buffer::create(pipeline, 0, false);
    buffer->set_origin(centre.x, centre.y);
    if (!buffer->initialize(device))
        throw Case_error("the graphic buffer cannot be made");
    const auto factory = Map_renderer::Sequence_factory::create(buffer, -1, display->resolution, 1);
    const auto cache = Map_renderer::make_projection_cache(reference);
    std::vector<std::shared_ptr<Map_renderer::Multi_sequence>> labels;
    for (std::size_t level = 0; level < renderers.size(); ++level) {
        renderers[level]->attach(cache);
        Map_renderer::Grid_render_data data(
            factory, factory, c.dpi, static_cast<int>(renderers.size() - level) * level_orders);
        renderers[level]->update(*display, data);
        for (const auto& line : data.line_sequences())
            line->add_to_buffer(buffer);
        for (const auto& label : data.label_sequences()) {
            label->add_to_buffer(buffer);
            labels.push_back(label);
        }
    }
    pipeline->update_graphics_hardware_resources(device);
    draw_gpu_frame(gl, device, *buffer, display, -1, c.background, image);
}

} // namespace Render_cases
