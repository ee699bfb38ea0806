#pragma once

#include <memory>

namespace Vexa_runtimecore::Common {
class JSON_iterator;
} // namespace Vexa_runtimecore::Common

namespace Vexa_runtimecore::Geometry {

class Spatial_reference;

// The readers of GeoJSON's coordinate-system members, the iterator standing on
// the member's value and left on its last token. Each gives the well-known id
// the member names, or -1 for a null value (no spatial reference).

// "crs": null, a name string (wkid_from_crs_string) or an object of "type"
// ("name", "link", "OGC", "URL" or "EPSG"), "properties" ("name", "href",
// "urn", "url", "code") and an optional "coordinate_order", whose [1, 0]
// sets swap_xy. Malformed values throw Invalid_argument, unknown forms and
// orders Not_implemented.
int read_geojson_crs_wkid(Common::JSON_iterator& iterator, bool& swap_xy);

// "crsURN": null or a name (wkid_from_crs_name) that holds an id.
int read_geojson_crs_urn_wkid(Common::JSON_iterator& iterator);

// The spatial references the two members name. Through "crs" an id that no
// spatial reference is made for gives null; through "crsURN" the creation's
// error passes. A null value gives null.
std::shared_ptr<Spatial_reference> read_geojson_crs(Common::JSON_iterator& iterator, bool& swap_xy);
std::shared_ptr<Spatial_reference> read_geojson_crs_urn(Common::JSON_iterator& iterator);

} // namespace Vexa_runtimecore::Geometry
