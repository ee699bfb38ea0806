#include "labeling/engine/Label_part.h"

#include <cmath>

namespace Vexa_runtimecore::Labeling {

const std::vector<double>& Label_part::cumulative_lengths() const
{
    if (!(cache_flags_ & lengths_valid)) {
        cumulative_lengths_.assign(points_.size(), 0.0);
        for (std::size_t i = 1; i < points_.size(); ++i) {
            const Geometry::Point_2D d = points_[i] - points_[i - 1];
            cumulative_lengths_[i] = cumulative_lengths_[i - 1] + std::hypot(d.x, d.y);
        }
        cache_flags_ |= lengths_valid;
    }
    return cumulative_lengths_;
}

double Label_part::total_length() const
{
    const std::vector<double>& lengths = cumulative_lengths();
    return lengths.empty() ? 0.0 : lengths.back();
}

std::int32_t Label_part::longest_segment() const
{
    if (!(cache_flags_ & longest_segment_valid)) {
        const std::vector<double>& lengths = cumulative_lengths();
        longest_segment_ = 0;
        double longest = 0;
        for (std::size_t i = 1; i < lengths.size(); ++i) {
            const double length = lengths[i] - lengths[i - 1];
            if (longest_segment_ == 0 || length > longest) {
                longest = length;
                longest_segment_ = static_cast<std::int32_t>(i);
            }
        }
        cache_flags_ |= longest_segment_valid;
    }
    return longest_segment_;
}

bool Label_part::is_finite() const
{
    return all_finite(points_);
}

bool all_finite(const std::vector<Geometry::Point_2D>& points)
{
    for (const Geometry::Point_2D& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    }
    return true;
}

double signed_area(const std::vector<Geometry::Point_2D>& ring)
{
    const std::size_t n = ring.size();
    if (n < 2)
        return 0;
    double sum = 0;
    for (std::size_t k = 0; k + 1 < n; ++k)
        sum += (ring[k + 1].x - ring[k].x) * (ring[k].y + ring[k + 1].y);
    if (ring.front() != ring.back())
        sum += (ring.front().x - ring.back().x) * (ring.back().y + ring.front().y);
    return sum * 0.5;
}

} // namespace Vexa_runtimecore::Labeling
