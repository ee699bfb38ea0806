/*
 * These tests exercise the implementation classes behind the public geometry values, from the
 * engine type codes up to the copying that protects an engine geometry someone else still owns.
 * Two helpers build small engine shapes whose area, length and vertices are easy to work out by
 * hand. Most tests walk a table of cases and name the current row with SCOPED_TRACE, so a failure
 * inside a loop can be located. Wrapping and editing tests compare engine pointers for identity
 * and use equals for coordinates, because sharing an object and having the same shape are separate
 * promises here.
 */
#include "geometry/Envelope.h"
#include "geometry/Envelope_impl.h"
#include "geometry/Geometry.h"
#include "geometry/GeometryType.h"
#include "geometry/Geometry_impl.h"
#include "geometry/Line.h"
#include "geometry/Line_impl.h"
#include "geometry/MultiPoint.h"
#include "geometry/Multipath_impl.h"
#include "geometry/Multipoint_impl.h"
#include "geometry/Point.h"
#include "geometry/Point_impl.h"
#include "geometry/Polygon.h"
#include "geometry/Polygon_impl.h"
#include "geometry/Polyline.h"
#include "geometry/Polyline_impl.h"
#include "geometry/Segment_impl.h"
#include "geometry/geometry_from_engine.h"

#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <typeinfo>

using namespace VexaRuntimeQt;
namespace Engine = Vexa_runtimecore::Geometry;

namespace GeometryImplTest {

// Four vertices running clockwise with y upward; the first is not repeated, so the closing side is
// implied. Size 2 gives area 4 and perimeter 8, size 3 gives 9 and 12, and the tables below depend
// on those numbers.
std::shared_ptr<Engine::Polygon> engine_square(double size)
{
    auto polygon = std::make_shared<Engine::Polygon>();
    polygon->start_path(0, 0);
    polygon->line_to(0, size);
    polygon->line_to(size, size);
    polygon->line_to(size, 0);
    return polygon;
}

// The first segment is a 3-4-5 hypotenuse of length 5 and the second rises 6, so the path measures
// 11. Vertex 1 is (3, 4) and vertex 2 is (3, 10), which the attribute test reads back.
std::shared_ptr<Engine::Polyline> engine_path()
{
    auto polyline = std::make_shared<Engine::Polyline>();
    polyline->start_path(0, 0);
    polyline->line_to(3, 4);
    polyline->line_to(3, 10);
    return polyline;
}

TEST(GeometryTypeCodes, MapBothWays)
{
    const struct
    {
        int code;
        GeometryType type;
    } codes[] = { { 513, GeometryTypePoint }, { 5122, GeometryTypeLine }, { 3077, GeometryTypeEnvelope },
        { 8710, GeometryTypeMultiPoint }, { 25607, GeometryTypePolyline }, { 27656, GeometryTypePolygon } };
    for (const auto& c : codes) {
        EXPECT_EQ(geometry_type_from_engine_code(c.code), c.type) << c.code;
        EXPECT_EQ(geometry_type_to_engine_code(c.type), c.code) << c.type;
    }
    // The curves have no public class.
    for (int other : { 0, -1, 5123, 5124, 1, 512, 27657 })
        EXPECT_EQ(geometry_type_from_engine_code(other), GeometryTypeGeometry) << other;
    // An engine code such as 513 is no valid input in this direction, so the two numberings cannot
    // be interchanged; whatever is not a mapped public type gives 0.
    for (int other : { 0, 7, -1, 513 })
        EXPECT_EQ(geometry_type_to_engine_code(other), 0) << other;
}

// type(), dimension() and the planar measures each implementation class
// answers, with and without its engine geometry.
TEST(GeometryImplAnswers, FixedPerClass)
{
    const SpatialReference none;
    const struct
    {
        const char* name;
        // A factory instead of an object lets one row type build different classes. Each call
        // returns a new raw pointer that the caller must own.
        std::function<Geometry_impl*()> make;
        // Classes differ once the engine object is missing: an envelope or a multipath falls back
        // to GeometryTypeGeometry, while point, multipoint, line, polyline keep their own type.
        GeometryType type;
        // A multipoint without its engine object answers -1, yet a default one, which does have an
        // engine object, answers 0.
        int dimension;
        double area;
        // For an areal shape this is the perimeter: the envelope from (1, 1) to (3, 4) is 2 wide
        // and 3 high, so its area is 6 and its length 10.
        double length;
    } cases[] = {
        { "base", [] { return new Geometry_impl(); }, GeometryTypeGeometry, 0, 0, 0 },
        { "point", [] { return new Point_impl(1, 2, SpatialReference()); }, GeometryTypePoint, 0, 0, 0 },
        { "point without engine point", [&] { return new Point_impl(nullptr, none); }, GeometryTypePoint, 0, 0, 0 },
        { "empty envelope", [] { return new Envelope_impl(); }, GeometryTypeEnvelope, 2, 0, 0 },
        { "envelope", [] { return new Envelope_impl(1, 1, 3, 4, SpatialReference()); }, GeometryTypeEnvelope, 2, 6,
            10 },
        { "envelope without engine envelope", [&] { return new Envelope_impl(nullptr, none); }, GeometryTypeGeometry, 2,
            0, 0 },
        { "multipoint", [] { return new Multipoint_impl(); }, GeometryTypeMultiPoint, 0, 0, 0 },
        { "multipoint without engine multipoint", [&] { return new Multipoint_impl(nullptr, none); },
            GeometryTypeMultiPoint, -1, 0, 0 },
        { "segment without engine segment", [] { return new Segment_impl(); }, GeometryTypeGeometry, 1, 0, 0 },
        { "segment over a line", [&] { return new Segment_impl(std::make_shared<Engine::Line>(0, 0, 3, 4), none); },
            GeometryTypeLine, 1, 0, 5 },
        { "line", [&] { return new Line_impl(std::make_shared<Engine::Line>(0, 0, 3, 4), none); }, GeometryTypeLine, 1,
            0, 5 },
        { "default line", [] { return new Line_impl(); }, GeometryTypeLine, 1, 0, 0 },
        { "line without engine line", [&] { return new Line_impl(nullptr, none); }, GeometryTypeLine, 1, 0, 0 },
        { "multipath over a polygon", [&] { return new Multipath_impl(engine_square(2), none); }, GeometryTypePolygon,
            2, 4, 8 },
        { "multipath over a polyline", [&] { return new Multipath_impl(engine_path(), none); }, GeometryTypePolyline, 1,
            0, 11 },
        { "multipath without engine multipath", [&] { return new Multipath_impl(nullptr, none); }, GeometryTypeGeometry,
            0, 0, 0 },
        { "polyline", [&] { return new Polyline_impl(engine_path(), none); }, GeometryTypePolyline, 1, 0, 11 },
        { "polyline without engine polyline", [&] { return new Polyline_impl(nullptr, none); }, GeometryTypePolyline, 1,
            0, 0 },
        { "polygon", [&] { return new Polygon_impl(engine_square(3), none); }, GeometryTypePolygon, 2, 9, 12 },
        { "empty polygon", [] { return new Polygon_impl(); }, GeometryTypePolygon, 2, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Geometry_impl> impl(c.make());
        EXPECT_EQ(impl->type(), c.type);
        EXPECT_EQ(impl->dimension(), c.dimension);
        EXPECT_DOUBLE_EQ(impl->calculate_area_2d(), c.area);
        EXPECT_DOUBLE_EQ(impl->calculate_length_2d(), c.length);
        // A clone is of the same class and answers the same.
        const std::unique_ptr<Geometry_impl> clone(impl->clone());
        // typeid yields the dynamic class only for an expression of polymorphic class type, so the
        // pointers are first bound to references; comparing the pointers' own types would always
        // succeed.
        const Geometry_impl& cloned = *clone;
        const Geometry_impl& made = *impl;
        EXPECT_EQ(typeid(cloned), typeid(made));
        EXPECT_EQ(clone->type(), c.type);
        EXPECT_DOUBLE_EQ(clone->calculate_length_2d(), c.length);
    }
}

TEST(GeometryImplCopies, CloneAndAssignAreDeep)
{
    Polygon_impl original(engine_square(2), SpatialReference());
    const std::unique_ptr<Geometry_impl> clone(original.clone());
    EXPECT_TRUE(clone->spatial_reference().isEmpty());
    ASSERT_NE(clone->get_geometry(), nullptr);
    // A different address with equal coordinates is what makes the clone deep; either check alone
    // would pass for a shared object or for a wrong copy.
    EXPECT_NE(clone->get_geometry(), original.get_geometry());
    EXPECT_TRUE(clone->get_geometry()->equals(*original.get_geometry()));
    // The cast relies on clone() keeping the class, which FixedPerClass checks. Vertex 0 moves to
    // (-5, -5) in the clone, and the original must still read x = 0.
    static_cast<Polygon_impl&>(*clone).set_xy(0, -5, -5);
    EXPECT_EQ(original.xy(0).x(), 0.0);

    // Assignment crosses classes: a polyline implementation takes over a copy of a polygon, and
    // the source's reference 3857 replaces its own 4326.
    Polyline_impl target(engine_path(), SpatialReference(4326));
    const Polygon_impl source(engine_square(4), SpatialReference(3857));
    target.assign(source);
    EXPECT_EQ(target.spatial_reference(), SpatialReference(3857));
    EXPECT_NE(target.get_geometry(), source.get_geometry());
    EXPECT_TRUE(target.get_geometry()->equals(*source.get_geometry()));
    // Holding a shared_ptr keeps the old engine object alive, so an equal pointer after
    // self-assignment means the same object and not a new one at a reused address.
    const std::shared_ptr<Engine::Geometry> kept = target.get_geometry();
    target.assign(target);
    EXPECT_EQ(target.get_geometry(), kept);

    Point_impl emptied(1, 2, SpatialReference(4326));
    // A source without an engine geometry empties the target completely: the point goes, and so
    // does the reference 4326 it was built with.
    emptied.assign(Geometry_impl());
    EXPECT_TRUE(emptied.is_null());
    EXPECT_TRUE(emptied.spatial_reference().isEmpty());
}

TEST(GeometryImplTypedAccess, AnswersOnlyItsOwnClass)
{
    const Polygon_impl polygon(engine_square(1), SpatialReference());
    // One engine polygon answers through its own accessor and through the multipath one; accessors
    // for other kinds give null instead of a wrongly typed pointer.
    EXPECT_NE(polygon.get_polygon_geometry(), nullptr);
    EXPECT_NE(polygon.get_multi_path_geometry(), nullptr);
    EXPECT_EQ(polygon.get_polyline_geometry(), nullptr);
    EXPECT_EQ(polygon.get_point_geometry(), nullptr);
    EXPECT_EQ(polygon.get_segment_geometry(), nullptr);
    // A default line already owns an engine line, so both its line and its segment accessor are
    // non-null, unlike the plain base below.
    const Line_impl line;
    EXPECT_NE(line.get_line_geometry(), nullptr);
    EXPECT_NE(line.get_segment_geometry(), nullptr);
    EXPECT_EQ(line.get_multi_path_geometry(), nullptr);
    EXPECT_EQ(Geometry_impl().get_geometry(), nullptr);
    EXPECT_EQ(Geometry_impl().get_envelope_geometry(), nullptr);
    EXPECT_NE(Multipoint_impl().get_multi_point_geometry(), nullptr);
}

TEST(GeometryFromEngine, WrapsEachClassWithoutCopying)
{
    const SpatialReference wgs84(4326);
    const struct
    {
        const char* name;
        std::shared_ptr<Engine::Geometry> engine;
        GeometryType type;
        // type_info cannot be copied, so the row keeps a reference; the object typeid refers to
        // lives until the program ends.
        const std::type_info& impl_class;
    } cases[] = {
        { "point", std::make_shared<Engine::Point>(1, 2), GeometryTypePoint, typeid(Point_impl) },
        { "envelope", std::make_shared<Engine::Envelope>(0, 0, 1, 1), GeometryTypeEnvelope, typeid(Envelope_impl) },
        { "line", std::make_shared<Engine::Line>(0, 0, 1, 1), GeometryTypeLine, typeid(Line_impl) },
        { "multipoint", std::make_shared<Engine::Multi_point>(), GeometryTypeMultiPoint, typeid(Multipoint_impl) },
        { "polyline", engine_path(), GeometryTypePolyline, typeid(Polyline_impl) },
        { "polygon", engine_square(1), GeometryTypePolygon, typeid(Polygon_impl) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Geometry g = geometry_from_engine(c.engine, wgs84);
        // The public value stays a plain Geometry for every kind. The specific class is found only
        // in the implementation it holds.
        EXPECT_EQ(typeid(g), typeid(Geometry));
        EXPECT_EQ(g.type(), c.type);
        const Geometry_impl& impl = *g.get_impl();
        EXPECT_EQ(typeid(impl), c.impl_class);
        // Pointer equality shows that wrapping makes no copy, which is why the shared flag checked
        // below has to be set: a later edit must know to clone first.
        EXPECT_EQ(g.get_impl()->get_geometry(), c.engine);
        EXPECT_EQ(g.spatialReference(), wgs84);
        EXPECT_TRUE(g.get_impl()->is_engine_shared());
    }
    // With no engine geometry the reference passed in is dropped too, but the value still holds an
    // implementation, so get_impl() can be dereferenced.
    const Geometry none = geometry_from_engine(nullptr, wgs84);
    EXPECT_TRUE(none.isNull());
    EXPECT_FALSE(none.get_impl() == nullptr);
    EXPECT_EQ(none.type(), GeometryTypeGeometry);
    EXPECT_TRUE(none.spatialReference().isEmpty());
}

// A wrapped engine geometry belongs to its owner (a graphic, a feature, a
// result): an edit through the public value, moved or copied, changes a
// clone and leaves the owner's object as it was.
TEST(GeometryFromEngine, EditsNeverReachTheOwnersGeometry)
{
    // Each lambda has its own type, so the explicit std::function lets auto deduce a single
    // initializer_list. The edits cover moving, replacing, adding and removing vertices as well as
    // emptying.
    const auto edits = {
        std::function<void(Polygon&)>([](Polygon& p) { p.setXY(0, 10, 10); }),
        std::function<void(Polygon&)>([](Polygon& p) { p.setPoint(1, Point(7, 7)); }),
        std::function<void(Polygon&)>([](Polygon& p) { p.lineTo(9, 9); }),
        std::function<void(Polygon&)>([](Polygon& p) { p.removePath(0); }),
        std::function<void(Polygon&)>([](Polygon& p) { p.setEmpty(); }),
    };
    int index = 0;
    for (const auto& edit : edits) {
        SCOPED_TRACE(index++);
        const std::shared_ptr<Engine::Polygon> owned = engine_square(2);
        // A snapshot taken before the edits, since comparing owned with itself afterwards would
        // prove nothing.
        const std::unique_ptr<Engine::Geometry> before = owned->clone();

        // No other public value holds this implementation, so counting holders of the value would
        // not reveal that owned belongs to someone else. The engine-shared flag carries that fact
        // and must be false once the edit has made a clone.
        Polygon moved(geometry_from_engine(owned, SpatialReference(4326)));
        edit(moved);
        EXPECT_NE(moved.get_impl()->get_geometry(), owned);
        EXPECT_FALSE(moved.get_impl()->is_engine_shared());

        const Geometry wrapped = geometry_from_engine(owned, SpatialReference(4326));
        Polygon copied(wrapped);
        edit(copied);
        // Editing the copy must leave the value it came from still pointing at the owner's object,
        // not at a clone.
        EXPECT_EQ(wrapped.get_impl()->get_geometry(), owned);

        EXPECT_TRUE(owned->equals(*before));
        // Guards against an edit that does nothing, which would satisfy the checks on owned
        // without testing them.
        EXPECT_FALSE(copied.equals(Polygon(wrapped)));
    }

    // setEmpty on the wrapped value itself.
    const std::shared_ptr<Engine::Polygon> owned = engine_square(2);
    Geometry wrapped = geometry_from_engine(owned, SpatialReference(4326));
    wrapped.setEmpty();
    EXPECT_TRUE(wrapped.isEmpty());
    EXPECT_FALSE(owned->is_empty());
    EXPECT_EQ(owned->get_point_count(), 4);
}

// The clone a value makes is its own: later edits at count 1 change it in
// place, without another copy.
TEST(GeometryFromEngine, CloneOnlyOnce)
{
    Polygon polygon(geometry_from_engine(engine_square(2), SpatialReference()));
    // The first edit replaces the shared engine geometry, so the pointers to compare are taken
    // only after it.
    polygon.setXY(0, 1, 1);
    const Geometry_impl* own = polygon.get_impl();
    // This local pointer is a second holder of the engine geometry, and the later edits must still
    // work in place: an extra holder of the engine object does not by itself cause another copy.
    const std::shared_ptr<Engine::Geometry> engine = own->get_geometry();
    polygon.setXY(1, 2, 2);
    polygon.lineTo(5, 5);
    EXPECT_EQ(polygon.get_impl(), own);
    EXPECT_EQ(polygon.get_impl()->get_geometry(), engine);
    // Four vertices from the square plus the one added by lineTo; setXY moves vertices without
    // adding any.
    EXPECT_EQ(polygon.pointCount(), 5);
}

TEST(LineAxisIntersection, CrossesLiesOnOrMisses)
{
    const struct
    {
        const char* name;
        Engine::Line line;
        // True means a line of constant y, with x as the answer; false means constant x, with y as
        // the answer.
        bool horizontal;
        double value;
        // 1 is a crossing, 0 a miss, and -1 a segment lying along the axis line, where no single
        // point can be given.
        int count;
        double coordinate;
        // The fraction of the way from start to end: on the diagonal to (2, 2), x = 0.5 is reached
        // at 0.5 / 2 = 0.25. Both ends count as crossings, with 0 and 1.
        double parameter;
    } cases[] = {
        { "diagonal at y = 1", Engine::Line(0, 0, 2, 2), true, 1, 1, 1, 0.5 },
        { "diagonal at x = 0.5", Engine::Line(0, 0, 2, 2), false, 0.5, 1, 0.5, 0.25 },
        { "at its start", Engine::Line(0, 0, 2, 4), true, 0, 1, 0, 0 },
        { "at its end", Engine::Line(0, 0, 2, 4), true, 4, 1, 2, 1 },
        { "on the axis line", Engine::Line(0, 1, 4, 1), true, 1, -1, NAN, NAN },
        { "past its end", Engine::Line(0, 0, 2, 2), true, 3, 0, NAN, NAN },
        { "parallel beside", Engine::Line(0, 1, 4, 1), true, 2, 0, NAN, NAN },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto engine = std::make_shared<Engine::Line>(
            c.line.get_start_xy().x, c.line.get_start_xy().y, c.line.get_end_xy().x, c.line.get_end_xy().y);
        const Line_impl line(engine, SpatialReference());
        // Empty vectors grow to hold the answer; longer ones keep their length.
        QVector<double> coordinates;
        // Nine entries of 42 show that the call neither shortens a longer vector nor writes past
        // its first entry.
        QVector<double> parameters(9, 42.0);
        EXPECT_EQ(line.axis_intersection(c.horizontal, c.value, coordinates, parameters), c.count);
        ASSERT_EQ(coordinates.size(), 1);
        ASSERT_EQ(parameters.size(), 9);
        // NaN never equals itself, so the rows without a crossing need isnan in place of a
        // comparison with the table.
        if (c.count == 1) {
            EXPECT_DOUBLE_EQ(coordinates[0], c.coordinate);
            EXPECT_DOUBLE_EQ(parameters[0], c.parameter);
        } else {
            EXPECT_TRUE(std::isnan(coordinates[0]));
            EXPECT_TRUE(std::isnan(parameters[0]));
        }
        EXPECT_EQ(parameters[1], 42.0);
    }
    // A plain segment answers 0 and touches nothing.
    QVector<double> untouched;
    // The line would cross y = 1, so the 0 comes from the plain segment class and not from the
    // shape.
    EXPECT_EQ(Segment_impl(std::make_shared<Engine::Line>(0, 0, 2, 2), SpatialReference())
                  .axis_intersection(true, 1, untouched, untouched),
        0);
    EXPECT_TRUE(untouched.isEmpty());
    // A line without an engine line also answers 0 instead of dereferencing null.
    EXPECT_EQ(Line_impl(nullptr, SpatialReference()).axis_intersection(true, 1, untouched, untouched), 0);
}

TEST(MultipathImplAttributes, ReadAndWriteBySemantics)
{
    Polyline_impl polyline(engine_path(), SpatialReference());
    // z (1) is added by writing it; an unknown semantics is the position.
    polyline.set_attribute_double(1, 1, 0, 2.5);
    // The arguments are semantics, vertex and ordinate. Writing z on vertex 1 gives the other
    // vertices a z of 0, whereas semantics 2, never written, reads as NaN.
    EXPECT_DOUBLE_EQ(polyline.attribute_as_double(1, 1, 0), 2.5);
    EXPECT_DOUBLE_EQ(polyline.attribute_as_double(1, 0, 0), 0.0);
    EXPECT_TRUE(std::isnan(polyline.attribute_as_double(2, 0, 0)));
    EXPECT_DOUBLE_EQ(polyline.attribute_as_double(99, 1, 1), 4.0);
    polyline.set_attribute_int(3, 2, 0, 17);
    EXPECT_EQ(polyline.attribute_as_int(3, 2, 0), 17);
    // Falls back to the position as well: ordinate 0 of vertex 2 at (3, 10) is 3.
    EXPECT_EQ(polyline.attribute_as_int(-4, 2, 0), 3);

    Polyline_impl none(nullptr, SpatialReference());
    // Without an engine geometry the write is ignored, and the reads below differ by type: 0 for a
    // double, -1 for an int.
    none.set_attribute_double(1, 0, 0, 1.0);
    EXPECT_EQ(none.attribute_as_double(1, 0, 0), 0.0);
    EXPECT_EQ(none.attribute_as_int(1, 0, 0), -1);

    const Polyline_impl fresh;
    EXPECT_EQ(fresh.point_count(), 0);
    EXPECT_EQ(fresh.path_count(), 0);
}

} // namespace GeometryImplTest
