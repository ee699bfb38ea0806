#pragma once

#include "projection/objects/pe_geogtran.h"
#include "projection/objects/pe_verttran.h"

#include <memory>
#include <string>
#include <vector>

// Geographic and vertical transformations of grid methods, read from their
// text, for the grid tests.

struct Free_geogtran
{
    void operator()(pe_geogtran* transformation) const { pe_geogtran_free(transformation); }
};
using Geogtran = std::unique_ptr<pe_geogtran, Free_geogtran>;

struct Free_verttran
{
    void operator()(pe_verttran* transformation) const { pe_verttran_free(transformation); }
};
using Verttran = std::unique_ptr<pe_verttran, Free_verttran>;

// NAD27 to NAD83 in degrees by the method, its Dataset_ parameter of that
// name and value (0 reads the grid whole, else it stays on disk).
Geogtran grid_geogtran(const std::string& method, const std::string& dataset, double value);
// A vertical transformation on WGS 84 degrees by the method and dataset,
// with the interpolation type (VTGridFile only), prepared with the flag.
Verttran grid_verttran(const std::string& method, const std::string& dataset, double interpolation, int flag);
// Loads the grid of a transformation through its method's own load slot
// (method code) with an extent {west, south, east, north} in degrees, as a
// caller with a region would, and hands it to the transformation; the
// slot's result.
int load_with_extent(
    const Geogtran& transformation, int method_code, const std::string& dataset, int flag, std::vector<double> extent);
