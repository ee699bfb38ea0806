/*
 * Wraps a coordinate pair in a point shape and fills in the candidate built around it.
 */
#include "geocoding/methods/point_candidate.h"

#include "geocoding/common/Candidate.h"
#include "geocoding/common/Shape_row.h"

#include "common/text/utf_text.h"
#include "geometry/model/Point.h"

namespace Vexa_runtimecore::Geocoding {

std::shared_ptr<Candidate> make_point_candidate(double x, double y, const std::string& address)
{
    auto candidate = make_shaped_candidate(std::make_shared<Geometry::Point>(x, y));
    // The address arrives as UTF-8, while the candidate is given UTF-16.
    candidate->set_match_address(Common::utf8_to_utf16(address));
    candidate->set_score(1.0);
    return candidate;
}

} // namespace Vexa_runtimecore::Geocoding
