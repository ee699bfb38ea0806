#pragma once

#include "geocoding/locator/Address_values.h"
#include "geocoding/locator/Field.h"
#include "geocoding/locator/Locator_candidate.h"

#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Geometry;
class Point;
class Spatial_reference;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Geocoding {

// A locator as its caller sees it; the caller owns it alone and deletes it
// through this interface. An empty out-field list reaches it as {"*"}.
class Geocoder
{
public:
    virtual ~Geocoder() = default;

    // Input fields of multi-field requests.
    virtual const std::vector<Field>& address_fields() const = 0;
    virtual const std::vector<Field>& candidate_fields() const = 0;
    virtual const std::vector<Field>& intersection_candidate_fields() const = 0;
    // The field of single-line input, or none.
    virtual const Field* single_line_address_field() const = 0;
    virtual const std::string& description() const = 0;
    // Empty when the locator has none.
    virtual std::shared_ptr<Geometry::Spatial_reference> spatial_reference() const = 0;

    // Clears the results, then fills them. use_match_score picks the minimum
    // match score as the threshold (else the minimum candidate score); the
    // search extent is in the requested spatial reference and may be empty,
    // as may the requested spatial reference (the locator's own).
    virtual void geocode(const Address_values& address, bool use_match_score, bool best_only,
        const std::vector<std::string>& out_fields, const std::shared_ptr<Geometry::Geometry>& search_extent,
        const std::shared_ptr<Geometry::Spatial_reference>& spatial_reference, std::vector<Locator_candidate>& results)
        = 0;

    // The distance is in meters; intersection asks for street intersections.
    virtual void reverse_geocode(const Geometry::Point& location, double distance, bool intersection,
        const std::vector<std::string>& out_fields,
        const std::shared_ptr<Geometry::Spatial_reference>& spatial_reference, std::vector<Locator_candidate>& results)
        = 0;
};

} // namespace Vexa_runtimecore::Geocoding
