#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"

#include <cstdint>

namespace Vexa_runtimecore::Network_analyst {

// The choice of the nearest usable row of one source table within a round's
// distance h, rows given in cursor order: nearer rows win, equally near ones
// the smaller object id; rows whose envelope bound lies beyond the best or h
// are skipped and remembered as the nearest seen; unusable rows met at no
// greater distance mark the taken one (located 2).
class Candidate_scan
{
public:
    explicit Candidate_scan(double h);

    // A lower bound of the distance from point to anything inside the
    // envelope: the nearest corner's distance less the envelope's larger
    // side.
    static double distance_bound(const Geometry::Envelope_2D& envelope, const Geometry::Point_2D& point);

    // False when the bound exceeds the best distance or h: the row is
    // skipped and the nearest seen lowered to the bound.
    bool passes_bound(double bound);
    // Whether a row at distance d could become the candidate.
    bool may_take(double distance, std::int64_t object_id) const;
    // A row that may be taken but cannot be used.
    void reject_unusable(double distance);
    // Takes a usable row; the located flag: 2 when an unusable row lay no
    // farther, else 1.
    std::int32_t take(double distance, std::int64_t object_id);

    bool found() const noexcept { return object_id_ >= 0; }
    double best_distance() const noexcept { return best_; }
    std::int64_t object_id() const noexcept { return object_id_; }
    std::int32_t located() const noexcept { return located_; }
    // The largest double when no row was skipped by its bound.
    double nearest_seen() const noexcept { return nearest_seen_; }

private:
    double h_;
    double best_;
    double nearest_unusable_;
    double nearest_seen_;
    std::int64_t object_id_ = -1;
    std::int32_t located_ = 0;
};

} // namespace Vexa_runtimecore::Network_analyst
