/*
 * Gives the projection tests two ways in. One writes a projected system as text, parses it into an
 * owning handle and converts points in degrees through it; the other looks a method up by name and
 * calls its slots directly with 16 values, angles in radians. Both convert flat longitude and
 * latitude pairs in place and return how many succeeded, and the round-trip check is built on the
 * first way.
 */
#include "projection_fixture.h"

#include "projection/lists/pe_lists.h"
#include "projection/projecting/pe_projcs_points.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>

namespace projection_fixture {

const std::string wgs84 = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                          "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
// The radius here is 6371000, not the 6378137 that tests pass straight to the slots, so plane
// results of the two ways differ in scale.
const std::string sphere = "GEOGCS[\"GCS_Sphere\",DATUM[\"D_Sphere\",SPHEROID[\"Sphere\",6371000.0,0.0]],"
                           "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
const std::string unit_sphere = "GEOGCS[\"GCS_Unit\",DATUM[\"D_Unit\",SPHEROID[\"Unit\",1.0,0.0]],"
                                "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";

namespace {

// to_chars writes the shortest text that reads back as the same double, whatever the locale, so
// parameters reach the parser unrounded. It adds no terminating zero, hence the explicit end.
std::string number(double value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

} // namespace

// Every parameter brings its own trailing comma, so the text stays well formed with an empty list.
// Names go in unescaped and must not contain quotes.
std::string projcs_text(
    const std::string& method, const std::vector<std::pair<std::string, double>>& parameters, const std::string& geogcs)
{
    std::string text = "PROJCS[\"Test_" + method + "\"," + geogcs + ",PROJECTION[\"" + method + "\"],";
    for (const auto& [name, value] : parameters)
        text += "PARAMETER[\"" + name + "\"," + number(value) + "],";
    return text + "UNIT[\"Meter\",1.0]]";
}

Projcs read(const std::string& text, pe_err* err)
{
    return Projcs(pe_projcs_from_string_errext(text.c_str(), nullptr, err));
}

// Drops any parse error, so callers check the handle for null before using it.
Projcs make(
    const std::string& method, const std::vector<std::pair<std::string, double>>& parameters, const std::string& geogcs)
{
    return read(projcs_text(method, parameters, geogcs));
}

int forward(pe_projcs* projcs, std::vector<double>& points)
{
    return pe_projcs_forward_points(projcs, static_cast<int>(points.size() / 2), points.data());
}

int inverse(pe_projcs* projcs, std::vector<double>& points)
{
    return pe_projcs_inverse_points(projcs, static_cast<int>(points.size() / 2), 0.0, points.data());
}

// info is found through def's code, so def must be declared before info in the class: members are
// initialised in declaration order. An unknown name leaves info null as well.
Method::Method(const char* name)
    : def(pe_projlist_entry_by_name(name))
    , info(def != nullptr ? pe_projinfolist_entry_by_code(def->code) : nullptr)
{ }

// Pads a short list with zeros to 16 and cuts a longer one. Only the slots listed hold angles; the
// others pass unchanged, so 45 in slot 11 becomes 0.785 while a height in slot 15 stays as it is.
std::vector<double> values_from_degrees(std::vector<double> values)
{
    values.resize(16, 0.0);
    for (int slot : { 2, 3, 4, 6, 7, 8, 9, 10, 11, 14 })
        values[slot] *= degree;
    return values;
}

int run_slot(const Method& m, const double* spheroid, const std::vector<double>& values, std::vector<double>& points,
    bool forward)
{
    auto slot = forward ? m.def->forward : m.def->inverse;
    return slot(spheroid, values.data(), static_cast<int>(points.size() / 2), points.data(), nullptr, nullptr);
}

std::vector<double> azimuth_values(double lon_c, double lat_c, double azimuth, double k0, double rotation)
{
    std::vector<double> v(16, 0.0);
    v[5] = k0;
    v[7] = azimuth * degree;
    v[10] = lon_c * degree;
    v[11] = lat_c * degree;
    v[14] = rotation * degree;
    return v;
}

std::vector<double> two_point_values(double lon1, double lat1, double lon2, double lat2, double lat_c)
{
    std::vector<double> v(16, 0.0);
    v[3] = lat1 * degree;
    v[4] = lat2 * degree;
    v[5] = 1.0;
    v[8] = lon1 * degree;
    v[9] = lon2 * degree;
    v[11] = lat_c * degree;
    return v;
}

// Longitude and latitude are drawn in separate statements, which fixes their order, so a seed
// gives the same points on every run.
std::vector<double> random_points(unsigned seed, int count, double west, double east, double south, double north)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> lon(west, east);
    std::uniform_real_distribution<double> lat(south, north);
    std::vector<double> points;
    for (int i = 0; i < count; ++i) {
        points.push_back(lon(random));
        points.push_back(lat(random));
    }
    return points;
}

void expect_round_trip(pe_projcs* projcs, const std::vector<double>& points, double lon_tolerance, double lat_tolerance,
    const std::string& label)
{
    std::vector<double> back = points;
    const int n = static_cast<int>(points.size() / 2);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(forward(projcs, back), n) << label;
    ASSERT_EQ(inverse(projcs, back), n) << label;
    for (int i = 0; i < n; ++i) {
        double dlon = std::fabs(back[2 * i] - points[2 * i]);
        // Takes the short way round: 180 against −180 differs by 360 and counts as 0.
        EXPECT_NEAR(std::fmin(dlon, 360 - dlon), 0.0, lon_tolerance) << label << " " << i;
        EXPECT_NEAR(back[2 * i + 1], points[2 * i + 1], lat_tolerance) << label << " " << i;
    }
}

} // namespace projection_fixture
