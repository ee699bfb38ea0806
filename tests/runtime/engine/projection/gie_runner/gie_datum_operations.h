#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

// The peer's datum operations as the engine's transformations: molodensky
// (and abridged) through a GEOGTRAN text and its method with heights,
// hgridshift and a latlong on a grid datum or with towgs84 through a
// GEOGTRAN text, vgridshift through a VERTTRAN set up on EGM96. Grids come
// into a scratch data home that lives as long as the runner: NTv2 grids from
// Debian's proj-data, the geoid grid from the peer's own test data rewritten
// in the EGM96 layout, which the engine reads.

struct Datum_operation
{
    std::string skip; // why the engine takes no part
    bool refused = false; // the engine refuses these parameters
    bool heights = false; // the case's third coordinate is compared
    double a = 6378137.0; // the ellipsoid of horizontal distances
    double e2 = 0.0066943800229007876;
    // One point (longitude and latitude in degrees, height in metres) in
    // place, forward or inverse; false when the engine converts nothing.
    std::function<bool(bool inverse, double* point)> run;
};

// The operation for the peer's arguments (keys without their '+'), or
// nothing when they name no datum operation.
std::optional<Datum_operation> datum_operation(const std::map<std::string, std::string>& args);

// Where the peer's own test grids lie (its source's data/tests): the .gie
// files' geoid cases were computed on its downsampled egm96_15.gtx.
void set_peer_grid_folder(const std::string& folder);

// Removes the scratch data home, if one was made.
void remove_datum_grids();
