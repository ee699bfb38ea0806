#include "geometry/operators/label_point/polygon_label_point.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/math/math_constants.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/point_in_polygon/point_in_polygon.h"
#include "geometry/operators/proximity/Operator_proximity_2D.h"
#include "geometry/segments/Line.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr double largest = std::numeric_limits<double>::max();

// The rule's constants. The fractions are reached by repeated addition, so
// the bands scan 15, 20 and 15 lines: the second band's offset reaches
// 0.20000000000000004, and 0.3 is never scanned.
constexpr double tolerance_factor = 4.0;
constexpr double first_band_start = 0.25;
constexpr double first_band_step = -0.01;
constexpr double first_band_bound = 0.1;
constexpr double second_band_centre = 0.5;
constexpr double second_band_step = 0.01;
constexpr double second_band_low = 0.3;
constexpr double second_band_high = 0.7;
constexpr double third_band_start = 0.75;
constexpr double third_band_step = 0.01;
constexpr double third_band_bound = 0.9;
constexpr double no_distance = -1.0;
// By rank of nearness to the centroid.
constexpr double rank_weights[4] = { 2.0, 1.66666666, 1.33333333, 1.0 };

struct Candidate
{
    Point_2D point { nan, nan };
    // The distance to the boundary.
    double score = no_distance;
    double distance_sq = nan;
    bool takes_part = false;
};

// The two lowest y values of the points where segments meet a line in one
// point; the largest double until found.
struct Lowest_two
{
    double low = largest;
    double high = largest;

    // Segments that are not lines throw Internal_error.
    void add(const Line& line, const Segment& segment, double tolerance)
    {
        // Room for the two ends of an overlap.
        Point_2D crossings[2];
        if (Line::intersect(line, segment, crossings, nullptr, nullptr, tolerance) != 1 || !(crossings[0].y < high))
            return;
        high = crossings[0].y;
        if (high < low)
            std::swap(low, high);
    }
};

class Polygon_labeller
{
public:
    explicit Polygon_labeller(const Polygon& polygon)
        : polygon_(polygon)
        , impl_(static_cast<const Multi_path_impl&>(*polygon.get_impl()))
        , proximity_(Operator_proximity_2D::local())
    {
        polygon.query_envelope_2D(envelope_);
        for (int v = impl_.get_path_start(0); v < impl_.get_path_end(0); ++v)
            first_ring_box_.merge(impl_.get_xy_unchecked(v));
        const double t0 = envelope_.is_empty() ? epsilon * 100.0
                                               : (std::fabs(envelope_.xmax) + std::fabs(envelope_.xmin)
                                                     + std::fabs(envelope_.ymin) + std::fabs(envelope_.ymax) + 1.0)
                * epsilon * 100.0;
        tolerance_ = tolerance_factor * t0;
        if (!(tolerance_ > 0.0))
            tolerance_ = 0.0;
    }

    Point_2D label() const
    {
        const Point_2D centroid = first_ring_centroid();
        if (centroid.is_NaN())
            return first_ring_box_.get_center();
        if (impl_.get_point_count() < 4)
            return centroid;
        Candidate candidates[4];
        if (proximity_->get_nearest_coordinate(polygon_, centroid, true, false).get_distance() == 0.0)
            candidates[0] = { centroid, boundary_distance(centroid), 0.0, true };

        for (double f = first_band_start; f >= first_band_bound; f += first_band_step)
            if (scan(f, candidates[1]))
                break;
        double offset = 0.0;
        bool above = true;
        for (double f = second_band_centre; f >= second_band_low && f <= second_band_high; above = !above) {
            if (scan(f, candidates[2]))
                break;
            offset += second_band_step;
            f = above ? second_band_centre + offset : second_band_centre - offset;
        }
        for (double f = third_band_start; f <= third_band_bound; f += third_band_step)
            if (scan(f, candidates[3]))
                break;

        for (int i = 1; i < 4; ++i) {
            Candidate& band = candidates[i];
            // A band all of whose lines were skipped has no point.
            band.takes_part = !band.point.is_NaN();
            const Point_2D d = band.point - centroid;
            band.distance_sq = d.x * d.x + d.y * d.y;
        }
        return choose(candidates, centroid);
    }

private:
    // Fanned from the first vertex: NaN when the ring's doubled area is
    // within 2 tol^2 of 0.
    Point_2D first_ring_centroid() const
    {
        const int start = impl_.get_path_start(0);
        const int end = impl_.get_path_end(0);
        const Point_2D origin = impl_.get_xy_unchecked(start);
        double s = 0.0;
        double x = 0.0;
        double y = 0.0;
        for (int v = start; v < end; ++v) {
            const Point_2D a = impl_.get_xy_unchecked(v) - origin;
            const Point_2D b = (v + 1 < end ? impl_.get_xy_unchecked(v + 1) : origin) - origin;
            const double term = b.x * a.y - b.y * a.x;
            s += term;
            x += (a.x + b.x) * term;
            y += (a.y + b.y) * term;
        }
        if (2.0 * tolerance_ * tolerance_ >= std::fabs(s))
            return { nan, nan };
        return { origin.x + x / (3.0 * s), origin.y + y / (3.0 * s) };
    }

    double boundary_distance(const Point_2D& point) const
    {
        return proximity_->get_nearest_coordinate(polygon_, point, false, false).get_distance();
    }

    // One line of a band at a fraction of the first ring's box. True when its
    // scan point is accepted, which ends the band; otherwise the point is
    // kept when it lies farther from the boundary than the band's best.
    bool scan(double fraction, Candidate& band) const
    {
        Point_2D point;
        if (!scan_point(first_ring_box_.xmin + fraction * first_ring_box_.get_width(), point))
            return false;
        const double distance = boundary_distance(point);
        if (distance > tolerance_ && is_point_in_polygon(polygon_, point, tolerance_) == 1) {
            band.point = point;
            band.score = distance;
            return true;
        }
        if (distance > band.score) {
            band.point = point;
            band.score = distance;
        }
        return false;
    }

    // Halfway between the two lowest points where the vertical line at x
    // meets the boundary in one point. False when it meets it in fewer than
    // two such points: halfway to nowhere would lie far outside the polygon
    // and could win its band.
    bool scan_point(double x, Point_2D& point) const
    {
        const Line line(x, envelope_.ymin - 1.0, x, envelope_.ymax + 1.0);
        Lowest_two lowest;
        if (impl_.get_curve_count() > 0) {
            Envelope_2D line_box;
            line.query_envelope_2D(line_box);
            Multi_path_impl::Segment_iterator_impl segments(impl_);
            while (segments.next_path()) {
                while (const Segment* segment = segments.next_segment()) {
                    Envelope_2D box;
                    segment->query_envelope_2D(box);
                    // Curves are refused here with Internal_error.
                    if (box.intersects(line_box))
                        lowest.add(line, *segment, tolerance_);
                }
            }
        } else {
            // Straight segments read from the positions; the line spans the
            // polygon's height, so a segment's box meets it when its x range
            // holds x.
            Line piece;
            for (int p = 0; p < impl_.get_path_count(); ++p) {
                const int start = impl_.get_path_start(p);
                const int end = impl_.get_path_end(p);
                const int segment_count = impl_.get_path_segment_count(p);
                for (int i = 0; i < segment_count; ++i) {
                    const Point_2D& a = impl_.get_xy_unchecked(start + i);
                    const Point_2D& b = impl_.get_xy_unchecked(start + i + 1 < end ? start + i + 1 : start);
                    if (std::min(a.x, b.x) > x || std::max(a.x, b.x) < x)
                        continue;
                    piece.set_start_xy(a.x, a.y);
                    piece.set_end_xy(b.x, b.y);
                    lowest.add(line, piece, tolerance_);
                }
            }
        }
        if (lowest.high == largest)
            return false;
        point = { x, (lowest.low + lowest.high) * 0.5 };
        return true;
    }

    // The candidates taking part, ordered by nearness to the centroid (equal
    // distances keep their order), weighted by rank; the first greatest
    // product wins, and when none is positive the first candidate taking
    // part. Ranks start at 1 when the centroid is outside.
    static Point_2D choose(const Candidate (&candidates)[4], const Point_2D& centroid)
    {
        int order[4];
        int count = 0;
        for (int i = 0; i < 4; ++i)
            if (candidates[i].takes_part)
                order[count++] = i;
        if (count == 0)
            return centroid;
        for (int pass = 0; pass + 1 < count; ++pass)
            for (int j = 0; j + 1 < count - pass; ++j)
                if (candidates[order[j]].distance_sq > candidates[order[j + 1]].distance_sq)
                    std::swap(order[j], order[j + 1]);
        const int first_rank = candidates[0].takes_part ? 0 : 1;
        int chosen = order[0];
        for (int k = 1; k < count; ++k)
            chosen = std::min(chosen, order[k]);
        double best = 0.0;
        for (int k = 0; k < count; ++k) {
            const double product = candidates[order[k]].score * rank_weights[first_rank + k];
            if (product > best) {
                best = product;
                chosen = order[k];
            }
        }
        return candidates[chosen].point;
    }

    const Polygon& polygon_;
    const Multi_path_impl& impl_;
    std::shared_ptr<Operator_proximity_2D> proximity_;
    Envelope_2D envelope_;
    Envelope_2D first_ring_box_;
    double tolerance_ = 0.0;
};

} // namespace

Point_2D polygon_label_point(const Polygon& polygon)
{
    return Polygon_labeller(polygon).label();
}

} // namespace Vexa_runtimecore::Geometry
