#pragma once

#include "geometry/base/Point_2D.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Labeling {

// One polyline or ring of a labelled feature, in screen units (y up), with
// the measures placement asks for, computed on first use.
class Label_part
{
public:
    enum Cache_flag : std::uint8_t { lengths_valid = 1, label_point_valid = 4, longest_segment_valid = 8 };

    Label_part() = default;
    explicit Label_part(std::vector<Geometry::Point_2D> points)
        : points_(std::move(points))
    { }

    const std::vector<Geometry::Point_2D>& points() const { return points_; }
    // Write access drops every cached measure.
    std::vector<Geometry::Point_2D>& edit_points()
    {
        cache_flags_ = 0;
        return points_;
    }
    std::uint8_t cache_flags() const { return cache_flags_; }
    void clear_cache() { cache_flags_ = 0; }

    // 0 for the first point, then the running sum of segment lengths.
    const std::vector<double>& cumulative_lengths() const;
    double total_length() const;
    // The index i >= 1 of the point that ends the longest segment (the first
    // of equals), 0 when there is none.
    std::int32_t longest_segment() const;
    // Every coordinate finite: parts with NaN or infinite points are skipped
    // for placement and simplification.
    bool is_finite() const;

    Geometry::Point_2D label_point() const { return label_point_; }
    // A cache like the others: stored on first use through a const part.
    void set_label_point(Geometry::Point_2D point) const
    {
        label_point_ = point;
        cache_flags_ |= label_point_valid;
    }

private:
    std::vector<Geometry::Point_2D> points_;
    mutable std::uint8_t cache_flags_ = 0;
    mutable std::vector<double> cumulative_lengths_;
    mutable std::int32_t longest_segment_ = 0;
    mutable Geometry::Point_2D label_point_;
};

// Every coordinate finite.
bool all_finite(const std::vector<Geometry::Point_2D>& points);

// Half the sum of (x[k+1] - x[k]) * (y[k] + y[k+1]) over the ring's edges,
// the closing edge included when the ring is open. Not negative for outer
// rings (clockwise with y up), negative for holes.
double signed_area(const std::vector<Geometry::Point_2D>& ring);

} // namespace Vexa_runtimecore::Labeling
