#pragma once

#include "geocoding/common/Plugin_method.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Geometry {
class Spatial_reference;
}

namespace Vexa_runtimecore::Geocoding {

// "CreatePointMGRS"([[[zone or "_UPS_",] band,] square,] location): a
// candidate at the point of the MGRS text built from the pieces given, the
// missing ones taken from the configured defaults (option 1) or from the last
// text this object built (option 2). A text the conversion rejects makes no
// candidate.
//
// Option 2 carries the zone and square from one request to the next, whoever
// made it: that is what the option is for. The carry-over starts empty each
// time the configuration binds its parameters, and one object must not serve
// two requests at once.
class Plugin_MGRS final : public Plugin_method
{
public:
    Plugin_MGRS();

    void set_parameters(
        Property_set& parameters, const Character_tables* tables, const Field_index_map* field_index) override;
    void evaluate(Value_buffer& arguments, Property_set* context, Variant& result) override;

private:
    std::int32_t gzd_and_100km_id_option = 0;
    std::u16string default_gzd;
    std::u16string default_100km_id;
    std::u16string last_gzd;
    std::u16string last_100km_id;
    std::shared_ptr<Geometry::Spatial_reference> wgs84;
};

// "ReverseMGRS"(location, unread): a candidate at the location (the last
// vertex of a line) with its MGRS text of 1 m digits as "MGRS".
class Plugin_MGRS_reverse final : public Plugin_method
{
public:
    Plugin_MGRS_reverse();

    void set_parameters(Property_set&, const Character_tables*, const Field_index_map*) override { }
    void evaluate(Value_buffer& arguments, Property_set* context, Variant& result) override;

private:
    std::shared_ptr<Geometry::Spatial_reference> wgs84;
};

} // namespace Vexa_runtimecore::Geocoding
