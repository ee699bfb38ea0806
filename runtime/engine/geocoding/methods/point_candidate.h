#pragma once

#include <memory>
#include <string>

namespace Vexa_runtimecore::Geocoding {

class Candidate;

// A candidate of score 1 at the point, named by the (UTF-8) address.
std::shared_ptr<Candidate> make_point_candidate(double x, double y, const std::string& address);

} // namespace Vexa_runtimecore::Geocoding
