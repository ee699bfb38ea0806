/*
 * Decides when a grid level must be generated again and for which part of the world. update()
 * works out the view, compares it with what the line and label buffers already cover, and passes
 * an extent to generate(). That turns the extent into lon/lat boxes and hands them on to
 * generate_for_box(), whose body here is empty. attach() must first supply a projection cache,
 * since nothing is generated without one. shown_at() separately answers, at draw time, which
 * buffers to show.
 */
#include "map_renderer/grids/Grid_renderer.h"

#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/grids/Grid_output.h"
#include "map_renderer/grids/Projection_cache.h"
#include "map_renderer/grids/grid_numbers.h"
#include "map_renderer/grids/grid_options.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace Vexa_runtimecore::Map_renderer {

using Geometry::Envelope_2D;
using Geometry::Point_2D;

namespace {

constexpr int lon_lat_wkid = 4326;
// The generated extent's margin around the view, so that small pans draw
// what is already there.
constexpr float generation_margin = 1.3f;

// Two NaN coordinates count as equal. With plain comparison an origin of NaN would differ from
// itself and mark the buffers dirty on each update.
bool same_point(const Point_2D& a, const Point_2D& b)
{
    return (a.x == b.x || (std::isnan(a.x) && std::isnan(b.x))) && (a.y == b.y || (std::isnan(a.y) && std::isnan(b.y)));
}

double clamp_longitude(double longitude)
{
    return std::clamp(longitude, -Grid_renderer::max_longitude, Grid_renderer::max_longitude);
}

Envelope_2D normalized(double xmin, double ymin, double xmax, double ymax)
{
    Envelope_2D box;
    box.xmin = xmin;
    box.ymin = ymin;
    box.xmax = xmax;
    box.ymax = ymax;
    box.normalize();
    return box;
}

} // namespace

Grid_renderer::Grid_renderer(std::string name, const Grid_level_properties& properties)
    : name_(std::move(name))
    , properties_(properties)
{ }

void Grid_renderer::attach(std::shared_ptr<Projection_cache> cache)
{
    cache_ = std::move(cache);
    // The polar kind belongs to the previous spatial reference, so get_polar_kind() must work it
    // out again.
    polar_kind_known_ = false;
    invalidate_lines();
    invalidate_labels();
    if (cache_ == nullptr) {
        wgs84_ = nullptr;
        return;
    }
    wgs84_ = Geometry::Spatial_reference::create(lon_lat_wkid);
    // The first lon/lat conversion finds the transformation prepared.
    cache_->get_transformation(wgs84_);
    // An empty limit means no limit. It is reset before on_attached, which may set one, so that a
    // limit from an earlier map does not linger.
    extent_limit_.set_empty();
    on_attached(extent_limit_);
}

void Grid_renderer::set_level_properties(const Grid_level_properties& properties)
{
    properties_ = properties;
    ++properties_version_;
    invalidate_lines();
    invalidate_labels();
}

void Grid_renderer::set_options(const Grid_options& options)
{
    update_flags_ = option_integer(options, option_update_flags).value_or(update_flags_);
    // A ratio of 0 or less, of 1000 or more, or NaN leaves the previous one in force.
    if (const auto ratio = option_number(options, option_pixel_ratio); ratio && *ratio > 0 && *ratio < 1000)
        display_scale_factor_ = static_cast<float>(*ratio);
    // Any option may change what a level draws (a subclass's label format
    // among them): the next update regenerates.
    invalidate_lines();
    invalidate_labels();
}

bool Grid_renderer::animating(const Display_properties& display)
{
    return display.animation_count > 0 || display.interacting;
}

Polar_kind Grid_renderer::get_polar_kind()
{
    // Worked out at most once per attachment. Without a cache the last known value is returned.
    if (!polar_kind_known_ && cache_ != nullptr) {
        polar_kind_ = polar_kind_of(*cache_->get_spatial_reference());
        polar_kind_known_ = true;
    }
    return polar_kind_;
}

Envelope_2D Grid_renderer::pannable_extent() const
{
    if (cache_ == nullptr)
        return {};
    return cache_->get_spatial_reference()->get_pannable_extent();
}

// The part of the map in view, clipped to the map's extent or, on a wrapping map, shifted into the
// primary world. crosses tells that it runs past the world's right edge.
Envelope_2D Grid_renderer::view_extent(const Display_properties& display, bool& crosses) const
{
    crosses = false;
    const auto [low, high] = display.visible_bounds();
    // Bounds that are not finite give an empty extent, which makes update() stop.
    if (!std::isfinite(low.x) || !std::isfinite(low.y) || !std::isfinite(high.x) || !std::isfinite(high.y))
        return {};
    Envelope_2D view = normalized(low.x, low.y, high.x, high.y);
    if (display.wrap_around) {
        const Envelope_2D world = pannable_extent();
        const double width = world.get_width();
        if (world.is_empty() || !(width > 0))
            return view;
        // Whole world widths are taken off so that xmin lands inside the world. With a world from
        // -180 to 180, a view from 530 to 560 becomes 170 to 200.
        const double shift = std::floor((view.xmin - world.xmin) / width) * width;
        if (std::isfinite(shift)) {
            view.xmin -= shift;
            view.xmax -= shift;
        }
        // A view at least one world wide needs the whole world once, and crosses no seam.
        if (view.get_width() >= width)
            return world;
        // After the shift xmin lies inside the world, so the right edge is the one that can be
        // crossed.
        crosses = view.xmax > world.xmax;
        return view;
    }
    if (!display.max_extent.is_empty())
        view.intersect(display.max_extent);
    return view;
}

// Returns true when something was generated into output. On false the caller keeps its buffers as
// they are.
bool Grid_renderer::update(const Display_properties& display, Grid_output& output)
{
    if (cache_ == nullptr || !display.transform_valid)
        return false;
    if (animating(display) && (update_flags_ & regenerate_while_animating) == 0)
        return false;
    output.pixel_ratio = display_scale_factor_;

    bool crosses = false;
    const Envelope_2D view = view_extent(display, crosses);
    if (view.is_empty())
        return false;

    const bool lines_visible = properties_.lines_visible_at(display.scale);
    const bool labels_visible = properties_.labels_visible_at(display.scale);
    // A kind that appears or disappears is looked at again below, even if the view has not moved.
    if (lines_visible != lines_shown_)
        lines_.dirty = true;
    if (labels_visible != labels_shown_)
        labels_.dirty = true;
    lines_shown_ = lines_visible;
    labels_shown_ = labels_visible;

    // A buffer is stale when the view reaches outside the extent it was generated for, or when the
    // wrap mode has changed.
    const auto stale = [&](const Buffer_state& state) {
        return !state.generated_extent.contains(view) || state.wrap_around != display.wrap_around;
    };
    for (auto* state : { &lines_, &labels_ }) {
        const bool visible = state == &lines_ ? lines_visible : labels_visible;
        if (!state->dirty && visible && (stale(*state) || !same_point(state->origin, display.drawing_origin)))
            state->dirty = true;
    }
    // A dirty mark alone does not regenerate lines: the view must also have left the generated
    // extent, or the wrap mode changed. Lines that merely reappear thus reuse their buffer. On a
    // wrapping map dirty labels are regenerated even inside the extent. more_than_one_world blocks
    // both kinds while it is set.
    const bool draw_lines = lines_.dirty && lines_visible && !lines_.more_than_one_world && stale(lines_);
    const bool draw_labels
        = labels_.dirty && labels_visible && !labels_.more_than_one_world && (stale(labels_) || display.wrap_around);
    if (!draw_lines && !draw_labels) {
        // Clearing the marks of a hidden kind loses nothing, because staleness is tested afresh on
        // each update that gets this far once the kind is visible.
        lines_.dirty = labels_.dirty = false;
        return false;
    }

    output.lines_regenerated = draw_lines;
    output.labels_regenerated = draw_labels;
    Envelope_2D generated;
    // A view across the seam is split into two extents inside the primary world. For a world from
    // -180 to 180, a view from 170 to 200 becomes 170 to 180 and -180 to -160. The unsplit view is
    // remembered, since later views are compared in that form.
    if (crosses) {
        const Envelope_2D world = pannable_extent();
        Envelope_2D inside = view;
        inside.xmax = world.xmax;
        Envelope_2D beyond = view;
        beyond.xmin = world.xmin;
        beyond.xmax = view.xmax - world.get_width();
        output.seam = true;
        generate(inside, beyond, draw_lines, draw_labels, display, output);
        generated = view;
    } else {
        // The view grows about its centre: 100 to 200 becomes 85 to 215, so a pan of up to 15
        // units either way needs no new pass.
        const Point_2D c = view.get_center();
        const double half_width = view.get_width() * 0.5 * generation_margin;
        const double half_height = view.get_height() * 0.5 * generation_margin;
        generated = normalized(c.x - half_width, c.y - half_height, c.x + half_width, c.y + half_height);
        if (!display.wrap_around) {
            if (!display.max_extent.is_empty())
                generated.intersect(display.max_extent);
        } else if (!pannable_extent().contains(generated)) {
            // With the margin the extent would leave the primary world, so the margin is given up
            // and the view alone is generated.
            generated = view;
        }
        generate(generated, Envelope_2D(), draw_lines, draw_labels, display, output);
    }
    for (auto* state : { &lines_, &labels_ }) {
        // A kind that was not regenerated keeps its old extent, since its buffer still covers just
        // that.
        if (state == &lines_ ? draw_lines : draw_labels) {
            state->generated_extent = generated;
            state->more_than_one_world = state == &lines_ ? output.lines_complete : output.labels_complete;
        }
        state->wrap_around = display.wrap_around;
        state->origin = display.drawing_origin;
        state->dirty = false;
    }
    return true;
}

void Grid_renderer::shown_at(const Display_properties& display, bool& lines, bool& labels)
{
    const bool animates = animating(display);
    double scale = display.scale;
    // While the map animates, a scale below the held one is ignored, so levels do not flicker in
    // and out. From 50000, a move to 20000 is still tested at 50000; a move to 80000 is tested at
    // 80000, which is then held. The first call after the animation uses the real scale again.
    if (animates && last_stable_scale_ >= 0 && scale < last_stable_scale_)
        scale = last_stable_scale_;
    else
        last_stable_scale_ = scale;
    lines = (!animates || (update_flags_ & lines_while_animating) != 0) && properties_.lines_visible_at(scale);
    labels = (!animates || (update_flags_ & labels_while_animating) != 0) && properties_.labels_visible_at(scale);
}

// second is empty unless the view crosses the seam. The boxes of both parts go into one list, so
// that generate_for_boxes sees the whole pass at once.
void Grid_renderer::generate(const Envelope_2D& extent, const Envelope_2D& second, bool draw_lines, bool draw_labels,
    const Display_properties& display, Grid_output& output)
{
    std::vector<Envelope_2D> boxes;
    for (const Envelope_2D* part : { &extent, &second }) {
        if (part->is_empty())
            continue;
        const auto part_boxes = geographic_boxes(*part);
        boxes.insert(boxes.end(), part_boxes.begin(), part_boxes.end());
    }
    generate_for_boxes(boxes, draw_lines, draw_labels, display, output);
}

void Grid_renderer::generate_for_boxes(const std::vector<Envelope_2D>& boxes, bool draw_lines, bool draw_labels,
    const Display_properties& display, Grid_output& output)
{
    for (const Envelope_2D& box : boxes)
        generate_for_box(box, draw_lines, draw_labels, display, output);
}

void Grid_renderer::generate_for_box(const Envelope_2D&, bool, bool, const Display_properties&, Grid_output&) { }

void Grid_renderer::on_attached(Envelope_2D&) { }

std::vector<Envelope_2D> Grid_renderer::geographic_boxes(const Envelope_2D& extent)
{
    std::vector<Envelope_2D> boxes;
    if (cache_ == nullptr || extent.is_empty())
        return boxes;
    Envelope_2D limited = extent;
    // An extent wholly outside the limit gives no boxes, and so no lines or labels.
    if (!extent_limit_.is_empty() && !limited.intersect(extent_limit_))
        return boxes;
    Envelope_2D box;
    // On a pannable reference two opposite corners are enough to find the box. Elsewhere the
    // outline is projected, as it may bend or fall into several parts.
    if (cache_->is_pannable()) {
        if (pannable_box(limited, box))
            boxes.push_back(box);
    } else {
        projected_boxes(limited, boxes);
    }
    return boxes;
}

// Projects the lower left and upper right corners. A corner that fails is moved inwards by one map
// unit and tried again, while the other stays put: if the lower corner (0, 0) fails twice, (2, 2)
// is tried next. Gives up when the corners meet or the attempts run out.
bool Grid_renderer::pannable_box(Envelope_2D extent, Envelope_2D& box)
{
    const Envelope_2D world = pannable_extent();
    if (!world.is_empty() && !extent.intersect(world))
        return false;
    const auto to_lon_lat = [&](const Point_2D& map_point, Point_2D& lon_lat) {
        try {
            const auto projected = cache_->project_from_map(wgs84_, std::make_shared<Geometry::Point>(map_point));
            const auto* point = dynamic_cast<const Geometry::Point*>(projected.get());
            if (point == nullptr || point->is_empty())
                return false;
            lon_lat = point->get_xy();
            // A projection that yields NaN counts as failed, just like one that throws or returns
            // no point.
            return !has_nan(lon_lat);
        } catch (const std::exception&) {
            return false;
        }
    };
    Point_2D low { extent.xmin, extent.ymin };
    Point_2D high { extent.xmax, extent.ymax };
    Point_2D low_lon_lat;
    Point_2D high_lon_lat;
    for (int attempt = 0; attempt < max_shrink_attempts; ++attempt) {
        // Written as a negation so that NaN corners are rejected too.
        if (!(low.x < high.x && low.y < high.y))
            return false;
        const bool low_ok = to_lon_lat(low, low_lon_lat);
        const bool high_ok = to_lon_lat(high, high_lon_lat);
        if (low_ok && high_ok) {
            box = normalized(
                clamp_longitude(low_lon_lat.x), low_lon_lat.y, clamp_longitude(high_lon_lat.x), high_lon_lat.y);
            return true;
        }
        if (!low_ok)
            low = { low.x + 1, low.y + 1 };
        if (!high_ok)
            high = { high.x - 1, high.y - 1 };
    }
    return false;
}

std::shared_ptr<Geometry::Polygon> Grid_renderer::extent_polygon(const Envelope_2D& extent)
{
    const Point_2D c = extent.get_center();
    // The edge midpoints are included because a straight edge can project to a curve, whose bulge
    // the four corners alone would miss.
    const Point_2D ring[]
        = { { extent.xmin, extent.ymin }, { extent.xmin, c.y }, { extent.xmin, extent.ymax }, { c.x, extent.ymax },
              { extent.xmax, extent.ymax }, { extent.xmax, c.y }, { extent.xmax, extent.ymin }, { c.x, extent.ymin } };
    auto polygon = std::make_shared<Geometry::Polygon>();
    polygon->start_path(ring[0].x, ring[0].y);
    for (int i = 1; i < 8; ++i)
        polygon->line_to(ring[i].x, ring[i].y);
    return polygon;
}

// Adds one box per path of the projected outline, so an outline that projection cuts into separate
// pieces does not become one box spanning the gap between them.
void Grid_renderer::projected_boxes(const Envelope_2D& extent, std::vector<Envelope_2D>& boxes)
{
    const auto polygon = extent_polygon(extent);
    std::shared_ptr<Geometry::Geometry> projected;
    try {
        projected = cache_->project_from_map(wgs84_, polygon);
    } catch (const std::exception&) {
        // An extent that cannot be projected adds no boxes.
        return;
    }
    const auto* parts = dynamic_cast<const Geometry::Multi_path*>(projected.get());
    if (parts == nullptr)
        return;
    // A bound that is NaN falls back to the end of its range, which widens the box rather than
    // losing it.
    const auto bound = [](double value, double fallback) { return std::isnan(value) ? fallback : value; };
    for (int p = 0; p < parts->get_path_count(); ++p) {
        Envelope_2D part;
        for (int i = parts->get_path_start(p); i < parts->get_path_end(p); ++i) {
            const Point_2D point = parts->get_xy(i);
            // Vertices without a lon/lat position are left out; a path with no others gives no
            // box.
            if (!has_nan(point))
                part.merge(point);
        }
        if (part.is_empty())
            continue;
        boxes.push_back(normalized(clamp_longitude(bound(part.xmin, -max_longitude)),
            std::clamp(bound(part.ymin, -90.0), -90.0, 90.0), clamp_longitude(bound(part.xmax, max_longitude)),
            std::clamp(bound(part.ymax, 90.0), -90.0, 90.0)));
    }
}

} // namespace Vexa_runtimecore::Map_renderer
