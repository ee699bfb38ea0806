// Kind "gpu/sequences": lines, areas and square markers built as sequences,
// placed in one graphic buffer and drawn on the GPU (llvmpipe) by the draw
// visitor through the sequence shaders. Members: "rotation" (degrees, 0),
// "world_width" (map units, -1: no wrapping), "halo_color" ([r, g, b, a],
// opaque cyan), "pick" ([x, y] screen pixel, y down) and "sequences", in
// draw order, each {"type": "line" | "area" | "marker", "geometry", "color",
// "width" (lines, px), "style" (lines, 0-5; others solid), "pattern" (areas,
// 0-7, 6 solid), "size" (markers, px), "angle" (markers, degrees),
// "selected", "visible", "pick_id"}.
#include "gpu_frame.h"
#include "kinds.h"

#include "common/json/JSON_array.h"
#include "common/json/JSON_bool.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_object_iterator.h"
#include "common/json/JSON_string.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/formats/json/Operator_import_from_JSON.h"
#include "geometry/model/Geometry.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_vertex_geometry.h"
#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/Colour.h"
#include "hal/resources/Device.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/pipeline/Vector_pipeline.h"
#include "map_renderer/sequences/Area_sequence.h"
#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/sequences/Line_sequence.h"
#include "map_renderer/sequences/Point_sequence.h"
#include "map_renderer/sequences/Sequence_tessellator.h"
#include "map_renderer/shaders/Sequence_pick_visitor.h"
#include "map_renderer/shaders/Sequence_shaders.h"
#include "map_renderer/textures/Glyph_rasterizer.h"
#include "map_renderer/textures/Texture_glyph.h"
#include "map_renderer/textures/Texture_mosaic.h"
#include "map_renderer/textures/Textures_manager.h"

#include "gl_fixture.h"

#include <cmath>
#include <cstring>

namespace Render_cases {

using namespace Vexa_runtimecore;
using Common::JSON_value;

namespace {

// Starts the glyph key of the marker squares; square_glyph puts the side length behind it.
constexpr std::uint16_t square_marker_key = 0x7501;

// One element of "sequences" once read. The initial values are what an omitted member means,
// except for pick_id, which entry_of sets from the position in the array. An omitted type or
// geometry is an error.
struct Sequence_entry
{
    std::string type;
    std::shared_ptr<Geometry::Geometry> geometry;
    std::uint32_t argb = 0xFF000000u;
    double width = 1;
    int style = -1;
    unsigned pattern = 6;
    double size = 8;
    double angle = 0;
    bool selected = false;
    bool visible = true;
    int pick_id = 0;
};

bool bool_of(const JSON_value& value, const std::string& what)
{
    if (value.get_type() != Common::value_bool)
        throw Case_error(what + " is not true or false");
    return static_cast<const Common::JSON_bool&>(value).value();
}

// Channels are read in the order r, g, b, a and packed with alpha first, so [255, 0, 0, 128]
// becomes 0x80FF0000. The negated range test also turns away NaN.
std::uint32_t argb_of(const JSON_value& value, const std::string& what)
{
    const auto rgba = numbers_of(value, 4, what);
    std::uint32_t argb = 0;
    for (int i = 0; i < 4; ++i) {
        if (!(rgba[static_cast<std::size_t>(i)] >= 0 && rgba[static_cast<std::size_t>(i)] <= 255))
            throw Case_error(what + " holds a channel outside 0...255");
    }
    argb = Kit::argb(static_cast<std::uint8_t>(rgba[3]), static_cast<std::uint8_t>(rgba[0]),
        static_cast<std::uint8_t>(rgba[1]), static_cast<std::uint8_t>(rgba[2]));
    return argb;
}

Sequence_entry entry_of(const JSON_value& value, std::size_t index)
{
    const std::string what = "sequence " + std::to_string(index);
    if (value.get_type() != Common::value_object)
        throw Case_error(what + " is not an object");
    Sequence_entry entry;
    // Ids count from 1 by default, so the first sequence has id 1. A "pick_id" member replaces the
    // default, and nothing here checks that ids are distinct.
    entry.pick_id = static_cast<int>(index) + 1;
    Common::JSON_object_iterator it(static_cast<const Common::JSON_object&>(value));
    while (it.next()) {
        const auto& key = it.current_key();
        const auto& member = *it.current();
        // A "type" that is not a string matches no branch and ends in the unknown member error
        // below.
        if (key == "type" && member.get_type() == Common::value_string)
            entry.type = static_cast<const Common::JSON_string&>(member).value();
        else if (key == "geometry") {
            // Import errors are rethrown as Case_error so that the message names the sequence at
            // fault.
            try {
                entry.geometry = Geometry::Operator_import_from_JSON::local()->execute(0, 0, member, nullptr);
            } catch (const std::exception& e) {
                throw Case_error(what + ": \"geometry\" does not read: " + e.what());
            }
        } else if (key == "color")
            entry.argb = argb_of(member, what + " \"color\"");
        else if (key == "width")
            entry.width = number_of(member, what + " \"width\"");
        else if (key == "style")
            entry.style = static_cast<int>(number_of(member, what + " \"style\""));
        else if (key == "pattern")
            entry.pattern = static_cast<unsigned>(number_of(member, what + " \"pattern\""));
        else if (key == "size")
            entry.size = number_of(member, what + " \"size\"");
        else if (key == "angle")
            entry.angle = number_of(member, what + " \"angle\"");
        else if (key == "selected")
            entry.selected = bool_of(member, what + " \"selected\"");
        else if (key == "visible")
            entry.visible = bool_of(member, what + " \"visible\"");
        else if (key == "pick_id")
            entry.pick_id = static_cast<int>(number_of(member, what + " \"pick_id\""));
        else
            throw Case_error(what + ": unknown member \"" + key + "\"");
    }
    // Checked after the loop because the members may come in any order. Whether the geometry suits
    // the type is left to Gpu_scene::add.
    if (entry.type != "line" && entry.type != "area" && entry.type != "marker")
        throw Case_error(what + ": \"type\" is not \"line\", \"area\" or \"marker\"");
    if (!entry.geometry || entry.geometry->is_empty())
        throw Case_error(what + " has no geometry");
    return entry;
}

// An empty array is accepted and gives a scene that shows only the background.
std::vector<Sequence_entry> entries_of(const Render_case& c)
{
    const auto json = c.member("sequences");
    if (!json || json->get_type() != Common::value_array)
        throw Case_error("\"sequences\" is missing or not an array");
    const auto& array = static_cast<const Common::JSON_array&>(*json);
    std::vector<Sequence_entry> entries;
    for (std::size_t i = 0; i < array.size(); ++i)
        entries.push_back(entry_of(*array.get_value(i), i));
    return entries;
}

// The case drawn into a GL frame of its size: the view, the context, the
// buffer with one sequence per entry, textures uploaded.
class Gpu_scene
{
public:
    // Does all the setup, so draw and pick can follow directly. The steps build on each other: the
    // view gives the origin and resolution, the pipeline and the buffer are set up before
    // sequences go in, and the textures are uploaded last.
    explicit Gpu_scene(const Render_case& c)
        : gl_(c.width, c.height)
        , device_(HAL::Device::create(1, nullptr))
        , context_(Map_renderer::Vector_pipeline::create())
        , buffer_(Map_renderer::Graphic_buffer::create(context_, 0, false))
    {
        double rotation = 0;
        if (const auto json = c.member("rotation"))
            rotation = number_of(*json, "\"rotation\"");
        // Settled before the entries are added, as add hands the width to each sequence.
        world_width_ = -1;
        if (const auto json = c.member("world_width"))
            world_width_ = number_of(*json, "\"world_width\"");
        display_ = gpu_view_of(c, rotation);
        const double resolution = display_->resolution;
        const Geometry::Point_2D centre = display_->drawing_origin;
        // Zero and negative widths both leave wrapping off.
        if (world_width_ > 0) {
            display_->wrap_around = true;
            display_->world_width = world_width_;
        }
        // The buffer, the display and the sequences made in add must all use this one origin;
        // otherwise the graphics would be shifted against the view.
        buffer_->set_origin(centre.x, centre.y);
        if (!context_->update_graphics_hardware_resources(device_))
            throw Case_error("the vector pipeline cannot be set up");
        if (!buffer_->initialize(device_))
            throw Case_error("the graphic buffer cannot be made");
        // The halo colour is set through a free function and not kept in the scene. Setting the
        // default first keeps the colour of an earlier case from carrying over into one without
        // "halo_color".
        Map_renderer::set_halo_color({ 0, 255, 255, 255 });
        if (const auto json = c.member("halo_color")) {
            const auto argb = argb_of(*json, "\"halo_color\"");
            Map_renderer::set_halo_color(
                { Kit::red_of(argb), Kit::green_of(argb), Kit::blue_of(argb), Kit::alpha_of(argb) });
        }
        // add uses the buffer and the textures manager, so the entries come after both are ready.
        // Errors in "sequences" therefore surface only once the GL setup has succeeded.
        for (const auto& entry : entries_of(c))
            add(entry, centre, resolution);
        // One upload after the loop covers the glyphs, line textures and fill patterns that the
        // entries asked for. Before the loop it would miss them.
        context_->textures_manager()->update_textures(device_);
        background_ = c.background;
    }

    void draw(Kit::Bitmap& image)
    {
        draw_gpu_frame(gl_, device_, *buffer_, display_, world_width_, background_, image);
    }

    // Draws the buffer again with a visitor that collects results instead of using the drawing
    // visitor, so it needs no earlier draw. The visitor gets a clone of the display and leaves the
    // scene's own view alone. The request must be set before the buffer is drawn, and the results
    // are read after it.
    std::vector<std::uint64_t> pick(double x, double y)
    {
        auto visitor = Map_renderer::Sequence_pick_visitor::create(device_, display_->clone());
        visitor->set_pick_request(x, y, 1, 1);
        buffer_->draw(device_, visitor, true);
        return visitor->results();
    }

private:
    // A filled white square of the size, with 4 transparent pixels around
    // it for its halo to spread into.
    std::shared_ptr<Map_renderer::Texture_glyph> square_glyph(double size)
    {
        // NaN fails the first test and infinity the second, before either can reach the conversion
        // to int.
        if (!(size > 0) || !std::isfinite(size))
            throw Case_error("a marker \"size\" is not a positive number");
        constexpr int padding = 4;
        // Rounded up to whole pixels and capped so that the square with its padding fits the
        // largest glyph image. Size 7.2 gives side 8 and an image 16 pixels wide.
        const int side
            = std::min(static_cast<int>(std::ceil(size)), Map_renderer::Glyph_rasterizer::max_image_side - 2 * padding);
        // The key starts zeroed so that the bytes not written below are equal for equal squares.
        // It holds the rounded side: sizes 7.2 and 8 share a key, and their pictures are the same.
        Map_renderer::Glyph_key key {};
        std::memcpy(key.data(), &square_marker_key, 2);
        std::memcpy(key.data() + 4, &side, sizeof side);
        // The callback returns its two results separately: the glyph's box through the reference
        // and the pixels as the return value. Its box is centred on the image, which puts the
        // middle of the square on the marker's point.
        return context_->textures_manager()->rasterized_glyph(
            true, 0, key, [side](std::shared_ptr<Map_renderer::Texture_glyph>& glyph) {
                const int image_side = side + 2 * padding;
                glyph = Map_renderer::Texture_glyph::from_box(
                    {}, 0, 0, image_side, image_side, image_side / 2.0, image_side / 2.0, image_side, image_side);
                auto image = HAL::Image_ARGB_32::create(image_side, image_side);
                auto* pixels = image->bitmap()->pixels();
                // Only the square is written, and the border relies on the new image being
                // transparent. With side 8 the first row starts at pixel 4 * 16 + 4 = 68, byte
                // 272, and fills 32 bytes. Filling with 0xFF gives opaque white whatever the
                // channel order.
                for (int y = padding; y < padding + side; ++y)
                    std::memset(pixels + (static_cast<std::size_t>(y) * image_side + padding) * 4, 0xFF,
                        static_cast<std::size_t>(side) * 4);
                return image;
            });
    }

    // Turns one entry into a sequence of its type and puts it into the buffer. The geometry's type
    // is tested before each cast, since entry_of only made sure that the geometry is not empty.
    void add(const Sequence_entry& entry, const Geometry::Point_2D& origin, double resolution)
    {
        std::shared_ptr<Map_renderer::Sequence> sequence;
        // Sequences take 0 for no wrapping, where the scene uses any width that is not positive.
        const double world = world_width_ > 0 ? world_width_ : 0;
        const int type = entry.geometry->get_type();
        if (entry.type == "marker") {
            // A point gives one marker and a multi-vertex geometry one for each vertex, so a
            // polyline with three vertices gives three markers.
            std::vector<Geometry::Point_2D> points;
            if (type == Geometry::Geometry_type::Point) {
                points.push_back(static_cast<const Geometry::Point&>(*entry.geometry).get_xy());
            } else if (type & Geometry::Geometry_kind::multi_vertex) {
                const auto& many = static_cast<const Geometry::Multi_vertex_geometry&>(*entry.geometry);
                for (int i = 0; i < many.get_point_count(); ++i)
                    points.push_back(many.get_xy(i));
            }
            const auto glyph = square_glyph(entry.size);
            auto markers = Map_renderer::Point_sequence::create(glyph->mosaic.lock(), origin.x, origin.y, {},
                entry.argb, entry.pick_id, static_cast<int>(points.size()), world);
            for (const auto& point : points)
                markers->add_marker(*glyph, point, { 0, 0 }, entry.argb, { 0, 0 }, entry.angle);
            sequence = markers;
        } else if (!(type & Geometry::Geometry_kind::multi_path)) {
            // Lines and areas share this test, which the casts to Multi_path below depend on.
            throw Case_error("a line or an area needs a polyline or a polygon");
        } else if (entry.type == "line") {
            const auto glyph = context_->textures_manager()->line_texture(static_cast<float>(entry.width), entry.style);
            if (!glyph)
                throw Case_error("a line \"width\" is not a number");
            auto line = Map_renderer::Line_sequence::create(
                glyph->mosaic.lock(), origin.x, origin.y, {}, entry.argb, entry.pick_id, 0, world);
            // The resolution goes along because the width is in pixels while the path is in map
            // units.
            line->add_path_with_joins(
                static_cast<const Geometry::Multi_path&>(*entry.geometry), glyph, entry.argb, resolution);
            sequence = line;
        } else {
            // A polyline gets past the multi-path test, so areas need this second one. Lines do
            // without it and accept a polygon as well.
            if (!(type & Geometry::Geometry_kind::area))
                throw Case_error("an area needs a polygon");
            const auto tile = context_->textures_manager()->fill_pattern_texture(entry.pattern);
            if (!tile)
                throw Case_error("an area \"pattern\" is not 0...7");
            auto area = Map_renderer::Area_sequence::create(
                tile->mosaic.lock(), origin.x, origin.y, {}, entry.argb, entry.pick_id, 0, world);
            area->fill(*buffer_->tessellator(), static_cast<const Geometry::Multi_path&>(*entry.geometry), *tile,
                entry.argb, 1, 1);
            sequence = area;
        }
        // The common state is set here for all three types, before the sequence is handed to the
        // buffer.
        sequence->set_selected(entry.selected);
        sequence->set_visible(entry.visible);
        // Draw order is the order of the case.
        sequence->set_sort_key({ order_++, 0, 0 });
        sequence->add_to_buffer(buffer_);
    }

    // Members are built in the order of declaration and destroyed in reverse. The GL fixture
    // stands first so that it exists before the device, pipeline and buffer and outlasts the
    // scene's hold on them.
    Gl_fixture gl_;
    std::shared_ptr<HAL::Device> device_;
    std::shared_ptr<Map_renderer::Vector_pipeline> context_;
    std::shared_ptr<Map_renderer::Graphic_buffer> buffer_;
    std::shared_ptr<Map_renderer::Display_properties> display_;
    double world_width_ = -1;
    std::array<std::uint8_t, 4> background_ {};
    // Sort key of the next sequence. add raises it by one each time, so the entries get 0, 1, 2
    // and so on.
    int order_ = 0;
};

} // namespace

// The scene, with its GL context, lives for this one call.
void render_gpu_sequences(const Render_case& c, Kit::Bitmap& image)
{
    Gpu_scene scene(c);
    scene.draw(image);
}

std::vector<std::uint64_t> pick_gpu_sequences(const Render_case& c)
{
    // Read before the scene is built, so a case without "pick" fails before any GL setup.
    const auto json = c.member("pick");
    if (!json)
        throw Case_error("the case has no \"pick\"");
    const auto at = numbers_of(*json, 2, "\"pick\"");
    // Builds a scene of its own, so picking does not depend on the case having been rendered.
    Gpu_scene scene(c);
    return scene.pick(at[0], at[1]);
}

} // namespace Render_cases
