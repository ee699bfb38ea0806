#pragma once

#include "projection/lists/pe_lists.h"
#include "projection/objects/pe_projcs.h"

#include <memory>
#include <string>
#include <vector>

// Projected systems read from text and points pushed through them, for the
// projection methods' tests.
namespace projection_fixture {

struct Free_projcs
{
    void operator()(pe_projcs* projcs) const { pe_projcs_free(projcs); }
};
using Projcs = std::unique_ptr<pe_projcs, Free_projcs>;

extern const std::string wgs84;
// A sphere of radius 6371000 m.
extern const std::string sphere;
// A sphere of radius 1.
extern const std::string unit_sphere;

// PROJCS text of the method with PARAMETER texts for each (name, value) and
// the metre.
std::string projcs_text(const std::string& method, const std::vector<std::pair<std::string, double>>& parameters,
    const std::string& geogcs = wgs84);
Projcs read(const std::string& text, pe_err* err = nullptr);
Projcs make(const std::string& method, const std::vector<std::pair<std::string, double>>& parameters,
    const std::string& geogcs = wgs84);

// Points through the system: the count converted and the points in place.
int forward(pe_projcs* projcs, std::vector<double>& points);
int inverse(pe_projcs* projcs, std::vector<double>& points);

// The slots of the method named, with a value array as the core builds it
// from degrees (indices 2, 3, 4, 6-11 and 14 turned to radians).
struct Method
{
    explicit Method(const char* name);
    const pe_projection_def* def;
    const pe_projinfo_def* info;
};
std::vector<double> values_from_degrees(std::vector<double> values);

constexpr double degree = 3.141592653589793 / 180.0;

// How many constants a method's block holds on a spheroid for an
// Auxiliary_Sphere_Type: the rows of the block-size tables.
struct Constants_case
{
    const char* method;
    const double* spheroid;
    double type;
    int n;
};

// The method's forward or inverse slot on the points in place (no horizon
// check, no error record): the count it converts.
int run_slot(const Method& m, const double* spheroid, const std::vector<double>& values, std::vector<double>& points,
    bool forward);

// The oblique Mercator's value array from degrees: the azimuth form about the
// centre, with scale k0 and the XY plane rotation, and the two-point form.
std::vector<double> azimuth_values(double lon_c, double lat_c, double azimuth, double k0 = 1, double rotation = 0);
std::vector<double> two_point_values(double lon1, double lat1, double lon2, double lat2, double lat_c);

// `count` points in degrees drawn uniformly over the box, the same for the
// same seed.
std::vector<double> random_points(unsigned seed, int count, double west, double east, double south, double north);

// Expects the points back within the tolerances (degrees) after a forward and
// an inverse through the system, longitudes compared round the circle.
void expect_round_trip(pe_projcs* projcs, const std::vector<double>& points, double lon_tolerance, double lat_tolerance,
    const std::string& label);

} // namespace projection_fixture
