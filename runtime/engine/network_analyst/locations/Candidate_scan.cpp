/*
 * Keeps the running choice over the rows of one scan. A caller with an envelope asks passes_bound
 * first, then may_take with the real distance, and last calls either reject_unusable or take. take
 * compares nothing with the best so far, so may_take has to come before it.
 */
#include "network_analyst/locations/Candidate_scan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Network_analyst {

Candidate_scan::Candidate_scan(double h)
    : h_(h)
    , best_(std::numeric_limits<double>::max())
    , nearest_unusable_(best_)
    , nearest_seen_(best_)
{ }

double Candidate_scan::distance_bound(const Geometry::Envelope_2D& envelope, const Geometry::Point_2D& point)
{
    double nearest = std::numeric_limits<double>::max();
    for (const double x : { envelope.xmin, envelope.xmax })
        for (const double y : { envelope.ymin, envelope.ymax })
            nearest = std::min(nearest, std::hypot(x - point.x, y - point.y));
    // For a box from (0, 0) to (10, 4) and the point (30, 0) the nearest corner is 20 away and the
    // bound is 10. Close to the box or inside it the bound can be negative.
    return nearest - std::max(envelope.xmax - envelope.xmin, envelope.ymax - envelope.ymin);
}

bool Candidate_scan::passes_bound(double bound)
{
    if (bound > best_ || bound > h_) {
        nearest_seen_ = std::min(nearest_seen_, bound);
        return false;
    }
    return true;
}

bool Candidate_scan::may_take(double distance, std::int64_t object_id) const
{
    // NaN distances fail every comparison: refuse them outright.
    if (!(distance <= best_) || distance > h_)
        return false;
    return !(distance == best_ && object_id > object_id_);
}

void Candidate_scan::reject_unusable(double distance)
{
    nearest_unusable_ = std::min(nearest_unusable_, distance);
}

std::int32_t Candidate_scan::take(double distance, std::int64_t object_id)
{
    best_ = distance;
    object_id_ = object_id;
    located_ = distance >= nearest_unusable_ ? 2 : 1;
    return located_;
}

} // namespace Vexa_runtimecore::Network_analyst
