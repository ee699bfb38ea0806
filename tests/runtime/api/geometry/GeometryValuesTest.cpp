/*
 * Exercises the runtime's geometry value classes: how they copy, edit, compare, convert and answer
 * for null or empty values. A value holds an implementation, reached with get_impl(), that wraps
 * an engine geometry and a spatial reference; copies share it until one of them is edited. The
 * small builders below make the fixtures, and the larger tests drive tables of named edits, each
 * run on a fresh value under SCOPED_TRACE so that a failure names its row. Bad indexes and empty
 * arguments are pinned case by case, because some are ignored, some answer a default and some
 * raise the engine's exception.
 */
#include "geometry/Envelope.h"
#include "geometry/Geometry.h"
#include "geometry/Geometry_impl.h"
#include "geometry/Line.h"
#include "geometry/MultiPoint.h"
#include "geometry/Point.h"
#include "geometry/Polygon.h"
#include "geometry/Polygon_impl.h"
#include "geometry/Polyline.h"
#include "geometry/Segment.h"
#include "geometry/geometry_from_engine.h"

#include "core/Unit.h"

#include "common/errors/Exception.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

using namespace VexaRuntimeQt;

namespace GeometryValuesTest {

using Engine_exception = Vexa_runtimecore::Common::Exception;

// NaN compares unequal to itself, so a NaN result is checked with std::isnan here and never with
// EXPECT_EQ.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Builds a single path. The first vertex has to open the path before lineTo can extend it, and an
// empty list gives a polyline with no path at all.
Polyline path(std::initializer_list<QPointF> vertices, const SpatialReference& sr = SpatialReference())
{
    Polyline polyline;
    polyline.setSpatialReference(sr);
    bool first = true;
    for (const QPointF& v : vertices) {
        if (first)
            polyline.startPath(v.x(), v.y());
        else
            polyline.lineTo(v.x(), v.y());
        first = false;
    }
    return polyline;
}

// Four vertices starting at the origin and going up the y axis first. The closing edge is not
// added as a vertex, so pointCount() is 4 while segmentCount() is also 4. This direction gives a
// positive area: square(2) measures 4.0.
Polygon square(double size, const SpatialReference& sr = SpatialReference())
{
    Polygon polygon;
    polygon.setSpatialReference(sr);
    polygon.startPath(0, 0);
    polygon.lineTo(0, size);
    polygon.lineTo(size, size);
    polygon.lineTo(size, 0);
    return polygon;
}

// Uses the coordinate form of add, which leaves the result without a spatial reference.
MultiPoint two_points()
{
    MultiPoint points;
    points.add(1, 2);
    points.add(3, 4);
    return points;
}

// An edit of a geometry held as a Geometry, through the class it is of.
template <typename Class>
std::function<void(Geometry&)> as(std::function<void(Class&)> edit)
{
    // The value is moved into the typed object and back instead of being copied. A plain copy
    // would itself share the implementation with g, and the edit would then separate from g
    // whether or not the original was still sharing.
    return [edit](Geometry& g) {
        Class typed(std::move(g));
        edit(typed);
        g = std::move(typed);
    };
}

// A value changed after it was copied changes alone: every mutation, setEmpty
// included, first separates the value from its copies.
TEST(GeometryCopyOnWrite, AChangedCopyLeavesTheOriginal)
{
    const struct
    {
        const char* name;
        // Returns the value as a plain Geometry, so one table can hold every class; edits that
        // need the class's own methods go through as().
        std::function<Geometry()> make;
        std::function<void(Geometry&)> edit;
    } cases[] = {
        { "Point::setX", [] { return Point(1, 2); }, as<Point>([](Point& p) { p.setX(5); }) },
        { "Point::setZ", [] { return Point(1, 2); }, as<Point>([](Point& p) { p.setZ(5); }) },
        { "Point::setEmpty", [] { return Point(1, 2, SpatialReference(4326)); }, [](Geometry& g) { g.setEmpty(); } },
        { "Envelope::inflate", [] { return Envelope(0, 0, 4, 4); },
            as<Envelope>([](Envelope& e) { e.inflate(1, 1); }) },
        { "Envelope::setEmpty", [] { return Envelope(0, 0, 4, 4); }, [](Geometry& g) { g.setEmpty(); } },
        { "MultiPoint::add", two_points, as<MultiPoint>([](MultiPoint& m) { m.add(Point(9, 9)); }) },
        { "MultiPoint::setEmpty", two_points, [](Geometry& g) { g.setEmpty(); } },
        { "Line::setStartXY", [] { return Line(); }, as<Line>([](Line& l) { l.setStartXY(Point(3, 3)); }) },
        { "Polyline::lineTo",
            [] {
                return path({ { 0, 0 }, { 1, 1 } });
            },
            as<Polyline>([](Polyline& p) { p.lineTo(2, 2); }) },
        { "Polygon::setXY", [] { return square(2); }, as<Polygon>([](Polygon& p) { p.setXY(0, 1, 1); }) },
        { "Polygon::setEmpty", [] { return square(2, SpatialReference(3857)); }, [](Geometry& g) { g.setEmpty(); } },
        { "setSpatialReference", [] { return square(2); },
            [](Geometry& g) { g.setSpatialReference(SpatialReference(4326)); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Geometry original = c.make();
        // A deep engine copy taken before the edit. Comparing the original with itself afterwards
        // would show nothing, since a write leaking through the shared implementation would change
        // both sides.
        const std::unique_ptr<Vexa_runtimecore::Geometry::Geometry> before
            = original.get_impl()->get_geometry()->clone();
        const SpatialReference sr = original.spatialReference();
        Geometry copy = original;
        // Checks that the copy really starts out sharing. Without this the inequality after the
        // edit would also hold for values that never shared anything.
        ASSERT_EQ(copy.get_impl(), original.get_impl());
        c.edit(copy);
        EXPECT_NE(copy.get_impl(), original.get_impl());
        EXPECT_TRUE(original.get_impl()->get_geometry()->equals(*before));
        EXPECT_EQ(original.spatialReference(), sr);
        // Shows that the edit took effect, so a row cannot pass by doing nothing. In the
        // setSpatialReference row the coordinates stay the same and only the reference makes the
        // two differ.
        EXPECT_FALSE(copy.equals(original));
    }
}

// Copies made, changed and dropped on four threads at once separate from
// the value they share, which no thread changes.
TEST(GeometryCopyOnWrite, CopiesSeparateOnFourThreads)
{
    // Const, and only copied from and read by the threads, so every write must land in an
    // implementation that belongs to one thread's copy.
    const Polygon shared = square(2, SpatialReference(4326));
    std::vector<std::thread> threads;
    std::atomic<int> wrong { 0 };
    for (int t = 0; t < 4; ++t) {
        // The loop counter is captured by value because it moves on while the thread runs. The
        // references stay valid because the threads are joined before these locals go out of
        // scope.
        threads.emplace_back([&shared, &wrong, t] {
            for (int i = 0; i < 200; ++i) {
                Polygon copy = shared;
                // The pair (t, i) differs for every thread and iteration, so a write that reached
                // another copy shows up as a mismatch. Thread 2 in iteration 7, for example, must
                // read back (2, 7) while vertex 0 of the shared square still reads (0, 0).
                copy.setXY(0, t, i);
                // Makes the edited value shared once more, so that implementations are both gained
                // and released on each pass of the loop.
                const Polygon again(copy);
                // The references share one implementation until a unit is made.
                const SpatialReference sr = copy.spatialReference();
                // Mismatches are counted in an atomic and asserted once after the join, instead of
                // being reported from inside the threads.
                if (again.qpoint(0) != QPointF(t, i) || shared.qpoint(0) != QPointF(0, 0)
                    || copy.spatialReference() != shared.spatialReference() || !sr.unit() || sr.unit()->wkid() != 9102)
                    ++wrong;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
    // Reads the engine geometry directly, after the threads have finished: a 2 by 2 square still
    // has area 4.0.
    EXPECT_EQ(shared.get_impl()->get_geometry()->calculate_area_2D(), 4.0);
}

TEST(GeometryNullValue, AnswersDefaults)
{
    Polygon source = square(1);
    // Moving out takes the implementation along and leaves the source null, which differs from an
    // empty polygon that still has an implementation.
    Polygon moved(std::move(source));
    Polygon& null = source; // NOLINT(bugprone-use-after-move): the null value is the case
    EXPECT_TRUE(null.isNull());
    EXPECT_TRUE(null.isEmpty());
    EXPECT_FALSE(null.isValid());
    // Must not create an implementation: the value still reports isNull() further down.
    null.setEmpty();
    // Two null values are equal by the base rule; a polygon needs a geometry.
    EXPECT_FALSE(null.equals(Polygon(static_cast<Polygon_impl*>(nullptr))));
    EXPECT_TRUE(Geometry(null).equals(Geometry(static_cast<Geometry_impl*>(nullptr))));
    EXPECT_FALSE(null.equals(moved));
    // With no implementation there is no class to report, so even a Polygon answers the base type.
    EXPECT_EQ(null.type(), GeometryTypeGeometry);
    // A null value answers -1, which tells it apart from an empty multipoint, whose count is 0.
    // pathCount() makes no such distinction and answers 0.
    EXPECT_EQ(null.pointCount(), -1);
    EXPECT_EQ(null.pathCount(), 0);
    EXPECT_TRUE(null.points().isEmpty());
    EXPECT_TRUE(null.queryEnvelope().isEmpty());
    EXPECT_TRUE(null.spatialReference().isEmpty());
    // An edit on a null value is dropped without an exception and does not bring a geometry into
    // being.
    null.lineTo(1, 1);
    EXPECT_TRUE(null.isNull());
    EXPECT_EQ(moved.pointCount(), 4);

    // A default Geometry is null, whereas a default Point is empty but not null.
    const Geometry none;
    EXPECT_TRUE(none.isNull());
    EXPECT_TRUE(none.isEmpty());
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(none.dimension(), 0);
    EXPECT_EQ(none.calculateArea2D(), 0.0);
}

TEST(Envelope, EmptyAndNormalised)
{
    // The bounds of an empty envelope are NaN, so its width, height and centre are NaN too, and it
    // does not even equal itself. Area and length are the exception and answer 0.0.
    const Envelope empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(std::isnan(empty.width()));
    EXPECT_TRUE(std::isnan(empty.height()));
    EXPECT_TRUE(std::isnan(empty.center().x()));
    EXPECT_TRUE(std::isnan(empty.center().y()));
    EXPECT_FALSE(empty.equals(Envelope()));
    EXPECT_FALSE(empty.equals(empty));
    EXPECT_EQ(empty.calculateArea2D(), 0.0);
    EXPECT_EQ(empty.calculateLength2D(), 0.0);

    // The constructor orders each axis, so (5, 5, 1, 1) is stored as (1, 1, 5, 5) and equals an
    // envelope built that way round.
    const Envelope reversed(5, 5, 1, 1, SpatialReference(4326));
    EXPECT_EQ(reversed.xMin(), 1.0);
    EXPECT_EQ(reversed.yMin(), 1.0);
    EXPECT_EQ(reversed.xMax(), 5.0);
    EXPECT_EQ(reversed.yMax(), 5.0);
    EXPECT_TRUE(reversed.equals(Envelope(1, 1, 5, 5, SpatialReference(4326))));
    EXPECT_FALSE(reversed.equals(Envelope(1, 1, 5, 5)));
    // Same implementation, yet not equal: the class of the value passed in counts, and here that
    // is Geometry and not Envelope.
    EXPECT_FALSE(reversed.equals(Geometry(reversed)));
    EXPECT_EQ(reversed.center().spatialReference(), SpatialReference(4326));
    EXPECT_EQ(reversed.centerX(), 3.0);
    EXPECT_TRUE(reversed.upperLeft().equals(Point(1, 5, SpatialReference(4326))));
    EXPECT_TRUE(reversed.lowerRight().equals(Point(5, 1, SpatialReference(4326))));

    // One NaN bound is enough to make the whole envelope empty, whichever side it is on.
    for (const Envelope& nan_bound : { Envelope(nan, 0, 1, 1), Envelope(0, 0, 1, nan) })
        EXPECT_TRUE(nan_bound.isEmpty());
    // Infinity is a usable bound, unlike NaN: the width is inf - (-inf), which is inf.
    const Envelope infinite(-inf, 0, inf, 1);
    EXPECT_FALSE(infinite.isEmpty());
    EXPECT_EQ(infinite.width(), inf);
}

TEST(Envelope, EditsFollowTheBounds)
{
    const struct
    {
        const char* name;
        std::function<void(Envelope&)> edit;
        // Bounds expected after the edit of (0, 0, 4, 4), NaN meaning empty. Inflating x by -3
        // would give 3 to 1, which crosses over and empties it; by -2 it gives 2 to 2, a zero
        // width that is kept. Centring on (1, 1) with size 2 by -4 gives y from 3 to -1, which is
        // put in order as -1 to 3.
        double xmin, ymin, xmax, ymax;
    } cases[] = {
        { "inflate (-3, 0) empties", [](Envelope& e) { e.inflate(-3, 0); }, nan, nan, nan, nan },
        { "inflate (-2, 0)", [](Envelope& e) { e.inflate(-2, 0); }, 2, 0, 2, 4 },
        { "inflate (1, 2)", [](Envelope& e) { e.inflate(1, 2); }, -1, -2, 5, 6 },
        { "offset", [](Envelope& e) { e.offset(1, -1); }, 1, -1, 5, 3 },
        { "centerAt", [](Envelope& e) { e.centerAt(Point(10, 10)); }, 8, 8, 12, 12 },
        { "centerAt an empty point", [](Envelope& e) { e.centerAt(Point()); }, nan, nan, nan, nan },
        { "centerAt with a size", [](Envelope& e) { e.centerAt(Point(1, 1), 2, -4); }, 0, -1, 2, 3 },
        { "centerAt an empty point with a size", [](Envelope& e) { e.centerAt(Point(), 2, 2); }, nan, nan, nan, nan },
        { "mergePoint", [](Envelope& e) { e.mergePoint(Point(-1, 7)); }, -1, 0, 4, 7 },
        { "mergePoint NaN", [](Envelope& e) { e.mergePoint(Point(-1, nan)); }, 0, 0, 4, 4 },
        { "mergeEnvelope", [](Envelope& e) { e.mergeEnvelope(Envelope(3, 3, 9, 9)); }, 0, 0, 9, 9 },
        { "mergeEnvelope empty", [](Envelope& e) { e.mergeEnvelope(Envelope()); }, 0, 0, 4, 4 },
        { "mergeEnvelope itself", [](Envelope& e) { e.mergeEnvelope(e); }, 0, 0, 4, 4 },
        { "setCoords reversed", [](Envelope& e) { e.setCoords(3, 3, 1, 1); }, 1, 1, 3, 3 },
        { "normalize", [](Envelope& e) { e.normalize(); }, 0, 0, 4, 4 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Envelope e(0, 0, 4, 4);
        c.edit(e);
        const double expected[] = { c.xmin, c.ymin, c.xmax, c.ymax };
        const double actual[] = { e.xMin(), e.yMin(), e.xMax(), e.yMax() };
        for (int i = 0; i < 4; ++i) {
            // An expected NaN needs its own branch, since EXPECT_EQ on two NaN values fails.
            if (std::isnan(expected[i]))
                EXPECT_TRUE(std::isnan(actual[i])) << i;
            else
                EXPECT_EQ(actual[i], expected[i]) << i;
        }
    }
    // Merging a point into an empty envelope takes the point as the bounds, giving a zero-size
    // envelope that is no longer empty.
    Envelope empty;
    empty.mergePoint(Point(2, 3));
    EXPECT_TRUE(empty.equals(Envelope(2, 3, 2, 3)));
    // Shifting, growing and recentring all work from existing bounds, so without any they leave
    // the envelope empty. Only merging, or setting coordinates, can fill it.
    Envelope still_empty;
    still_empty.offset(1, 1);
    still_empty.inflate(1, 1);
    still_empty.centerAt(Point(1, 1));
    EXPECT_TRUE(still_empty.isEmpty());
}

TEST(Envelope, IntersectKeepsTheCommonPart)
{
    // With nothing in common the call returns false and also empties the receiver, so the old
    // bounds are gone afterwards.
    Envelope apart(0, 0, 2, 2);
    EXPECT_FALSE(apart.intersect(Envelope(3, 3, 4, 4)));
    EXPECT_TRUE(apart.isEmpty());
    Envelope overlapping(0, 0, 2, 2);
    EXPECT_TRUE(overlapping.intersect(Envelope(1, 1, 5, 5)));
    EXPECT_TRUE(overlapping.equals(Envelope(1, 1, 2, 2)));
    // A shared edge counts as an intersection. x runs from 2 to 2 and y from 0 to 1, so the result
    // is a zero-width envelope and the call returns true.
    Envelope touching(0, 0, 2, 2);
    EXPECT_TRUE(touching.intersect(Envelope(2, 0, 3, 1)));
    EXPECT_TRUE(touching.equals(Envelope(2, 0, 2, 1)));
    // An empty argument also returns false but leaves the receiver as it was, unlike a disjoint
    // one. A caller cannot tell the two apart from the return value alone.
    for (const Envelope& empty : { Envelope(), Envelope(nan, 0, 1, 1) }) {
        Envelope unchanged(0, 0, 2, 2);
        EXPECT_FALSE(unchanged.intersect(empty));
        EXPECT_TRUE(unchanged.equals(Envelope(0, 0, 2, 2)));
        Envelope none = empty;
        EXPECT_FALSE(none.intersect(Envelope(0, 0, 2, 2)));
    }
}

TEST(Envelope, CornersAndTheEnginesIndexError)
{
    const Envelope e(1, 2, 3, 4, SpatialReference(4326));
    // Corner order by index: from the lower left up to the upper left, then upper right, then
    // lower right.
    const double corners[][2] = { { 1, 2 }, { 1, 4 }, { 3, 4 }, { 3, 2 } };
    for (int i = 0; i < 4; ++i) {
        const Point corner = e.queryCornerByVal(i);
        EXPECT_EQ(corner.x(), corners[i][0]) << i;
        EXPECT_EQ(corner.y(), corners[i][1]) << i;
        // The envelope was given no z or m; a corner then reads z as 0.0 but m as NaN.
        EXPECT_EQ(corner.z(), 0.0) << i;
        EXPECT_TRUE(std::isnan(corner.m())) << i;
        EXPECT_EQ(corner.spatialReference(), SpatialReference(4326)) << i;
    }
    // The first index past the corners, a negative one and the largest int: none is clamped or
    // wrapped, and each raises the engine's exception.
    for (int outside : { 4, -1, INT_MAX }) {
        try {
            e.queryCornerByVal(outside);
            // Reached only when the call returns normally, so a missing exception fails the test.
            ADD_FAILURE() << outside;
        } catch (const Engine_exception& error) {
            EXPECT_EQ(error.code(), 5) << outside;
        }
    }
}

TEST(Point, CoordinatesAndAttributes)
{
    // A default point has an implementation but no coordinates, so it is empty without being null.
    const Point empty;
    EXPECT_TRUE(std::isnan(empty.x()));
    EXPECT_TRUE(std::isnan(empty.y()));
    EXPECT_TRUE(std::isnan(empty.z()));
    EXPECT_FALSE(empty.hasZ());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.isNull());

    const Point xyz(1, 2, 3);
    EXPECT_TRUE(xyz.hasZ());
    EXPECT_EQ(xyz.z(), 3.0);
    EXPECT_FALSE(xyz.hasM());

    const Point xy(1, 2, SpatialReference(4326));
    // Without a z attribute z() still answers 0.0 on a point that has coordinates, so hasZ() is
    // needed to tell a stored zero from the default. The default for m is NaN.
    EXPECT_EQ(xy.z(), 0.0);
    EXPECT_TRUE(std::isnan(xy.m()));
    EXPECT_TRUE(xy.isValid());
    // Validity here hangs on the spatial reference: the same coordinates with one are valid just
    // above.
    EXPECT_FALSE(Point(1, 2).isValid());
    // The envelope of a point is the point itself, with zero size and the point's spatial
    // reference.
    EXPECT_EQ(xy.queryEnvelope().xMin(), 1.0);
    EXPECT_EQ(xy.queryEnvelope().yMax(), 2.0);
    EXPECT_EQ(xy.queryEnvelope().spatialReference(), SpatialReference(4326));

    Point edited;
    edited.setXY(4, 5);
    edited.setM(6);
    EXPECT_FALSE(edited.isEmpty());
    EXPECT_TRUE(edited.hasM());
    EXPECT_EQ(edited.m(), 6.0);
    edited.setXYZ(7, 8, 9);
    EXPECT_EQ(edited.x(), 7.0);
    EXPECT_EQ(edited.z(), 9.0);
    // A NaN x makes the point empty as a whole: the z of 9 that was set just before now reads NaN
    // as well.
    edited.setX(nan);
    EXPECT_TRUE(edited.isEmpty());
    EXPECT_TRUE(std::isnan(edited.z()));
    // Infinite coordinates compare like ordinary numbers, so only NaN stands in the way of
    // equality.
    EXPECT_TRUE(Point(inf, 1).equals(Point(inf, 1)));
}

TEST(Point, EqualsNeedsEqualCoordinatesAndReferences)
{
    const SpatialReference wgs84(4326);
    EXPECT_TRUE(Point(1, 2, wgs84).equals(Point(1, 2, wgs84)));
    EXPECT_FALSE(Point(1, 2, wgs84).equals(Point(1, 2, SpatialReference(3857))));
    EXPECT_FALSE(Point(1, 2, wgs84).equals(Point(1, 2)));
    EXPECT_FALSE(Point(1, 2).equals(Point(1, 3)));
    // Having z is part of equality. z() reads 0.0 on both points, but only one of them carries the
    // attribute.
    EXPECT_FALSE(Point(1, 2).equals(Point(1, 2, 0)));
    // Empty points are never equal to each other, as with empty envelopes; empty multipoints and
    // polylines are.
    EXPECT_FALSE(Point().equals(Point()));
    EXPECT_FALSE(Point(nan, 2).equals(Point(nan, 2)));
    EXPECT_FALSE(Point(1, 2).equals(Geometry(Point(1, 2))));
    EXPECT_FALSE(Point(1, 2).equals(MultiPoint()));
}

TEST(MultiPoint, IndexesStopAtTheLastPoint)
{
    MultiPoint points;
    EXPECT_EQ(points.pointCount(), 0);
    EXPECT_TRUE(points.isEmpty());
    // An insert index has to name an existing point, so index 0 is refused while there are none.
    // The first point must come from add.
    points.insertPoint(0, Point(1, 1));
    EXPECT_EQ(points.pointCount(), 0);
    points.add(Point(1, 1, 5, SpatialReference(4326)));
    // An empty point is skipped without an error, which is why three calls to add leave a count of
    // 2.
    points.add(Point());
    points.add(2, 2);
    EXPECT_EQ(points.pointCount(), 2);
    EXPECT_EQ(points.spatialReference(), SpatialReference(4326));
    // The attributes belong to the multipoint as a whole. The first point brought z in, so the
    // second, added as plain x and y, reports z too, with the default 0.0.
    EXPECT_TRUE(points.point(1).hasZ());
    EXPECT_EQ(points.point(1).z(), 0.0);
    EXPECT_EQ(points.point(0).z(), 5.0);
    EXPECT_FALSE(points.point(0).hasM());
    EXPECT_EQ(points.point(0).spatialReference(), SpatialReference(4326));

    // The point count, 2, is the first index outside. For each value here reads give an empty
    // point and edits are dropped, so the copy stays equal to its source.
    for (int outside : { 2, INT_MAX, -1, INT_MIN }) {
        SCOPED_TRACE(outside);
        MultiPoint edited = points;
        EXPECT_TRUE(edited.point(outside).isEmpty());
        edited.setPoint(outside, Point(9, 9));
        edited.setXY(outside, 9, 9);
        edited.removePoint(outside);
        // A negative insert index is left out because it is not ignored but appends.
        if (outside >= 0)
            edited.insertPoint(outside, Point(9, 9));
        EXPECT_TRUE(edited.equals(points));
    }
    // A negative index reaches the engine, which inserts at the end.
    MultiPoint appended = points;
    appended.insertPoint(-1, Point(9, 9));
    EXPECT_EQ(appended.point(2).x(), 9.0);

    MultiPoint edited = points;
    edited.insertPoint(1, Point(7, 7));
    EXPECT_EQ(edited.point(1).x(), 7.0);
    edited.setXY(0, -1, -1);
    EXPECT_EQ(edited.point(0).x(), -1.0);
    // Setting an empty point changes nothing. Index 2 holds the original (2, 2), moved up by the
    // insert at index 1.
    edited.setPoint(2, Point());
    EXPECT_EQ(edited.point(2).x(), 2.0);
    edited.removePoint(0);
    EXPECT_EQ(edited.pointCount(), 2);

    MultiPoint doubled = points;
    // The source is the receiver itself, and an end of -1 means up to the last point. The two
    // points present at the call are added once: 2 + 2 = 4.
    doubled.addMultipoint(doubled, 0, -1);
    EXPECT_EQ(doubled.pointCount(), 4);
    // The end index is exclusive: 1 to 3 takes (6, 6) and (7, 7), bringing the count from 4 to 6.
    doubled.addMultipoint(path({ { 5, 5 }, { 6, 6 }, { 7, 7 } }), 1, 3);
    EXPECT_EQ(doubled.pointCount(), 6);
    EXPECT_EQ(doubled.point(5).x(), 7.0);
    // Neither call adds anything: a Point is not a source of several vertices, and in the next
    // call the start index 3 lies past the end of a one-vertex path.
    doubled.addMultipoint(Point(1, 1), 0, -1);
    doubled.addMultipoint(path({ { 5, 5 } }), 3, 1);
    EXPECT_EQ(doubled.pointCount(), 6);
}

TEST(MultiPath, SegmentAndPathCounts)
{
    Polyline open = path({ { 0, 0 }, { 1, 0 }, { 1, 1 } });
    EXPECT_EQ(open.segmentCount(), 2);
    Polyline closed = open;
    // Closing adds a segment back to the start, so three vertices go from two segments to three.
    // The polyline it was copied from stays open.
    closed.closeAllPaths();
    EXPECT_EQ(closed.segmentCount(), 3);
    EXPECT_TRUE(closed.isClosedPath(0));
    EXPECT_FALSE(open.isClosedPath(0));
    EXPECT_EQ(square(1).segmentCount(), 4);
    EXPECT_EQ(Polyline().segmentCount(), 0);

    Polyline two = open;
    // Gives paths of 3 and 2 vertices. Path 1 therefore starts at point 3 and ends at 5, one past
    // its last vertex, and point 4 belongs to it.
    two.startPath(5, 5);
    two.lineTo(6, 6);
    EXPECT_EQ(two.pathCount(), 2);
    EXPECT_EQ(two.pathSize(1), 2);
    EXPECT_EQ(two.pathStart(1), 3);
    EXPECT_EQ(two.pathEnd(1), 5);
    EXPECT_EQ(two.pathSegmentCount(0), 2);
    EXPECT_EQ(two.pathIndexFromPointIndex(4), 1);
    // Bad path indexes answer 0 for size, start and end but -1 for the segment count, so a caller
    // cannot use one sentinel for all of them.
    for (int outside : { 2, -1, INT_MAX, INT_MIN }) {
        SCOPED_TRACE(outside);
        EXPECT_EQ(two.pathSize(outside), 0);
        EXPECT_EQ(two.pathStart(outside), 0);
        EXPECT_EQ(two.pathEnd(outside), 0);
        EXPECT_EQ(two.pathSegmentCount(outside), -1);
        EXPECT_FALSE(two.isClosedPath(outside));
    }
    // Here 5 is the point count, the first index outside. These reads answer defaults for a
    // negative index as well, and the setters leave the polyline unchanged.
    for (int outside : { 5, -1, INT_MAX }) {
        SCOPED_TRACE(outside);
        EXPECT_EQ(two.pathIndexFromPointIndex(outside), -1);
        EXPECT_TRUE(two.xy(outside).isEmpty());
        EXPECT_TRUE(two.xyz(outside).isEmpty());
        EXPECT_EQ(two.qxy(outside), QPointF());
        EXPECT_EQ(two.qpoint(outside), QPointF());
        Polyline unchanged = two;
        unchanged.setQPoint(outside, QPointF(9, 9));
        unchanged.setPoint(outside, Point(9, 9));
        EXPECT_TRUE(unchanged.equals(two));
    }
    // point() is different from xy() and xyz(): an index past the end gives an empty point, but a
    // negative one raises the engine's exception.
    EXPECT_TRUE(two.point(5).isEmpty());
    EXPECT_THROW(two.point(-1), Engine_exception);
}

// points() reads the vertices a run at a time: over several runs, with z on
// every vertex and m on some, each point answers what point(i) answers.
TEST(MultiPath, PointsAgreeWithPointAtEveryVertex)
{
    // Built on the engine directly, so that m can be set on some vertices and left unset on
    // others.
    auto engine = std::make_shared<Vexa_runtimecore::Geometry::Polyline>();
    engine->add_attribute(Vexa_runtimecore::Geometry::Semantics::z);
    engine->add_attribute(Vexa_runtimecore::Geometry::Semantics::m);
    engine->start_path(0, 0);
    for (int i = 1; i < 700; ++i)
        engine->line_to(i, i * 0.5);
    for (int i = 0; i < 700; ++i) {
        // Vertex i holds x = i, y = i / 2 and z = 2i, with m = -i on every third one. Vertex 6 is
        // (6, 3, 12) with m -6, while vertex 7 keeps an unset m that reads as NaN.
        engine->set_attribute(Vexa_runtimecore::Geometry::Semantics::z, i, 0, i * 2.0);
        if (i % 3 == 0)
            engine->set_attribute(Vexa_runtimecore::Geometry::Semantics::m, i, 0, -i);
    }
    const Polyline polyline(geometry_from_engine(engine, SpatialReference(2193)));
    const QList<Point> points = polyline.points();
    // Stops here on a wrong size, since the loop below indexes the list up to 699.
    ASSERT_EQ(points.size(), 700);
    int wrong = 0;
    for (int i = 0; i < 700; ++i) {
        const Point& p = points[i];
        const Point expected = polyline.point(i);
        // An unset m is NaN on both sides, which has to count as agreement although == says
        // otherwise.
        const bool same_m = p.m() == expected.m() || (std::isnan(p.m()) && std::isnan(expected.m()));
        // Checked against the formula as well as against point(i), so an error shared by both ways
        // of reading would still be noticed.
        if (p.x() != i || p.y() != i * 0.5 || p.z() != i * 2.0 || !same_m || (i % 3 == 0 && p.m() != -i) || !p.hasZ()
            || !p.hasM() || p.spatialReference() != SpatialReference(2193))
            ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(MultiPath, VerticesCarryTheirAttributes)
{
    Polyline polyline;
    // The first point brings both z and the spatial reference into the polyline. The next point
    // has neither, and its vertex takes z 0.0.
    polyline.startPath(Point(0, 0, 1, SpatialReference(3857)));
    polyline.lineTo(Point(2, 0));
    EXPECT_EQ(polyline.spatialReference(), SpatialReference(3857));
    const QList<Point> points = polyline.points();
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points[0].z(), 1.0);
    EXPECT_TRUE(points[1].hasZ());
    // Vertices read from a path report m even where none was set, with NaN as its value. Points
    // read from a multipoint do not.
    EXPECT_TRUE(points[1].hasM());
    EXPECT_EQ(points[1].z(), 0.0);
    EXPECT_TRUE(std::isnan(points[1].m()));
    EXPECT_EQ(points[1].spatialReference(), SpatialReference(3857));
    EXPECT_FALSE(polyline.xy(1).hasZ());
    EXPECT_EQ(polyline.xyz(0).z(), 1.0);
    EXPECT_EQ(polyline.qxy(1), QPointF(2, 0));

    polyline.setQPoint(1, QPointF(4, 4));
    EXPECT_EQ(polyline.qpoint(1), QPointF(4, 4));
    // An empty point is ignored here and the vertex keeps its place, whereas startPath with an
    // empty point throws, as the end of this test shows.
    polyline.setPoint(0, Point());
    EXPECT_EQ(polyline.qpoint(0), QPointF(0, 0));
    polyline.setXYZ(0, Point(1, 1, 7));
    EXPECT_EQ(polyline.point(0).z(), 7.0);
    // A negative index is not ignored by setXYZ as it is by setPoint; the engine's exception comes
    // through.
    EXPECT_THROW(polyline.setXYZ(-1, Point(1, 1, 7)), Engine_exception);
    EXPECT_EQ(polyline.queryEnvelope().xMax(), 4.0);
    EXPECT_TRUE(Polyline().queryEnvelope().isEmpty());
    EXPECT_THROW(polyline.startPath(Point()), Engine_exception);
}

TEST(MultiPath, PathEditsWithinTheirIndexes)
{
    // Two paths of 3 and 2 vertices, 5 in all. It is const and is copied for each row, so the
    // edits do not build on one another.
    const Polyline two = [] {
        Polyline p = path({ { 0, 0 }, { 1, 0 }, { 1, 1 } });
        p.startPath(5, 5);
        p.lineTo(6, 6);
        return p;
    }();
    const struct
    {
        const char* name;
        std::function<void(Polyline&)> edit;
        int paths;
        // Expected total after the edit. Path index -1 means the last path: removing it leaves 3
        // points. Inserting path 1 of a copy adds 2 to make 7, an envelope adds a path of 4 to
        // make 9, and a segment adds one vertex to the current path or two on a new one. Rows that
        // stay at 2 and 5 are mostly refused edits, such as inserting a path of the polyline into
        // itself.
        int points;
    } cases[] = {
        { "removePath -1", [](Polyline& p) { p.removePath(-1); }, 1, 3 },
        { "removePath 0", [](Polyline& p) { p.removePath(0); }, 1, 2 },
        { "removePath pathCount", [](Polyline& p) { p.removePath(p.pathCount()); }, 2, 5 },
        { "removePath INT_MAX", [](Polyline& p) { p.removePath(INT_MAX); }, 2, 5 },
        { "removePoint last of last", [](Polyline& p) { p.removePoint(-1, -1); }, 2, 4 },
        { "removePoint past the path", [](Polyline& p) { p.removePoint(0, 3); }, 2, 5 },
        { "removePoint past the paths", [](Polyline& p) { p.removePoint(2, 0); }, 2, 5 },
        { "insertPath from itself", [](Polyline& p) { p.insertPath(0, p, 0, true); }, 2, 5 },
        { "insertPath from a copy", [](Polyline& p) { p.insertPath(0, Polyline(p), 1, true); }, 3, 7 },
        { "insertPath appending",
            [](Polyline& p) {
                // As an insert position, -1 means after the last path.
                p.insertPath(-1, path({ { 9, 9 }, { 8, 8 } }), 0, true);
            },
            3, 7 },
        { "insertPath before past the end", [](Polyline& p) { p.insertPath(3, Polyline(p), 0, true); }, 2, 5 },
        { "insertPath of a path past the end", [](Polyline& p) { p.insertPath(0, Polyline(p), 2, true); }, 2, 5 },
        { "addPath last", [](Polyline& p) { p.addPath(Polyline(p), -1, true); }, 3, 7 },
        { "addPath past the end", [](Polyline& p) { p.addPath(Polyline(p), 2, true); }, 2, 5 },
        { "add", [](Polyline& p) { p.add(Polyline(p), true); }, 4, 10 },
        { "addEnvelope", [](Polyline& p) { p.addEnvelope(Envelope(0, 0, 1, 1), false); }, 3, 9 },
        { "addEnvelope empty", [](Polyline& p) { p.addEnvelope(Envelope(), false); }, 2, 5 },
        { "addSegment", [](Polyline& p) { p.addSegment(Line(), false); }, 2, 6 },
        { "addSegment on a new path", [](Polyline& p) { p.addSegment(Line(), true); }, 3, 7 },
        { "insertPoints", [](Polyline& p) { p.insertPoints(0, 1, Polyline(p), 1, 0, 2, false); }, 2, 7 },
        { "insertPoint", [](Polyline& p) { p.insertPoint(1, 0, Point(4, 4)); }, 2, 6 },
        { "reversePath", [](Polyline& p) { p.reversePath(1); }, 2, 5 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Polyline edited = two;
        c.edit(edited);
        EXPECT_EQ(edited.pathCount(), c.paths);
        EXPECT_EQ(edited.pointCount(), c.points);
        // The source shares its implementation with each copy before the edit, so its count is
        // checked again on every row.
        EXPECT_EQ(two.pointCount(), 5);
    }
    Polyline reversed = two;
    reversed.reverseAllPaths();
    // Each path is reversed where it stands: (1, 1) was the last vertex of path 0. Reversing the
    // whole vertex list would have put (6, 6) first.
    EXPECT_EQ(reversed.qpoint(0), QPointF(1, 1));

    // The engine's own errors reach the caller.
    Polyline empty;
    // With no paths, naming path 0 is quietly ignored, but asking for the last path reaches the
    // engine, which throws.
    empty.removePoint(0, -1);
    try {
        empty.removePoint(-1, -1);
        ADD_FAILURE();
    } catch (const Engine_exception& error) {
        EXPECT_EQ(error.message(), "Multi_path::remove_point");
    }
    EXPECT_THROW(empty.closePathWithLine(), Engine_exception);
    EXPECT_THROW(Polyline(two).reversePath(2), Engine_exception);
    // Closing paths and removing the last path are both accepted on an empty polyline, unlike
    // closePathWithLine just above.
    empty.closeAllPaths();
    empty.removePath(-1);
    EXPECT_EQ(empty.pathCount(), 0);
}

// Every edit that takes a geometry takes its spatial reference when this one
// has none, and no edit replaces one that is set.
TEST(GeometrySpatialReference, AdoptedFromTheFirstGeometryArgument)
{
    const SpatialReference wgs84(4326);
    const Point p(1, 1, wgs84);
    const struct
    {
        const char* name;
        // Each function starts from a geometry without a spatial reference, passes one argument
        // that has it and returns the result for the check below.
        std::function<Geometry()> edited;
    } cases[] = {
        { "MultiPoint::add",
            [&] {
                MultiPoint g;
                g.add(p);
                return g;
            } },
        { "MultiPoint::addMultipoint",
            [&] {
                MultiPoint g;
                g.addMultipoint(path({ { 0, 0 }, { 2, 2 } }, wgs84), 0, -1);
                return g;
            } },
        { "MultiPoint::insertPoint",
            [&] {
                MultiPoint g;
                // The point added first gives insertPoint an existing index to work on. The
                // coordinate form carries no reference, so what the result has can only come from
                // p.
                g.add(0, 0);
                g.insertPoint(0, p);
                return g;
            } },
        { "MultiPoint::setPoint",
            [&] {
                MultiPoint g;
                g.add(0, 0);
                g.setPoint(0, p);
                return g;
            } },
        { "Segment::setStartXY",
            [&] {
                Line g;
                g.setStartXY(p);
                return g;
            } },
        { "Segment::setStartXYZ",
            [&] {
                Line g;
                g.setStartXYZ(p);
                return g;
            } },
        { "Segment::setEndXY",
            [&] {
                Line g;
                g.setEndXY(p);
                return g;
            } },
        { "MultiPath::startPath",
            [&] {
                Polyline g;
                g.startPath(p);
                return g;
            } },
        { "MultiPath::lineTo",
            [&] {
                Polyline g = path({ { 0, 0 }, { 2, 2 } });
                g.lineTo(p);
                return g;
            } },
        { "MultiPath::setPoint",
            [&] {
                Polyline g = path({ { 0, 0 }, { 2, 2 } });
                g.setPoint(0, p);
                return g;
            } },
        { "MultiPath::setXYZ",
            [&] {
                Polyline g = path({ { 0, 0 }, { 2, 2 } });
                g.setXYZ(0, p);
                return g;
            } },
        { "MultiPath::insertPoint",
            [&] {
                Polyline g = path({ { 0, 0 }, { 2, 2 } });
                g.insertPoint(0, 0, p);
                return g;
            } },
        { "MultiPath::add",
            [&] {
                Polygon g;
                g.add(square(1, wgs84), false);
                return g;
            } },
        { "MultiPath::addPath",
            [&] {
                Polygon g;
                g.addPath(square(1, wgs84), 0, true);
                return g;
            } },
        { "MultiPath::addEnvelope",
            [&] {
                Polygon g;
                g.addEnvelope(Envelope(0, 0, 1, 1, wgs84), false);
                return g;
            } },
        { "MultiPath::insertPath",
            [&] {
                Polygon g;
                g.insertPath(0, square(1, wgs84), 0, true);
                return g;
            } },
        { "MultiPath::insertPoints",
            [&] {
                // insertPoints needs a path to insert into, so this starts from a square without a
                // reference instead of an empty polygon.
                Polygon g = square(1);
                g.insertPoints(0, 0, square(1, wgs84), 0, 0, 1, true);
                return g;
            } },
        { "MultiPath::addSegment",
            [&] {
                Polyline g;
                Line line;
                // The line takes the reference from p first and then passes it on to the polyline
                // through addSegment.
                line.setEndXY(p);
                g.addSegment(line, true);
                return g;
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.edited().spatialReference(), wgs84);
    }

    // The coordinate forms take none, and a set reference stays.
    MultiPoint points;
    points.add(0, 0);
    points.setXY(0, 1, 1);
    EXPECT_TRUE(points.spatialReference().isEmpty());
    Polyline kept = path({ { 0, 0 }, { 2, 2 } }, SpatialReference(3857));
    // The point is appended, but its different reference is not taken over. The direct setter that
    // follows does not replace the existing one either.
    kept.lineTo(p);
    kept.setSpatialReference(wgs84);
    EXPECT_EQ(kept.spatialReference(), SpatialReference(3857));
    // Emptying also clears the spatial reference, after which a new one can be set.
    kept.setEmpty();
    EXPECT_TRUE(kept.spatialReference().isEmpty());
    kept.setSpatialReference(wgs84);
    EXPECT_EQ(kept.spatialReference(), wgs84);
}

TEST(Segment, EndsAndAttributes)
{
    // A default line is not empty: it has two ends, both at the origin.
    Line line;
    EXPECT_EQ(line.startX(), 0.0);
    EXPECT_EQ(line.endY(), 0.0);
    EXPECT_EQ(line.type(), GeometryTypeLine);
    EXPECT_FALSE(line.isEmpty());
    line.setStartXY(Point(1, 2));
    line.setEndXY(Point(4, 6, 3));
    // From (1, 2) to (4, 6) is 3 across and 4 up, so the length is 5. The z of 3 on the end plays
    // no part in the 2D length.
    EXPECT_EQ(line.calculateLength2D(), 5.0);
    EXPECT_EQ(line.calculateArea2D(), 0.0);
    EXPECT_EQ(line.queryEnd().z(), 3.0);
    // The end point brought z into the line, so the start has it too, at the default 0.0.
    EXPECT_EQ(line.queryStart().z(), 0.0);
    EXPECT_TRUE(line.queryStart().hasM());
    EXPECT_EQ(line.startXY().x(), 1.0);
    EXPECT_FALSE(line.startXY().hasZ());
    EXPECT_EQ(line.endXY().y(), 6.0);
    line.setStartXYZ(Point(0, 0, 8));
    EXPECT_EQ(line.startXYZ().z(), 8.0);
    // An empty point leaves the end at (4, 6). The start was moved to (0, 0) just before, which
    // gives the envelope checked below.
    line.setEndXY(Point());
    EXPECT_EQ(line.endX(), 4.0);
    EXPECT_TRUE(line.queryEnvelope().equals(Envelope(0, 0, 4, 6)));

    QVector<double> coordinates;
    QVector<double> parameters;
    const Segment segment(line);
    // With true the value is a y, and the call answers the x where the segment reaches it. From
    // (0, 0) to (4, 6), y = 3 is met halfway, at x = 2 with parameter 0.5.
    EXPECT_EQ(segment.axisIntersection(true, 3, coordinates, parameters), 1);
    EXPECT_DOUBLE_EQ(coordinates[0], 2.0);
    EXPECT_DOUBLE_EQ(parameters[0], 0.5);
}

// A value converted from a geometry of another class shares an
// implementation it cannot use: it answers the class's defaults and its edits
// change nothing.
TEST(GeometryConversion, AValueOfAnotherClassAnswersDefaults)
{
    const Point point(1, 2, SpatialReference(4326));
    Polygon polygon(point);
    // type() answers from the shared implementation and not from the class of the variable, so a
    // caller can use it to find the class to convert to.
    EXPECT_EQ(polygon.type(), GeometryTypePoint);
    EXPECT_EQ(polygon.pointCount(), -1);
    EXPECT_EQ(polygon.pathCount(), 0);
    EXPECT_EQ(polygon.segmentCount(), -1);
    EXPECT_TRUE(polygon.points().isEmpty());
    EXPECT_TRUE(polygon.point(0).isEmpty());
    EXPECT_EQ(polygon.qpoint(0), QPointF());
    EXPECT_EQ(polygon.calculateRingArea2D(0), 0.0);
    polygon.lineTo(5, 5);
    polygon.setXY(0, 5, 5);
    polygon.addEnvelope(Envelope(0, 0, 1, 1), false);
    polygon.removePath(-1);
    // Does nothing here, although the same call on an empty polyline throws: with a geometry of
    // another class the engine is not reached.
    polygon.closePathWithLine();
    // The five edits above did not even separate the value from the point, as the implementation
    // is still the same one.
    EXPECT_EQ(polygon.get_impl(), point.get_impl());
    EXPECT_FALSE(polygon.equals(Polygon(point)));

    const Polygon area = square(2);
    Point from_polygon(area);
    EXPECT_TRUE(std::isnan(from_polygon.x()));
    EXPECT_FALSE(from_polygon.hasZ());
    from_polygon.setXY(1, 1);
    EXPECT_EQ(area.pointCount(), 4);
    EXPECT_FALSE(from_polygon.equals(Point(area)));

    Envelope from_point(point);
    EXPECT_TRUE(std::isnan(from_point.xMin()));
    EXPECT_TRUE(std::isnan(from_point.width()));
    // Index 0 gives an empty point instead of a corner, with no exception.
    EXPECT_TRUE(from_point.queryCornerByVal(0).isEmpty());
    EXPECT_FALSE(from_point.intersect(Envelope(0, 0, 5, 5)));
    from_point.inflate(1, 1);
    EXPECT_EQ(point.x(), 1.0);

    // The extra parentheses matter: without them this would declare a function and not a variable.
    MultiPoint from_line((Line()));
    EXPECT_EQ(from_line.pointCount(), -1);
    EXPECT_TRUE(from_line.point(0).isEmpty());
    from_line.add(Point(1, 1));

    Line from_area(area);
    EXPECT_EQ(from_area.startX(), 0.0);
    EXPECT_TRUE(from_area.queryStart().isEmpty());
    QVector<double> coordinates;
    // The same vector can serve for both outputs because no intersection is found.
    EXPECT_EQ(from_area.axisIntersection(true, 1, coordinates, coordinates), 0);
    from_area.setEndXY(Point(1, 1));
    EXPECT_EQ(area.pointCount(), 4);

    const Geometry null_geometry;
    // Converting a null Geometry gives the same defaults as converting one of the wrong class.
    EXPECT_EQ(Polyline(null_geometry).pointCount(), -1);
    EXPECT_TRUE(std::isnan(Point(null_geometry).x()));
    EXPECT_TRUE(Envelope(null_geometry).isEmpty());

    // Converted by type(), as a caller does, the operations work.
    const Geometry wrapped = geometry_from_engine(area.get_impl()->get_geometry(), SpatialReference());
    ASSERT_EQ(wrapped.type(), GeometryTypePolygon);
    EXPECT_EQ(Polygon(wrapped).pointCount(), 4);
}

// Equality compares the class, the engine geometries exactly and the spatial
// references, for every class.
TEST(GeometryEquals, ComparesClassGeometryAndReference)
{
    const SpatialReference wgs84(4326);
    MultiPoint a = two_points();
    MultiPoint b = two_points();
    EXPECT_TRUE(a.equals(b));
    b.setXY(1, 3, 5);
    EXPECT_FALSE(a.equals(b));
    EXPECT_FALSE(MultiPoint().equals(two_points()));
    // Two empty multipoints are equal, in contrast to two empty points, which have NaN coordinates
    // to compare.
    EXPECT_TRUE(MultiPoint().equals(MultiPoint()));

    Line l1;
    Line l2;
    EXPECT_TRUE(l1.equals(l2));
    l2.setEndXY(Point(1, 1));
    EXPECT_FALSE(l1.equals(l2));
    // A Segment and a Line on the same implementation differ because the classes of the two values
    // differ; with both held as Segment, equal lines are equal again.
    EXPECT_FALSE(Segment(l1).equals(l1));
    EXPECT_TRUE(Segment(l1).equals(Segment(Line())));

    EXPECT_TRUE(Geometry().equals(Geometry()));
    EXPECT_TRUE(Geometry(square(1, wgs84)).equals(Geometry(square(1, wgs84))));
    EXPECT_FALSE(Geometry(square(1, wgs84)).equals(Geometry(square(1))));
    EXPECT_FALSE(Geometry(square(1)).equals(Geometry(square(2))));
    EXPECT_FALSE(Geometry(square(1)).equals(Geometry()));
    EXPECT_FALSE(Geometry(square(1)).equals(square(1)));

    EXPECT_TRUE(square(1, wgs84).equals(square(1, wgs84)));
    EXPECT_FALSE(square(1, wgs84).equals(square(1, SpatialReference(3857))));
    // The vertices match, but the converted value still holds polygon geometry, so it does not
    // equal a real polyline.
    EXPECT_FALSE(Polyline(square(1)).equals(path({ { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 } })));
    EXPECT_TRUE(path({ { 0, 0 }, { 1, 1 } }).equals(path({ { 0, 0 }, { 1, 1 } })));
    EXPECT_FALSE(path({ { 0, 0 }, { 1, 1 } }).equals(path({ { 0, 0 }, { 1, 2 } })));
    EXPECT_FALSE(path({ { 0, 0 }, { 1, 1 } }).equals(Polygon()));
    EXPECT_TRUE(Polyline().equals(Polyline()));
}

TEST(GeometryBadCoordinates, NeverCrash)
{
    // The largest double overflows to infinity when doubled or squared, and -0.0 compares equal to
    // 0.0 while carrying a sign.
    const double bad[] = { nan, inf, -inf, std::numeric_limits<double>::max(), -0.0 };
    for (double v : bad) {
        SCOPED_TRACE(v);
        Polygon polygon;
        polygon.startPath(v, 0);
        polygon.lineTo(1, v);
        polygon.lineTo(v, v);
        polygon.setXY(0, v, v);
        // Vertices given as coordinates are kept whatever their values, so even NaN still counts.
        // Most results below are dropped on purpose: what is tested is that the calls return.
        EXPECT_EQ(polygon.pointCount(), 3);
        polygon.calculateArea2D();
        polygon.calculateLength2D();
        polygon.queryEnvelope();
        polygon.points();
        MultiPoint points;
        points.add(v, 1);
        points.add(1, 1, v);
        points.point(0);
        Line line;
        line.setStartXY(Point(v, v));
        line.setEndXY(Point(1, v, v));
        QVector<double> coordinates;
        QVector<double> parameters;
        line.axisIntersection(true, v, coordinates, parameters);
        line.calculateLength2D();
        // Puts the value into one bound on each axis. With NaN the envelope starts out empty, so
        // the edits that follow also run on an empty receiver.
        Envelope envelope(v, 0, 1, v);
        envelope.inflate(v, v);
        envelope.mergePoint(Point(v, 1));
        envelope.centerAt(Point(v, 1), v, 1);
        envelope.calculateArea2D();
    }
}

} // namespace GeometryValuesTest
