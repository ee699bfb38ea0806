/*
 * Keeps a map view consistent and derives from it the matrices and bounds that drawing uses.
 * Changes of centre, size, zoom and rotation here go through apply_view, which limits the centre
 * and scale, then computes the resolution and the two screen and map transforms from them. The
 * matrix builders and the wrap-around copies only read that state, so they are meaningful once a
 * view has been applied. Vertices are expected relative to a drawing origin that
 * rebase_drawing_origin moves when the centre has gone too far from it, which keeps the numbers
 * small enough for the float matrices.
 */
#include "map_renderer/display/Display_properties.h"

#include "hal/device/graphics_api.h"
#include "map_renderer/display/wrap_around_helpers.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

constexpr double degrees_to_radians = M_PI / 180.0;
// Drawn coordinates stay within 16,384 pixels of the drawing origin.
constexpr double rebase_distance_squared = 268435456.0;

using Rows = std::array<std::array<double, 4>, 4>;

Rows identity_rows()
{
    return { { { 1, 0, 0, 0 }, { 0, 1, 0, 0 }, { 0, 0, 1, 0 }, { 0, 0, 0, 1 } } };
}

// Column by column on OpenGL ES, row by row otherwise.
Matrix_4x4 device_layout(const Rows& rows)
{
    // The element in row 0, column 3, which holds the x translation, lands at index 12 by columns
    // and at index 3 by rows.
    const bool columns = HAL::graphics_api() == 1;
    Matrix_4x4 matrix {};
    for (std::size_t r = 0; r < 4; ++r)
        for (std::size_t c = 0; c < 4; ++c)
            matrix[columns ? c * 4 + r : r * 4 + c] = static_cast<float>(rows[r][c]);
    return matrix;
}

// Turns by phi radians (counter-clockwise), x scaled by sx and y by sy.
Matrix_4x4 rotation_scale_matrix(double phi, double sx, double sy)
{
    // The scales act on the result of the turn, not on its input: with phi at 90 degrees, sx 2 and
    // sy 1, the point (0, 1) goes to (-2, 0).
    Rows rows = identity_rows();
    rows[0][0] = sx * std::cos(phi);
    rows[0][1] = -sx * std::sin(phi);
    rows[1][0] = sy * std::sin(phi);
    rows[1][1] = sy * std::cos(phi);
    return device_layout(rows);
}

// Brings an angle into (-180, 180]: 190 becomes -170 and -180 becomes 180. NaN fails both
// comparisons and is returned as it is.
double normalized_degrees(double a)
{
    // ceil, so that 540 comes to 180 and not to -180.
    if (a > 180)
        return a - std::ceil((a - 180) / 360) * 360;
    if (a <= -180)
        return a + std::floor((a - 180) / -360) * 360;
    return a;
}

} // namespace

double add_rotation(double a, double b)
{
    return normalized_degrees(a + b);
}

Display_properties::Display_properties(double dpi_, double inches_per_unit_)
    : dpi(dpi_)
    , inches_per_unit(inches_per_unit_)
{ }

std::shared_ptr<Display_properties> Display_properties::create(int width, int height, double dpi,
    double inches_per_unit, const Geometry::Point_2D& center, double scale, double rotation)
{
    auto display = std::make_shared<Display_properties>(dpi, inches_per_unit);
    display->width = width;
    display->height = height;
    display->apply_view(center, { width / 2.0, height / 2.0 }, true, scale, rotation);
    // Taken from the member, not the argument, because apply_view may have moved the centre.
    // Starting at the centre also replaces the NaN that marks an origin not yet set.
    display->drawing_origin = display->center;
    display->limits_set = true;
    display->dirty = true;
    return display;
}

void Display_properties::apply_view(const Geometry::Point_2D& new_center, const Geometry::Point_2D& new_anchor,
    bool constrain, double new_scale, double new_rotation)
{
    center = new_center;
    anchor = new_anchor;
    // An extent with NaN sides or without area fails these comparisons and limits nothing. While
    // wrapping, x stays free so that the view can pass the edge of the world; y is still clamped.
    if (constrain && max_extent.xmax > max_extent.xmin && max_extent.ymax > max_extent.ymin) {
        if (!wrap_around)
            center.x = std::clamp(center.x, max_extent.xmin, max_extent.xmax);
        center.y = std::clamp(center.y, max_extent.ymin, max_extent.ymax);
    }
    // Scales are denominators, so min_scale is the largest number allowed: with min_scale
    // 1,000,000, a request for 2,000,000 becomes 1,000,000. A limit of 0 is no limit.
    if (min_scale > 0 && new_scale > min_scale)
        new_scale = min_scale;
    else if (max_scale > 0 && new_scale < max_scale)
        new_scale = max_scale;
    scale = new_scale;
    rotation = new_rotation;
    // Map units per pixel: at 96 dpi and 39.37 inches per unit, a scale of 7559.04 gives 2.
    resolution = scale / (inches_per_unit * dpi);

    // screen_to_map: p -> center + R(-rotation) (resolution (p - anchor)).
    const double c = std::cos(rotation * degrees_to_radians);
    const double s = std::sin(rotation * degrees_to_radians);
    screen_to_map.xx = resolution * c;
    screen_to_map.xy = resolution * s;
    screen_to_map.yx = -resolution * s;
    screen_to_map.yy = resolution * c;
    // The translation is chosen so that the anchor pixel lands exactly on the centre. Without
    // rotation, a centre of 1000, an anchor of 400 and a resolution of 2 give 200, and pixel 400
    // maps to 200 + 800 = 1000.
    screen_to_map.xd = center.x - (screen_to_map.xx * anchor.x + screen_to_map.xy * anchor.y);
    screen_to_map.yd = center.y - (screen_to_map.yx * anchor.x + screen_to_map.yy * anchor.y);
    // Valid means invertible: a resolution of 0 (or one that is not a
    // number) would map every pixel to the centre and report success.
    const double determinant = screen_to_map.xx * screen_to_map.yy - screen_to_map.xy * screen_to_map.yx;
    transform_valid = std::isfinite(determinant) && determinant != 0;
    if (transform_valid) {
        map_to_screen = screen_to_map;
        map_to_screen.invert();
    } else {
        // Zeroed so that no inverse of an earlier view stays behind; transform_valid tells callers
        // not to use it.
        map_to_screen.xx = map_to_screen.xy = map_to_screen.xd = 0;
        map_to_screen.yx = map_to_screen.yy = map_to_screen.yd = 0;
    }
}

void Display_properties::set_view(const Geometry::Point_2D& new_center, const Geometry::Point_2D& screen_center,
    bool constrain, double new_resolution, double new_rotation)
{
    // Goes by way of the scale so that the scale limits hold for a requested resolution too.
    apply_view(new_center, screen_center, constrain, new_resolution * inches_per_unit * dpi, new_rotation);
}

void Display_properties::set_viewport(int x, int y, int new_width, int new_height)
{
    viewport_x = x;
    viewport_y = y;
    // Must run before the new size is stored, as it needs the old one: an anchor at 200 of 800
    // moves to 400 of 1600. An old size of 0 has no proportion to keep, so the anchor stays.
    if (width > 0)
        anchor.x = anchor.x * new_width / width;
    if (height > 0)
        anchor.y = anchor.y * new_height / height;
    width = new_width;
    height = new_height;
    apply_view(center, anchor, true, scale, rotation);
    dirty = true;
}

void Display_properties::zoom_to_resolution_at(double x, double y, double new_resolution)
{
    // Input has y down while the transforms have y up, hence height - y.
    view_about({ x, height - y }, inches_per_unit * new_resolution * dpi, rotation, false);
}

void Display_properties::rotate_around(double x, double y, double new_rotation)
{
    view_about({ x, height - y }, scale, new_rotation, true);
}

void Display_properties::view_about(
    const Geometry::Point_2D& p, double new_scale, double new_rotation, bool constrain_first)
{
    // apply_view overwrites the anchor, so the old one is kept for the second pass. With the
    // anchor at 400, the centre at 1000 and a resolution of 2, pixel 500 shows 1200. Zooming to 1
    // about it puts 1100 under the anchor, which becomes the new centre, and pixel 500 still shows
    // 1200. The second pass may clamp that centre, and then the point does shift.
    const Geometry::Point_2D remembered = anchor;
    const Geometry::Point_2D under = transform_valid ? screen_to_map.transform_xy(p.x, p.y) : center;
    apply_view(under, p, constrain_first, new_scale, new_rotation);
    dirty = true;
    const Geometry::Point_2D at_anchor
        = transform_valid ? screen_to_map.transform_xy(remembered.x, remembered.y) : center;
    apply_view(at_anchor, remembered, true, scale, rotation);
}

Geometry::Point_2D Display_properties::primary_center() const
{
    return { wrap_around ? wrap_into_world(center.x, world_width) : center.x, center.y };
}

bool Display_properties::rebase_drawing_origin()
{
    const Geometry::Point_2D c = primary_center();
    const double dx = (c.x - drawing_origin.x) / resolution;
    const double dy = (c.y - drawing_origin.y) / resolution;
    // A NaN origin would fail the distance test, so it is asked for by name. After true is
    // returned, coordinates made relative to the old origin no longer match world_view_matrix.
    if (std::isnan(drawing_origin.x) || dx * dx + dy * dy > rebase_distance_squared) {
        drawing_origin = c;
        dirty = true;
        return true;
    }
    return false;
}

std::pair<Geometry::Point_2D, Geometry::Point_2D> Display_properties::visible_bounds() const
{
    // All four corners are needed because a turned view has its extremes at any of them: 800 by
    // 600 pixels at 90 degrees and a resolution of 1 cover 600 by 800 map units. Without a valid
    // transform the result is in pixels.
    const Geometry::Point_2D corners[4] = { { 0, 0 }, { static_cast<double>(width), 0 },
        { static_cast<double>(width), static_cast<double>(height) }, { 0, static_cast<double>(height) } };
    Geometry::Point_2D low { std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity() };
    Geometry::Point_2D high { -low.x, -low.y };
    for (const auto& corner : corners) {
        const Geometry::Point_2D p = transform_valid ? screen_to_map.transform_xy(corner.x, corner.y) : corner;
        low = { std::min(low.x, p.x), std::min(low.y, p.y) };
        high = { std::max(high.x, p.x), std::max(high.y, p.y) };
    }
    return { low, high };
}

Matrix_4x4 Display_properties::world_view_matrix() const
{
    const double a = normalized_degrees(rotation) * degrees_to_radians;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // Subtracted in double before the cast to float, so that large map coordinates do not cost
    // precision.
    const double dx = drawing_origin.x - center.x;
    const double dy = drawing_origin.y - center.y;
    const double sx = 2.0 / width;
    const double sy = 2.0 / height;
    Rows rows = identity_rows();
    // Map units are turned, divided into pixels, shifted by the anchor's distance from the middle
    // and scaled to clip space, which is 2 wide: in a view 800 wide, 200 pixels right of the
    // middle come to 0.5.
    rows[0] = { c / resolution * sx, -s / resolution * sx, 0,
        ((c * dx - s * dy) / resolution + anchor.x - width / 2.0) * sx };
    rows[1] = { s / resolution * sy, c / resolution * sy, 0,
        ((s * dx + c * dy) / resolution + anchor.y - height / 2.0) * sy };
    rows[2] = { 0, 0, -1, 0 };
    return device_layout(rows);
}

Matrix_4x4 Display_properties::screen_aligned_matrix(double angle, bool ignore_map_rotation, double size) const
{
    // The world view matrix turns by +rotation, so turning by the negated sum cancels it. With a
    // rotation of 30 and an angle of 10, -40 + 30 leaves 10 degrees clockwise on the screen. When
    // the map rotation is ignored here, the figure turns with the map.
    const double a = add_rotation(ignore_map_rotation ? 0 : rotation, angle);
    return rotation_scale_matrix(-a * degrees_to_radians, resolution * size, resolution * size);
}

Matrix_4x4 Display_properties::resolution_scale_matrix() const
{
    Rows rows = identity_rows();
    rows[0][0] = 1 / resolution;
    return device_layout(rows);
}

void Display_properties::anti_scale_rotate_matrix(
    float angle, bool leave_out_display_rotation, float scale_factor, Matrix_4x4& matrix) const
{
    double total = leave_out_display_rotation ? 0 : normalized_degrees(rotation);
    if (angle != 0)
        total = normalized_degrees(total + normalized_degrees(angle));
    const double m = resolution * scale_factor;
    matrix = rotation_scale_matrix(-total * degrees_to_radians, m, m);
}

void Display_properties::pattern_texture_matrix(
    float angle, bool leave_out_display_rotation, float scale_factor, Matrix_4x4& matrix) const
{
    double total = leave_out_display_rotation ? 0 : normalized_degrees(rotation);
    if (angle != 0)
        total = normalized_degrees(total + normalized_degrees(angle));
    // Runs the opposite way to anti_scale_rotate_matrix, from map units to pixels, with the scale
    // factor on the turned x only.
    matrix = rotation_scale_matrix(total * degrees_to_radians, scale_factor / resolution, 1 / resolution);
}

void Display_properties::line_texture_matrix(Matrix_4x4& matrix) const
{
    matrix = device_layout(identity_rows());
    // Index 0 is the same element in both layouts, so it can be set after the matrix is laid out.
    matrix[0] = static_cast<float>(1 / resolution);
}

Display_properties::World_copies Display_properties::world_copies(double margin) const
{
    if (!wrap_around || !(world_width > 0))
        return { center, 0, 1 };
    World_copies copies { primary_center(), 0, 1 };
    const auto [low, high] = visible_bounds();
    const double widened = margin * resolution;
    const double mid = (low.x + high.x) / 2;
    // World m is centred on m * world_width: at a width of 360, a middle of 150 lies in world 0,
    // from -180 to 180.
    const double m = std::floor((mid + world_width / 2) / world_width);
    const double world_west = m * world_width - world_width / 2;
    const double world_east = world_west + world_width;
    if (low.x - widened < world_west) {
        ++copies.count;
        copies.offset = world_width;
    }
    if (high.x + widened > world_east) {
        ++copies.count;
        copies.offset = world_width;
        copies.center.x += world_width;
    }
    return copies;
}

Display_properties::World_copies Display_properties::wrap_copies(double world_width_pixels) const
{
    const double w = world_width_pixels * resolution;
    if (!wrap_around || !(w > 0))
        return { center, 0, 1 };
    const Geometry::Point_2D c { wrap_into_world(center.x, w), center.y };
    const auto [low, high] = visible_bounds();
    const double half_view = (high.x - low.x) / 2;
    // With a width of 360, a centre of 150 and a half view of 50, the view runs from 100 to 200,
    // so first is 0, last is 1 and two copies are drawn, centred on 150 and -210.
    const double first = std::floor((c.x - half_view + w / 2) / w);
    const double last = std::floor((c.x + half_view + w / 2) / w);
    // The negated test also catches NaN, and the bound keeps the cast to int below in range.
    if (!(last - first >= 0 && last - first < 1e6))
        return { center, 0, 1 };
    // Drawing world k shows the view centred k worlds back.
    return { { c.x - first * w, c.y }, w, static_cast<int>(last - first) + 1 };
}

} // namespace Vexa_runtimecore::Map_renderer
