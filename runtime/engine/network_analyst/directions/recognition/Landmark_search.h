#pragma once

#include "network_analyst/directions/recognition/Landmark_source.h"

#include "geodatabase/tables/Row_cursor.h"
#include "geometry/base/Point_2D.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Geometry;
}

namespace Vexa_runtimecore::Network_analyst {

// A route position to describe by a landmark: a point or a polyline, with
// values its recognizer carries into the match.
struct Landmark_candidate
{
    std::int32_t id = 0;
    std::shared_ptr<Geometry::Geometry> geometry;
    std::int32_t level = 0;
    double value = 0.0;
    double tag = 0.0;
};

struct Landmark_match
{
    std::int64_t landmark_id = -1;
    std::string landmark_name;
    Geometry::Point_2D landmark_point;
    Landmark_candidate candidate;
    // On the candidate, nearest the landmark.
    Geometry::Point_2D closest_point;
    std::int32_t segment_index = 0;
    double distance = std::numeric_limits<double>::max();
    // Degrees, from the landmark to a point candidate; the largest double
    // for a polyline candidate.
    double azimuth = std::numeric_limits<double>::max();
};

// The landmarks of a table near some route positions: every landmark within
// the source's distance threshold of a candidate, one row at a time, each
// matched to its nearest candidate. Distances are geodetic, in the source's
// spatial reference.
class Landmark_search
{
public:
    // Queries the landmarks whose envelopes meet the candidates' area grown
    // by one and a half thresholds. With the level filter a landmark matches
    // only candidates of its level (-1 for a null level).
    void start(const Landmark_source& source, std::vector<Landmark_candidate> candidates, bool level_filter);

    // The next landmark that matches a candidate; false when none is left.
    bool next(Landmark_match& match);

    // The select list of a source's query: shape, id, name and level fields.
    static std::string field_list(const Landmark_source& source);

private:
    bool match_point(const Geometry::Point_2D& landmark, std::int32_t level, Landmark_match& match) const;

    const Landmark_source* source_ = nullptr;
    bool level_filter_ = false;
    std::vector<Landmark_candidate> candidates_;
    Geodatabase::Row_cursor cursor_;
};

} // namespace Vexa_runtimecore::Network_analyst
