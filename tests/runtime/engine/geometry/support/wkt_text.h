#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::Geometry {
class Geometry;
}

// WKT as the geometry peer's XML cases write it, for tests only: POINT,
// MULTIPOINT, LINESTRING, LINEARRING, MULTILINESTRING, POLYGON and
// MULTIPOLYGON, each possibly EMPTY, with two ordinates or three (z, with or
// without the Z tag). Keywords are case-insensitive; numbers are read in the
// C locale's form whatever the process locale (exponents, inf and nan too).
//
// A LINESTRING is one open path, even when its ends meet. A LINEARRING is a
// Polyline of one closed path and a polygon ring a closed path of the
// Polygon: their closing vertex is dropped when read and written back.
// Polygon rings are put in the engine's orientation (exterior rings
// clockwise, holes counter-clockwise), keeping their first vertex, since the
// engine tells holes by orientation and the peer's text does not.

class Wkt_error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// An EMPTY member of a MULTI form is read as nothing. Throws Wkt_error,
// naming the offset of the fault, on text outside the forms above
// (GEOMETRYCOLLECTION, M ordinates, an EMPTY ring and an unclosed ring among
// them).
std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> read_wkt(std::string_view text);

// A Polyline of one path is written as a LINESTRING, of several as a
// MULTILINESTRING; a Polygon of one exterior ring as a POLYGON, of several as
// a MULTIPOLYGON. Numbers are the shortest text that reads back to the same
// double. Throws std::invalid_argument for what has no form here (curves,
// envelopes, segments).
std::string write_wkt(const Vexa_runtimecore::Geometry::Geometry& g);
