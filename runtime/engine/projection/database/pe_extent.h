#pragma once

struct pe_object;

// Area-of-use boxes: {west, south, east, north} in the box's angular unit,
// then the prime meridian (degrees east of Greenwich) and the unit (radians
// per unit). A box whose west lies east of its east crosses 180°; a box with
// west equal to east or south equal to north is empty, as is a missing one.

constexpr int PE_EXTENT_SIZE = 6;

bool pe_extent_is_empty(const double* box);
// 1 when both are empty, or neither is and all six values match.
int pe_extent_equal(const double* a, const double* b);
// On the WGS 84 ellipsoid, square metres; 0 for an empty box.
double pe_extent_area(const double* box);
// The overlap of a with b, at most two boxes into pieces (12 doubles, may
// be null) in a's unit and prime meridian: 1 either box empty, 0 none, 2 two
// pieces, 3 one piece, 4 a lies wholly inside b.
int pe_extent_intersect(const double* a, const double* b, double* pieces);
// One box for the overlap into out: a missing box gives the other, two
// pieces a box over all longitudes; false when there is no overlap.
bool pe_extent_intersect_one(const double* a, const double* b, double* out);
// The area of use of a geographic or projected system: its own metadata,
// else the metadata the databases keep for its code; false when none.
bool pe_coordsys_extent(double* out, const pe_object* cs);
