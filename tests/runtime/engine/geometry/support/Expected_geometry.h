#pragma once

#include "geometry/support/Normal_form.h"

#include <optional>
#include <string>
#include <string_view>

// An expected result of the geometry peer's XML cases, compared with the
// engine's result in the peer's normal form, coordinates within 1e-12
// relative. The peer answers GEOMETRYCOLLECTION EMPTY where the engine has
// an empty geometry of a type of its own (an empty Point for the boundary of
// a point), so that text matches any empty result.
class Expected_geometry
{
public:
    static constexpr double relative_tolerance = 1e-12;

    // Throws where read_xml_operand does.
    explicit Expected_geometry(std::string_view wkt);

    // False, with the reason in why, when actual differs.
    bool matches(const Vexa_runtimecore::Geometry::Geometry& actual, std::string& why) const;

private:
    std::optional<Normal_form> form_; // none: any empty geometry
};
