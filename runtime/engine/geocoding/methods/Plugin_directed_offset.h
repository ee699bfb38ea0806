#pragma once

#include "geocoding/common/Plugin_method.h"

#include <memory>

namespace Vexa_runtimecore::Geocoding {

class Candidate;

// "DirectedOffset"(distance, unit, bearing, candidate or list): each point
// candidate moved by the distance along the compass bearing (degrees
// clockwise from north), as a new candidate holding the old one. On
// geographic data a meter is 180 / 20015077 degrees of arc and the x step
// widens with the latitude, which fails at the poles.
class Plugin_directed_offset final : public Plugin_method
{
public:
    void set_parameters(
        Property_set& parameters, const Character_tables* tables, const Field_index_map* field_index) override;
    void evaluate(Value_buffer& arguments, Property_set* context, Variant& result) override;

private:
    std::shared_ptr<Candidate> offset_candidate(
        const std::shared_ptr<Candidate>& base, double distance, std::uint8_t unit, double bearing) const;

    bool is_geographic = true;
    double units_per_meter = 0;
};

} // namespace Vexa_runtimecore::Geocoding
