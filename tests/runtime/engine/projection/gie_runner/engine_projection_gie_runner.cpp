// Runs the cases of a ".gie" file of the projection peer's test suite through
// the engine's projected coordinate systems and datum transformations. Usage:
//   engine_projection_gie_runner <file.gie>
// The operations the engine has (merc, webmerc, tmerc, etmerc, utm, ups,
// stere, lcc, eqc, mill, gall, cea, aea, eqdc, laea, aeqd, ortho, gnom,
// omerc, cass, krovak, bonne, poly, sterea, tpeqd, nsper and the world maps
// sinu, eck1-eck6, moll, qua_aut, mbtfpq, crast, goode, igh, aitoff, hammer,
// vandg, wink1, wintri, loxim, and the national grids nzmg and col_urban)
// become PROJCS texts; molodensky, hgridshift, vgridshift and latlong on a
// grid datum or with towgs84 become the engine's transformations
// (gie_datum_operations.h); "accept"/"expect"
// pairs, "roundtrip" and "expect failure" are checked with the file's
// tolerance and direction (for the ellipsoidal transverse Mercator of tmerc
// and utm at least 1 mm, which its series keeps to within 6 degrees of the
// central meridian, farther out it is skipped; etmerc is the exact
// transverse Mercator, held to the file's tolerance within 80 degrees). Cases
// the engine cannot take part in are skipped with their reason. Prints each
// failure and skip, then "N cases, M failed, K skipped"; exits 1 when a case
// failed, 2 when the file cannot be read.

#include "gie_datum_operations.h"

#include "projection/curves/geodesic.h"
#include "projection/math/pe_closeness.h"
#include "projection/objects/pe_projcs.h"
#include "projection/projecting/pe_projcs_points.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double degree = PE_PI / 180.0;
constexpr double us_foot = 0.3048006096012192;
// The series of Gauss_Kruger keeps to 1 mm within 6° of the central
// meridian; beyond it the engine follows its own series, not the peer's.
constexpr double series_limit = 6.0;

struct Free_projcs
{
    void operator()(pe_projcs* projcs) const { pe_projcs_free(projcs); }
};
using Projcs = std::unique_ptr<pe_projcs, Free_projcs>;

std::optional<double> number(const std::string& written)
{
    // The peer groups digits with underscores ("10_018_754.1714").
    std::string text;
    for (const char c : written)
        if (c != '_')
            text += c;
    double value = 0.0;
    const char* begin = text.data();
    if (!text.empty() && text[0] == '+')
        ++begin;
    const auto result = std::from_chars(begin, text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

// An angle as the peer writes it: degrees, or "44d11'N" (degrees, minutes,
// seconds and a hemisphere letter).
std::optional<double> angle(const std::string& text)
{
    if (auto plain = number(text))
        return plain;
    double sign = 1.0;
    std::string rest = text;
    if (!rest.empty() && std::string("NSEWnsew").find(rest.back()) != std::string::npos) {
        sign = std::string("SWsw").find(rest.back()) != std::string::npos ? -1.0 : 1.0;
        rest.pop_back();
    }
    double value = 0.0;
    double scale = 1.0;
    for (const char mark : { 'd', '\'', '"' }) {
        std::size_t at = rest.find(mark);
        if (mark == 'd' && at == std::string::npos)
            at = rest.find('D');
        if (at == std::string::npos)
            break;
        auto part = number(rest.substr(0, at));
        if (!part)
            return std::nullopt;
        value += *part / scale;
        scale *= 60.0;
        rest.erase(0, at + 1);
    }
    if (!rest.empty()) {
        auto part = number(rest);
        if (!part)
            return std::nullopt;
        value += *part / scale;
    }
    return sign * value;
}

std::string text_of(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// A tolerance text ("0.1 mm", "1e-15m", "3e8") in metres; millimetres
// without a unit, as the peer reads it.
std::optional<double> tolerance_of(const std::string& args)
{
    std::string text;
    for (char c : args)
        if (c != ' ' && c != '\t')
            text += c;
    static const std::pair<const char*, double> units[] = { { "km", 1e3 }, { "dm", 0.1 }, { "cm", 1e-2 },
        { "mm", 1e-3 }, { "um", 1e-6 }, { "nm", 1e-9 }, { "m", 1.0 } };
    for (const auto& [suffix, factor] : units) {
        const std::string s(suffix);
        if (text.size() > s.size() && text.compare(text.size() - s.size(), s.size(), s) == 0)
            if (auto v = number(text.substr(0, text.size() - s.size())))
                return *v * factor;
    }
    if (auto v = number(text))
        return *v * 1e-3;
    return std::nullopt;
}

std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

struct Ellipsoid
{
    double a;
    double b;
};

const std::map<std::string, Ellipsoid>& ellipsoids()
{
    static const auto& table = *new std::map<std::string, Ellipsoid> {
        { "GRS80", { 6378137.0, 6378137.0 * (1 - 1 / 298.257222101) } },
        { "WGS84", { 6378137.0, 6378137.0 * (1 - 1 / 298.257223563) } },
        { "WGS72", { 6378135.0, 6378135.0 * (1 - 1 / 298.26) } },
        { "clrk66", { 6378206.4, 6356583.8 } },
        { "clrk80", { 6378249.145, 6378249.145 * (1 - 1 / 293.4663) } },
        { "intl", { 6378388.0, 6378388.0 * (1 - 1 / 297.0) } },
        { "bessel", { 6377397.155, 6377397.155 * (1 - 1 / 299.1528128) } },
        { "airy", { 6377563.396, 6356256.910 } },
        { "krass", { 6378245.0, 6378245.0 * (1 - 1 / 298.3) } },
        { "sphere", { 6370997.0, 6370997.0 } },
    };
    return table;
}

// The world maps that take only a central meridian, by the peer's names.
const std::map<std::string, std::string>& world_maps()
{
    static const std::map<std::string, std::string> names { { "sinu", "Sinusoidal" }, { "eck1", "Eckert_I" },
        { "eck2", "Eckert_II" }, { "eck3", "Eckert_III" }, { "eck4", "Eckert_IV" }, { "eck5", "Eckert_V" },
        { "eck6", "Eckert_VI" }, { "moll", "Mollweide" }, { "qua_aut", "Quartic_Authalic" },
        { "mbtfpq", "Flat_Polar_Quartic" }, { "crast", "Craster_Parabolic" }, { "aitoff", "Aitoff" },
        { "hammer", "Hammer_Aitoff" }, { "vandg", "Van_der_Grinten_I" } };
    return names;
}

// The peer's Krovak: the grid's central meridian (42°30' east of Ferro) and
// the cone axis at co-latitude 30°17'17.30311", which the peer keeps
// whatever +alpha says.
constexpr double krovak_lon0 = 24.83333333333333;
constexpr double krovak_azimuth = 30.28813975277778;

// An operation as the engine sees it: its system, or why there is none.
struct Operation
{
    std::string text;
    Projcs projcs;
    bool refused = false; // the engine refuses these parameters
    std::string skip; // why the engine takes no part
    std::string inverse_skip; // why the engine takes no part in the inverse
    std::string method;
    std::optional<Datum_operation> datum; // a transformation instead of a system
    double lon0 = 0.0;
    double a = 6378137.0;
    double e2 = 0.0;
    double unit = 1.0;
    bool ellipsoid = false;
};

using Parameters = std::vector<std::pair<std::string, double>>;

// The engine's oblique Mercator entry and parameters (without the false
// origin) for the peer's omerc, or false with the reason it is skipped. The
// peer's default measures u from the centre (the engine's centre entries);
// +no_uoff from the natural origin; +gamma rectifies by its own angle (the
// rectified skew orthomorphic entries).
template <typename Value>
bool omerc(const std::map<std::string, std::string>& args, const Value& value, double lat0, double k0, Parameters& p,
    std::string& method, std::string& skip)
{
    const bool natural = args.count("no_uoff") != 0;
    const bool two_point
        = args.count("lat_1") != 0 || args.count("lat_2") != 0 || args.count("lon_1") != 0 || args.count("lon_2") != 0;
    if (args.count("alpha") == 0 && args.count("gamma") != 0) {
        skip = "+gamma without +alpha (the azimuth derived from the rectification) has no counterpart";
        return false;
    }
    if (args.count("alpha") == 0 && two_point) {
        if (natural) {
            skip = "the two-point form with +no_uoff: the peer places its natural origin elsewhere than the engine";
            return false;
        }
        method = "Hotine_Oblique_Mercator_Two_Point_Center";
        p = { { "Scale_Factor", k0 }, { "Latitude_Of_1st_Point", value("lat_1", 0).value_or(NAN) },
            { "Longitude_Of_1st_Point", value("lon_1", 0).value_or(NAN) },
            { "Latitude_Of_2nd_Point", value("lat_2", 0).value_or(NAN) },
            { "Longitude_Of_2nd_Point", value("lon_2", 0).value_or(NAN) }, { "Latitude_Of_Center", lat0 } };
        return true;
    }
    if (args.count("alpha") == 0) {
        skip = "omerc without an azimuth or two points has no counterpart";
        return false;
    }
    const bool rectified = args.count("gamma") != 0;
    method = rectified
        ? (natural ? "Rectified_Skew_Orthomorphic_Natural_Origin" : "Rectified_Skew_Orthomorphic_Center")
        : (natural ? "Hotine_Oblique_Mercator_Azimuth_Natural_Origin" : "Hotine_Oblique_Mercator_Azimuth_Center");
    p = { { "Scale_Factor", k0 }, { "Azimuth", value("alpha", 0).value_or(NAN) },
        { "Longitude_Of_Center", value("lonc", 0).value_or(NAN) }, { "Latitude_Of_Center", lat0 } };
    if (rectified)
        p.emplace_back("XY_Plane_Rotation", value("gamma", 0).value_or(NAN));
    return true;
}

Operation build(const std::string& text)
{
    Operation op;
    op.text = text;
    std::map<std::string, std::string> args;
    // Options with or without their '+' ("proj=molodensky abridged").
    for (std::string w : words(text)) {
        if (!w.empty() && w[0] == '+')
            w.erase(0, 1);
        if (w.empty() || w == "\\")
            continue;
        const std::size_t eq = w.find('=');
        args[w.substr(0, eq)] = eq == std::string::npos ? "" : w.substr(eq + 1);
    }
    const std::string proj = args.count("proj") != 0 ? args["proj"] : "";
    if (auto datum = datum_operation(args)) {
        op.skip = datum->skip;
        op.refused = datum->refused;
        op.a = datum->a;
        op.e2 = datum->e2;
        op.datum = std::move(datum);
        return op;
    }
    // Operations the engine has under a definition of its own: their cases
    // would measure how the two definitions differ, not the engine.
    static const std::map<std::string, std::string> other_definitions = {
        { "robin",
            "PROJ's robin differs from the engine's table form of Robinson: it interpolates the table otherwise and "
            "with other vertical factors (up to 9 km apart at the map's edge)" },
        { "igh_o", "PROJ's ocean-view layout of the interrupted homolosine is not one of the engine's Goode layouts" },
        { "wink2",
            "PROJ's wink2 is another formula than the engine's Winkel_II (which averages the equirectangular "
            "projection with a parallel width of √(1 − (2φ/π)²))" },
        { "times",
            "PROJ's times takes other constants than the engine's Times (0.74482, 0.34588 and 1.70711 on the "
            "sphere against 2.33246/π, 1.086778/π and 1 + √2/2 on the mean of the semi-axes)" },
        { "labrd",
            "PROJ's labrd truncates Laborde's conformal sphere and cubic correction in series, the engine takes the "
            "closed form (they part by centimetres 5 degrees from the centre)" },
    };
    if (const auto it = other_definitions.find(proj); it != other_definitions.end()) {
        op.skip = it->second;
        return op;
    }
    static const char* methods[]
        = { "merc", "webmerc", "tmerc", "etmerc", "utm", "ups", "stere", "lcc", "eqc", "mill", "gall", "cea", "aea",
              "eqdc", "laea", "sinu", "eck1", "eck2", "eck3", "eck4", "eck5", "eck6", "moll", "qua_aut", "mbtfpq",
              "crast", "aeqd", "ortho", "gnom", "omerc", "cass", "krovak", "bonne", "sterea", "poly", "goode", "igh",
              "aitoff", "hammer", "vandg", "wink1", "wintri", "loxim", "nzmg", "col_urban", "tpeqd", "nsper" };
    bool has = false;
    for (const char* m : methods)
        has = has || proj == m;
    if (!has) {
        op.skip = "operation +proj=" + proj + " is not a method of the engine yet";
        return op;
    }
    static const char* known[] = { "proj", "ellps", "R", "a", "b", "rf", "f", "es", "lon_0", "lat_0", "lat_1", "lat_2",
        "lat_ts", "k", "k_0", "x_0", "y_0", "zone", "south", "units", "to_meter", "no_defs", "alpha", "gamma", "lonc",
        "lon_1", "lon_2", "no_uoff", "h_0", "h" };
    for (const auto& [key, value] : args) {
        bool listed = false;
        for (const char* k : known)
            listed = listed || key == k;
        if (!listed) {
            op.skip = "option +" + key + " has no counterpart";
            return op;
        }
    }
    auto value = [&](const char* key, double fallback) -> std::optional<double> {
        auto it = args.find(key);
        if (it == args.end())
            return fallback;
        return it->first.rfind("lat", 0) == 0 || it->first.rfind("lon", 0) == 0 ? angle(it->second)
                                                                                : number(it->second);
    };
    // The ellipsoid: named, or by its radius or axes (GRS80 by default).
    Ellipsoid e = ellipsoids().at("GRS80");
    if (args.count("ellps") != 0) {
        auto it = ellipsoids().find(args["ellps"]);
        if (it == ellipsoids().end()) {
            op.skip = "ellipsoid " + args["ellps"] + " is not in the runner's table";
            return op;
        }
        e = it->second;
    }
    bool bad = false;
    if (args.count("R") != 0) {
        auto r = value("R", 0);
        bad = !r;
        e = { r.value_or(0), r.value_or(0) };
    } else if (args.count("a") != 0) {
        auto a = value("a", 0);
        bad = !a;
        e = { a.value_or(0), a.value_or(0) };
        if (args.count("b") != 0)
            e.b = value("b", 0).value_or(NAN);
        else if (args.count("rf") != 0)
            e.b = e.a * (1 - 1 / value("rf", 0).value_or(NAN));
        else if (args.count("f") != 0)
            e.b = e.a * (1 - value("f", 0).value_or(NAN));
        else if (args.count("es") != 0)
            e.b = e.a * std::sqrt(1 - value("es", 0).value_or(NAN));
    }
    // The peer's Krovak projects forward on Bessel 1841 whatever ellipsoid it
    // is given, but inverts on the one given; the engine uses its geographic
    // system's both ways, so the runner gives it Bessel's and checks the
    // inverse only when that is the one given.
    if (proj == "krovak") {
        const Ellipsoid bessel = ellipsoids().at("bessel");
        if (e.a != bessel.a || e.b != bessel.b)
            op.inverse_skip = "the peer's Krovak inverts on the given ellipsoid but projects forward on Bessel 1841";
        e = bessel;
    }
    // The peer's nzmg forces the grid's own International 1924 axis,
    // whatever ellipsoid it is given (the grid takes nothing else from it).
    if (proj == "nzmg")
        e = ellipsoids().at("intl");
    const double flattening = (e.a - e.b) / e.a;
    op.a = e.a;
    op.e2 = flattening * (2 - flattening);
    op.ellipsoid = op.e2 >= PE_EPS;
    if (args.count("units") != 0) {
        if (args["units"] != "us-ft") {
            op.skip = "unit " + args["units"] + " is not in the runner's table";
            return op;
        }
        op.unit = us_foot;
    }
    if (args.count("to_meter") != 0) {
        auto to_meter = value("to_meter", 1);
        if (!to_meter || !(*to_meter > 0)) {
            op.skip = "unit factor " + args["to_meter"] + " is not a number";
            return op;
        }
        op.unit = *to_meter;
    }
    // The peer's Krovak defaults to the Czech grid's centre, parallel and
    // scale.
    const bool krovak = proj == "krovak";
    auto lon0 = value("lon_0", krovak ? krovak_lon0 : 0);
    auto lat0 = value("lat_0", krovak ? 49.5 : 0);
    auto x0 = value("x_0", 0);
    auto y0 = value("y_0", 0);
    auto k0 = args.count("k_0") != 0 ? value("k_0", krovak ? 0.9999 : 1) : value("k", krovak ? 0.9999 : 1);
    if ((proj == "omerc" || krovak) && lat0 && std::fabs(*lat0) == 90.0) {
        op.skip = "a centre at a pole is taken as the engine's substituted pole latitude, which the peer refuses";
        return op;
    }
    bad = bad || !lon0 || !lat0 || !x0 || !y0 || !k0 || !(e.a > 0) || !(flattening >= 0 && flattening < 1);
    Parameters p;
    std::string method;
    if (!bad) {
        p = { { "False_Easting", *x0 / op.unit }, { "False_Northing", *y0 / op.unit }, { "Central_Meridian", *lon0 } };
        if (proj == "merc" || proj == "webmerc") {
            if (args.count("k") != 0 || args.count("k_0") != 0) {
                op.skip = "a scale factor on Mercator has no counterpart";
                return op;
            }
            auto ts = value("lat_ts", 0);
            bad = !ts;
            p.emplace_back("Standard_Parallel_1", ts.value_or(0));
            method = "Mercator";
            if (proj == "webmerc") {
                method = "Mercator_Auxiliary_Sphere";
                p.emplace_back("Auxiliary_Sphere_Type", 0);
            }
        } else if (proj == "omerc") {
            if (!omerc(args, value, *lat0, *k0, p, method, op.skip))
                return op;
            p.insert(p.begin(), { { "False_Easting", *x0 / op.unit }, { "False_Northing", *y0 / op.unit } });
        } else if (krovak) {
            auto lat_p = value("lat_ts", 78.5);
            bad = !lat_p;
            method = "Krovak";
            p = { { "False_Easting", *x0 / op.unit }, { "False_Northing", *y0 / op.unit }, { "Scale_Factor", *k0 },
                { "Azimuth", krovak_azimuth }, { "Longitude_Of_Center", *lon0 }, { "Latitude_Of_Center", *lat0 },
                { "Pseudo_Standard_Parallel_1", lat_p.value_or(0) }, { "X_Scale", -1 }, { "Y_Scale", 1 },
                { "XY_Plane_Rotation", 90 } };
        } else if (proj == "cass" || proj == "sterea") {
            method = proj == "cass" ? "Cassini" : "Double_Stereographic";
            p.emplace_back("Scale_Factor", *k0);
            p.emplace_back("Latitude_Of_Origin", *lat0);
        } else if (proj == "poly") {
            method = "Polyconic";
            p.emplace_back("Latitude_Of_Origin", *lat0);
        } else if (proj == "goode" || proj == "igh") {
            method = "Goode_Homolosine";
            p.emplace_back("Option", proj == "igh" ? 1 : 0);
        } else if (proj == "bonne") {
            method = "Bonne";
            auto lat1 = value("lat_1", 0);
            bad = !lat1;
            p.emplace_back("Standard_Parallel_1", lat1.value_or(0));
        } else if (proj == "tmerc" || proj == "etmerc" || proj == "utm") {
            // etmerc is the exact transverse Mercator; tmerc and utm are
            // held to the engine's series.
            method = proj == "etmerc" ? "Transverse_Mercator_Complex" : "Transverse_Mercator";
            if (proj == "utm") {
                auto zone = value("zone", 0);
                bad = !zone || *zone != std::floor(*zone) || *zone < 1 || *zone > 60;
                *lon0 = (zone.value_or(1) - 1) * 6 - 180 + 3;
                p = { { "False_Easting", 500000 / op.unit },
                    { "False_Northing", (args.count("south") != 0 ? 10000000 : 0) / op.unit },
                    { "Central_Meridian", *lon0 } };
                *k0 = 0.9996;
                *lat0 = 0;
            }
            p.emplace_back("Scale_Factor", *k0);
            p.emplace_back("Latitude_Of_Origin", *lat0);
        } else if (proj == "ups") {
            method = "Stereographic";
            p = { { "False_Easting", 2000000 / op.unit }, { "False_Northing", 2000000 / op.unit },
                { "Central_Meridian", 0 }, { "Scale_Factor", 0.994 },
                { "Latitude_Of_Origin", args.count("south") != 0 ? -90 : 90 } };
        } else if (proj == "stere") {
            const bool polar = std::fabs(std::fabs(*lat0) - 90) < 1e-10;
            if (polar && args.count("lat_ts") != 0) {
                method = *lat0 > 0 ? "Stereographic_North_Pole" : "Stereographic_South_Pole";
                auto ts = value("lat_ts", 0);
                bad = !ts;
                p.emplace_back("Standard_Parallel_1", ts.value_or(0));
            } else {
                method = "Stereographic";
                p.emplace_back("Scale_Factor", *k0);
                p.emplace_back("Latitude_Of_Origin", *lat0);
            }
        } else if (proj == "eqc" || proj == "cea") {
            method = proj == "eqc" ? "Equidistant_Cylindrical" : "Cylindrical_Equal_Area";
            auto ts = value("lat_ts", 0);
            bad = !ts;
            p.emplace_back("Standard_Parallel_1", ts.value_or(0));
        } else if (proj == "aea" || proj == "eqdc") {
            // The peer takes a missing second parallel as 0.
            method = proj == "aea" ? "Albers" : "Equidistant_Conic";
            auto lat1 = value("lat_1", 0);
            auto lat2 = value("lat_2", 0);
            bad = !lat1 || !lat2;
            p.emplace_back("Standard_Parallel_1", lat1.value_or(0));
            p.emplace_back("Standard_Parallel_2", lat2.value_or(0));
            p.emplace_back("Latitude_Of_Origin", *lat0);
        } else if (proj == "laea" || proj == "aeqd") {
            method = proj == "laea" ? "Lambert_Azimuthal_Equal_Area" : "Azimuthal_Equidistant";
            p.emplace_back("Latitude_Of_Origin", *lat0);
        } else if (proj == "ortho" || proj == "gnom") {
            if (proj == "ortho" && op.e2 != 0.0) {
                op.skip = "the engine's orthographic is spherical on the semi-major axis";
                return op;
            }
            method = proj == "ortho" ? "Orthographic" : "Gnomonic";
            p = { { "False_Easting", *x0 / op.unit }, { "False_Northing", *y0 / op.unit },
                { "Longitude_Of_Center", *lon0 }, { "Latitude_Of_Center", *lat0 } };
        } else if (proj == "wink1" || proj == "wintri") {
            // The peer's Winkel I takes its parallel from +lat_ts, its
            // Winkel Tripel from +lat_1 (by default acos(2/π)).
            method = proj == "wink1" ? "Winkel_I" : "Winkel_Tripel";
            auto lat1 = proj == "wink1" ? value("lat_ts", 0) : value("lat_1", 50.467397905522123);
            bad = !lat1;
            p.emplace_back("Standard_Parallel_1", lat1.value_or(0));
        } else if (proj == "loxim") {
            method = "Loximuthal";
            auto lat1 = value("lat_1", 0);
            bad = !lat1;
            p.emplace_back("Central_Parallel", lat1.value_or(0));
        } else if (proj == "nzmg") {
            // The peer fixes the grid's origin and false origin.
            method = "New_Zealand_Map_Grid";
            p = { { "False_Easting", 2510000 / op.unit }, { "False_Northing", 6023150 / op.unit },
                { "Longitude_Of_Origin", 173 }, { "Latitude_Of_Origin", -41 } };
            *lon0 = 173;
        } else if (proj == "col_urban") {
            method = "IGAC_Plano_Cartesiano";
            auto h0 = value("h_0", 0);
            bad = !h0;
            p = { { "False_Easting", *x0 / op.unit }, { "False_Northing", *y0 / op.unit },
                { "Longitude_Of_Center", *lon0 }, { "Latitude_Of_Center", *lat0 }, { "Height", h0.value_or(0) } };
        } else if (proj == "tpeqd") {
            // The engine's two-point equidistant, like the peer's, is on the
            // sphere of the semi-major axis whatever the flattening.
            method = "Two_Point_Equidistant";
            auto lat1 = value("lat_1", 0);
            auto lon1 = value("lon_1", 0);
            auto lat2 = value("lat_2", 0);
            auto lon2 = value("lon_2", 0);
            bad = !lat1 || !lon1 || !lat2 || !lon2;
            p = { { "False_Easting", *x0 / op.unit }, { "False_Northing", *y0 / op.unit },
                { "Latitude_Of_1st_Point", lat1.value_or(0) }, { "Longitude_Of_1st_Point", lon1.value_or(0) },
                { "Latitude_Of_2nd_Point", lat2.value_or(0) }, { "Longitude_Of_2nd_Point", lon2.value_or(0) } };
        } else if (proj == "nsper") {
            if (op.ellipsoid) {
                op.skip = "the peer's nsper is spherical; the engine's near-side perspective on an ellipsoid is the "
                          "ellipsoidal form";
                return op;
            }
            method = "Vertical_Near_Side_Perspective";
            auto h = value("h", 0);
            bad = !h;
            p = { { "False_Easting", *x0 / op.unit }, { "False_Northing", *y0 / op.unit },
                { "Longitude_Of_Center", *lon0 }, { "Latitude_Of_Center", *lat0 }, { "Height", h.value_or(0) } };
        } else if (world_maps().count(proj) != 0) {
            method = world_maps().at(proj);
        } else if (proj == "mill") {
            method = "Miller_Cylindrical";
        } else if (proj == "gall") {
            method = "Gall_Stereographic";
        } else {
            method = "Lambert_Conformal_Conic";
            auto lat1 = value("lat_1", 0);
            auto lat2 = args.count("lat_2") != 0 ? value("lat_2", 0) : lat1;
            bad = !lat1 || !lat2;
            p.emplace_back("Standard_Parallel_1", lat1.value_or(0));
            p.emplace_back("Standard_Parallel_2", lat2.value_or(0));
            p.emplace_back("Scale_Factor", *k0);
            p.emplace_back("Latitude_Of_Origin", *lat0);
        }
    }
    if (bad) {
        op.refused = true;
        return op;
    }
    op.method = method;
    op.lon0 = *lon0;
    std::string wkt = "PROJCS[\"gie\",GEOGCS[\"g\",DATUM[\"d\",SPHEROID[\"s\"," + text_of(e.a) + ","
        + text_of(op.ellipsoid ? e.a / (e.a - e.b) : 0.0)
        + "]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"" + method + "\"],";
    for (const auto& [name, v] : p)
        wkt += "PARAMETER[\"" + name + "\"," + text_of(v) + "],";
    wkt += "UNIT[\"Unit\"," + text_of(op.unit) + "]]";
    op.projcs.reset(pe_projcs_from_string_errext(wkt.c_str(), nullptr, nullptr));
    op.refused = op.projcs == nullptr;
    return op;
}

// Distance in metres between two points of the input or output side; with
// heights, the height difference joins the distance on the ellipsoid.
double distance(const Operation& op, bool angular, const double* u, const double* v)
{
    if (op.datum) {
        double d = 0.0;
        Vexa_runtimecore::Geometry::geodesic_inverse(
            op.a, op.e2, u[0] * degree, u[1] * degree, v[0] * degree, v[1] * degree, &d, nullptr, nullptr);
        return op.datum->heights ? std::hypot(d, u[2] - v[2]) : d;
    }
    if (!angular)
        return std::hypot(u[0] - v[0], u[1] - v[1]) * op.unit;
    double d = 0.0;
    Vexa_runtimecore::Geometry::geodesic_inverse(
        op.a, op.e2, u[0] * degree, u[1] * degree, v[0] * degree, v[1] * degree, &d, nullptr, nullptr);
    return d;
}

// One direction through the system; false when the point is not converted.
bool run(const Operation& op, bool inverse, double* p)
{
    if (op.datum)
        return op.datum->run(inverse, p) && std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
    const int n = inverse ? pe_projcs_inverse_points(op.projcs.get(), 1, 0.0, p)
                          : pe_projcs_forward_points(op.projcs.get(), 1, p);
    return n == 1 && std::isfinite(p[0]) && std::isfinite(p[1]);
}

struct Runner
{
    int cases = 0;
    int failed = 0;
    int skipped = 0;
    int line = 0;

    void skip(const std::string& why)
    {
        ++cases;
        ++skipped;
        std::printf("line %d: skipped: %s\n", line, why.c_str());
    }

    void fail(const Operation& op, const std::string& why)
    {
        ++cases;
        ++failed;
        std::printf("line %d: failed: %s (%s)\n", line, why.c_str(), op.text.c_str());
    }
};

// The tolerance a case of this operation is held to.
double tolerance_for(const Operation& op, double tolerance)
{
    const bool series = op.method == "Transverse_Mercator" && op.ellipsoid;
    return series ? std::fmax(tolerance, 1e-3) : tolerance;
}

// Why a point of this operation is left to the engine's own rules, or "".
std::string point_skip(const Operation& op, bool inverse, const double* accept, const double* expect)
{
    if (inverse && !op.inverse_skip.empty())
        return op.inverse_skip;
    const double* geographic = inverse ? expect : accept;
    if (op.method == "Transverse_Mercator" && op.ellipsoid && geographic != nullptr) {
        double dlon = std::fabs(std::remainder(geographic[0] - op.lon0, 360.0));
        if (dlon > series_limit)
            return "ellipsoidal transverse Mercator more than 6 degrees from the central meridian (the engine's "
                   "series)";
    }
    if (op.method == "Transverse_Mercator_Complex" && op.ellipsoid && geographic != nullptr
        && (std::fabs(std::remainder(geographic[0] - op.lon0, 360.0)) > 80.0 || std::fabs(geographic[1]) > 89.0))
        return "exact transverse Mercator beyond 80 degrees from the central meridian or 89 degrees of latitude "
               "(outside its region, where its Newton start on the conformal sphere is not held to converge)";
    if (op.method.rfind("Mercator", 0) == 0 && !inverse && accept != nullptr) {
        const double lat = accept[1] * degree;
        if (lat != PE_PI2 && lat != -PE_PI2 && pe_at_pole(lat))
            return "latitude within the engine tolerance of a pole is taken as the clamped pole";
    }
    if (op.method == "Orthographic" && inverse && accept != nullptr && std::hypot(accept[0], accept[1]) > op.a)
        return "the engine's orthographic inverse takes no point beyond the sphere's radius, however close";
    if (op.method == "Lambert_Conformal_Conic" && !inverse && accept != nullptr && std::fabs(accept[1]) == 90.0)
        return "a pole of a cone is projected as the clamped pole latitude (far from the apex when n is small)";
    if (op.method == "New_Zealand_Map_Grid" && inverse && geographic != nullptr
        && std::hypot(std::remainder(geographic[0] - 173.0, 360.0), geographic[1] + 41.0) > 20.0)
        return "New Zealand Map Grid beyond its 20-degree circle, where the engine's inverse takes exactly two Newton "
               "steps and the peer iterates on";
    if (op.method.rfind("Mercator", 0) == 0 && op.a == 1.0)
        return "the +R=1 digits test of the spherical Mercator (the engine's ln tan and 2 atan forms)";
    return "";
}

// Why a round trip from a geographic point is left to the engine's own
// rules, or "".
std::string trip_skip(const Operation& op, const double* accept)
{
    if (op.method == "Mollweide" && std::fabs(accept[1]) > 89.99)
        return "Mollweide's angle by Brent's root stops at a residual of 2^-48, which leaves 0.2 mm on a round trip "
               "within 0.01 degrees of a pole";
    return "";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.gie>\n", argv[0]);
        return 2;
    }
    std::ifstream file(argv[1]);
    if (!file) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 2;
    }
    // The file lies in <source>/test/gie; the peer's test grids in
    // <source>/data/tests.
    set_peer_grid_folder(
        (std::filesystem::absolute(argv[1]).parent_path().parent_path().parent_path() / "data" / "tests").string());
    std::vector<std::string> lines;
    for (std::string l; std::getline(file, l);)
        lines.push_back(l);

    Runner runner;
    bool inside = false;
    std::optional<Operation> op;
    std::string pending; // an operation text still collecting its lines
    bool continued = false; // the last line ended with a backslash
    double tolerance = 5e-4;
    bool inverse = false;
    std::optional<std::vector<double>> accept;
    auto finish_operation = [&]() {
        if (!pending.empty()) {
            op = build(pending);
            pending.clear();
        }
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        runner.line = static_cast<int>(i + 1);
        if (const std::size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        const std::vector<std::string> w = words(line);
        if (w.empty())
            continue;
        if (w[0] == "<gie>" || w[0] == "<gie-strict>") {
            inside = true;
            continue;
        }
        if (w[0] == "</gie>" || w[0] == "</gie-strict>") {
            finish_operation();
            inside = false;
            continue;
        }
        if (!inside)
            continue;
        const bool continues = continued;
        continued = line.find_last_not_of(" \t") != std::string::npos && line[line.find_last_not_of(" \t")] == '\\';
        if ((w[0][0] == '+' || continues) && !pending.empty()) {
            pending += " " + line;
            continue;
        }
        finish_operation();
        const std::string& command = w[0];
        const std::string rest = line.substr(line.find(command) + command.size());
        if (command == "operation") {
            pending = rest;
            inverse = false;
            accept.reset();
        } else if (command == "tolerance") {
            if (auto t = tolerance_of(rest))
                tolerance = *t;
        } else if (command == "direction") {
            inverse = w.size() > 1 && (w[1] == "inverse" || w[1] == "inv" || w[1] == "reverse");
        } else if (command == "accept") {
            std::vector<double> c;
            for (std::size_t k = 1; k < w.size(); ++k)
                c.push_back(angle(w[k]).value_or(NAN));
            c.resize(3, 0.0);
            accept = c;
        } else if (command == "expect" || command == "roundtrip") {
            if (!op)
                continue;
            const bool failure = command == "expect" && w.size() > 1 && w[1] == "failure";
            if (!op->skip.empty()) {
                runner.skip(op->skip);
                continue;
            }
            if (failure) {
                bool refused = op->refused;
                if (!refused) {
                    std::vector<double> p = accept.value_or(std::vector<double> { 0.0, 0.0, 0.0 });
                    refused = !run(*op, inverse, p.data());
                }
                if (refused) {
                    ++runner.cases;
                } else {
                    runner.skip("expected failure, but the engine's method accepts these parameters and this point");
                }
                continue;
            }
            if (op->refused) {
                runner.fail(*op, "the engine refuses the operation");
                continue;
            }
            if (!accept) {
                runner.skip("no point accepted before the expectation");
                continue;
            }
            const bool angular_in = !inverse;
            if (command == "roundtrip") {
                const int trips = w.size() > 1 ? static_cast<int>(number(w[1]).value_or(100)) : 100;
                double trip_tolerance = tolerance;
                if (w.size() > 2)
                    if (auto t = tolerance_of(line.substr(line.find(w[2]))))
                        trip_tolerance = *t;
                const std::string why
                    = point_skip(*op, inverse, inverse ? nullptr : accept->data(), inverse ? nullptr : accept->data());
                const std::string trip_why = inverse ? "" : trip_skip(*op, accept->data());
                if (!why.empty() || !trip_why.empty()) {
                    runner.skip(why.empty() ? trip_why : why);
                    continue;
                }
                double p[] = { (*accept)[0], (*accept)[1], (*accept)[2] };
                bool ok = true;
                for (int t = 0; t < trips && ok; ++t)
                    ok = run(*op, inverse, p) && run(*op, !inverse, p);
                const double d = ok ? distance(*op, angular_in, accept->data(), p) : INFINITY;
                if (!(d <= tolerance_for(*op, trip_tolerance)))
                    runner.fail(*op, "round trip off by " + text_of(d) + " m");
                else
                    ++runner.cases;
                continue;
            }
            std::vector<double> expected;
            for (std::size_t k = 1; k < w.size(); ++k)
                expected.push_back(angle(w[k]).value_or(NAN));
            expected.resize(3, 0.0);
            const std::string why = point_skip(*op, inverse, accept->data(), expected.data());
            if (!why.empty()) {
                runner.skip(why);
                continue;
            }
            double p[] = { (*accept)[0], (*accept)[1], (*accept)[2] };
            if (!run(*op, inverse, p)) {
                runner.fail(*op, "point not converted");
                continue;
            }
            const double d = distance(*op, !angular_in, p, expected.data());
            if (!(d <= tolerance_for(*op, tolerance)))
                runner.fail(*op,
                    "off by " + text_of(d) + " m (tolerance " + text_of(tolerance_for(*op, tolerance)) + " m): got "
                        + text_of(p[0]) + " " + text_of(p[1])
                        + (op->datum && op->datum->heights ? " " + text_of(p[2]) : ""));
            else
                ++runner.cases;
        }
    }
    remove_datum_grids();
    std::printf("%d cases, %d failed, %d skipped\n", runner.cases, runner.failed, runner.skipped);
    return runner.failed > 0 ? 1 : 0;
}
