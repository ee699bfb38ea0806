// Kind "grids": a coordinate grid of a grid type drawn on the GPU
// (llvmpipe) over a map of "spatial_reference" (wkid). "grid": {"type" (the
// grid type code), "levels" (level count, -1 by default), "properties"
// (array of level entries {"color", "label_color": [r, g, b, a], "style",
// "width", "lines_visible", "labels_visible"}), "opacity" (the layer's,
// 1 by default)}; "rotation" (degrees, 0 by default) turns the map and
// "wrap_around" (false by default) makes it wrap. The map scale follows from
// "view", "size" and "dpi". The grid is the grid layer of a map of that
// view (Map::set_grid_layer), prepared and drawn once: the finest level
// first, the coarsest on top.
#include "gpu_frame.h"
#include "kinds.h"

#include "cim_rasterizer/drawing/initialize_cim_rasterizer.h"
#include "common/json/JSON_array.h"
#include "common/json/JSON_bool.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_object_iterator.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "hal/resources/Device.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/grid_layer/Grid_layer.h"
#include "map_renderer/grids/Grid_renderer.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/pipeline/Vector_pipeline.h"

#include "gl_fixture.h"

#include <mutex>

namespace Render_cases {

using namespace Vexa_runtimecore;
using Common::JSON_value;

namespace {

// Packs the four channels into one word with the first in the lowest byte, so [255, 0, 0, 128]
// becomes 0x800000FF. A fraction is cut off, not rounded: 127.9 is stored as 127.
std::uint32_t colour_of(const JSON_value& value, const std::string& what)
{
    const auto rgba = numbers_of(value, 4, what);
    std::uint32_t colour = 0;
    for (int i = 0; i < 4; ++i) {
        const double channel = rgba[static_cast<std::size_t>(i)];
        // Written as a negated range test so that a NaN, which fails both comparisons, is refused
        // too. The cast below is defined only for values that fit.
        if (!(channel >= 0 && channel <= 255))
            throw Case_error(what + " holds a channel outside 0...255");
        colour |= static_cast<std::uint32_t>(channel) << (8 * i);
    }
    return colour;
}

// The type is compared before the cast because static_cast checks nothing at run time; 0, 1 or
// "true" in a case is an error and is not converted.
bool flag_of(const JSON_value& value, const std::string& what)
{
    if (value.get_type() != Common::value_bool)
        throw Case_error(what + " is not true or false");
    return static_cast<const Common::JSON_bool&>(value).value();
}

// Starts from the defaults of Grid_level_properties and overwrites just the members the case
// names. An unknown key throws, so a misspelled member fails the case and does not quietly draw
// the default. The text in what grows with the nesting, as in: level 0 "color".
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

// What "grid" holds once parsed. A case without "type" asks for type 0, and empty properties are
// passed on as they are; Grid_layer::create decides whether the combination gives a grid.
struct Grid_request
{
    std::int32_t type = 0;
    std::int32_t levels = -1;
    std::vector<Map_renderer::Grid_level_properties> properties;
    double opacity = 1;
};

// Reads and checks the whole "grid" object before render_grids sets up any GL state, so a
// malformed case fails early with a message naming the member.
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
        else if (key == "opacity") {
            grid.opacity = number_of(member, "\"grid\" \"opacity\"");
            // A NaN opacity is refused here as well, since the test is the negation of the valid
            // range.
            if (!(grid.opacity >= 0 && grid.opacity <= 1))
                throw Case_error("\"grid\" \"opacity\" lies outside 0...1");
        } else if (key == "properties") {
            if (member.get_type() != Common::value_array)
                throw Case_error("\"grid\" \"properties\" is not an array");
            const auto& array = static_cast<const Common::JSON_array&>(member);
            // Entries are appended in array order, so the index in an error message is also the
            // index of the level in properties.
            for (std::size_t i = 0; i < array.size(); ++i)
                grid.properties.push_back(level_of(*array.get_value(i), "level " + std::to_string(i)));
        } else
            throw Case_error("\"grid\": unknown member \"" + key + "\"");
    }
    return grid;
}

} // namespace

// Parses the case, sets up the map, then prepares and draws the layer directly through its own
// calls. The steps depend on their order: the view must be complete before the display properties
// are read, and prepare must run before draw.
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
    // A null result means that type and level count give no grid; it has to be caught before
    // set_options uses the pointer.
    const auto layer = Map_renderer::Grid_layer::create(grid.type, grid.properties, grid.levels);
    if (layer == nullptr)
        throw Case_error("the grid type and level count build no grid");
    // As the public grid object sets up every layer it makes.
    layer->set_options({ { Map_renderer::Grid_renderer::option_pixel_ratio, 1.0 } });

    Cim_rasterizer::initialize_cim_rasterizer();
    // Declared ahead of the device and the map, so that both are destroyed before the fixture when
    // the function ends or throws.
    Gl_fixture gl(c.width, c.height);
    const auto device = HAL::Device::create(1, nullptr);
    const auto map = Map_renderer::Map::create(nullptr, nullptr, static_cast<float>(c.dpi), 72, false, nullptr, 0);
    // The null test comes first because the second operand already calls through the map.
    if (map == nullptr || !map->vector_pipeline()->update_graphics_hardware_resources(device))
        throw Case_error("the map cannot be set up");
    {
        // The lock is held just for the change of spatial reference; the block ends it before the
        // size, extent and rotation are set.
        std::lock_guard lock(map->display_mutex());
        map->set_spatial_reference(reference);
    }
    map->set_size(c.width, c.height);
    map->set_extent(Geometry::Envelope_2D(c.view[0], c.view[1], c.view[2], c.view[3]));
    // An absent member and an explicit false both leave the map unwrapped, while a value of
    // another type throws from flag_of.
    if (const auto wrap = c.member("wrap_around"); wrap && flag_of(*wrap, "\"wrap_around\"")) {
        map->enable_wrap_around();
        map->settle_wrap_around(true);
    }
    if (const auto rotation = c.member("rotation"))
        map->set_rotation(number_of(*rotation, "\"rotation\""));
    layer->set_opacity(static_cast<float>(grid.opacity));
    map->set_grid_layer(layer);
    // Read after size, extent, wrapping and rotation are set, since prepare and draw both work
    // from this one object.
    const auto display = map->display_properties();
    if (display == nullptr)
        throw Case_error("the map has no view for the case's size and view");
    // Set before prepare, so that the layer is prepared and drawn with the same origin, the centre
    // of the view.
    display->drawing_origin = display->center;

    // Starts null and is passed to prepare; the same variable then goes into the draw call, which
    // ties the two steps together.
    std::shared_ptr<Map_renderer::Drawable::Render_properties> frame;
    layer->prepare(frame, display);
    // The first update ran before the map had a grid layer. This one follows prepare and comes
    // ahead of the draw.
    map->vector_pipeline()->update_graphics_hardware_resources(device);
    // The lambda captures the locals by reference, so it must run before this function returns.
    draw_gpu_frame(gl, device, c.background, image, [&] { layer->draw(device, frame, display); });
}

} // namespace Render_cases
