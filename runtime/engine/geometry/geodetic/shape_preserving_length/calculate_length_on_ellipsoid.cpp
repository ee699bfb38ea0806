/*
 * Sums segment lengths by adaptive bisection. Each interval's midpoint is taken on the straight
 * line in the coordinate space, unprojected if need be, and placed on the ellipsoid in
 * earth-centred coordinates; the two half arcs are then compared with the one arc over the whole.
 * Intervals are worked from left to right, with right halves waiting on a stack. One walker serves
 * all segments of a call, sharing its buffers and its progress count.
 */
#include "geometry/geodetic/shape_preserving_length/calculate_length_on_ellipsoid.h"

#include "geometry/geodetic/geodesic_computations/curve_solvers.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/projecting/helpers/coordinate_system_parts.h"
#include "geometry/segments/Segment.h"
#include "projection/projecting/pe_projcs_points.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace Vexa_runtimecore::Geometry {

namespace {

// Bounds the stack, and with it the depth of bisection: once 38 right halves wait, the current
// interval is accepted as it stands. The reserve of 40 records therefore never has to grow.
constexpr int max_waiting = 38;
constexpr int reserved_records = 40;
constexpr std::uint32_t progress_interval = 1000;

// Earth-centred coordinates in the unit of the axis a.
struct Position
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// A waiting interval: its right end and its chord-arc estimate; its left end
// is the right end of the interval finished before it.
struct Interval_record
{
    Position right;
    double t = 0.0;
    double estimate = 0.0;
};

// Holds the ellipsoid and projection for one reference. A null projcs_ means that the coordinates
// are already longitude and latitude and need only the angular factor.
class Ellipsoid_walker
{
public:
    Ellipsoid_walker(const Spatial_reference& spatial_reference, Progress_tracker* progress_tracker)
        : projcs_(projected_system(spatial_reference))
        , progress_tracker_(progress_tracker)
    {
        const Geodetic_frame frame = geodetic_frame_of(spatial_reference);
        a_ = frame.ellipsoid.a;
        e2_ = frame.ellipsoid.e2;
        factor_ = frame.radians_per_unit;
        records_.reserve(reserved_records);
        counters_.reserve(reserved_records);
    }

    double segment_length(const Segment& segment)
    {
        double ends[4]
            = { segment.get_start_xy().x, segment.get_start_xy().y, segment.get_end_xy().x, segment.get_end_xy().y };
        if (projcs_ != nullptr)
            pe_projcs_inverse_points(projcs_, 2, 0.0, ends);
        Position lo = position(ends[0], ends[1]);
        Position hi = position(ends[2], ends[3]);
        double t_lo = 0.0;
        double t_hi = 1.0;
        double estimate = arc(lo, hi);
        std::uint32_t counter = 1;
        double total = 0.0;
        records_.clear();
        counters_.clear();
        for (;;) {
            // The count runs on across segments, so many short segments still report every 1000
            // evaluations, the first at once.
            if (evaluations_ % progress_interval == 0)
                report_progress(progress_tracker_);
            ++evaluations_;
            const double tm = (t_lo + t_hi) * 0.5;
            // Halved in the coordinate space and only then unprojected: a midpoint taken on the
            // ellipsoid would follow another curve than the drawn line.
            const Point_2D xy = segment.get_coord_2D(tm);
            double middle[2] = { xy.x, xy.y };
            if (projcs_ != nullptr)
                pe_projcs_inverse_points(projcs_, 1, 0.0, middle);
            const Position m = position(middle[0], middle[1]);
            const double l1 = arc(lo, m);
            const double l2 = arc(m, hi);
            if (std::isnan(estimate))
                estimate = arc(lo, hi);
            const double sum = l1 + l2;
            const double diff = std::fabs(sum - estimate);
            // With a sum of 1000000 the limit is about 0.02: a difference of 0.05 forces a split
            // whose halves are tested anew with counter 1. A difference of 0.01 does not, but
            // still allows one last split, whose halves get counter 0 and are then accepted.
            const bool forced = counter == 1 && sum >= 20.0 && diff > (sum + estimate) * 1e-8;
            // A NaN difference fails both tests, so a position that did not come through ends the
            // bisection and makes the total NaN.
            if (static_cast<int>(records_.size()) < max_waiting && (forced || (diff > 0.0 && counter > 0))) {
                const std::uint32_t halves = forced ? 1 : counter - 1;
                // The right half waits with its arc l2 as estimate while the left half goes on
                // with l1, so neither arc is computed again.
                records_.push_back({ hi, t_hi, l2 });
                counters_.push_back(halves);
                hi = m;
                t_hi = tm;
                estimate = l1;
                counter = halves;
                continue;
            }
            total += sum;
            if (records_.empty())
                return total;
            // The top record starts where the finished interval ended, so its left end need not be
            // stored.
            lo = hi;
            t_lo = t_hi;
            hi = records_.back().right;
            t_hi = records_.back().t;
            estimate = records_.back().estimate;
            counter = counters_.back();
            records_.pop_back();
            counters_.pop_back();
        }
    }

private:
    // Point on the ellipsoid's surface for a geodetic latitude, n being the radius of curvature in
    // the prime vertical. At the pole z becomes a * sqrt(1 - e2), the polar semi-axis.
    Position position(double x, double y) const
    {
        const double lon = x * factor_;
        const double lat = y * factor_;
        const double sin_lat = std::sin(lat);
        const double n = a_ / std::sqrt(1.0 - e2_ * sin_lat * sin_lat);
        const double cos_lat = std::cos(lat);
        return { n * cos_lat * std::cos(lon), n * cos_lat * std::sin(lon), n * (1.0 - e2_) * sin_lat };
    }

    // The arc of the sphere of radius a over the chord: no iteration, and
    // for short chords the ellipsoid's arc to far below the tolerance.
    double arc(const Position& p, const Position& q) const
    {
        // With a = 6378137, a chord of 100000 gives an arc of about 100001.024.
        const double dx = p.x - q.x;
        const double dy = p.y - q.y;
        const double dz = p.z - q.z;
        return 2.0 * a_ * std::asin(std::sqrt(dx * dx + dy * dy + dz * dz) / (2.0 * a_));
    }

    pe_projcs* projcs_;
    Progress_tracker* progress_tracker_;
    double a_ = 1.0;
    double e2_ = 0.0;
    double factor_ = 1.0;
    std::uint32_t evaluations_ = 0;
    std::vector<Interval_record> records_;
    std::vector<std::uint32_t> counters_;
};

} // namespace

// A NaN from one segment makes the whole sum NaN; a geometry without segments gives 0.
double calculate_length_on_ellipsoid(
    const Multi_path& geometry, const Spatial_reference& spatial_reference, Progress_tracker* progress_tracker)
{
    Ellipsoid_walker walker(spatial_reference, progress_tracker);
    double total = 0.0;
    auto iterator = geometry.query_segment_iterator();
    while (iterator->next_path()) {
        while (iterator->has_next_segment())
            total += walker.segment_length(*iterator->next_segment());
    }
    return total;
}

} // namespace Vexa_runtimecore::Geometry
