#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Point;
}

namespace Vexa_runtimecore::Geocoding {

class Candidate;
class Data_manager;
class Orbique_configuration;
class Record_cursor;
class Virtual_row_impl;
struct Reverse_geocoding_definition;

// Turns a point into the address or intersection nearest to it, by the
// configuration's reverse-geocoding definition of that kind: its match
// method alone, or over the records found near the point, either
// accumulating them or keeping the nearest answer.
class Reverse_geocoder
{
public:
    // The data may be absent; a definition that searches data then fails.
    Reverse_geocoder(std::shared_ptr<Orbique_configuration> configuration, std::shared_ptr<Data_manager> data);
    ~Reverse_geocoder();

    // Appends at most one candidate. The point, the radius and the limit are
    // in the locator's coordinates; a record at exactly the limit counts.
    // Reverse_geocoding_not_supported_exception without a definition of the
    // kind, Invalid_locator_properties_exception without the method or data
    // it needs, Empty_geometry_exception for an empty point.
    void reverse_geocode(const Geometry::Point& point, const std::string& kind,
        std::vector<std::shared_ptr<Candidate>>& out, double search_radius, double distance_limit);

private:
    std::shared_ptr<Candidate> candidate_of_record(Record_cursor& cursor, bool& more);
    std::shared_ptr<Candidate> accumulate(const Reverse_geocoding_definition& definition, Record_cursor& cursor,
        const std::shared_ptr<Geometry::Point>& point, double search_radius);
    std::shared_ptr<Candidate> nearest(const Reverse_geocoding_definition& definition, Record_cursor& cursor,
        const std::shared_ptr<Geometry::Point>& point, double search_radius, double distance_limit);

    std::shared_ptr<Orbique_configuration> configuration_;
    std::shared_ptr<Data_manager> data_;
    std::shared_ptr<Virtual_row_impl> candidate_row_;
    std::shared_ptr<Virtual_row_impl> reverse_row_;
};

} // namespace Vexa_runtimecore::Geocoding
