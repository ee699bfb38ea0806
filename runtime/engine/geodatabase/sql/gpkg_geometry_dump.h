#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

// The listing of a GeoPackage blob's geometry, one line each: the type name
// ("POINT", … "MULTIPOLYGONS" for collections, with " Z", " M" or " ZM"),
// then "EMPTY", or the counts ("%d points", "1 ring", "%d rings", "1 Part",
// "%d Parts") and one line of "%.8lf" coordinates per point. Answers 0, or
// -27 for a blob that is cut short or malformed, -29 for the extended
// format, -2006 for a WKB type that is not listed; no byte after the blob is
// read.
int dump_gpkg_geometry(const std::uint8_t* blob, std::size_t length, std::string& text);

} // namespace Vexa_runtimecore::Geodatabase
