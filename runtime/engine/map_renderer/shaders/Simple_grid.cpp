/*
 * Draws a grid of square cells over the map from one small texture holding the outline of a single
 * cell. The setters replace the cell image, update adds a level when the snapped spacing changes,
 * and draw fades the newest level in and the older ones out, with one quad for each level. Levels
 * are kept newest first, and both update and draw rely on that order. One mutex guards all this
 * state: the public calls take it, while replace_texture, make_texture and draw_level expect it to
 * be held already, as it cannot be locked twice.
 */
#include "map_renderer/shaders/Simple_grid.h"

#include "hal/device/Device_state.h"
#include "hal/device/render_support.h"
#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/Canvas.h"
#include "hal/kit/Colour.h"
#include "hal/kit/Paint.h"
#include "hal/kit/Rect.h"
#include "hal/resources/Device.h"
#include "hal/resources/Shader_program.h"
#include "hal/resources/Texture.h"
#include "hal/resources/Texture_description.h"
#include "hal/resources/Vertex_attributes.h"
#include "hal/resources/Vertex_buffer.h"
#include "hal/targets/quad_strip.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/shaders/snap_spacing.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Texture coordinates count cells, so one unit of them spans one cell.
const char* const grid_vertex_source = R"(precision highp float;
uniform highp mat4 u_matrix;
attribute highp vec2 a_mapCoord;
attribute mediump vec2 a_texCoord;
varying mediump vec2 v_texCoord;
void main()
{
    v_texCoord = a_texCoord;
    gl_Position = u_matrix * vec4(a_mapCoord, 0.0, 1.0);
})";

// Only the alpha is scaled by the level's fade; the line colour comes from the texture unchanged.
const char* const grid_fragment_source = R"(#extension GL_OES_standard_derivatives : enable
precision mediump float;
uniform sampler2D u_texture;
uniform float u_alpha;
varying mediump vec2 v_texCoord;
void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord) * vec4(1.0, 1.0, 1.0, u_alpha);
})";

// Four floats to a vertex, map x and y and then texture x and y, make 16 bytes, and the four
// corners of a quad 64.
constexpr int vertex_stride = 16;
constexpr int quad_bytes = 4 * vertex_stride;
constexpr int dynamic_usage = 2;
// A fade takes eight draws. 0.125 is exact in binary, so the sum reaches 1 and the difference 0
// without rounding.
constexpr float alpha_step = 0.125f;
// Cell indices beyond this are not counted: far from the origin a view's
// cells would overflow 32-bit numbers.
constexpr double largest_cell_index = 2147483648.0;
constexpr double level_epsilon = 2.220446049250313e-16; // 2^-52

// Cells wider than this are drawn from a texture of this side, scaled up:
// the cell size is outside input, and its texture must stay small.
constexpr float largest_texture_side = 2048;

// The side of the texture: the smallest power of two not below the cell
// size rounded up.
int texture_side(float cell_size)
{
    // Needs a cell size above 1, so that needed - 1 is at least 1 and has a bit set. A size of 100
    // gives 99, whose highest bit is 6, and so a side of 128; 64 gives 63, bit 5, and stays 64.
    const auto needed = static_cast<std::uint32_t>(std::ceil(std::min(cell_size, largest_texture_side)));
    return 1 << (HAL::highest_set_bit(needed - 1) + 1);
}

} // namespace

// The image is drawn without a device; the device texture is null until the first draw that uses
// the image.
struct Simple_grid::Grid_texture
{
    std::shared_ptr<HAL::Image_ARGB_32> image;
    std::shared_ptr<HAL::Texture> texture;
};

// The program and the geometry it needs, built together by make so that a half-built set is not
// handed out.
struct Simple_grid::Grid_shader_program
{
    std::shared_ptr<HAL::Shader_program> program;
    std::shared_ptr<HAL::Vertex_buffer> vertex_buffer;
    std::shared_ptr<HAL::Vertex_attributes> attributes;
    int matrix = -1;
    int texture = -1;
    int alpha = -1;

    // Null when the device cannot compile it or a uniform is missing.
    static std::shared_ptr<Grid_shader_program> make(const std::shared_ptr<HAL::Device>& device)
    {
        auto made = std::make_shared<Grid_shader_program>();
        made->program = HAL::Shader_program::create(device, grid_vertex_source, grid_fragment_source, "simple_grid");
        if (!made->program)
            return nullptr;
        made->matrix = made->program->get_uniform_location(0, "u_matrix");
        made->texture = made->program->get_uniform_location(1, "u_texture");
        made->alpha = made->program->get_uniform_location(1, "u_alpha");
        if (made->matrix == -1 || made->texture == -1 || made->alpha == -1)
            return nullptr;
        // Room for one quad only; draw_level refills it for each level.
        made->vertex_buffer = HAL::Vertex_buffer::create(device, quad_bytes, dynamic_usage);
        made->attributes = HAL::Vertex_attributes::create(
            device, { { 0, 0, 2, "a_mapCoord", 0 }, { 1, 0, 2, "a_texCoord", 8 } }, { { 0, vertex_stride } });
        if (!made->vertex_buffer || !made->attributes || !made->attributes->bind_to_program(device, made->program))
            return nullptr;
        return made;
    }
};

std::optional<Grid_cells> grid_cells(
    const Geometry::Point_2D& low, const Geometry::Point_2D& high, double spacing, float cell_size)
{
    // Cell indices are relative to the map's zero point. With cell size 100 and spacing 10 a cell
    // is 1000 wide, and a view from (0, 0) to (2010, 1500) gives e = 0, g = ceil(200 / 100) = 2, j
    // = floor(-1 / 100) = -1 and h = 2. The - 1 moves the right and lower limits by one spacing
    // unit, so a view reaching 10 into a third column does not add it, while one starting on a row
    // line takes in the row below.
    const double cell = cell_size * spacing;
    const Grid_cells cells { std::floor(low.x / cell), std::ceil((high.x / spacing - 1) / cell_size),
        std::floor((low.y / spacing - 1) / cell_size), std::ceil(high.y / cell) };
    // Written as a negated comparison so that NaN, for instance from a spacing of 0, is refused
    // along with infinite and oversized indices.
    for (const double index : { cells.e, cells.g, cells.j, cells.h })
        if (!(std::fabs(index) <= largest_cell_index))
            return std::nullopt;
    return cells;
}

Simple_grid::~Simple_grid() = default;

// Setting the value already held costs nothing; any other value has the cell image drawn again at
// once, on the caller's thread.
template <typename Value>
void Simple_grid::change(Value& field, const Value& value)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (value == field)
        return;
    field = value;
    replace_texture();
}

void Simple_grid::set_color(std::array<std::uint8_t, 4> value)
{
    change(color, value);
}

void Simple_grid::set_cell_size(float value)
{
    change(cell_size, value);
}

void Simple_grid::set_line_width(float value)
{
    change(line_width, value);
}

void Simple_grid::replace_texture()
{
    // The device texture goes on the drawing thread, at the next draw.
    if (texture)
        retired_textures.push_back(std::move(texture));
    // Lets the next update get past its early return even if the display has not moved.
    changed = true;
    texture = make_texture();
}

std::shared_ptr<Simple_grid::Grid_texture> Simple_grid::make_texture() const
{
    // A NaN cell size fails this test as well. Without a texture draw paints nothing.
    if (!(cell_size > 1))
        return nullptr;
    const int side = texture_side(cell_size);
    auto made = std::make_shared<Grid_texture>();
    made->image = HAL::Image_ARGB_32::create(side, side);
    if (!made->image || !made->image->is_valid())
        return nullptr;
    // With a transparent colour or no line width the image is still made, just without an outline.
    if (color[3] != 0 && line_width > 0) {
        Kit::Canvas canvas(*made->image->bitmap());
        Kit::Paint paint;
        paint.set_style(Kit::Paint::Style::stroke);
        paint.set_antialias(true);
        paint.set_colour(Kit::argb(color[3], color[0], color[1], color[2]));
        // Widths are scaled to the texture: a line of 2 in a cell of 100 is stroked 2.56 wide on a
        // side of 128, and shrinks back to 2 when the texture is laid over the cell.
        paint.set_stroke_width(static_cast<float>(side) * line_width / cell_size);
        canvas.draw_rect(Kit::Rect { 0, 0, static_cast<float>(side), static_cast<float>(side) }, paint);
    }
    return made;
}

// True only when a level was added. A new level starts at alpha 0, so it shows from the next draw
// on.
bool Simple_grid::update(const Display_properties& display_properties)
{
    const double resolution = display_properties.resolution;
    std::lock_guard<std::mutex> lock(mutex);
    // While a fade is running the check goes on even with a display that is not dirty.
    if (!(resolution > 0) || (!levels_.empty() && !changed && !animating_ && !display_properties.dirty))
        return false;
    changed = false;
    if (!(cell_size > 1))
        return false;
    if (levels_.empty()) {
        levels_.push_front({ resolution, snap_spacing(resolution), 0 });
        return true;
    }
    Level& newest = levels_.front();
    if (std::fabs(resolution - newest.resolution) <= level_epsilon)
        return false;
    const double spacing = snap_spacing(resolution);
    if (spacing != newest.spacing) {
        levels_.push_front({ resolution, spacing, 0 });
        return true;
    }
    // Small zoom steps that snap to the same spacing keep the level and its fade, and only move
    // the resolution it is compared with.
    newest.resolution = resolution;
    return false;
}

void Simple_grid::draw(const std::shared_ptr<HAL::Device>& device, const Display_properties& display_properties)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!(cell_size > 1))
        return;
    // Lets go of the textures the setters set aside, before anything new is made on the device.
    retired_textures.clear();
    // Program and texture are tried again at each draw for as long as they are missing.
    if (!program)
        program = Grid_shader_program::make(device);
    if (!texture)
        texture = make_texture();
    if (!program || !texture)
        return;
    if (!texture->texture) {
        HAL::Texture_description description;
        description.dimension = 1;
        description.pixel_format = 3;
        description.width = texture->image->width();
        description.height = texture->image->height();
        description.filter = 1;
        description.wrap = 1;
        description.mipmap_mode = 0;
        texture->texture = HAL::Texture::create(device, texture->image->bitmap(), description);
        if (!texture->texture)
            return;
    }

    const auto matrix = display_properties.world_view_matrix();
    texture->texture->bind(device, 0);
    program->program->use(device);
    program->program->set_uniform_matrix4(device, 0, program->matrix, matrix.data());
    program->program->set_texture(device, program->texture, texture->texture, 0);
    program->vertex_buffer->use(device, vertex_stride);
    program->attributes->enable_attributes(device, 0);
    device->device_state()->set_blend_state_enabled(true);
    device->device_state()->set_blend_function(4, 5, 1, 5);

    // The spacing the view wants now, against which older levels are judged.
    const double b = snap_spacing(display_properties.resolution);
    bool fading = false;
    for (auto level = levels_.begin(); level != levels_.end();) {
        if (level == levels_.begin()) {
            // A fresh level is drawn at 0.125 first and reaches 1 on its eighth draw.
            level->alpha = std::min(1.0f, level->alpha + alpha_step);
            fading = fading || level->alpha < 1;
        } else {
            level->alpha = std::max(0.0f, level->alpha - alpha_step);
            // An older level also goes early when its spacing is too far from the current one:
            // with b at 10, only spacings from 5 to 20 may finish their fade.
            if (level->alpha <= 0 || level->spacing < b / 2 || level->spacing > 2 * b) {
                // erase returns the following level, so the loop must not advance again.
                level = levels_.erase(level);
                continue;
            }
            fading = true;
        }
        draw_level(device, display_properties, *level);
        ++level;
    }
    program->attributes->disable_attributes(device);
    // update reads this flag, so it must be set after the whole list has been stepped.
    animating_ = fading;
}

bool Simple_grid::draw_level(
    const std::shared_ptr<HAL::Device>& device, const Display_properties& display_properties, const Level& level)
{
    const double spacing = level.spacing;
    const double cell = cell_size * spacing;
    const auto [low, high] = display_properties.visible_bounds();
    const auto cells = grid_cells(low, high, spacing, cell_size);
    if (!cells)
        return false;
    const auto [e, g, j, h] = *cells;
    const auto& origin = display_properties.drawing_origin;
    // The origin is subtracted in double and only the difference narrowed. A float cannot hold
    // every whole number above 16777216, so far from zero the lines would otherwise jump.
    const auto x0 = static_cast<float>(e * cell - origin.x);
    const auto y0 = static_cast<float>(j * cell - origin.y);
    const auto x1 = static_cast<float>(g * cell - origin.x);
    const auto y1 = static_cast<float>(h * cell - origin.y);
    const auto across = static_cast<float>(g - e);
    const auto down = static_cast<float>(h - j);
    // Corners in strip order, x0 with both y values and then x1. Texture y runs against map y,
    // from down at y0 to 0 at y1. The view in the grid_cells example gives 2 cells across and 3
    // down.
    const float quad[16] = { x0, y0, 0, down, x0, y1, 0, 0, x1, y0, across, down, x1, y1, across, 0 };
    if (!program->vertex_buffer->set_data(device, quad, 0, quad_bytes, true, false))
        return false;
    const float alpha = level.alpha;
    program->program->set_uniform_1fv(device, 1, program->alpha, 1, &alpha);
    HAL::draw_quad_strip(device);
    return true;
}

void Simple_grid::release_graphics_hardware_resources()
{
    // The image goes together with the device texture, and the next draw makes both again. The
    // levels and their fades are kept.
    std::lock_guard<std::mutex> lock(mutex);
    retired_textures.clear();
    texture.reset();
    program.reset();
}

bool Simple_grid::animating() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return animating_;
}

int Simple_grid::texture_size() const
{
    std::lock_guard<std::mutex> lock(mutex);
    // The side of the image, which exists before any device texture does; 0 when there is none.
    return texture ? texture->image->width() : 0;
}

std::vector<Simple_grid::Level> Simple_grid::levels() const
{
    std::lock_guard<std::mutex> lock(mutex);
    // A copy, so the caller can walk it without the lock.
    return { levels_.begin(), levels_.end() };
}

std::shared_ptr<HAL::Image_ARGB_32> Simple_grid::texture_image() const
{
    std::lock_guard<std::mutex> lock(mutex);
    // The caller shares ownership. A later setting change draws a new image and leaves this one as
    // it is.
    return texture ? texture->image : nullptr;
}

} // namespace Vexa_runtimecore::Map_renderer
