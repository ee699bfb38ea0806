#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"
#include "geometry/base/Transformation_2D.h"
#include "map_renderer/display/Time_extent.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

namespace Vexa_runtimecore::Map_renderer {

// A 4 × 4 matrix for the device: column by column on OpenGL ES, row by row
// on Direct3D.
using Matrix_4x4 = std::array<float, 16>;

// The view state of one map: centre, scale, rotation, size, the transforms
// between screen pixels (y up) and map units, the drawing origin and the
// wrap-around settings, with what drawing derives from them. The map keeps
// the live instance and hands copies to drawing and to layers.
class Display_properties
{
public:
    static constexpr double nan = std::numeric_limits<double>::quiet_NaN();

    Display_properties(double dpi, double inches_per_unit);
    // The view of the size, with its anchor in the middle.
    static std::shared_ptr<Display_properties> create(int width, int height, double dpi, double inches_per_unit,
        const Geometry::Point_2D& center, double scale, double rotation);
    std::shared_ptr<Display_properties> clone() const { return std::make_shared<Display_properties>(*this); }

    // Shows the map centre at the anchor (screen pixels) at the scale and
    // rotation; with constrain, the centre is kept inside the maximum extent.
    void apply_view(const Geometry::Point_2D& center, const Geometry::Point_2D& anchor, bool constrain, double scale,
        double rotation);
    // The same with the resolution in map units per pixel.
    void set_view(const Geometry::Point_2D& center, const Geometry::Point_2D& screen_center, bool constrain,
        double resolution, double rotation);
    // Keeps the centre; the anchor moves in proportion to the size.
    void set_viewport(int x, int y, int width, int height);
    void set_viewport_size(int x, int y, int width, int height) { set_viewport(x, y, width, height); }
    // Keep the map point under (x, y) (y down) in place.
    void zoom_to_resolution_at(double x, double y, double resolution);
    void rotate_around(double x, double y, double rotation);
    // The scale and resolution limits: each setter keeps the pair it
    // changes consistent with the other limit and applies the view again,
    // which brings the scale inside the limits.
    void apply_max_resolution(double max_resolution);
    void set_min_scale(double min_scale);
    void set_max_scale(double max_scale);
    void set_min_resolution(double min_resolution);
    // An envelope whose xmin is NaN clears the limit.
    void set_max_extent(const Geometry::Envelope_2D& extent);
    // The largest resolution the override, the maximum extent or the world
    // width allow, applied unless it is the current one within rounding.
    void update_limits();
    void zoom_to_resolution_about(double resolution, const Geometry::Point_2D& center);
    // The map point under the point (y up) becomes the centre shown there.
    void set_screen_anchor(const Geometry::Point_2D& point);
    // Leaves out unchanged without a valid transform.
    void screen_to_map_point(const Geometry::Point_2D* in, Geometry::Point_2D* out) const;
    void set_wrap_around(bool active);
    void set_time_extent(const Time_extent& extent);

    // Moves the drawing origin to the centre once they are more than 16,384
    // pixels apart.
    bool rebase_drawing_origin();

    // Minimum and maximum corner of the view in map units.
    std::pair<Geometry::Point_2D, Geometry::Point_2D> visible_bounds() const;
    // Map coordinates relative to the drawing origin to clip space.
    Matrix_4x4 world_view_matrix() const;
    void world_matrix(Matrix_4x4& matrix) const { matrix = world_view_matrix(); }
    Matrix_4x4 screen_aligned_matrix(double angle, bool ignore_map_rotation, double size) const;
    Matrix_4x4 inverse_screen_aligned_matrix(double angle, bool ignore_map_rotation, double size) const;
    Matrix_4x4 resolution_scale_matrix() const;
    void anti_scale_rotate_matrix(float angle, bool leave_out_display_rotation, float scale, Matrix_4x4& matrix) const;
    void pattern_texture_matrix(float angle, bool leave_out_display_rotation, float scale, Matrix_4x4& matrix) const;
    void line_texture_matrix(Matrix_4x4& matrix) const;

    struct World_copies
    {
        Geometry::Point_2D center;
        double offset;
        int count;
    };
    // The centre to draw, the offset between copies and their number, with
    // the view widened by margin pixels.
    World_copies world_copies(double margin) const;
    // The copies to draw for a world of the given width in pixels: the
    // centre of the first, the step back to each next one (0 without
    // wrapping) and the count (at least 1).
    World_copies wrap_copies(double world_width_pixels) const;

    Geometry::Transformation_2D map_to_screen;
    Geometry::Transformation_2D screen_to_map;
    Geometry::Envelope_2D max_extent;
    Geometry::Point_2D center;
    Geometry::Point_2D anchor;
    double dpi;
    double inches_per_unit;
    double rotation = 0;
    double scale = 0;
    double min_scale = 0;
    double max_scale = 0;
    double resolution = 0;
    double max_resolution = 0;
    double min_resolution = 0;
    bool wrap_around = false;
    bool transform_valid = false;
    Geometry::Point_2D drawing_origin { nan, nan };
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t viewport_x = 0;
    std::int32_t viewport_y = 0;
    bool limits_set = false;
    double max_resolution_override = -1;
    bool view_unchanged = false;
    bool dirty = false;
    std::int32_t animation_count = 0;
    double world_width = -1;
    std::int32_t world_index = 0;
    Time_extent time_extent;
    bool time_extent_changed = false;
    bool interacting = false;

private:
    // Shows the map point under the screen point p (y up) there at the new
    // scale and rotation, then recentres on the anchor with limits.
    void view_about(const Geometry::Point_2D& p, double new_scale, double new_rotation, bool constrain_first);
    // The centre moved into the primary world while wrapping.
    Geometry::Point_2D primary_center() const;
};

// The view as the drawing pipeline names it.
using Display_state = Display_properties;

// a + b degrees in (-180, 180].
double add_rotation(double a, double b);

} // namespace Vexa_runtimecore::Map_renderer
