// The planar measures and the exact equality of the public geometries beside
// an oracle: GEOS's area and length of the same coordinates, and a plain
// comparison of the coordinates the geometries were built from.

#include "geometry/Envelope.h"
#include "geometry/Point.h"
#include "geometry/Polygon.h"
#include "geometry/Polyline.h"

#include <gtest/gtest.h>

#include <geos_c.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace VexaRuntimeQt;

namespace GeometryGeosOracleTest {

constexpr double pi = 3.14159265358979323846;

// The handle is passed to each GEOS call here and also kept in each Geos_deleter, so a context
// must be declared before the geometries made with it: locals are destroyed in reverse order, and
// the handle is then finished last.
struct Geos_context
{
    GEOSContextHandle_t handle = GEOS_init_r();
    ~Geos_context() { GEOS_finish_r(handle); }
};

// Destroying a geometry needs the context it was made in, so the deleter carries the handle along.
// It borrows the handle and never finishes it.
struct Geos_deleter
{
    GEOSContextHandle_t context;
    void operator()(GEOSGeometry* g) const { GEOSGeom_destroy_r(context, g); }
};
using Geos_geometry = std::unique_ptr<GEOSGeometry, Geos_deleter>;

// x, y, z, m of a vertex.
using Vertex = std::array<double, 4>;

// What a multipath is built from, compared member by member by the oracle.
struct Shape
{
    bool polygon = false;
    // Values of zero or less mean no spatial reference; build sets one only for a positive wkid.
    int wkid = -1;
    bool has_z = false;
    bool has_m = false;
    // Rings are stored open, without repeating the first vertex at the end; sequence closes them
    // for GEOS.
    std::vector<std::vector<Vertex>> paths;

    // The comparison is exact, with no tolerance, so a coordinate one representable step away
    // makes the shapes unequal. z and m count only where the flags are set; the flags were already
    // found equal, so testing this side's flag speaks for both.
    bool operator==(const Shape& other) const
    {
        if (polygon != other.polygon || wkid != other.wkid || has_z != other.has_z || has_m != other.has_m
            || paths.size() != other.paths.size())
            return false;
        for (std::size_t p = 0; p < paths.size(); ++p) {
            if (paths[p].size() != other.paths[p].size())
                return false;
            for (std::size_t v = 0; v < paths[p].size(); ++v) {
                const Vertex& a = paths[p][v];
                const Vertex& b = other.paths[p][v];
                if (a[0] != b[0] || a[1] != b[1] || (has_z && a[2] != b[2]) || (has_m && a[3] != b[3]))
                    return false;
            }
        }
        return true;
    }
};

// Every Vertex holds z and m values, but they reach the Point only where the shape's flags ask for
// them. Whatever the flags drop here, Shape's operator== ignores as well.
Point vertex_point(const Shape& shape, const Vertex& v)
{
    Point p = shape.has_z ? Point(v[0], v[1], v[2]) : Point(v[0], v[1]);
    if (shape.has_m)
        p.setM(v[3]);
    return p;
}

// The value of the shape's class built through startPath and lineTo.
template <typename Value>
Value build(const Shape& shape)
{
    // The caller picks the class through Value; shape.polygon is not consulted, so the caller has
    // to branch on it.
    Value value;
    if (shape.wkid > 0)
        value.setSpatialReference(SpatialReference(shape.wkid));
    for (const std::vector<Vertex>& path : shape.paths) {
        value.startPath(vertex_point(shape, path.front()));
        // Starts at 1 because startPath has already taken the first vertex. A path must therefore
        // not be empty.
        for (std::size_t v = 1; v < path.size(); ++v)
            value.lineTo(vertex_point(shape, path[v]));
    }
    return value;
}

// Draws random shapes from one seeded engine. Each draw advances the shared state, so adding or
// reordering a draw changes all the shapes that come after it.
class Shapes
{
public:
    explicit Shapes(unsigned seed)
        : random_(seed)
    { }

    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
    // Both bounds are inclusive, so an index draw has to pass size - 1 as its high end.
    int integer(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // z and m are drawn even for shapes that lack them, so variant can switch a flag on and find a
    // value ready. The braces fix the order of these two draws: z, then m.
    Vertex vertex(double x, double y) { return { x, y, uniform(-100, 100), uniform(0, 1000) }; }

    void attributes(Shape& shape)
    {
        // One chance in three for z, and independently the same for m.
        shape.has_z = integer(0, 2) == 0;
        shape.has_m = integer(0, 2) == 0;
        const int wkids[] = { -1, 4326, 3857 };
        shape.wkid = wkids[integer(0, 2)];
    }

    Shape polyline()
    {
        Shape shape;
        attributes(shape);
        const int paths = integer(1, 3);
        for (int p = 0; p < paths; ++p) {
            std::vector<Vertex> path;
            const int size = integer(2, 10);
            for (int v = 0; v < size; ++v)
                path.push_back(vertex(uniform(-1e4, 1e4), uniform(-1e4, 1e4)));
            shape.paths.push_back(path);
        }
        return shape;
    }

    // A star-shaped ring around (cx, cy), clockwise (an outer ring) or not (a
    // hole).
    std::vector<Vertex> ring(double cx, double cy, double rmin, double rmax, bool clockwise)
    {
        const int size = integer(6, 14);
        std::vector<Vertex> ring;
        for (int i = 0; i < size; ++i) {
            const double step = 2 * pi / size;
            // The jitter is at most 0.3 of a step either way, so neighbouring angles stay 0.4 to
            // 1.6 steps apart and the vertices keep their order around the centre. With 6 vertices
            // the step is 60 degrees: vertex 1 falls within 42 to 78 and vertex 2 within 102 to
            // 138. The widest half gap, 48 degrees, is the 0.84 radians that polygon relies on.
            const double angle = (clockwise ? -1 : 1) * (i * step + uniform(-0.3, 0.3) * step);
            const double r = uniform(rmin, rmax);
            ring.push_back(vertex(cx + r * std::cos(angle), cy + r * std::sin(angle)));
        }
        return ring;
    }

    // One outer ring, sometimes with a hole well inside it (the outer ring
    // holds the disk of radius 5 cos(0.84) > 3).
    Shape polygon()
    {
        Shape shape;
        shape.polygon = true;
        attributes(shape);
        // Sizes run from thousandths to hundreds of thousands. The centre scales too and may lie
        // 1000 scales out on each axis from a ring of at most 10, so the area must survive
        // cancellation between large coordinates.
        const double scale = std::pow(10.0, integer(-3, 5));
        const double cx = uniform(-1e3, 1e3) * scale;
        const double cy = uniform(-1e3, 1e3) * scale;
        shape.paths.push_back(ring(cx, cy, 5 * scale, 10 * scale, true));
        // The hole reaches at most 2 scales from the shared centre, inside the disk the outer ring
        // is sure to cover, so the two rings cannot touch.
        if (integer(0, 1) == 1)
            shape.paths.push_back(ring(cx, cy, 1 * scale, 2 * scale, false));
        return shape;
    }

    // A shape the oracle may or may not call equal to `shape`.
    Shape variant(const Shape& shape)
    {
        Shape other = shape;
        std::vector<Vertex>& path = other.paths[std::size_t(integer(0, int(other.paths.size()) - 1))];
        Vertex& v = path[std::size_t(integer(0, int(path.size()) - 1))];
        switch (integer(0, 8)) {
        case 0:
            // The smallest possible change to x, which an equality with a tolerance would miss.
            v[0] = std::nextafter(v[0], INFINITY);
            break;
        case 1:
            v[1] = -v[1];
            break;
        case 2:
            // Always a real change: 4326 becomes 3857, while 3857 and -1 both become 4326.
            other.wkid = other.wkid == 4326 ? 3857 : 4326;
            break;
        case 3:
            other.has_z = !other.has_z;
            break;
        case 4:
            other.has_m = !other.has_m;
            break;
        case 5:
            // Counts only where the shape has z.
            v[2] += 1;
            break;
        case 6:
            // A ring has at least 6 vertices and always loses one. A polyline path of 2 or 3 is
            // left alone, and the variant then stays equal.
            if (path.size() > 3)
                path.pop_back();
            break;
        default:
            // The same coordinates built again.
            break;
        }
        return other;
    }

private:
    std::mt19937 random_;
};

// Only x and y are copied, as the measures compared are planar. With close set there is one extra
// slot, and the modulo fills it with the first vertex: for 6 vertices, index 6 wraps to 0. GEOS
// requires a linear ring to end where it starts.
GEOSCoordSequence* sequence(GEOSContextHandle_t context, const std::vector<Vertex>& vertices, bool close)
{
    const auto size = unsigned(vertices.size() + (close ? 1 : 0));
    GEOSCoordSequence* s = GEOSCoordSeq_create_r(context, size, 2);
    for (unsigned i = 0; i < size; ++i) {
        const Vertex& v = vertices[i % vertices.size()];
        GEOSCoordSeq_setXY_r(context, s, i, v[0], v[1]);
    }
    return s;
}

// Ownership moves inward at each step: a ring or line takes over its sequence, and the polygon or
// collection takes over its parts. Only the outermost geometry needs a deleter, and the vectors
// merely lend their pointer arrays for the call.
Geos_geometry geos_of(GEOSContextHandle_t context, const Shape& shape)
{
    if (shape.polygon) {
        GEOSGeometry* shell = GEOSGeom_createLinearRing_r(context, sequence(context, shape.paths[0], true));
        std::vector<GEOSGeometry*> holes;
        for (std::size_t p = 1; p < shape.paths.size(); ++p)
            holes.push_back(GEOSGeom_createLinearRing_r(context, sequence(context, shape.paths[p], true)));
        return Geos_geometry(
            GEOSGeom_createPolygon_r(context, shell, holes.data(), unsigned(holes.size())), Geos_deleter { context });
    }
    std::vector<GEOSGeometry*> lines;
    for (const std::vector<Vertex>& path : shape.paths)
        lines.push_back(GEOSGeom_createLineString_r(context, sequence(context, path, false)));
    return Geos_geometry(
        GEOSGeom_createCollection_r(context, GEOS_MULTILINESTRING, lines.data(), unsigned(lines.size())),
        Geos_deleter { context });
}

struct Geos_measures
{
    double area = 0;
    double length = 0;
};

Geos_measures measures(GEOSContextHandle_t context, const GEOSGeometry* g)
{
    Geos_measures m;
    // GEOS returns 1 on success and 0 on an exception, so a failed measure is reported here and
    // not just as a mismatch later.
    EXPECT_EQ(GEOSArea_r(context, g, &m.area), 1);
    EXPECT_EQ(GEOSLength_r(context, g, &m.length), 1);
    return m;
}

::testing::AssertionResult near_relative(double ours, double theirs)
{
    const double scale = std::max(std::fabs(ours), std::fabs(theirs));
    // The bound is relative, to suit areas of very different magnitude. Two zeros pass, since 0 <=
    // 0, and a NaN on either side fails because the comparison is false.
    if (std::fabs(ours - theirs) <= 1e-9 * scale)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ours << " beside GEOS's " << theirs;
}

TEST(GeometryMeasuresBesideGeos, AreaAndLengthAgree)
{
    Geos_context geos;
    Shapes shapes(20240117);
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        const Shape line_shape = shapes.polyline();
        const Polyline polyline = build<Polyline>(line_shape);
        // The temporary geometry lives until the end of the full expression, long enough for
        // measures to read it; only plain doubles are kept.
        const Geos_measures line = measures(geos.handle, geos_of(geos.handle, line_shape).get());
        EXPECT_TRUE(near_relative(polyline.calculateLength2D(), line.length));
        EXPECT_EQ(polyline.calculateArea2D(), 0.0);
        EXPECT_EQ(line.area, 0.0);

        const Shape area_shape = shapes.polygon();
        const Polygon polygon = build<Polygon>(area_shape);
        const Geos_measures area = measures(geos.handle, geos_of(geos.handle, area_shape).get());
        EXPECT_TRUE(near_relative(polygon.calculateArea2D(), area.area));
        EXPECT_TRUE(near_relative(polygon.calculateLength2D(), area.length));

        const double x0 = shapes.uniform(-1e6, 1e6);
        const double y0 = shapes.uniform(-1e6, 1e6);
        const double x1 = x0 + shapes.uniform(0, 1e5);
        const double y1 = y0 + shapes.uniform(0, 1e5);
        // The corners go in with the larger one first, while GEOS gets the minimum first, so the
        // envelope's measures must not depend on corner order.
        const Envelope envelope(x1, y1, x0, y0, SpatialReference(3857));
        const Geos_geometry rectangle(GEOSGeom_createRectangle_r(geos.handle, x0, y0, x1, y1), { geos.handle });
        const Geos_measures box = measures(geos.handle, rectangle.get());
        EXPECT_TRUE(near_relative(envelope.calculateArea2D(), box.area));
        EXPECT_TRUE(near_relative(envelope.calculateLength2D(), box.length));

        // Odd rounds give the point a z, which must leave both planar measures at GEOS's values.
        const Point point = i % 2 ? Point(x0, y0, shapes.uniform(-1, 1)) : Point(x0, y0);
        const Geos_geometry geos_point(GEOSGeom_createPointFromXY_r(geos.handle, x0, y0), { geos.handle });
        const Geos_measures dot = measures(geos.handle, geos_point.get());
        EXPECT_EQ(point.calculateArea2D(), dot.area);
        EXPECT_EQ(point.calculateLength2D(), dot.length);
    }
}

TEST(GeometryEqualsBesideCoordinates, AgreesOnEveryPair)
{
    Shapes shapes(7);
    int equal = 0;
    for (int i = 0; i < 600; ++i) {
        SCOPED_TRACE(i);
        const Shape a = i % 2 ? shapes.polygon() : shapes.polyline();
        Shape b = shapes.variant(a);
        // Now and then the other class with the same coordinates.
        if (i % 17 == 0)
            b.polygon = !b.polygon;
        const bool expected = a == b;
        equal += expected ? 1 : 0;
        // Each value is built afresh from its own shape, so equal answers cannot come from
        // comparing an object with itself. The four branches cover both classes on either side.
        const bool actual = a.polygon
            ? (b.polygon ? build<Polygon>(a).equals(build<Polygon>(b)) : build<Polygon>(a).equals(build<Polyline>(b)))
            : (b.polygon ? build<Polyline>(a).equals(build<Polygon>(b))
                         : build<Polyline>(a).equals(build<Polyline>(b)));
        EXPECT_EQ(actual, expected);
    }
    // Both answers were asked for often.
    EXPECT_GT(equal, 100);
    // Roughly 3 variants in 10 stay equal: 2 of the 9 cases change nothing, and the z change is
    // ignored in shapes without z. That is about 175 of 600 once the class swaps are taken off,
    // well inside both limits.
    EXPECT_LT(equal, 500);
}

} // namespace GeometryGeosOracleTest
