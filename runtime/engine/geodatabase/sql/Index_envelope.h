#pragma once

namespace Vexa_runtimecore::Geometry {
struct Envelope_2D;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Geodatabase {

class Spatial_ref;
struct Spatial_reference_record;

// The box a spatial index keeps for one geometry, and the spatial reference
// it was computed with. The empty box has its minima above its maxima, so
// that growing it by any point gives that point's box.
struct Index_envelope
{
    static constexpr double empty_minimum = 9.999e35;
    static constexpr double empty_maximum = -9.999e35;

    double min_x = empty_minimum;
    double min_y = empty_minimum;
    double max_x = empty_maximum;
    double max_y = empty_maximum;
    const Spatial_reference_record* reference = nullptr;

    bool is_empty() const { return min_x > max_x || min_y > max_y; }
    void set_empty() { *this = Index_envelope {}; }
};

// Widens the box so that its corners, stored in single precision (as an
// R*Tree does), still contain the double-precision box: by twice the largest
// rounding error of the four values, at least 2^-23.
void widen_envelope_for_float(Index_envelope& envelope);

// How far a spatial-type coordinate decoded between low and high can lie
// from the value it was stored from: half a step of the grid's units and a
// few rounding errors of the decoding with that false origin.
double grid_slack(double low, double high, double false_origin, double units);

// Widens the box of a spatial-type blob so that it holds the shape it was
// stored from: a stored integer stands for every value within half a grid
// step of the value it decodes to, and the decoding itself rounds (a true 0
// decodes to 5.7e-14 on the 4326 grid). Each side moves out by half a step
// of the reference's xy grid and a few rounding errors of the decoded value
// and the false origin.
void widen_envelope_for_grid(Index_envelope& envelope, const Spatial_reference_record& reference);

// A search rectangle of a table of spatial-type blobs on that grid, out by
// the grid's slack on every side (empty stays empty): index entries written
// before they were widened hold the decoded box, which can lie inside the
// stored shape by as much.
void widen_search_for_grid(Geometry::Envelope_2D& rectangle, const Spatial_ref& grid);

} // namespace Vexa_runtimecore::Geodatabase
