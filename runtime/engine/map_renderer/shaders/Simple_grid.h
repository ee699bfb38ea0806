#pragma once

#include "geometry/base/Point_2D.h"

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Vexa_runtimecore::HAL {
class Device;
class Image_ARGB_32;
class Shader_program;
class Texture;
class Vertex_attributes;
class Vertex_buffer;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Map_renderer {

class Display_properties;

// The cells one grid level's quad covers, from E to G across and J to H up,
// for visible bounds in map units; none when an index passes 2^31 (a view
// far from the origin) or is not a number.
struct Grid_cells
{
    double e;
    double g;
    double j;
    double h;
};
std::optional<Grid_cells> grid_cells(
    const Geometry::Point_2D& low, const Geometry::Point_2D& high, double spacing, float cell_size);

// The map's background grid: square cells outlined in one colour, drawn as
// one quad of a repeating texture over the visible area. Its spacing in map
// units snaps to powers of two of the resolution, so cells keep their size
// on screen; a new power fades in over eight frames while the old fades out.
// The setters and `update` run on the map's step thread, `draw` and the
// release on the drawing thread.
class Simple_grid
{
public:
    struct Level
    {
        double resolution;
        double spacing;
        float alpha;
    };

    Simple_grid() = default;
    Simple_grid(const Simple_grid&) = delete;
    Simple_grid& operator=(const Simple_grid&) = delete;
    ~Simple_grid();

    // Red, green, blue, alpha.
    void set_color(std::array<std::uint8_t, 4> color);
    // Pixels; 1 or less draws no grid.
    void set_cell_size(float cell_size);
    // Pixels.
    void set_line_width(float line_width);

    // True when a new level was started.
    bool update(const Display_properties& display_properties);
    void draw(const std::shared_ptr<HAL::Device>& device, const Display_properties& display_properties);
    void release_graphics_hardware_resources();

    // A fading level is left: the map draws again.
    bool animating() const;
    // The side of the cell texture, 0 without one.
    int texture_size() const;
    // Newest first.
    std::vector<Level> levels() const;
    // The cell texture's pixels, null without one.
    std::shared_ptr<HAL::Image_ARGB_32> texture_image() const;

private:
    struct Grid_texture;
    struct Grid_shader_program;

    // Under the lock: a changed setting stored and the texture made anew.
    template <typename Value>
    void change(Value& field, const Value& value);
    // Under mutex.
    void replace_texture();
    std::shared_ptr<Grid_texture> make_texture() const;
    // Under mutex: one level's quad; false when its cells lie too far out to
    // be counted.
    bool draw_level(
        const std::shared_ptr<HAL::Device>& device, const Display_properties& display_properties, const Level& level);

    mutable std::mutex mutex;
    std::list<Level> levels_;
    std::shared_ptr<Grid_texture> texture;
    std::vector<std::shared_ptr<Grid_texture>> retired_textures;
    std::shared_ptr<Grid_shader_program> program;
    std::array<std::uint8_t, 4> color {};
    float cell_size = 32.0f;
    float line_width = 0;
    bool animating_ = false;
    bool changed = false;
};

} // namespace Vexa_runtimecore::Map_renderer
