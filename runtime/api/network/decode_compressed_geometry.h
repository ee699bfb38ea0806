#pragma once

// A routing reply's "compressedGeometry": signed base-32 integers ("0"-"9",
// "a"-"v", each after its own "+" or "-") holding coordinate differences
// scaled by a multiplier. Plain: the xy multiplier, then dx, dy per point.
// Versioned: 0, the version 1, the flags (1 z, 2 m, 3 both) and the xy
// multiplier, then the points up to the first "|"; a z section (its
// multiplier, then one difference per point) after that "|", and an m
// section after the next one (after the first without z values).

#include "geometry/Polyline.h"
#include "geometry/SpatialReference.h"

#include <QString>

namespace VexaRuntimeQt {

// One path with every point in the spatial reference; an empty polyline for
// a null text or one that does not decode: a bad character, a number without
// digits or beyond 32 bits, a version other than 1, flags outside 0-3, a
// multiplier of 0, a missing number, or a point list that does not end
// exactly where its section does. Linear in the text's length.
Polyline decode_compressed_geometry(const QString& text, const SpatialReference& spatial_reference);

} // namespace VexaRuntimeQt
