#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace Vexa_runtimecore::Geometry {
class Geometry;
}

namespace Vexa_runtimecore::Geocoding {

// One result of a geocode or reverse-geocode request.
struct Locator_candidate
{
    std::string address; // the output field "match_addr" when it is produced
    double score = 0; // percent; 100 for reverse-geocode results
    std::shared_ptr<Geometry::Geometry> location; // in the requested spatial reference
    std::unordered_map<std::string, std::string> attributes; // produced output fields as text, names exact
};

} // namespace Vexa_runtimecore::Geocoding
