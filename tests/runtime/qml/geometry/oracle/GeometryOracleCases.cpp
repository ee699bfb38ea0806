// Writes the oracle cases of the QML geometry tests as a script library:
// generated pairs of polygons, polylines and points (fixed seed) with GEOS's
// planar measures, relations and overlay areas; points with PROJ's
// projections; and geodesic distances, lengths and areas from GeographicLib.
// Usage: geometry_oracle_cases <output .js file>

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/PolygonArea.hpp>
#include <geos_c.h>
#include <proj.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using XY = std::pair<double, double>;

// A generated geometry that knows neither engine: wkt() prints it for GEOS and json() prints the
// same vertices for the script, so both sides of a case describe one shape. A kind other than
// "point" or "polyline" is printed as a polygon.
struct Shape
{
    std::string kind; // "polygon", "polyline" or "point"
    // One vertex for a point, two to eight for a polyline; a polygon holds one ring whose last
    // vertex repeats its first, as star() leaves it.
    std::vector<XY> xy;
};

constexpr double kPi = 3.14159265358979323846;
// Vertices nearer than this to the other shape's boundary make a pair whose
// answers the engine's tolerance may move; such pairs are left out.
constexpr double kNearness = 0.01;

// Seventeen significant digits let a double read back as the same value, so GEOS and the script
// compute on identical coordinates: 0.1 is written as 0.10000000000000001, while 1 stays 1.
std::string number(double v)
{
    std::ostringstream out;
    out << std::setprecision(17) << v;
    return out.str();
}

// WKT puts a blank between x and y and a comma between vertices: (1,2) and (3,4) give "1 2, 3 4".
std::string coordinates(const std::vector<XY>& xy)
{
    std::string text;
    for (std::size_t i = 0; i < xy.size(); ++i)
        text += (i ? ", " : "") + number(xy[i].first) + " " + number(xy[i].second);
    return text;
}

// The polygon form has a second pair of parentheses because WKT holds a list of rings there.
// GEOS's reader accepts a ring only if it is closed, which star() takes care of.
std::string wkt(const Shape& s)
{
    if (s.kind == "point")
        return "POINT (" + coordinates(s.xy) + ")";
    if (s.kind == "polyline")
        return "LINESTRING (" + coordinates(s.xy) + ")";
    return "POLYGON ((" + coordinates(s.xy) + "))";
}

// (1,2) and (3,4) give "[1,2],[3,4]". The callers add two more levels of brackets, one for the
// single path or ring and one for the list that holds it.
std::string pairs(const std::vector<XY>& xy)
{
    std::string text;
    for (std::size_t i = 0; i < xy.size(); ++i)
        text += std::string(i ? "," : "") + "[" + number(xy[i].first) + "," + number(xy[i].second) + "]";
    return text;
}

// Service JSON in Web Mercator.
std::string json(const Shape& s)
{
    const std::string sr = "\"spatialReference\":{\"wkid\":3857}";
    if (s.kind == "point")
        return "{\"x\":" + number(s.xy[0].first) + ",\"y\":" + number(s.xy[0].second) + "," + sr + "}";
    if (s.kind == "polyline")
        return "{\"paths\":[[" + pairs(s.xy) + "]]," + sr + "}";
    return "{\"rings\":[[" + pairs(s.xy) + "]]," + sr + "}";
}

// A closed star-shaped ring, clockwise as outer rings are kept.
std::vector<XY> star(std::mt19937_64& random, double cx, double cy, double rmin, double rmax, int nmin, int nmax)
{
    std::uniform_real_distribution<double> radius(rmin, rmax);
    const int n = std::uniform_int_distribution<int>(nmin, nmax)(random);
    std::vector<XY> ring;
    for (int k = 0; k < n; ++k) {
        // The angle falls as k grows, which makes the ring clockwise: with n = 5 the directions
        // are 0, -72, -144, -216 and -288 degrees. As the directions go round the centre once in
        // order, the edges cannot cross, whatever radii are drawn.
        const double angle = -2 * kPi * k / n;
        const double r = radius(random);
        ring.push_back({ cx + r * std::cos(angle), cy + r * std::sin(angle) });
    }
    // The first vertex is copied instead of computed for k = n, where rounding in the sine would
    // leave the ring open by a tiny gap.
    ring.push_back(ring.front());
    return ring;
}

// Positions come from a square of side 100, and radii and steps are of a similar size, so a pair
// may overlap, cross or lie apart.
Shape randomShape(std::mt19937_64& random, const std::string& kind)
{
    std::uniform_real_distribution<double> place(0, 100);
    if (kind == "point")
        return { kind, { { place(random), place(random) } } };
    if (kind == "polyline") {
        std::uniform_real_distribution<double> step(-25, 25);
        const int n = std::uniform_int_distribution<int>(2, 8)(random);
        std::vector<XY> walk { { place(random), place(random) } };
        // The last vertex is read before the new one is stored, and inside braces x is drawn
        // before y.
        for (int i = 1; i < n; ++i)
            walk.push_back({ walk.back().first + step(random), walk.back().second + step(random) });
        return { kind, walk };
    }
    return { kind, star(random, place(random), place(random), 5, 30, 5, 16) };
}

// Owns a GEOS context and the WKT reader made in it. The context must outlive the geometries read
// through it, and the object is passed by reference because a copy would release the same two
// handles again.
class Geos
{
public:
    Geos()
        : m_context(GEOS_init_r())
        , m_reader(GEOSWKTReader_create_r(m_context))
    { }
    ~Geos()
    {
        // The reader goes first, since destroying it still takes the context.
        GEOSWKTReader_destroy_r(m_context, m_reader);
        GEOS_finish_r(m_context);
    }
    // The caller owns the geometry and releases it with GEOSGeom_destroy_r in the same context.
    GEOSGeometry* read(const std::string& text) const
    {
        return GEOSWKTReader_read_r(m_context, m_reader, text.c_str());
    }
    GEOSContextHandle_t context() const { return m_context; }

private:
    // Must stay declared before m_reader: members are initialised in this order, and the reader is
    // created from the context.
    GEOSContextHandle_t m_context;
    GEOSWKTReader* m_reader;
};

// Points and lines have area 0, so intersectArea can differ from 0 only where both shapes are
// polygons.
double area(GEOSContextHandle_t c, const GEOSGeometry* g)
{
    double value = 0;
    GEOSArea_r(c, g, &value);
    return value;
}

// For a polygon this is the perimeter.
double length(GEOSContextHandle_t c, const GEOSGeometry* g)
{
    double value = 0;
    GEOSLength_r(c, g, &value);
    return value;
}

// The least distance from a vertex of one shape to the other's boundary (a
// point's own location for a point); 0 counts as touching exactly only for
// identical shapes, which the caller allows.
double nearestApproach(const Geos& geos, const Shape& a, const GEOSGeometry* b)
{
    GEOSContextHandle_t c = geos.context();
    // A point's boundary is empty, so the point itself is cloned instead. Either way edge is a new
    // geometry, destroyed below without touching b.
    GEOSGeometry* edge = GEOSGeomTypeId_r(c, b) == GEOS_POINT ? GEOSGeom_clone_r(c, b) : GEOSBoundary_r(c, b);
    double least = INFINITY;
    for (const XY& v : a.xy) {
        GEOSGeometry* p = geos.read("POINT (" + number(v.first) + " " + number(v.second) + ")");
        double d = 0;
        GEOSDistance_r(c, p, edge, &d);
        least = std::min(least, d);
        GEOSGeom_destroy_r(c, p);
    }
    GEOSGeom_destroy_r(c, edge);
    return least;
}

// Cycles through the eight pairs of kinds until 200 cases are written. A left-out attempt still
// moves on to the next pair, so the kinds need not be equally frequent in the output.
void planarCases(std::ostream& out)
{
    const Geos geos;
    GEOSContextHandle_t c = geos.context();
    std::mt19937_64 random(20261231);
    const char* kinds[][2]
        = { { "polygon", "polygon" }, { "polygon", "polyline" }, { "polyline", "polygon" }, { "polyline", "polyline" },
              { "polygon", "point" }, { "point", "polygon" }, { "polyline", "point" }, { "point", "point" } };
    int written = 0;
    int left_out = 0;
    out << "var planar = [\n";
    for (int attempt = 0; written < 200; ++attempt) {
        const auto& kind = kinds[attempt % 8];
        const Shape a = randomShape(random, kind[0]);
        // Every tenth pair of polygons compares a polygon with itself.
        const bool same = attempt % 80 == 0;
        const Shape b = same ? a : randomShape(random, kind[1]);
        GEOSGeometry* ga = geos.read(wkt(a));
        GEOSGeometry* gb = geos.read(wkt(b));
        // Both directions are needed: a corner of a may lie on an edge of b while b's own vertices
        // are far away. A polygon paired with itself skips the test, as its distances of 0 would
        // leave it out.
        if (!same && (nearestApproach(geos, a, gb) < kNearness || nearestApproach(geos, b, ga) < kNearness)) {
            ++left_out;
            GEOSGeom_destroy_r(c, ga);
            GEOSGeom_destroy_r(c, gb);
            continue;
        }
        double distance = 0;
        GEOSDistance_r(c, ga, gb, &distance);
        GEOSGeometry* intersection = GEOSIntersection_r(c, ga, gb);
        GEOSGeometry* difference = GEOSDifference_r(c, ga, gb);
        // Called join because union is a C++ keyword. The three overlays are new geometries and
        // are released with the inputs below.
        GEOSGeometry* join = GEOSUnion_r(c, ga, gb);
        // GEOS predicates answer 1 for true, 0 for false and 2 for an error, hence the comparisons
        // with 1.
        out << "{a:" << json(a) << ",b:" << json(b) << ",wkt:[\"" << wkt(a) << "\",\"" << wkt(b) << "\"]"
            << ",area:[" << number(area(c, ga)) << "," << number(area(c, gb)) << "]"
            << ",length:[" << number(length(c, ga)) << "," << number(length(c, gb)) << "]"
            << ",distance:" << number(distance) << ",disjoint:" << (GEOSDisjoint_r(c, ga, gb) == 1 ? "true" : "false")
            << ",contains:" << (GEOSContains_r(c, ga, gb) == 1 ? "true" : "false")
            << ",crosses:" << (GEOSCrosses_r(c, ga, gb) == 1 ? "true" : "false")
            << ",equals:" << (GEOSEquals_r(c, ga, gb) == 1 ? "true" : "false")
            << ",touches:" << (GEOSTouches_r(c, ga, gb) == 1 ? "true" : "false")
            << ",within:" << (GEOSWithin_r(c, ga, gb) == 1 ? "true" : "false")
            << ",intersectArea:" << number(area(c, intersection)) << ",differenceArea:" << number(area(c, difference))
            << ",joinArea:" << number(area(c, join)) << "},\n";
        for (GEOSGeometry* g : { ga, gb, intersection, difference, join })
            GEOSGeom_destroy_r(c, g);
        ++written;
    }
    // The comma after the last entry is allowed in a script array and adds no element.
    out << "]\nvar planarLeftOut = " << left_out << "\n";
}

void projectionCases(std::ostream& out)
{
    PJ_CONTEXT* context = proj_context_create();
    std::mt19937_64 random(20261232);
    out << "var projections = [\n";
    // The latitudes stop at 80 because Mercator northings grow without limit towards the poles;
    // the last row keeps to the six degrees of longitude of UTM zone 11 and to the north.
    const struct
    {
        int wkid;
        const char* code;
        double lon0, lon1, lat0, lat1;
    } targets[] = {
        { 3857, "EPSG:3857", -180, 180, -80, 80 },
        { 3395, "EPSG:3395", -180, 180, -80, 80 },
        { 32611, "EPSG:32611", -120, -114, 0, 80 },
    };
    for (const auto& target : targets) {
        PJ* raw = proj_create_crs_to_crs(context, "EPSG:4326", target.code, nullptr);
        // EPSG:4326 is defined with latitude first; the normalised transformation takes longitude,
        // latitude in degrees. It is a separate object, so raw can be destroyed straight away.
        PJ* transformation = proj_normalize_for_visualization(context, raw);
        proj_destroy(raw);
        std::uniform_real_distribution<double> lon(target.lon0, target.lon1);
        std::uniform_real_distribution<double> lat(target.lat0, target.lat1);
        for (int i = 0; i < 100; ++i) {
            const double x = lon(random), y = lat(random);
            const PJ_COORD projected = proj_trans(transformation, PJ_FWD, proj_coord(x, y, 0, 0));
            out << "{wkid:" << target.wkid << ",x:" << number(x) << ",y:" << number(y)
                << ",px:" << number(projected.xy.x) << ",py:" << number(projected.xy.y) << "},\n";
        }
        proj_destroy(transformation);
    }
    proj_context_destroy(context);
    out << "]\n";
}

void geodesicCases(std::ostream& out)
{
    const GeographicLib::Geodesic& geodesic = GeographicLib::Geodesic::WGS84();
    std::mt19937_64 random(20261233);
    std::uniform_real_distribution<double> lat(-80, 80), lon(-180, 180);
    out << "var distances = [\n";
    // Only a written case counts, so a skipped pair is replaced and the list ends with exactly
    // 100.
    for (int written = 0; written < 100;) {
        const double lat1 = lat(random), lon1 = lon(random), lat2 = lat(random), lon2 = lon(random);
        double s12 = 0, azi1 = 0, azi2 = 0;
        geodesic.Inverse(lat1, lon1, lat2, lon2, s12, azi1, azi2);
        // Nearly antipodal pairs have no well-defined azimuths.
        if (s12 > 1.95e7)
            continue;
        // The azimuth back from the second point.
        double back = azi2 + 180;
        // Inverse gives the onward direction at the second point, so turning round adds 180 and
        // wraps: 90 becomes 270 and then -90, while -30 becomes 150 and stays.
        if (back > 180)
            back -= 360;
        out << "{x1:" << number(lon1) << ",y1:" << number(lat1) << ",x2:" << number(lon2) << ",y2:" << number(lat2)
            << ",distance:" << number(s12) << ",azimuth12:" << number(azi1) << ",azimuth21:" << number(back) << "},\n";
        ++written;
    }
    out << "]\nvar lines = [\n";
    std::uniform_real_distribution<double> centreLat(-70, 70), centreLon(-170, 170), step(-2, 2);
    for (int i = 0; i < 50; ++i) {
        std::vector<XY> walk { { centreLon(random), centreLat(random) } };
        const int n = std::uniform_int_distribution<int>(2, 10)(random);
        // The true makes this a polyline, measured without an edge back to its start; Compute then
        // yields only the length.
        GeographicLib::PolygonArea oracle(geodesic, true);
        // GeographicLib takes latitude first, while XY holds longitude first.
        oracle.AddPoint(walk.back().second, walk.back().first);
        for (int k = 1; k < n; ++k) {
            // Nine steps of at most 2 degrees from a centre within 70 keep the latitude inside 88.
            // The longitude may pass 180, as 170 + 18 = 188.
            walk.push_back({ walk.back().first + step(random), walk.back().second + step(random) });
            oracle.AddPoint(walk.back().second, walk.back().first);
        }
        double perimeter = 0, unused = 0;
        oracle.Compute(false, true, perimeter, unused);
        out << "{json:{\"paths\":[[" << pairs(walk)
            << "]],\"spatialReference\":{\"wkid\":4326}},length:" << number(perimeter) << "},\n";
    }
    out << "]\nvar areas = [\n";
    std::uniform_real_distribution<double> place(0, 1);
    for (int i = 0; i < 50; ++i) {
        const std::vector<XY> ring = star(random, centreLon(random), centreLat(random), 0.05, 3, 5, 30);
        GeographicLib::PolygonArea oracle(geodesic);
        // Stops before the repeated closing vertex, because PolygonArea closes the ring itself.
        for (std::size_t k = 0; k + 1 < ring.size(); ++k)
            oracle.AddPoint(ring[k].second, ring[k].first);
        double perimeter = 0, area = 0;
        oracle.Compute(false, true, perimeter, area);
        // Compute returns a signed area, negative for a clockwise ring such as star() makes, so
        // its size is written.
        out << "{json:{\"rings\":[[" << pairs(ring)
            << "]],\"spatialReference\":{\"wkid\":4326}},area:" << number(std::fabs(area))
            << ",perimeter:" << number(perimeter) << "},\n";
    }
    out << "]\n";
}

} // namespace

// Exits with 2 on wrong usage, 1 if the stream has failed and 0 otherwise. Stream errors stick, so
// a file that did not open is noticed at the end.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output .js file>\n", argv[0]);
        return 2;
    }
    std::ofstream out(argv[1]);
    out << ".pragma library\n// Written by geometry_oracle_cases: GEOS, PROJ and GeographicLib answers.\n";
    planarCases(out);
    projectionCases(out);
    geodesicCases(out);
    return out ? 0 : 1;
}
