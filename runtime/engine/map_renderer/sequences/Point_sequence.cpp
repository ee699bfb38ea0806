/*
 * Writes one textured quad per marker and tracks whether the markers are still upright and at
 * their first size. add_marker clears the alignment flag for a turned marker and notes the first
 * marker's height. Scaling and rotating run the base class's rewrite first and then realign, which
 * works the flag out again from the stored offsets, so the order matters.
 */
#include "map_renderer/sequences/Point_sequence.h"

#include "map_renderer/sequences/vertex_layout.h"
#include "map_renderer/textures/Texture_glyph.h"

#include <cmath>
#include <cstring>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Whether an angle is off the right angles by 0.01 degrees or more.
bool off_right_angle(double degrees)
{
    // fmod keeps the sign of its argument, so without fabs an angle of -45 would pass as a right
    // angle.
    return std::fabs(std::fmod(degrees, 90.0)) >= 0.01;
}

// The angle in (-180, 180] degrees.
double normalised_degrees(double degrees)
{
    // One turn added or taken off is enough in this range: -90 becomes 270 and ends as -90, while
    // -180 ends as 180.
    if (degrees >= -360 && degrees < 720) {
        if (degrees < 0)
            degrees += 360;
        else if (degrees >= 360)
            degrees -= 360;
    } else {
        degrees = std::fmod(degrees, 360.0);
        if (degrees < 0)
            degrees += 360;
    }
    return degrees > 180 ? degrees - 360 : degrees;
}

Geometry::Point_2D vertex_offset(const Vertex_store& store, int vertex)
{
    // Words 2 and 3 of a vertex hold the bits of its offset as floats. They are copied out because
    // the store's words are integers.
    float xy[2];
    std::memcpy(xy, &store.words[static_cast<std::size_t>(vertex) * sequence_vertex_words + 2], sizeof xy);
    return { xy[0], xy[1] };
}

} // namespace

Point_sequence::Point_sequence(std::shared_ptr<Texture_mosaic> texture_source, double origin_x, double origin_y,
    const Sort_key& key, std::uint32_t argb, int pick_id, int reserve_points, double world_width)
    : Sequence(std::move(texture_source), origin_x, origin_y, key, argb, pick_id, 4 * reserve_points, world_width)
{
    set_flag(flag_pixel_aligned, true);
}

std::shared_ptr<Point_sequence> Point_sequence::create(std::shared_ptr<Texture_mosaic> texture_source, double origin_x,
    double origin_y, const Sort_key& key, std::uint32_t argb, int pick_id, int reserve_points, double world_width)
{
    return std::shared_ptr<Point_sequence>(new Point_sequence(
        std::move(texture_source), origin_x, origin_y, key, argb, pick_id, reserve_points, world_width));
}

bool Point_sequence::pixel_aligned() const
{
    // The flag is left alone while the sequence rotates with the map, so its answer returns once
    // that ends.
    return !rotates_with_map() && (flags() & flag_pixel_aligned) != 0;
}

void Point_sequence::add_marker(const Texture_glyph& glyph, const Geometry::Point_2D& map_point,
    const Geometry::Point_2D& offset, std::uint32_t argb, const Geometry::Point_2D& rotation_centre,
    double angle_degrees)
{
    // Narrowing to float rounds 89.9999999 to 90, so tiny errors in the angle do not clear the
    // flag.
    if ((flags() & flag_pixel_aligned) && off_right_angle(static_cast<float>(angle_degrees)))
        set_flag(flag_pixel_aligned, false);
    // Must run before add_quad, while the store is still empty; later markers leave the reference
    // as it is.
    if (vertex_store().words.empty()) {
        const float edge = glyph.bottom - glyph.top;
        reference_edge_ = edge * edge;
    }
    const double a = normalised_degrees(angle_degrees) * M_PI / 180.0;
    const double c = a == 0 ? 1.0 : std::cos(a);
    const double s = a == 0 ? 0.0 : std::sin(a);
    // The offset is added before the turn, so it turns too. About a centre of (0, 0), 90 degrees
    // takes (1, 0) to (0, -1), as rotate_offsets does.
    const auto corner = [&](float bx, float by) {
        const double e = bx + offset.x - rotation_centre.x;
        const double f = by + offset.y - rotation_centre.y;
        return Geometry::Point_2D { rotation_centre.x + e * c + f * s, rotation_centre.y - e * s + f * c };
    };
    const Geometry::Point_2D local = to_local(map_point);
    const Quad_corner top_left { local, corner(glyph.left, glyph.top), { glyph.s_left, glyph.t_top }, argb };
    const Quad_corner bottom_left { local, corner(glyph.left, glyph.bottom), { glyph.s_left, glyph.t_bottom }, argb };
    const Quad_corner bottom_right { local, corner(glyph.right, glyph.bottom), { glyph.s_right, glyph.t_bottom },
        argb };
    const Quad_corner top_right { local, corner(glyph.right, glyph.top), { glyph.s_right, glyph.t_top }, argb };
    // The left edge goes first, top then bottom: update_pixel_alignment reads vertices 0 and 1 of
    // each marker as that edge.
    add_quad(top_left, bottom_left, top_right, bottom_right);
}

void Point_sequence::update_pixel_alignment()
{
    set_flag(flag_pixel_aligned, true);
    const Vertex_store& store = vertex_store();
    // Without indices, add_quad stores its two shared corners twice, which makes six vertices.
    const int per_marker = store.indexed ? 4 : 6;
    const int markers = store.vertex_count() / per_marker;
    for (int m = 0; m < markers; ++m) {
        const Geometry::Point_2D p0 = vertex_offset(store, m * per_marker);
        const Geometry::Point_2D p1 = vertex_offset(store, m * per_marker + 1);
        const double angle = std::atan2(p0.y - p1.y, p0.x - p1.x) * 180.0 / M_PI;
        if (off_right_angle(90.0 - angle)) {
            set_flag(flag_pixel_aligned, false);
            return;
        }
    }
    if (markers > 0) {
        const Geometry::Point_2D p0 = vertex_offset(store, 0);
        const Geometry::Point_2D p1 = vertex_offset(store, 1);
        const double dx = p0.x - p1.x;
        const double dy = p0.y - p1.y;
        // Squared lengths are compared: for a height of 16, 16.005 passes (256.16 against 256) and
        // 16.01 does not (256.32). Scaling uses one factor for every vertex, so the first marker
        // stands for the rest.
        if (std::fabs(dx * dx + dy * dy - reference_edge_) >= 0.25)
            set_flag(flag_pixel_aligned, false);
    }
}

void Point_sequence::realign()
{
    // Read before the update, which overwrites the flag.
    const bool was_aligned = pixel_aligned();
    update_pixel_alignment();
    if (pixel_aligned() != was_aligned)
        notify_changed(change_pixel_alignment);
}

void Point_sequence::scale_offsets(float factor, const Geometry::Point_2D& centre)
{
    Sequence::scale_offsets(factor, centre);
    realign();
}

void Point_sequence::rotate_offsets(float degrees, const Geometry::Point_2D& centre)
{
    Sequence::rotate_offsets(degrees, centre);
    realign();
}

void Point_sequence::update_vertices(const Vertex_update& update)
{
    Sequence::update_vertices(update);
    // A move or a new alpha leaves the offsets as they were.
    if (update.rotate || update.scale)
        realign();
}

} // namespace Vexa_runtimecore::Map_renderer
