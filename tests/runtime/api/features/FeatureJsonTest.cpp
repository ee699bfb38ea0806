// Feature and graphic JSON: value typing, what a missing member does, object
// ids, the writer's keys, dates and UUIDs as services read them, projection,
// the graphic's own members, clones and the layer link.

#include "features/Feature.h"
#include "features/Graphic.h"
#include "features/Graphic_impl.h"
#include "features/Graphics_layer_link.h"
#include "features/Stop_graphic_impl.h"

#include "core/json_to_variant.h"
#include "geometry/Point.h"
#include "symbology/SimpleMarkerSymbol.h"

#include "map_renderer/graphic/Graphic_2D.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QUuid>

#include <cmath>
#include <vector>

using namespace VexaRuntimeQt;

namespace FeatureJsonTest {

// Reads written JSON back into a map, so that members can be compared without depending on their
// order in the text. A text that does not parse is recorded as a failure, but the caller goes on
// with the map as it is, because ASSERT cannot be used in a function that returns a value.
QVariantMap object_of(const QString& json)
{
    QVariantMap map;
    EXPECT_TRUE(json_to_variant_map(map, json)) << json.toStdString();
    return map;
}

// Whole numbers take the smallest of Int and LongLong that holds them, and Double beyond that. A
// point or an exponent makes a Double at once.
TEST(FeatureJsonTest, NumbersAreTypedByTheirText)
{
    struct Case
    {
        // Kept as text so that the spelling reaches the parser unchanged: 1.0 and 1 are equal as
        // numbers but get different kinds.
        const char* number;
        int metatype;
    };
    // The rows sit on both sides of the limits: 2147483647 is the last Int and 2147483648 the
    // first LongLong, while 9223372036854775808 is 2^63, one too many for a signed 64-bit number.
    // 1e400 is beyond the range of a double and still reads as that kind.
    const Case cases[] = {
        { "7", QMetaType::Int },
        { "999999999", QMetaType::Int },
        { "2147483647", QMetaType::Int },
        { "-2147483648", QMetaType::Int },
        { "2147483648", QMetaType::LongLong },
        { "-2147483649", QMetaType::LongLong },
        { "9223372036854775807", QMetaType::LongLong },
        { "9223372036854775808", QMetaType::Double },
        { "1e400", QMetaType::Double },
        { "1.5", QMetaType::Double },
        { "1.0", QMetaType::Double },
        { "2e3", QMetaType::Double },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        Feature feature;
        feature.setJson(QStringLiteral("{\"attributes\":{\"n\":%1}}").arg(QLatin1String(c.number)));
        EXPECT_EQ(static_cast<int>(feature.attributeValue(QStringLiteral("n")).type()), c.metatype);
    }
}

// Objects and arrays are left out of the attributes together with their names. A null keeps its
// name and has no value.
TEST(FeatureJsonTest, AttributesOfEveryKindAndSkippedContainers)
{
    Feature feature;
    feature.setJson(QStringLiteral(
        R"({"attributes":{"big":2147483648,"small":7,"frac":1.5,"text":"a\"\\\u00e9","obj":{},"arr":[1],"nul":null,"yes":true}})"));
    EXPECT_EQ(feature.attributeValue(QStringLiteral("big")), qlonglong(2147483648LL));
    EXPECT_EQ(feature.attributeValue(QStringLiteral("small")), 7);
    EXPECT_EQ(feature.attributeValue(QStringLiteral("frac")), 1.5);
    EXPECT_EQ(feature.attributeValue(QStringLiteral("text")), QStringLiteral("a\"\\\u00e9"));
    EXPECT_EQ(feature.attributeValue(QStringLiteral("yes")), true);
    EXPECT_FALSE(feature.attributeValue(QStringLiteral("nul")).isValid());
    const QStringList names = feature.attributeNames();
    EXPECT_FALSE(names.contains(QStringLiteral("obj")));
    EXPECT_FALSE(names.contains(QStringLiteral("arr")));
    EXPECT_TRUE(names.contains(QStringLiteral("nul")));
}

// Attributes are emptied by a read that brings no usable ones, but the geometry stays until a
// usable one arrives.
TEST(FeatureJsonTest, MissingAttributesClearAndMissingGeometryKeeps)
{
    Feature feature;
    feature.setJson(QStringLiteral(R"({"attributes":{"a":1},"geometry":{"x":1,"y":2}})"));
    ASSERT_EQ(feature.attributeNames().size(), 1);
    ASSERT_EQ(feature.geometry().geometryType(), GeometryTypePoint);

    // The texts are a geometry that cannot be read, an empty object, attributes of the wrong kind
    // and something that is not JSON.
    for (const char* json : { R"({"geometry":{"rings":"bad"}})", "{}", R"({"attributes":5})", "not json" }) {
        SCOPED_TRACE(json);
        // Put back before each text, so that the empty result is the work of this read and not of
        // the one before.
        feature.setAttributes({ { QStringLiteral("a"), 1 } });
        feature.setJson(QString::fromUtf8(json));
        EXPECT_TRUE(feature.attributes().isEmpty());
        EXPECT_EQ(Point(feature.geometry()).x(), 1);
    }
}

// The name of the id field is compared with its letter case, unlike attributeValue. If it is not
// found, or no name is given, the id stays -1.
TEST(FeatureJsonTest, TheObjectIdFieldNamedExactlySetsTheId)
{
    const QString json = QStringLiteral(R"({"attributes":{"OBJECTID":12}})");
    Feature exact;
    exact.setJson(json, SpatialReference(), QStringLiteral("OBJECTID"));
    EXPECT_EQ(exact.uniqueId(), 12);
    Feature other_case;
    other_case.setJson(json, SpatialReference(), QStringLiteral("objectid"));
    EXPECT_EQ(other_case.uniqueId(), -1);
    Feature without;
    without.setJson(json);
    EXPECT_EQ(without.uniqueId(), -1);
}

TEST(FeatureJsonTest, WritingKeysDatesUuidsAndProjection)
{
    Feature empty;
    EXPECT_EQ(empty.toJson(), QStringLiteral("{}"));

    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1500000000123);
    const QUuid uuid("{01234567-89ab-cdef-0123-456789abcdef}");
    const SpatialReference wgs84(4326);
    Feature feature(Point(10, 20, wgs84), { { QStringLiteral("when"), when }, { QStringLiteral("id"), uuid } });
    const QString json = feature.toJson(wgs84);
    // The order of the keys is checked on the text itself, because the map read below sorts its
    // keys and would hide it.
    EXPECT_TRUE(json.startsWith(QLatin1String("{\"attributes\":"))) << json.toStdString();
    const QVariantMap map = object_of(json);
    EXPECT_EQ(map.keys(), (QStringList { "attributes", "geometry" }));
    // Mended: a date is written as the number services read as a date.
    EXPECT_EQ(map.value("attributes").toMap().value("when"), qlonglong(1500000000123LL));
    // JSON has no UUID kind, so it is written as text, in the form with braces that
    // QUuid::toString gives.
    EXPECT_EQ(map.value("attributes").toMap().value("id"), uuid.toString());
    EXPECT_EQ(map.value("geometry").toMap().value("x"), 10);

    // Read back, the date is a number of the 64-bit kind.
    Feature back;
    // Nothing in the JSON marks the number as a date, so reading does not restore a QDateTime:
    // 1500000000123 is too large for an Int and becomes a LongLong.
    back.setJson(json);
    EXPECT_EQ(back.attributeValue(QStringLiteral("when")), qlonglong(1500000000123LL));
    EXPECT_EQ(back.spatialReference().wkid(), 4326);

    // Web Mercator x is the radius times the longitude in radians: 6378137 * 10 * pi / 180 gives
    // 1113194.9079. The written reference has to change along with the coordinates.
    const QVariantMap projected = object_of(feature.toJson(SpatialReference(3857))).value("geometry").toMap();
    EXPECT_NEAR(projected.value("x").toDouble(), 1113194.9079, 1e-3);
    EXPECT_EQ(projected.value("spatialReference").toMap().value("wkid"), 3857);
}

// The reference passed to setJson applies when the geometry brings none of its own. In the second
// read the geometry names 3857, which wins over the 4326 passed in.
TEST(FeatureJsonTest, TheSetSpatialReferenceYieldsToTheGeometrysOwn)
{
    Feature feature;
    feature.setJson(QStringLiteral(R"({"geometry":{"x":1,"y":2}})"), SpatialReference(4326));
    EXPECT_EQ(feature.spatialReference().wkid(), 4326);
    feature.setJson(
        QStringLiteral(R"({"geometry":{"x":1,"y":2,"spatialReference":{"wkid":3857}}})"), SpatialReference(4326));
    EXPECT_EQ(feature.spatialReference().wkid(), 3857);
    // An empty reference keeps the one there is.
    feature.setJson(QStringLiteral(R"({"attributes":{}})"));
    EXPECT_EQ(feature.spatialReference().wkid(), 3857);
}

TEST(FeatureJsonTest, GraphicDefaultsAndItsOwnMembers)
{
    Graphic graphic;
    EXPECT_EQ(graphic.drawOrder(), 0);
    EXPECT_TRUE(graphic.isVisible());
    EXPECT_FALSE(graphic.isSelected());
    EXPECT_EQ(graphic.uniqueId(), -1);
    // An empty symbol writes no "symbol".
    EXPECT_EQ(graphic.toJson(), QStringLiteral("{}"));

    graphic.setJson(QStringLiteral(R"({"drawOrder":4,"selected":true})"));
    EXPECT_EQ(graphic.drawOrder(), 4);
    EXPECT_TRUE(graphic.isSelected());
    EXPECT_TRUE(graphic.isVisible());
    // An absent "selected" keeps the true from before, but a "drawOrder" of the wrong kind falls
    // back to 0 instead of keeping the 4.
    graphic.setJson(QStringLiteral(R"({"visible":false,"drawOrder":"x","symbol":{}})"));
    EXPECT_FALSE(graphic.isVisible());
    EXPECT_EQ(graphic.drawOrder(), 0);
    EXPECT_TRUE(graphic.isSelected());
    EXPECT_TRUE(graphic.symbol().isEmpty());

    graphic.setSymbol(SimpleMarkerSymbol(Qt::red, 8, SimpleMarkerSymbolStyleCircle));
    // The symbol is the sole member written, although the graphic is hidden and selected by now:
    // these states do not survive a round trip through JSON.
    const QVariantMap written = object_of(graphic.toJson());
    EXPECT_EQ(written.keys(), QStringList { "symbol" });
    Graphic read;
    read.setJson(graphic.toJson());
    EXPECT_EQ(read.symbol().type(), graphic.symbol().type());
    EXPECT_FALSE(read.symbol().isEmpty());
}

TEST(FeatureJsonTest, ClonesAreDeepAndKeepTheirClass)
{
    Graphic graphic(Point(1, 2), Symbol(), { { QStringLiteral("a"), 1 } });
    // The caller owns the new instance. It comes as a Feature pointer, so the cast below checks
    // that it is still a Graphic.
    std::unique_ptr<Feature> copy(graphic.createInstance());
    ASSERT_NE(qobject_cast<Graphic*>(copy.get()), nullptr);
    copy->setAttributeValue(QStringLiteral("a"), 2);
    EXPECT_EQ(graphic.attributeValue(QStringLiteral("a")), 1);
    // Separate engine graphics are what keeps the write to the copy from reaching the original.
    EXPECT_NE(copy->engine_graphic(), graphic.engine_graphic());

    Stop_graphic_impl stop(Point(3, 4), { { QStringLiteral("Name"), QStringLiteral("first") } });
    // The same holds one level down: clone is called on the implementation, and the result must
    // not shrink to the base class.
    std::unique_ptr<Feature_impl> stop_copy(stop.clone());
    EXPECT_NE(dynamic_cast<Stop_graphic_impl*>(stop_copy.get()), nullptr);
    EXPECT_EQ(stop_copy->attribute_value(QStringLiteral("name")), QStringLiteral("first"));
}

// Stands in for a layer and notes what it is told. It deletes nothing, so the test alone decides
// when the graphic goes.
struct Recording_link : Graphics_layer_link
{
    void remove_graphic(qint64 id, bool delete_graphic) override { calls.push_back({ id, delete_graphic }); }
    // The id and the delete flag of the calls, in the order they came.
    std::vector<std::pair<qint64, bool>> calls;
};

// The graphic holds a plain pointer to its link, so the link is declared first and outlives it.
// Deleting the graphic must make exactly one call, with the id of its engine graphic.
TEST(FeatureJsonTest, AGraphicOnALayerTakesItselfOffWhenDeleted)
{
    Recording_link link;
    auto* graphic = new Graphic();
    graphic->get_impl()->engine_graphic()->set_id(41);
    graphic->get_graphic_impl()->set_layer(&link);
    delete graphic;
    ASSERT_EQ(link.calls.size(), 1u);
    // The flag is false because the graphic is already being destroyed: a layer that deleted it on
    // this call would do so a second time.
    EXPECT_EQ(link.calls[0], std::make_pair(qint64(41), false));
}

TEST(FeatureJsonTest, HostileTextReadsAsDefaults)
{
    // A hundred thousand nested arrays would exhaust the stack of a parser that calls itself for
    // each level without a limit.
    const QString deep = QString(100000, QLatin1Char('[')) + QString(100000, QLatin1Char(']'));
    // 0xff and 0xfe do not occur in UTF-8, and 0xc3 needs a following byte that 0x28 is not.
    // fromUtf8 puts replacement characters in their place, so the parser gets odd but valid text.
    const QByteArray invalid_utf8("{\"attributes\":{\"\xff\xfe\":\"\xc3\x28\",\"n\":1}}");
    // The checks after the loop pick entries 0 and 3 by position, so new texts belong at the end.
    const QString inputs[] = {
        QStringLiteral("{\"attributes\":{\"deep\":") + deep + QStringLiteral(",\"n\":1}}"),
        QStringLiteral("{\"attributes\":{\"n\":1},\"geometry\":") + deep + QStringLiteral("}"),
        QString::fromUtf8(invalid_utf8),
        QStringLiteral("{\"attributes\":{\"n\":1e999999,\"m\":-1e999999}}"),
        QStringLiteral("{\"attributes\":{\"n\":1"),
        QStringLiteral("{\"geometry\":{\"x\":1e308,\"y\":NaN}}"),
    };
    // No values are compared here: the loop passes when reading each text and writing the result
    // both return.
    for (const QString& input : inputs) {
        Graphic graphic;
        graphic.setJson(input);
        graphic.toJson();
    }
    Feature feature;
    // The overly deep value is dropped on its own, and the member "n" behind it is still read.
    feature.setJson(inputs[0]);
    EXPECT_EQ(feature.attributeNames(), QStringList { QStringLiteral("n") });
    feature.setJson(inputs[3]);
    // 1e999999 is beyond the largest double and becomes infinity instead of failing the read.
    EXPECT_TRUE(std::isinf(feature.attributeValue(QStringLiteral("n")).toDouble()));
}

} // namespace FeatureJsonTest
