/*
 * Decides whether a symbol would paint inside a picked shape. The constructor clips the shape to
 * the view and keeps it twice, as a ring in map units for the geometric tests and as a turned ring
 * in pixels for drawing. A hit test first asks the footprints, and only when they cannot tell does
 * it draw the symbol, one world copy at a time, into a bitmap whose pixels are then read. An empty
 * pick envelope marks a pick that nothing can hit, and the tests check it before anything else.
 * Cached reaches and the last marker footprint are shared between calls, so a helper serves one
 * thread.
 */
#include "map_renderer/graphics_layers/Pick_helper.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Geometry.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/projecting/clip_append/Operator_clip.h"
#include "hal/kit/Canvas.h"
#include "hal/kit/Paint.h"
#include "hal/kit/Path.h"
#include "map_renderer/canvas_drawing/Canvas_draw_helper.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/display/wrap_around_helpers.h"
#include "map_renderer/graphics_layers/Marker_footprint.h"
#include "map_renderer/graphics_layers/Path_footprint.h"
#include "map_renderer/graphics_layers/query_path.h"
#include "map_renderer/symbols/Draw_item.h"
#include "map_renderer/symbols/Fill_symbol.h"
#include "map_renderer/symbols/Line_symbol.h"
#include "map_renderer/symbols/Marker_symbol.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

constexpr double degrees_to_radians = 3.14159265358979323846 / 180.0;
// Sines and cosines this small are taken as 0, so that quarter turns stay
// exact.
constexpr double negligible_trig = 1.0 / 4096.0;

Geometry::Point_2D rotated(const Geometry::Point_2D& p, double degrees)
{
    double c = std::cos(degrees * degrees_to_radians);
    double s = std::sin(degrees * degrees_to_radians);
    if (std::abs(c) <= negligible_trig)
        c = 0;
    if (std::abs(s) <= negligible_trig)
        s = 0;
    return { c * p.x - s * p.y, s * p.x + c * p.y };
}

Geometry::Envelope_2D scaled(Geometry::Envelope_2D envelope, double factor)
{
    // The negated comparison catches a NaN factor too. A negative one would swap the minimum and
    // maximum sides.
    if (envelope.is_empty() || !(factor >= 0)) {
        envelope.set_empty();
        return envelope;
    }
    envelope.set_coords(envelope.xmin * factor, envelope.ymin * factor, envelope.xmax * factor, envelope.ymax * factor);
    return envelope;
}

// The envelope of the corners turned by the angle about the pivot.
Geometry::Envelope_2D turned(const Geometry::Envelope_2D& envelope, double degrees, const Geometry::Point_2D& pivot)
{
    if (envelope.is_empty() || degrees == 0)
        return envelope;
    Geometry::Envelope_2D result;
    result.set_empty();
    const Geometry::Point_2D corners[] = { { envelope.xmin, envelope.ymin }, { envelope.xmax, envelope.ymin },
        { envelope.xmax, envelope.ymax }, { envelope.xmin, envelope.ymax } };
    for (const auto& corner : corners) {
        // The sign is reversed because symbol angles run clockwise where y points up: a box from
        // (0, 0) to (4, 2) turned by 90 about the origin spans x 0 to 2 and y -4 to 0.
        const Geometry::Point_2D p = rotated({ corner.x - pivot.x, corner.y - pivot.y }, -degrees);
        result.merge(Geometry::Point_2D { p.x + pivot.x, p.y + pivot.y });
    }
    return result;
}

// A flat or single-point envelope counts as having none, which sends callers to their fallback
// reach.
bool has_area(const Geometry::Envelope_2D& envelope)
{
    return !envelope.is_empty() && envelope.xmax > envelope.xmin && envelope.ymax > envelope.ymin;
}

// Gives a square centred on the anchor, or an empty envelope when the half size is zero, negative,
// NaN or infinite.
Geometry::Envelope_2D around_anchor(double half)
{
    Geometry::Envelope_2D envelope;
    envelope.set_empty();
    if (half > 0 && std::isfinite(half))
        envelope.set_coords(-half, -half, half, half);
    return envelope;
}

// The world copy x lies in: floor((w / 2 + x) / w), 0 without a world width.
std::int32_t world_copy_of(double x, double world_width)
{
    if (!(world_width > 0))
        return 0;
    // For a world 360 wide, x = 170 gives floor(350 / 360) = 0, x = 190 gives 1 and x = -190 gives
    // -1.
    const double copy = std::floor((world_width / 2 + x) / world_width);
    // Clamped before the cast, since converting a double beyond the integer's range is undefined.
    return std::isfinite(copy) ? static_cast<std::int32_t>(std::clamp(copy, -1e9, 1e9)) : 0;
}

} // namespace

// An early return leaves the pick envelope empty, so the later tests answer false without needing
// the bitmap fields that were not set.
Pick_helper::Pick_helper(const std::vector<Geometry::Point_2D>& pick_shape, const Geometry::Envelope_2D& symbol_extent,
    std::shared_ptr<Display_properties> display, double scale, bool antialias, std::int32_t rotation_mode)
    : m_rotation_mode(rotation_mode)
    , m_display(std::move(display))
{
    const Display_properties& view = *m_display;
    // A width of 0 stands for a view that does not wrap, and the other methods test for just that.
    m_world_width = view.wrap_around && view.world_width > 0 ? view.world_width : 0;
    // Map units per symbol point: at a resolution of 3 and a scale of 1 this is 96 / 72 * 3 = 4.
    m_extent_scale = m_points_to_pixels * view.resolution * scale;
    m_extent = scaled(symbol_extent, m_extent_scale);
    if (!m_extent.is_empty()) {
        m_extent.normalize();
        // One sum checks four sides, as a NaN or an infinity in any of them makes the total
        // non-finite.
        if (!std::isfinite(m_extent.xmin + m_extent.ymin + m_extent.xmax + m_extent.ymax))
            m_extent.set_empty();
    }
    const double view_reach = std::max(view.width, view.height) * view.resolution;
    m_view_reach.set_empty();
    if (view_reach > 0 && std::isfinite(view_reach))
        m_view_reach.set_coords(-view_reach, -view_reach, view_reach, view_reach);
    if (!has_area(m_extent))
        m_extent = m_view_reach;
    // Emptied before the first possible return, because this is what marks the pick as unusable.
    m_pick_envelope.set_empty();
    m_pick_centre = { 0, 0 };

    // Only the part of the pick inside the view can be drawn: clipping the
    // shape's points keeps the bitmaps within the view's size.
    std::vector<Geometry::Point_2D> ring;
    ring.reserve(pick_shape.size());
    for (const auto& p : pick_shape) {
        // Must come before the clamp, which would let a NaN through.
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return;
        ring.push_back({ std::clamp(p.x, 0.0, double(view.width)), std::clamp(p.y, 0.0, double(view.height)) });
    }
    if (ring.size() < 3)
        return;
    std::vector<Geometry::Point_2D> map_ring;
    map_ring.reserve(ring.size());
    for (const auto& p : ring) {
        // Device y runs down and map y up, so without a valid transform the point is only flipped:
        // y = 100 in a view 600 high becomes 500.
        Geometry::Point_2D map_point { p.x, view.height - p.y };
        if (view.transform_valid)
            map_point = view.screen_to_map.transform_xy(map_point.x, map_point.y);
        map_ring.push_back(map_point);
        m_pick_envelope.merge(map_point);
    }
    m_pick_ring = Pick_ring(std::move(map_ring));
    // The middle of the envelope, not the ring's own centre: it is the map point that the canvas
    // later places at the middle of the bitmap.
    m_pick_centre
        = { (m_pick_envelope.xmin + m_pick_envelope.xmax) / 2, (m_pick_envelope.ymin + m_pick_envelope.ymax) / 2 };

    // Moved only now, after the loop above has read the unturned points for the map ring.
    m_working_ring = std::move(ring);
    if (view.rotation != 0) {
        for (auto& p : m_working_ring)
            p = rotated(p, view.rotation);
    }
    // The turn is about the device origin, so the shape may land anywhere, even at negative
    // coordinates; the bounds record where it went.
    const Kit::Rect bounds = query_bounds(m_working_ring);
    m_bitmap_left = bounds.left;
    m_bitmap_top = bounds.top;
    // Rounded up so that a partly covered last column is kept: 10.2 becomes 11.
    m_bitmap_width = static_cast<int>(std::ceil(bounds.right - bounds.left));
    m_bitmap_height = static_cast<int>(std::ceil(bounds.bottom - bounds.top));
    // A bitmap without pixels could show no hit, so the pick is declared empty and drawing is
    // never reached.
    if (m_bitmap_width <= 0 || m_bitmap_height <= 0)
        m_pick_envelope.set_empty();
    m_antialias = antialias;
    m_symbol_scale = scale;
}

void Pick_helper::ready_to_draw_()
{
    // The draw helper doubles as the flag for finished set-up. It is made after the allocation, so
    // if that throws, the next call tries again.
    if (m_draw_helper)
        return;
    // Made at the first symbol that must be drawn: taps that shapes answer
    // allocate nothing.
    if (!is_axis_aligned_rectangle(m_working_ring))
        fill_query_mask(m_working_ring, m_bitmap_left, m_bitmap_top, m_bitmap_width, m_bitmap_height, m_mask_bitmap);
    if (!m_target_bitmap.allocate(m_bitmap_width, m_bitmap_height))
        throw Common::Internal_error_exception("Unable to allocate bitmap pixels.", Common::facility_map_rendering);

    m_draw_helper = std::make_shared<Canvas_draw_helper>(m_antialias);
    m_draw_helper->device_scale_x = m_points_to_pixels;
    // Negative because map y grows upwards while bitmap rows run downwards.
    m_draw_helper->device_scale_y = -m_points_to_pixels;
    m_draw_helper->symbol_scale = m_symbol_scale;
    m_draw_helper->reference_scale = m_extent_scale;
    // Half the size puts the drawing origin in the middle of the bitmap, at 5.5 for a width of 11.
    m_draw_helper->device_offset_x = m_bitmap_width / 2.0;
    m_draw_helper->device_offset_y = m_bitmap_height / 2.0;
    m_draw_helper->device_dirty = true;
    // One opaque colour for whatever is drawn lets the pixel test look only for nonzero values,
    // even for a black symbol.
    m_draw_helper->override_colour = 0xFFFFFFFF;
    m_draw_helper->set_target(std::make_shared<Kit::Canvas>(m_target_bitmap));
}

Pick_helper::~Pick_helper()
{
    // Members are destroyed in reverse order of declaration, so the target bitmap goes before the
    // draw helper. Clearing the target here happens while the bitmap under the canvas still
    // exists. The helper is null if nothing was ever drawn.
    if (m_draw_helper)
        m_draw_helper->clear_target();
}

Geometry::Envelope_2D Pick_helper::symbol_reach(Symbol& symbol)
{
    Geometry::Envelope_2D reach = symbol.envelope();
    if (!has_area(reach)) {
        // The larger side is used for both directions: a marker 12 by 8 reaches 6 points each way.
        if (const auto* marker = dynamic_cast<const Marker_symbol*>(&symbol))
            reach = around_anchor(std::max(marker->width(), marker->height()) / 2.0);
        else if (const auto* line = dynamic_cast<const Line_symbol*>(&symbol))
            reach = around_anchor(line->width() / 2.0);
        else if (const auto* fill = dynamic_cast<const Fill_symbol*>(&symbol); fill && fill->outline())
            reach = symbol_reach(*fill->outline());
    }
    const auto* marker = dynamic_cast<const Marker_symbol*>(&symbol);
    // Joins the unshifted and the shifted box, which is wide enough whether or not the symbol's
    // envelope already counted the offset. A reach of -6 to 6 with an x offset of 10 becomes -6 to
    // 16.
    if (marker && has_area(reach) && (marker->xoffset() != 0 || marker->yoffset() != 0))
        reach.merge(Geometry::Envelope_2D(reach.xmin + marker->xoffset(), reach.ymin + marker->yoffset(),
            reach.xmax + marker->xoffset(), reach.ymax + marker->yoffset()));
    return reach;
}

const Geometry::Envelope_2D& Pick_helper::cached_reach_(const std::shared_ptr<Symbol>& symbol)
{
    // A turned copy is a new symbol each time; only the caller's own
    // symbols are kept.
    const auto found = m_reach_cache.find(symbol.get());
    // The address alone is not proof, as a new symbol may sit where a dead one was; the weak
    // pointer of a dead symbol locks to null and fails the comparison.
    if (found != m_reach_cache.end() && found->second.first.lock() == symbol)
        return found->second.second;
    auto& entry = m_reach_cache[symbol.get()];
    // Measured once for a living symbol, so a size changed afterwards is not noticed. The
    // reference returned stays valid when the map grows, since unordered_map does not move its
    // elements.
    entry = { symbol, symbol_reach(*symbol) };
    return entry.second;
}

const std::optional<Marker_footprint>& Pick_helper::cached_footprint_(
    const std::shared_ptr<Symbol>& symbol, double angle)
{
    // Keeps a single entry, and keeps the answer "none" as well, so a run of items sharing a
    // symbol that must be drawn is examined once. The symbol starts null, which makes the first
    // call compute.
    if (m_footprint_symbol != symbol || m_footprint_angle != angle) {
        // The footprint holds a pointer to m_pick_ring; this works because the helper cannot be
        // copied and the ring is not replaced after construction.
        m_footprint = Marker_footprint::of(*symbol, angle, m_display->rotation, m_extent_scale, m_pick_ring);
        m_footprint_symbol = symbol;
        m_footprint_angle = angle;
    }
    return m_footprint;
}

bool Pick_helper::may_reach(const Geometry::Geometry& geometry) const
{
    Geometry::Envelope_2D envelope;
    geometry.query_envelope_2D(envelope);
    return may_reach_(envelope);
}

bool Pick_helper::may_reach(const Geometry::Point_2D& anchor) const
{
    return may_reach_(Geometry::Envelope_2D(anchor.x, anchor.y, anchor.x, anchor.y));
}

bool Pick_helper::may_reach_(const Geometry::Envelope_2D& envelope) const
{
    if (m_pick_envelope.is_empty())
        return false;
    // The envelope is of the stored geometry, while another copy of it might lie under the pick,
    // so nothing is ruled out.
    if (m_world_width > 0)
        return true;
    if (envelope.is_empty())
        return false;
    // An overlap test with the geometry grown by the symbol extent. An anchor at x = 100 with an
    // extent of 8 each way covers 92 to 108, which meets a pick from 105 to 110.
    return envelope.xmin + m_extent.xmin <= m_pick_envelope.xmax
        && envelope.xmax + m_extent.xmax >= m_pick_envelope.xmin
        && envelope.ymin + m_extent.ymin <= m_pick_envelope.ymax
        && envelope.ymax + m_extent.ymax >= m_pick_envelope.ymin;
}

const Marker_footprint* Pick_helper::marker_footprint(double angle, const std::shared_ptr<Symbol>& symbol)
{
    // A footprint is tested at one anchor position only, so a view with world copies cannot use
    // it.
    if (m_pick_envelope.is_empty() || !symbol || m_world_width != 0)
        return nullptr;
    const auto& footprint = cached_footprint_(symbol, angle);
    // Points into the one-entry cache, where a call with another symbol or angle overwrites it.
    return footprint ? &*footprint : nullptr;
}

std::optional<bool> Pick_helper::shape_hit(
    double angle, const Geometry::Point_2D& anchor, const std::shared_ptr<Symbol>& symbol)
{
    // Answers false rather than nothing, so that the caller does not go on to draw for a pick that
    // cannot be hit.
    if (m_pick_envelope.is_empty() || !symbol)
        return false;
    if (const auto* footprint = marker_footprint(angle, symbol))
        return footprint->meets(anchor);
    return std::nullopt;
}

bool Pick_helper::hit_test(
    double angle, const std::shared_ptr<Geometry::Geometry>& geometry, const std::shared_ptr<Symbol>& symbol)
{
    if (m_pick_envelope.is_empty() || !geometry || !symbol || geometry->is_empty())
        return false;
    // In a view that does not wrap round, a plain marker on a point, and a
    // solid simple line or fill on paths, are answered by their shapes.
    const auto type = geometry->get_type();
    if (type == Geometry::Geometry_type::Point) {
        // The cast relies on the type checked just above.
        if (const auto hit = shape_hit(angle, static_cast<const Geometry::Point&>(*geometry).get_xy(), symbol))
            return *hit;
    }
    if (m_world_width == 0 && (type == Geometry::Geometry_type::Polyline || type == Geometry::Geometry_type::Polygon)) {
        // Here the scale is the same map units per point that marker footprints get, so strokes
        // and markers are measured alike.
        const auto footprint = Path_footprint::of(*symbol, type == Geometry::Geometry_type::Polygon, m_extent_scale);
        if (footprint)
            return footprint->meets(static_cast<const Geometry::Multi_path&>(*geometry), m_pick_ring);
    }
    // Reached only with a pick that is not empty, which guarantees bitmap sizes above zero.
    ready_to_draw_();
    const std::int32_t last = last_world_copy();
    // A pick from x = 170 to 190 in a world 360 wide tries copies 0 and 1. Without wrapping both
    // ends are 0 and there is one pass.
    for (std::int32_t copy = first_world_copy(); copy <= last; ++copy) {
        if (hit_test_copy_(copy, angle, geometry, symbol))
            return true;
    }
    return false;
}

std::int32_t Pick_helper::first_world_copy() const
{
    return m_pick_envelope.is_empty() ? 0 : world_copy_of(m_pick_envelope.xmin, m_world_width);
}

std::int32_t Pick_helper::last_world_copy() const
{
    return m_pick_envelope.is_empty() ? 0 : world_copy_of(m_pick_envelope.xmax, m_world_width);
}

Geometry::Envelope_2D Pick_helper::world_copy_window(std::int32_t copy) const
{
    Geometry::Envelope_2D window;
    window.set_empty();
    if (m_pick_envelope.is_empty() || m_extent.is_empty())
        return window;
    const double shift = copy * m_world_width;
    // The opposite side of the extent is subtracted, because a symbol reaching far to the right
    // can touch from an anchor far to the left. For copy 1 of a world 360 wide, a pick from 185 to
    // 190 and an extent of 5 each way, the window runs from -180 to -165.
    double xmin = m_pick_envelope.xmin - shift - m_extent.xmax;
    double ymin = m_pick_envelope.ymin - m_extent.ymax;
    double xmax = m_pick_envelope.xmax - shift - m_extent.xmin;
    double ymax = m_pick_envelope.ymax - m_extent.ymin;
    if (xmin > xmax)
        std::swap(xmin, xmax);
    if (ymax < ymin)
        std::swap(ymin, ymax);
    // After the swaps only a NaN can fail this, and it leaves the window empty.
    if (xmin <= xmax && ymin <= ymax)
        window.set_coords(xmin, ymin, xmax, ymax);
    return window;
}

// Needs ready_to_draw_ to have run. It settles the angle and offset first, then moves the pick and
// the canvas origin to this world copy, and last draws the geometry's copies until one leaves a
// pixel inside the pick.
bool Pick_helper::hit_test_copy_(
    int copy, double angle, const std::shared_ptr<Geometry::Geometry>& geometry, const std::shared_ptr<Symbol>& symbol)
{
    std::shared_ptr<Symbol> drawn = symbol;
    double remaining_angle = angle;
    Geometry::Point_2D pivot { 0, 0 };
    const auto* marker = dynamic_cast<const Marker_symbol*>(symbol.get());
    if (marker && m_rotation_mode != offsets_as_stored) {
        // A marker aligned to the map takes no extra turn from the view; others have the view's
        // rotation added to the item's angle.
        const double view_turn = marker->angle_alignment() == Marker_symbol::map ? 0 : m_display->rotation;
        remaining_angle = angle + view_turn;
        const bool has_offset = marker->xoffset() != 0 || marker->yoffset() != 0;
        const double total = angle + marker->angle() + view_turn;
        // With offsets_with_item any of the three angles turns the offset; with offsets_with_view
        // only the view's rotation does.
        const bool turn = has_offset && (view_turn != 0 || angle != 0 || marker->angle() != 0)
            && (m_rotation_mode == offsets_with_item || view_turn != 0);
        if (turn) {
            const double by = m_rotation_mode == offsets_with_item ? total : view_turn;
            const double a = by * degrees_to_radians;
            const double x = marker->xoffset();
            const double y = marker->yoffset();
            // A clone is changed so that the caller's symbol keeps its own angle and offsets.
            auto copy_symbol = std::static_pointer_cast<Marker_symbol>(symbol->clone());
            copy_symbol->set_angle(total);
            // Turns the offset clockwise with y up, the same way as turned(): (10, 0) by 90
            // becomes (0, -10).
            copy_symbol->set_offsets(static_cast<float>(std::cos(a) * x + std::sin(a) * y),
                static_cast<float>(std::cos(a) * y - std::sin(a) * x));
            drawn = copy_symbol;
            // The copy's own angle already holds the full turn; passing it again would apply it
            // twice.
            remaining_angle = 0;
        } else if (has_offset && remaining_angle != 0) {
            // Drawn at an item angle, the rasterizer would carry the offset
            // round the anchor; a marker whose offset stays turns in place,
            // by its own angle.
            auto copy_symbol = std::static_pointer_cast<Marker_symbol>(symbol->clone());
            copy_symbol->set_angle(marker->angle() + remaining_angle);
            drawn = copy_symbol;
            remaining_angle = 0;
        }
        const auto* offset_marker = static_cast<const Marker_symbol*>(drawn.get());
        // Read from the symbol that will be drawn, since its offset may just have been turned.
        pivot = { offset_marker->xoffset(), offset_marker->yoffset() };
    }
    auto* drawable = dynamic_cast<Symbol_2D*>(drawn.get());
    if (drawable == nullptr)
        return false;

    // The reach and the pivot are both in points, so the turn has to come before the scaling to
    // map units.
    Geometry::Envelope_2D margins = scaled(turned(cached_reach_(drawn), remaining_angle, pivot), m_extent_scale);
    if (!has_area(margins))
        margins = m_view_reach;
    // Moves the pick back to the stored coordinates: for copy 1 of a world 360 wide, 185 becomes
    // -175.
    const double shift = -copy * m_world_width;
    Geometry::Envelope_2D copy_pick = m_pick_envelope;
    copy_pick.set_coords(copy_pick.xmin + shift, copy_pick.ymin, copy_pick.xmax + shift, copy_pick.ymax);
    // The origin shifts with the pick, so the unshifted geometry lands on the same bitmap pixels.
    m_draw_helper->origin_x = m_pick_centre.x + shift;
    m_draw_helper->origin_y = m_pick_centre.y;
    m_draw_helper->device_dirty = true;

    std::vector<std::shared_ptr<Geometry::Geometry>> copies;
    if (margins.is_empty() || !add_wrap_around_copies(copies, geometry, m_world_width, copy_pick, margins))
        return false;

    Draw_items items;
    drawable->add_draw_items(items, static_cast<float>(remaining_angle), 0);
    // Clipping to the bare pick would lose a line that runs just outside it but whose stroke
    // enters it. The extent added here also keeps edges created by the clipping away from the
    // pick.
    const Geometry::Envelope_2D grown = m_extent.is_empty() ? copy_pick : world_copy_window(copy);
    for (const auto& candidate : copies) {
        std::shared_ptr<Geometry::Geometry> clipped = candidate;
        if (candidate->get_type() != Geometry::Geometry_type::Point)
            clipped = Geometry::Operator_clip::local()->execute(candidate, grown, nullptr, nullptr);
        if (!clipped || clipped->is_empty())
            continue;
        // The symbol's items are drawn together before the pixels are read, as any one of them may
        // make the hit.
        for (const auto& item : items)
            m_draw_helper->draw_symbol(item.symbol, clipped, item.overrides.get());
        if (drawn_inside_pick_()) {
            // Cleared only on a hit. After a miss, whatever paint is left lies outside the mask,
            // or there is none when no mask is used, so it cannot turn a later test into a hit.
            m_target_bitmap.erase(0);
            return true;
        }
    }
    return false;
}

bool Pick_helper::drawn_inside_pick_() const
{
    const auto* target = reinterpret_cast<const std::uint32_t*>(m_target_bitmap.pixels());
    // The pixels are read as one run of 32-bit values, which relies on rows that follow each other
    // without padding.
    const std::size_t count = std::size_t(m_target_bitmap.width()) * std::size_t(m_target_bitmap.height());
    // A rectangular pick has no mask, and then the whole bitmap counts as inside.
    const bool masked = m_mask_bitmap.has_pixels() && m_mask_bitmap.width() == m_target_bitmap.width()
        && m_mask_bitmap.height() == m_target_bitmap.height();
    const auto* mask = reinterpret_cast<const std::uint32_t*>(m_mask_bitmap.pixels());
    for (std::size_t i = 0; i < count; ++i) {
        // Any nonzero value counts, so a faint antialiased rim is a hit; in the mask only the top
        // byte is looked at.
        if (target[i] != 0 && (!masked || (mask[i] >> 24) != 0))
            return true;
    }
    return false;
}

} // namespace Vexa_runtimecore::Map_renderer
