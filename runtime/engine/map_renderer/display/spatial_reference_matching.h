#pragma once

#include <locale>
#include <memory>
#include <string_view>

namespace Vexa_runtimecore::Geometry {
class Spatial_reference;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Map_renderer {

// Whether two spatial references describe one coordinate system for drawing:
// the same or equal objects, equal well-known ids (the Web Mercator ids
// 3785, 3857, 102100 and 102113 all match), or, without ids, texts equal up
// to case. Absent ones never match.
bool spatial_references_match(
    const std::shared_ptr<Geometry::Spatial_reference>& a, const std::shared_ptr<Geometry::Spatial_reference>& b);

// Equal lengths and equal characters once upper-cased through the locale.
bool equals_ignoring_case(std::string_view a, std::string_view b, const std::locale& locale);

} // namespace Vexa_runtimecore::Map_renderer
