#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"

#include <functional>

namespace Vexa_runtimecore::Network_analyst {

// Degrees of latitude in one metre, for networks in a geographic reference.
inline constexpr double degrees_per_metre = 8.98312e-6;

// The search rounds of the locator around one point: 50 m, doubled up to
// 1600 m, then 1600 m more per round, or an eighth more once that is larger,
// up to a quarter of the largest double. The searched extent (the union of
// the locatable sources' extents) bounds the rounds: rounds whose square
// cannot reach it are skipped, and once a round's square covers it a wider
// round can find nothing new, so an unusable network or a stop however far
// away ends the search in a bounded number of rounds.
class Widening_search
{
public:
    // What one round found: whether the point is located, and the smallest
    // distance (map units) of a row skipped by its bound, the largest double
    // when none was. A finite nearest seen that did not locate the point
    // sets the next round's distance from it.
    struct Round
    {
        bool located = false;
        double nearest_seen;
        // False when a finite nearest seen ended the round before every
        // source was searched: the round then proves nothing about the
        // sources left out.
        bool complete = true;
    };

    static constexpr double first_distance = 50.0;
    static constexpr double doubling_limit = 1600.0;
    static double maximum_distance();
    // The distance (metres) of the round after one of g metres.
    static double next_distance(double g);

    // map_units_per_metre: degrees_per_metre in a geographic reference, else
    // the reciprocal of the horizontal unit's metres.
    Widening_search(double map_units_per_metre, const Geometry::Envelope_2D& searched_extent);

    // Runs rounds of search(h), h the round's distance in map units, until
    // one locates the point, the maximum distance was searched or the round
    // covered the searched extent. A point with a coordinate that is not
    // finite, farther from the extent than the maximum distance, or an empty
    // extent runs no round. True when located.
    bool run(const Geometry::Point_2D& point, const std::function<Round(double h)>& search) const;

private:
    double map_units_per_metre_;
    Geometry::Envelope_2D searched_extent_;
};

} // namespace Vexa_runtimecore::Network_analyst
