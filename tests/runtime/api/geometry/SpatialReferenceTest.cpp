/*
 * Checks SpatialReference, the public value type, against the geometry engine it wraps: how a
 * reference is made, compared, copied, written, read back and asked for its unit, geographic
 * system, pannable extent and military grid texts. Most tests walk a table of cases, and
 * SCOPED_TRACE puts the failing row into the message. The tests share no changing state, so they
 * can run in any order; several reuse the one constant text below. Two numbers recur: -1 is the id
 * of an empty reference, while 0 is the id of a valid system that has none.
 */
#include "geometry/SpatialReference.h"
#include "geometry/Envelope.h"
#include "geometry/GeometryEngine.h"
#include "geometry/MgrsConversionMode.h"
#include "geometry/Point.h"
#include "geometry/Spatial_reference_impl.h"
#include "geometry/geometry_json.h"

#include "core/AngularUnit.h"
#include "core/LinearUnit.h"
#include "core/variant_to_json.h"

#include "geometry/spatial_reference/Spatial_reference.h"

#include <gtest/gtest.h>

#include <QScopedPointer>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace VexaRuntimeQt;

namespace SpatialReferenceTest {

// A projected system known by its text only: no authority, so no id.
const char* const custom_transverse_mercator
    = "PROJCS[\"Custom_Transverse_Mercator\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\","
      "SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],"
      "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],"
      "PARAMETER[\"False_Easting\",500000.0],PARAMETER[\"False_Northing\",0.0],"
      "PARAMETER[\"Central_Meridian\",17.5],PARAMETER[\"Scale_Factor\",0.9996],"
      "PARAMETER[\"Latitude_Of_Origin\",0.0],UNIT[\"Meter\",1.0]]";

// Returns the source after its contents went to target. The emptied value is then handed out of
// the function, so it must also stand being moved or copied with nothing in it.
SpatialReference moved_from()
{
    SpatialReference source(4326);
    SpatialReference target(std::move(source));
    return source; // NOLINT(bugprone-use-after-move): the empty value is the case
}

// Every way to an empty reference answers the same, and none raises.
TEST(SpatialReferenceEmpty, AnswersTheNoneColumn)
{
    // A typed null selects the constructor that takes a unit; the bare literal would leave that
    // choice to overload resolution.
    const LinearUnit* no_unit = nullptr;
    const struct
    {
        const char* name;
        // The rows hold makers instead of finished references, so that construction itself runs
        // inside the loop, under the trace that names the row.
        std::function<SpatialReference()> make;
    } cases[] = {
        { "default", [] { return SpatialReference(); } },
        { "id -1", [] { return SpatialReference(-1); } },
        { "unknown id", [] { return SpatialReference(987654); } },
        { "id 0", [] { return SpatialReference(0); } },
        { "INT_MAX", [] { return SpatialReference(2147483647); } },
        { "text the engine cannot parse", [] { return SpatialReference(QStringLiteral("PROJCS[\"broken\"")); } },
        { "empty text", [] { return SpatialReference(QString()); } },
        { "null unit", [no_unit] { return SpatialReference(no_unit); } },
        { "moved from", moved_from },
        { "set empty",
            [] {
                // Starts from a valid system, so that the emptiness can only come from setEmpty.
                SpatialReference sr(3857);
                sr.setEmpty();
                return sr;
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SpatialReference sr = c.make();
        EXPECT_TRUE(sr.isEmpty());
        // An empty reference gives -1 and not 0, because 0 is what a valid text-only or local
        // system answers.
        EXPECT_EQ(sr.wkid(), -1);
        EXPECT_EQ(sr.latestWkid(), -1);
        EXPECT_EQ(sr.oldWkid(), -1);
        EXPECT_EQ(sr.wkt(), QString());
        EXPECT_EQ(sr.extendedWkt(1), QString());
        // NaN is unequal even to itself, so an equality check could never pass here.
        EXPECT_TRUE(std::isnan(sr.tolerance()));
        // Code 1 is also the answer of a local system, so the type cannot tell an empty reference
        // from a local one; isEmpty has to be asked.
        EXPECT_EQ(sr.coordinateSystemType(), 1);
        EXPECT_FALSE(sr.isWgs84());
        EXPECT_FALSE(sr.isAnyWebMercator());
        EXPECT_FALSE(sr.isPannable());
        EXPECT_EQ(sr.unit(), nullptr);
        EXPECT_EQ(sr.toJson(), QString());
        EXPECT_TRUE(sr.gcs().isEmpty());
        const Envelope extent = sr.pannableExtent();
        EXPECT_TRUE(extent.isEmpty());
        EXPECT_TRUE(extent.spatialReference().isEmpty());
        EXPECT_TRUE(sr.toMilitaryGrid(MgrsConversionModeAutomatic, 5, false, false, { Point(1, 2) }).isEmpty());
        // The grid text is well formed, so the empty list is due to the reference and not to the
        // input.
        EXPECT_TRUE(sr.fromMilitaryGrid({ QStringLiteral("31UDQ4825111932") }, MgrsConversionModeAutomatic).isEmpty());
        EXPECT_TRUE(sr.get_spatial_reference() == nullptr);
        EXPECT_TRUE(sr == SpatialReference());
    }
}

// The engine's type codes (1 geographic, 2 projected, 0 local) map to the
// public ones (0, 2, 1).
TEST(SpatialReferenceKinds, IdsTextsAndUnitsGiveTheirSystems)
{
    QScopedPointer<LinearUnit> foot(new LinearUnit(9002));
    const struct
    {
        const char* name;
        SpatialReference sr;
        int type;
        // The id the reference reports, which may differ from the one asked for: 102100 reports
        // 3857, and a system made from a text or a unit reports 0.
        int wkid;
        bool wgs84;
        bool web_mercator;
    } cases[] = {
        { "4326", SpatialReference(4326), 0, 4326, true, false },
        { "3857", SpatialReference(3857), 2, 3857, false, true },
        { "102100", SpatialReference(102100), 2, 3857, false, true },
        { "2193", SpatialReference(2193), 2, 2193, false, false },
        { "text only", SpatialReference(QString::fromLatin1(custom_transverse_mercator)), 2, 0, false, false },
        { "local in feet", SpatialReference(foot.data()), 1, 0, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.sr.isEmpty());
        EXPECT_EQ(c.sr.coordinateSystemType(), c.type);
        EXPECT_EQ(c.sr.wkid(), c.wkid);
        EXPECT_EQ(c.sr.isWgs84(), c.wgs84);
        EXPECT_EQ(c.sr.isAnyWebMercator(), c.web_mercator);
        EXPECT_GT(c.sr.tolerance(), 0.0);
        // Compares each kind with itself, including the last two rows, which have no id that could
        // settle the question.
        EXPECT_EQ(c.sr, c.sr);
    }
    // The engine files the retired web Mercator id under its successor and
    // keeps the id asked for as the old one.
    EXPECT_EQ(SpatialReference(102100).latestWkid(), 3857);
    EXPECT_EQ(SpatialReference(102100).oldWkid(), 102100);
    EXPECT_EQ(SpatialReference(3857).oldWkid(), 3857);
    EXPECT_EQ(SpatialReference(102100), SpatialReference(3857));
    // The reference was made from an id alone, so this text is supplied by the engine.
    EXPECT_TRUE(SpatialReference(4326).wkt().startsWith(QLatin1String("GEOGCS[\"GCS_WGS_1984\"")));
    EXPECT_TRUE(SpatialReference(QString::fromLatin1(custom_transverse_mercator))
                    .wkt()
                    .contains(QLatin1String("Custom_Transverse_Mercator")));
}

// An empty reference is compared from both sides, since it has no engine object to hand to the
// comparison. Local references are told apart by their unit: foot equals foot, but differs from
// metre and from a projected system.
TEST(SpatialReferenceEquality, EmptiesAreEqualAndTheEngineDecidesTheRest)
{
    QScopedPointer<LinearUnit> foot(new LinearUnit(9002));
    QScopedPointer<LinearUnit> metre(new LinearUnit(9001));
    EXPECT_TRUE(SpatialReference() == SpatialReference(-1));
    EXPECT_FALSE(SpatialReference() == SpatialReference(4326));
    EXPECT_FALSE(SpatialReference(4326) == SpatialReference());
    EXPECT_TRUE(SpatialReference() != SpatialReference(4326));
    EXPECT_TRUE(SpatialReference(4326) == SpatialReference(4326));
    EXPECT_TRUE(SpatialReference(4326) != SpatialReference(3857));
    EXPECT_TRUE(SpatialReference(foot.data()) == SpatialReference(foot.data()));
    EXPECT_TRUE(SpatialReference(foot.data()) != SpatialReference(metre.data()));
    EXPECT_TRUE(SpatialReference(foot.data()) != SpatialReference(2193));
}

// Copies share one implementation until one of them changes: emptying,
// reading JSON and making the unit each leave the other copies as they were.
TEST(SpatialReferenceValue, CopiesShareUntilOneChangesAndMovesEmptyTheSource)
{
    const struct
    {
        const char* name;
        std::function<void(SpatialReference&)> change;
    } changes[] = {
        { "setEmpty", [](SpatialReference& sr) { sr.setEmpty(); } },
        { "fromJson", [](SpatialReference& sr) { sr.fromJson(QStringLiteral("{\"wkid\":3857}")); } },
        { "unit", [](SpatialReference& sr) { EXPECT_NE(sr.unit(), nullptr); } },
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        const SpatialReference original(4326);
        SpatialReference copy(original);
        SpatialReference assigned;
        assigned = original;
        // The shared pointers are checked before the change as well. Without this, the inequality
        // after it would also hold for a type that copies everything at once.
        EXPECT_EQ(copy.get_impl(), original.get_impl());
        EXPECT_EQ(assigned.get_impl(), original.get_impl());
        c.change(copy);
        EXPECT_NE(copy.get_impl(), original.get_impl());
        // Only the changed copy leaves; the two untouched references still share the first
        // implementation.
        EXPECT_EQ(assigned.get_impl(), original.get_impl());
        EXPECT_EQ(original.wkid(), 4326);
        // In the unit row this shows that the copy took its own implementation before the unit was
        // made, and not after.
        EXPECT_EQ(original.get_impl()->held_unit(), nullptr);
    }

    SpatialReference original(4326);
    // The second name makes the next line a self-assignment without writing it as one, which
    // compilers may warn about. The value must survive it.
    const SpatialReference& same = original;
    original = same;
    EXPECT_EQ(original.wkid(), 4326);

    SpatialReference target(std::move(original));
    EXPECT_EQ(target.wkid(), 4326);
    EXPECT_TRUE(original.isEmpty()); // NOLINT(bugprone-use-after-move)
    // Moving a value onto itself must keep it. An assignment that takes the contents and then
    // empties its source would leave target empty here.
    SpatialReference& alias = target;
    target = std::move(alias);
    EXPECT_EQ(target.wkid(), 4326);

    // A moved-from value takes a reference again.
    original.fromJson(QStringLiteral("{\"wkid\":3857}"));
    EXPECT_EQ(original.wkid(), 3857);
}

// The id decides whenever it names a system, whatever the text says; the text is read only when
// the id gives none. Both orders of the keys occur in the table, so the order in the JSON does not
// matter.
TEST(SpatialReferenceJson, WritesIdThenTextAndReadsTheIdFirst)
{
    const SpatialReference wgs84(4326);
    const QString json = wgs84.toJson();
    // Fixes the order in which the keys are written, id before text. Only the start is compared,
    // as the rest of the text is the engine's.
    EXPECT_TRUE(json.startsWith(QLatin1String("{\"wkid\":4326,\"wkt\":\"GEOGCS[")));
    SpatialReference read;
    read.fromJson(json);
    EXPECT_EQ(read, wgs84);

    const struct
    {
        const char* json;
        // The id expected after reading, with -1 for an empty reference. A number in quotes or
        // with a zero fraction still counts as an id, 102100 comes back as its successor 3857,
        // latestWkid alone is not read, and 99999999999 is beyond the int maximum of 2147483647
        // and gives no system.
        int wkid;
    } cases[] = {
        { "{\"wkid\":3857,\"wkt\":\"GEOGCS[\\\"GCS_WGS_1984\\\"]\"}", 3857 },
        { "{\"wkt\":\"garbage\",\"wkid\":2193}", 2193 },
        { "{\"wkid\":\"4326\"}", 4326 },
        { "{\"wkid\":4326.0}", 4326 },
        { "{\"latestWkid\":3857,\"wkid\":102100}", 3857 },
        { "{\"latestWkid\":3857}", -1 },
        { "{\"wkid\":\"web\"}", -1 },
        { "{\"wkid\":99999999999}", -1 },
        { "{\"wkid\":null,\"wkt\":\"GEOGCS\"}", -1 },
        { "{\"wkt\":\"not a system\"}", -1 },
        { "{}", -1 },
        { "", -1 },
        { "[4326]", -1 },
        { "{\"wkid\":", -1 },
        { "not json", -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Starts from a filled reference, so that unreadable JSON must empty it and not leave the
        // old system standing: reading {} turns 4326 into -1.
        SpatialReference sr(4326);
        sr.fromJson(QString::fromLatin1(c.json));
        EXPECT_EQ(sr.wkid(), c.wkid);
        EXPECT_EQ(sr.isEmpty(), c.wkid == -1);
    }

    // A system known by its text alone is written with id 0, which names
    // none: its text is read instead, so the JSON reads back.
    const SpatialReference custom(QString::fromLatin1(custom_transverse_mercator));
    EXPECT_TRUE(custom.toJson().startsWith(QLatin1String("{\"wkid\":0,\"wkt\":\"PROJCS[")));
    SpatialReference custom_read(4326);
    custom_read.fromJson(custom.toJson());
    EXPECT_EQ(custom_read, custom);
    // The engine does not know id 987654, which gives an empty reference when used alone. The text
    // beside it must therefore be read, and it yields 3857.
    const QVariantMap unknown_id { { QStringLiteral("wkid"), 987654 },
        { QStringLiteral("wkt"), SpatialReference(3857).wkt() } };
    custom_read.fromJson(variant_map_to_json(unknown_id));
    EXPECT_EQ(custom_read, SpatialReference(3857));

    SpatialReference from_text;
    // Cutting the id out of the written JSON leaves the text alone, which must lead to a system
    // equal to the one made from the id.
    from_text.fromJson(SpatialReference(2193).toJson().replace(QLatin1String("\"wkid\":2193,"), QString()));
    EXPECT_EQ(from_text, SpatialReference(2193));
}

// A system whose false easting is a number at an end of the double range, as
// a service's JSON may carry: each road through its text writes the number
// in a form that the C library's strtod reads back as that very number.
TEST(SpatialReferenceText, NumbersAtTheEndsOfTheRangeReadBackThroughEveryRoad)
{
    // The largest double, its negative and its neighbour below, the smallest normal and subnormal
    // values, and one ordinary fraction that needs many digits.
    const double values[] = {
        std::numeric_limits<double>::max(),
        -std::numeric_limits<double>::max(),
        1.7976931348623155e308,
        std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(),
        0.0749215322599800636,
    };
    const QString key = QStringLiteral("PARAMETER[\"False_Easting\",");
    for (const double value : values) {
        SCOPED_TRACE(value);
        QString wkt = QString::fromLatin1(custom_transverse_mercator);
        // Seventeen significant digits identify every double. Fewer can leave the range: the
        // largest double cut to 15 digits is 1.79769313486232e308, which is above the maximum and
        // reads back as infinity.
        wkt.replace(QStringLiteral("500000.0"), QString::number(value, 'g', 17));
        const SpatialReference sr(wkt);
        // Stops the test here, because everything below searches the text of this reference.
        ASSERT_FALSE(sr.isEmpty());
        const QString written = sr.wkt();
        // indexOf answers -1 when the key is missing, which makes start one less than the length
        // of the key; the next assertion catches exactly that.
        const int start = written.indexOf(key) + key.size();
        ASSERT_GE(start, key.size()) << written.toStdString();
        // Takes what stands between the key and the next closing bracket, such as 500000.0 in the
        // unchanged text.
        const QByteArray number = written.mid(start, written.indexOf(QLatin1Char(']'), start) - start).toLatin1();
        const double back = std::strtod(number.constData(), nullptr);
        // Compares for exact equality on purpose, as a tolerance would hide a lost last digit.
        EXPECT_EQ(back, value) << number.constData();

        SpatialReference read;
        // The second road goes through the reference's own JSON. The texts are compared and not
        // the references, so that a single changed digit shows.
        read.fromJson(sr.toJson());
        EXPECT_EQ(read.wkt(), written);

        // toJson gives a whole JSON object, so it is put in without quotes as the value of the
        // key.
        const QString point = QStringLiteral(R"({"x":1,"y":2,"spatialReference":%1})").arg(sr.toJson());
        EXPECT_EQ(geometry_from_json(point).spatialReference().wkt(), written);

        // The point lies on the central meridian 17.5 and the latitude of origin 0, so its
        // projected x is the false easting itself. Values this extreme may leave no geometry at
        // all, and then there is no reference to compare.
        const Geometry projected = GeometryEngine::project(Point(17.5, 0.0, SpatialReference(4326)), sr);
        if (!projected.isEmpty()) {
            EXPECT_EQ(projected.spatialReference().wkt(), written);
        }
    }
}

// Repeated calls of unit() must give the same pointer, so callers may keep it while the reference
// lives, but must not delete it. A geographic system measures in an angular unit, a projected one
// in a linear unit.
TEST(SpatialReferenceUnit, IsOneObjectOwnedByTheReference)
{
    const struct
    {
        int wkid;
        int unit_wkid;
        const char* class_name;
    } cases[] = {
        { 4326, 9102, "VexaRuntimeQt::AngularUnit" },
        { 3857, 9001, "VexaRuntimeQt::LinearUnit" },
        { 2193, 9001, "VexaRuntimeQt::LinearUnit" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wkid);
        const SpatialReference sr(c.wkid);
        Unit* unit = sr.unit();
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(sr.unit(), unit);
        EXPECT_EQ(unit->wkid(), c.unit_wkid);
        // unit() is declared to return the base type, so the meta-object is asked for the class
        // really made.
        EXPECT_STREQ(unit->metaObject()->className(), c.class_name);
        // A copy makes its own.
        const SpatialReference copy(sr);
        // The reference already holds its unit when it is copied, yet the copy must not hand out
        // that same pointer, which would not outlive the original.
        ASSERT_NE(copy.unit(), nullptr);
        EXPECT_NE(copy.unit(), unit);
        EXPECT_EQ(copy.unit()->wkid(), c.unit_wkid);
    }
}

// The reference keeps a clone of the caller's unit, which the caller may then
// delete: its pointer would dangle.
TEST(SpatialReferenceUnit, ALocalReferenceOutlivesTheCallersUnit)
{
    // A plain pointer, because the test itself deletes the unit halfway through.
    auto* foot = new LinearUnit(9002);
    const SpatialReference local(foot);
    Unit* unit = local.unit();
    ASSERT_NE(unit, nullptr);
    EXPECT_NE(unit, foot);
    EXPECT_EQ(local.unit(), unit);
    delete foot;
    // The caller's unit is gone by now, so these answers can only come from the clone. One foot is
    // 0.3048 metres.
    EXPECT_EQ(local.unit()->wkid(), 9002);
    EXPECT_STREQ(local.unit()->metaObject()->className(), "VexaRuntimeQt::LinearUnit");
    EXPECT_DOUBLE_EQ(local.unit()->baseFactor(), 0.3048);
    // The implementation is the Qt parent of the clone and therefore deletes it together with
    // itself.
    EXPECT_EQ(local.unit()->parent(), local.get_impl().get());

    // A copy takes a clone of the clone; the unit stays through setEmpty.
    SpatialReference copy(local);
    EXPECT_EQ(copy.unit()->wkid(), 9002);
    EXPECT_NE(copy.unit(), local.unit());
    // A unit that is not null does not prove that a reference holds a system: this one is empty
    // and still has its foot, whereas the emptied 3857 reference in the first test has no unit.
    copy.setEmpty();
    EXPECT_TRUE(copy.isEmpty());
    ASSERT_NE(copy.unit(), nullptr);
    EXPECT_EQ(copy.unit()->wkid(), 9002);
}

// A local system has no geographic system, and the engine refuses to say:
// the reference answers an empty one.
TEST(SpatialReferenceGcs, IsTheGeographicSystemOrEmpty)
{
    QScopedPointer<LinearUnit> metre(new LinearUnit(9001));
    EXPECT_EQ(SpatialReference(3857).gcs().wkid(), 4326);
    // The geographic system depends on the projected one and is not 4326 for all of them. A
    // geographic reference, on the next line, is its own answer.
    EXPECT_EQ(SpatialReference(2193).gcs().wkid(), 4167);
    EXPECT_EQ(SpatialReference(4326).gcs(), SpatialReference(4326));
    EXPECT_TRUE(SpatialReference(metre.data()).gcs().isEmpty());
}

TEST(SpatialReferencePannableExtent, WrapsWhereTheSystemWraps)
{
    const SpatialReference mercator(3857);
    ASSERT_TRUE(mercator.isPannable());
    const Envelope extent = mercator.pannableExtent();
    EXPECT_FALSE(extent.isEmpty());
    // Half the equator of the sphere that web Mercator uses: pi times 6378137 is 20037508.34
    // metres. The tolerance is one millimetre.
    EXPECT_NEAR(extent.xMin(), -20037508.342789244, 1e-3);
    EXPECT_NEAR(extent.xMax(), 20037508.342789244, 1e-3);
    EXPECT_EQ(extent.spatialReference(), mercator);

    QScopedPointer<LinearUnit> metre(new LinearUnit(9001));
    // The braced list keeps both references alive for the whole loop. Neither system wraps, so the
    // extent must be empty and not some partial range.
    for (const SpatialReference& refused : { SpatialReference(2193), SpatialReference(metre.data()) }) {
        EXPECT_FALSE(refused.isPannable());
        EXPECT_TRUE(refused.pannableExtent().isEmpty());
    }
}

// The two directions treat unknown input differently: a mode outside 0 to 4 gives -1, which cannot
// be mistaken for the flags 0 of mode 0, while unknown flags fall back to mode 0.
TEST(MgrsConversionModeFlags, MapBothWays)
{
    const struct
    {
        int mode;
        int flags;
    } modes[] = { { 0, 0 }, { 1, 0x100 }, { 2, 0x200 }, { 3, 0x1100 }, { 4, 0x1200 } };
    for (const auto& m : modes) {
        EXPECT_EQ(mgrs_mode_to_engine_flags(m.mode), m.flags) << m.mode;
        EXPECT_EQ(mgrs_mode_from_engine_flags(m.flags), m.mode) << m.flags;
    }
    for (int outside : { -1, 5, 7, 2147483647 })
        EXPECT_EQ(mgrs_mode_to_engine_flags(outside), -1) << outside;
    // Flags are matched as a whole and not bit by bit: 0x300 contains both 0x100 and 0x200, yet
    // belongs to no mode.
    for (int unknown : { 1, 0x300, 0x8100, -1 })
        EXPECT_EQ(mgrs_mode_from_engine_flags(unknown), 0) << unknown;
}

TEST(SpatialReferenceMilitaryGrid, PointsAndTextsInOrder)
{
    const SpatialReference wgs84(4326);
    // The first point claims 3857 although its numbers are degrees, and the second has no
    // reference. Both must be read in the system of the reference that is called, whatever the
    // points say.
    const QList<Point> points = { Point(2.2945, 48.8582, SpatialReference(3857)), Point(-74.0445, 40.6892) };
    const QStringList texts = wgs84.toMilitaryGrid(MgrsConversionModeNewStyle, 5, false, false, points);
    ASSERT_EQ(texts.size(), 2);
    // Checks only the zone, the band and the two letters of the square, leaving out the digits,
    // which depend on rounding.
    EXPECT_EQ(texts[0].left(5), QStringLiteral("31UDQ"));
    EXPECT_EQ(texts[1].left(5), QStringLiteral("18TWL"));
    // A mode outside 1 to 4 is the automatic one.
    EXPECT_EQ(wgs84.toMilitaryGrid(MgrsConversionMode(7), 5, false, true, points),
        wgs84.toMilitaryGrid(MgrsConversionModeAutomatic, 5, false, true, points));

    const QList<Point> back = wgs84.fromMilitaryGrid(texts, MgrsConversionModeNewStyle);
    ASSERT_EQ(back.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Five digits for each axis resolve one metre, about 1e-5 degrees of latitude, so 1e-4
        // leaves room for the rounding of both conversions.
        EXPECT_NEAR(back[i].x(), points[i].x(), 1e-4) << i;
        EXPECT_NEAR(back[i].y(), points[i].y(), 1e-4) << i;
        // The points come back in the converting reference, even the one that went in with 3857.
        EXPECT_EQ(back[i].spatialReference(), wgs84) << i;
    }

    // A projected reference converts through its geographic system.
    const SpatialReference mercator(3857);
    // Web Mercator metres of the same place as the first point above, hence the same square.
    const QStringList projected
        = mercator.toMilitaryGrid(MgrsConversionModeAutomatic, 5, true, false, { Point(255422.6, 6250835.4) });
    ASSERT_EQ(projected.size(), 1);
    EXPECT_EQ(projected[0].left(5), QStringLiteral("31UDQ"));
}

// The engine's notation errors (an invalid call, a text it cannot convert, a
// negative number of digits) answer an empty list.
TEST(SpatialReferenceMilitaryGrid, EngineRefusalsGiveEmptyLists)
{
    const SpatialReference wgs84(4326);
    QScopedPointer<LinearUnit> metre(new LinearUnit(9001));
    const SpatialReference local(metre.data());
    const QList<Point> points = { Point(2.2945, 48.8582) };
    EXPECT_TRUE(wgs84.toMilitaryGrid(MgrsConversionModeAutomatic, -1, false, false, points).isEmpty());
    EXPECT_TRUE(wgs84.toMilitaryGrid(MgrsConversionModeAutomatic, 5, false, false, {}).isEmpty());
    // A local system has no geographic system to convert through, so it refuses in both
    // directions.
    EXPECT_TRUE(local.toMilitaryGrid(MgrsConversionModeAutomatic, 5, false, false, points).isEmpty());
    EXPECT_TRUE(local.fromMilitaryGrid({ QStringLiteral("31UDQ4825111932") }, MgrsConversionModeAutomatic).isEmpty());
    // One unreadable text empties the whole answer. The caller does not get a shorter list whose
    // entries no longer line up with the texts.
    EXPECT_TRUE(wgs84
                    .fromMilitaryGrid({ QStringLiteral("31UDQ4825111932"), QStringLiteral("not a grid text") },
                        MgrsConversionModeAutomatic)
                    .isEmpty());
    EXPECT_TRUE(wgs84.fromMilitaryGrid({}, MgrsConversionModeAutomatic).isEmpty());
    // Coordinates no grid holds.
    const double nan = std::nan("");
    // The engine may refuse these or write some text; the test asks only that the call returns,
    // with no more than one text for the one point.
    for (const Point& outside : { Point(nan, nan), Point(1e300, 1e300), Point(INFINITY, 0) }) {
        const QStringList texts = wgs84.toMilitaryGrid(MgrsConversionModeAutomatic, 5, false, false, { outside });
        EXPECT_LE(texts.size(), 1);
    }
}

// A null engine object gives an empty reference. Otherwise the very same object is kept, as the
// pointer comparison shows, and not a second one made from its id.
TEST(SpatialReferenceFromEngine, WrapsTheEngineObject)
{
    EXPECT_TRUE(spatial_reference_from_engine(nullptr).isEmpty());
    const auto engine = Vexa_runtimecore::Geometry::Spatial_reference::create(2193);
    const SpatialReference sr = spatial_reference_from_engine(engine);
    EXPECT_EQ(sr.get_spatial_reference(), engine);
    EXPECT_EQ(sr.wkid(), 2193);
    EXPECT_EQ(sr, SpatialReference(2193));
}

} // namespace SpatialReferenceTest
