#pragma once

#include "common/errors/Exception.h"

// The failures a caller of a locator can act on. The list drives the class
// definitions below and lets tests walk every kind: X(class, code, what() text).
// spelled as published; do not correct ("functionlity")
#define VEXA_GEOCODE_EXCEPTION_KINDS(X)                                                                                \
    X(Unsupported_file_format_exception, 4001, "Locator file has unsupported format.")                                 \
    X(Unsupported_spatial_reference_exception, 4002, "Locator file has unsupported spatial reference.")                \
    X(Unsupported_projection_transformation_exception, 4003, "Geometry can't reproject.")                              \
    X(Intersections_not_supported_exception, 4005, "Locator does not support intersections geocoding functionality.")  \
    X(Invalid_locator_properties_exception, 4007, "One or more of the locator's properties is invalid.")               \
    X(Required_field_missing_exception, 4008, "Input location is missing a required attribute.")                       \
    X(Reverse_geocoding_not_supported_exception, 4010, "Locator does not support reverse geocoding functionlity.")

namespace Vexa_runtimecore::Geocoding {

// Base of the kinds; never thrown itself. Every kind carries an empty message
// and the geocoding facility; its text is the kind's, not the message.
class Geocode_exception : public Common::Exception
{
public:
    const char* what() const noexcept override { return "Geocode exception"; }

protected:
    explicit Geocode_exception(int code)
        : Common::Exception(code, {}, Common::facility_geocoding)
    { }
};

#define VEXA_DEFINE_GEOCODE_EXCEPTION(name, kind_code, text)                                                           \
    class name : public Geocode_exception                                                                              \
    {                                                                                                                  \
    public:                                                                                                            \
        static constexpr int kind_code_value = kind_code;                                                              \
        name()                                                                                                         \
            : Geocode_exception(kind_code)                                                                             \
        { }                                                                                                            \
        const char* what() const noexcept override { return text; }                                                    \
    };
VEXA_GEOCODE_EXCEPTION_KINDS(VEXA_DEFINE_GEOCODE_EXCEPTION)
#undef VEXA_DEFINE_GEOCODE_EXCEPTION

} // namespace Vexa_runtimecore::Geocoding
