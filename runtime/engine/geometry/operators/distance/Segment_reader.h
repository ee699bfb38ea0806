#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"
#include "geometry/containers/Block_array.h"
#include "geometry/segments/Line.h"
#include "geometry/segments/Segment_buffer.h"

#include <algorithm>

namespace Vexa_runtimecore::Geometry {

class Multi_path_impl;

// Reads a multipath's segments one at a time for the distance search, which
// looks at most of them only through their rectangles: a straight segment is
// read from the position stream and made a Line only when asked for, a curve
// is loaded with its rectangle.
class Segment_reader
{
public:
    explicit Segment_reader(const Multi_path_impl& multipath);
    Segment_reader(const Segment_reader&) = delete;
    Segment_reader& operator=(const Segment_reader&) = delete;

    // The segment starting at vertex v of the path whose vertices run from
    // start to last (a closed path's last segment ends at start); returns its
    // rectangle. Inline: the inner loop of the segment pairs reads every
    // segment of the inner geometry that its path's rectangle lets through.
    const Envelope_2D& read(int v, int start, int last)
    {
        is_curve_ = has_curves_ && is_curve_segment(v);
        if (is_curve_) {
            load_curve(v);
            return envelope_;
        }
        loaded_ = nullptr;
        const int end = v == last ? start : v + 1;
        start_ = { xy_[2 * v], xy_[2 * v + 1] };
        end_ = { xy_[2 * end], xy_[2 * end + 1] };
        envelope_.xmin = std::min(start_.x, end_.x);
        envelope_.xmax = std::max(start_.x, end_.x);
        envelope_.ymin = std::min(start_.y, end_.y);
        envelope_.ymax = std::max(start_.y, end_.y);
        return envelope_;
    }
    // The segment read last, and whether it is a curve.
    const Segment& segment();
    bool is_curve() const { return is_curve_; }
    // Its closest parameter (not extrapolated) and its point at a parameter.
    double closest_parameter(const Point_2D& point);
    Point_2D coordinate_at(double t);

private:
    bool is_curve_segment(int v) const;
    void load_curve(int v);

    const Multi_path_impl& multipath_;
    const Block_array<double>& xy_;
    const bool has_curves_;
    Segment_buffer curve_;
    Line line_;
    // Null while the segment read last is a line not yet made.
    const Segment* loaded_ = nullptr;
    bool is_curve_ = false;
    Point_2D start_;
    Point_2D end_;
    Envelope_2D envelope_;
};

} // namespace Vexa_runtimecore::Geometry
