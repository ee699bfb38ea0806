/*
 * Does the arithmetic for maps that repeat sideways, where world k of width W is centred on k * W.
 * Extents and single coordinates are brought back into world 0, while geometries get translated
 * clones for the other worlds in which they would be seen. Apart from this, one atomic holds the
 * display's dots per inch for the process.
 */
#include "map_renderer/display/wrap_around_helpers.h"

#include "geometry/base/Transformation_2D.h"
#include "geometry/model/Geometry.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

constexpr double default_display_dpi = 96;
std::atomic<double> display_dpi_value { default_display_dpi };

// Intervals overlap in x and in y; touching counts.
bool boxes_meet(const Geometry::Envelope_2D& a, const Geometry::Envelope_2D& b)
{
    return a.xmin <= b.xmax && b.xmin <= a.xmax && a.ymin <= b.ymax && b.ymin <= a.ymax;
}

} // namespace

std::vector<Geometry::Envelope_2D> split_at_antimeridian(const Geometry::Envelope_2D& extent, double world_width)
{
    // NaN and infinite widths would loop or give NaN pieces: like no width.
    if (!(world_width > 0) || !std::isfinite(world_width))
        return { extent };
    const double h = world_width / 2;
    Geometry::Envelope_2D moved = extent;
    if (!moved.is_empty()) {
        // k is the world that holds xmin: for a width of 360, [190, 200] gives floor(370 / 360) =
        // 1 and moves to [-170, -160].
        const double k = std::floor((moved.xmin + h) / world_width);
        moved.xmin -= k * world_width;
        moved.xmax -= k * world_width;
    }
    // An extent at least one world wide covers every x, so one full-width piece replaces it.
    if (moved.xmax - moved.xmin >= world_width)
        return { Geometry::Envelope_2D(-h, moved.ymin, h, moved.ymax) };
    // The part beyond the right edge re-enters at the left: [170, 200] gives [-180, -160] and then
    // [170, 180].
    if (moved.xmax > h)
        return { Geometry::Envelope_2D(-h, moved.ymin, moved.xmax - world_width, moved.ymax),
            Geometry::Envelope_2D(moved.xmin, moved.ymin, h, moved.ymax) };
    return { moved };
}

bool add_wrap_around_copies(std::vector<std::shared_ptr<Geometry::Geometry>>& copies,
    const std::shared_ptr<Geometry::Geometry>& geometry, double world_width, const Geometry::Envelope_2D& view,
    const Geometry::Envelope_2D& margins)
{
    if (geometry) {
        Geometry::Envelope_2D e;
        geometry->query_envelope_2D(e);
        // The margins are added edge by edge, so growing to the left and downwards takes negative
        // xmin and ymin.
        if (margins.xmax > margins.xmin && margins.ymax > margins.ymin) {
            e.xmin += margins.xmin;
            e.ymin += margins.ymin;
            e.xmax += margins.xmax;
            e.ymax += margins.ymax;
        }
        // The list shares the original here; only shifted copies are clones.
        if (boxes_meet(e, view))
            copies.push_back(geometry);
        if (world_width > 0 && std::isfinite(world_width) && !e.is_empty()) {
            // The worlds the envelope spans, narrowed to those whose shift
            // can meet the view, so that a huge envelope costs no more than
            // the view shows.
            const double first = std::max(
                std::floor((e.xmin + world_width / 2) / world_width), std::ceil((e.xmin - view.xmax) / world_width));
            // For a width of 360, an envelope from 170 to 190 and a view from -180 to 180, first
            // is 0 and last is 1, so one copy lands at -190 to -170.
            const double last = std::min(
                std::floor((e.xmax + world_width / 2) / world_width), std::floor((e.xmax - view.xmin) / world_width));
            // Written negated so that NaN bounds also stop here, along with ranges too long to
            // walk.
            if (!(last - first < 1e6))
                return !copies.empty();
            for (double i = first; i <= last; ++i) {
                // World 0 is the geometry itself, already handled above.
                if (i == 0)
                    continue;
                const double shift = -i * world_width;
                const Geometry::Envelope_2D shifted(e.xmin + shift, e.ymin, e.xmax + shift, e.ymax);
                // The range was narrowed in x alone; this also rejects copies above or below the
                // view.
                if (!boxes_meet(shifted, view))
                    continue;
                // The translation changes its target in place, so it must work on a clone and not
                // on the caller's geometry.
                std::shared_ptr<Geometry::Geometry> copy = geometry->clone();
                Geometry::Transformation_2D translation;
                translation.xd = shift;
                copy->apply_transformation(translation);
                copies.push_back(std::move(copy));
            }
        }
    }
    return !copies.empty();
}

double wrap_into_world(double x, double world_width)
{
    if (!(world_width > 0))
        return x;
    const double half = world_width / 2;
    // With a width of 360, 190 becomes -170, and the branch below turns -190 into 170.
    if (x > half)
        return x - std::floor((x + half) / world_width) * world_width;
    if (x < -half)
        return x + std::floor((x - half) / -world_width) * world_width;
    return x;
}

int nearest_step_index(double value, double step)
{
    if (!(step > 0))
        return 0;
    // Saturated, so that far values and NaN never overflow the conversion.
    const double index = std::floor((value + step / 2) / step);
    if (std::isnan(index))
        return 0;
    return static_cast<int>(std::clamp(index, -2147483648.0, 2147483647.0));
}

double display_dpi()
{
    // Relaxed order is enough because no other data is published through this value.
    return display_dpi_value.load(std::memory_order_relaxed);
}

void set_display_dpi(double dpi)
{
    display_dpi_value.store(dpi > 0 ? dpi : default_display_dpi, std::memory_order_relaxed);
}

} // namespace Vexa_runtimecore::Map_renderer
