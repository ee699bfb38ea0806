// The input collections of a solve (feature lists, layer references) and
// stop graphics. Qt's own JSON reader checks what they write.

#include "features/Graphic.h"
#include "geometry/Point.h"
#include "geometry/Polygon.h"
#include "routing/NAFeaturesAsFeature.h"
#include "routing/NAFeaturesAsLayer.h"
#include "routing/NA_features_impl.h"
#include "routing/StopGraphic.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

using namespace VexaRuntimeQt;

namespace {

// EXPECT rather than ASSERT, since ASSERT can only be used in a function returning void. Text that
// is not a JSON object is reported with its content, and the caller then goes on with an empty
// object, so its own checks fail too.
QJsonObject object_of(const QString& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    EXPECT_TRUE(document.isObject()) << qPrintable(text);
    return document.object();
}

// One closed ring of side 1. The closing line repeats the start point, so the four corners are
// written as five points, the number the layer test counts in "rings".
Polygon square(const SpatialReference& sr)
{
    Polygon polygon;
    polygon.setSpatialReference(sr);
    polygon.startPath(0, 0);
    polygon.lineTo(1, 0);
    polygon.lineTo(1, 1);
    polygon.lineTo(0, 1);
    polygon.closePathWithLine();
    return polygon;
}

} // namespace

TEST(NAFeaturesTest, CompressedListIsFixedPointPairsWithoutTrailingSeparator)
{
    QObject owner;
    // Declared after the owner of the stops, so the list is destroyed first and its pointers stay
    // valid for its whole life.
    NAFeaturesAsFeature list;
    list.setCompressedRequest(true);
    // The null between the two stops must leave no trace: neither an empty pair nor a second
    // semicolon.
    list.setFeatures({ new StopGraphic(Point(1, 2), &owner), nullptr, new StopGraphic(Point(3.5, 4), &owner) });
    // A comma separates the coordinates of a point and a semicolon the points. Every number has
    // fourteen decimals, whole ones included, so 3.5 becomes 3.50000000000000.
    EXPECT_EQ(list.json(), "1.00000000000000,2.00000000000000;3.50000000000000,4.00000000000000");
    // With hasZ on, the z value follows as a third number in the same fixed form.
    list.setHasZ(true);
    list.setFeatures({ new StopGraphic(Point(1, 2, -0.25), &owner) });
    EXPECT_EQ(list.json(), "1.00000000000000,2.00000000000000,-0.25000000000000");
    list.clearFeatures();
    // Without stops the compressed form is the empty string, not an object with a type as in the
    // uncompressed form.
    EXPECT_EQ(list.json(), "");
}

TEST(NAFeaturesTest, FeatureListObjectHasOnlyWhatIsSet)
{
    NAFeaturesAsFeature list;
    // hasZ is written even when false, while the url, the features and the locate flag appear only
    // once they are set.
    EXPECT_EQ(list.json(), R"({"hasZ":false,"type":"features"})");

    QObject owner;
    list.addFeatures({ nullptr, new StopGraphic(Point(1, 2, SpatialReference(3857)), { { "Name", "A" } }, &owner) });
    list.addFeature(nullptr);
    list.setUrl("https://example.invalid/stops");
    list.setDoNotLocateOnRestrictedElements(true);
    ASSERT_EQ(list.features().size(), 2); // addFeatures skips the null, addFeature keeps it
    const QJsonObject written = object_of(list.json());
    // QJsonObject returns its keys sorted, so the expected names must stay in alphabetical order.
    // This checks which members exist, not the order they were written in.
    EXPECT_EQ(written.keys(), (QStringList { "doNotLocateOnRestrictedElements", "features", "hasZ", "type", "url" }));
    const QJsonArray features = written.value("features").toArray();
    // The list holds two entries, but the null kept by addFeature gets no element in the array,
    // not even a JSON null.
    ASSERT_EQ(features.size(), 1);
    // Written without spatial reference: the request states it once.
    EXPECT_EQ(features.at(0).toObject(),
        object_of(R"({"attributes":{"Name":"A"},"geometry":{"x":1,"y":2}})"));
}

TEST(NAFeaturesTest, LayerReferenceWritesFilterAsGeometryAndRelationship)
{
    NAFeaturesAsLayer layer;
    layer.setLayerName("Stops");
    // Unlike the feature list, a layer reference has no hasZ member.
    EXPECT_EQ(layer.json(), R"({"layerName":"Stops","type":"layer"})");

    SpatialFilter filter;
    filter.setGeometry(square(SpatialReference(4326)));
    filter.setSpatialRelationship(SpatialRelationshipWithin);
    layer.setSpatialFilter(filter);
    layer.setWhere("Kind = 'depot'");
    const QJsonObject written = object_of(layer.json());
    EXPECT_EQ(written.value("spatialRel").toString(), "vexaSpatialRelWithin");
    EXPECT_EQ(written.value("where").toString(), "Kind = 'depot'");
    // The first index picks the ring, and the size counts its points: four corners plus the
    // repeated start.
    EXPECT_EQ(written.value("geometry").toObject().value("rings").toArray().at(0).toArray().size(), 5);
    EXPECT_FALSE(written.contains("doNotLocateOnRestrictedElements"));

    // A filter whose geometry is empty writes neither member.
    layer.setSpatialFilter(SpatialFilter());
    layer.setDoNotLocateOnRestrictedElements(true);
    // Replacing the filter drops both "geometry" and "spatialRel", while the name and the where
    // clause set earlier stay. The flag appears now that it is true.
    EXPECT_EQ(object_of(layer.json()).keys(),
        (QStringList { "doNotLocateOnRestrictedElements", "layerName", "type", "where" }));
}

TEST(NAFeaturesTest, BaseImplementationWritesNothingAndKindsAreFixed)
{
    NAFeatures base(new NA_features_impl(7), nullptr);
    EXPECT_EQ(base.json(), "");
    // The impl was created without a parent, so it is the public object's constructor that adopts
    // it.
    EXPECT_EQ(base.get_impl()->parent(), &base);
    // The temporary lives until the end of the full statement, so its impl is still there when the
    // kind is read. Don't split this into a stored pointer.
    EXPECT_EQ(NAFeaturesAsLayer().get_impl()->kind(), 1);
    EXPECT_EQ(NAFeaturesAsFeature().get_impl()->kind(), 2);
}

TEST(StopGraphicTest, PropertiesLiveInAttributesAndEmptyValuesRemoveThem)
{
    StopGraphic stop(Point(1, 2), nullptr);
    stop.setName("Depot");
    stop.setRouteName("R1");
    stop.setSequence(3);
    stop.setTimeWindowStart(1000);
    stop.setTimeWindowEnd(2000);
    // Comparing the whole map also shows that the setters add no other keys.
    EXPECT_EQ(stop.attributes(),
        (QVariantMap { { "Name", "Depot" }, { "RouteName", "R1" }, { "Sequence", 3 },
            { "TimeWindowStart", qint64(1000) }, { "TimeWindowEnd", qint64(2000) } }));
    EXPECT_EQ(stop.name(), "Depot");
    EXPECT_EQ(stop.sequence(), 3);
    EXPECT_EQ(stop.timeWindowEnd(), 2000);

    stop.setName("");
    stop.setRouteName("");
    stop.setSequence(0);
    stop.setTimeWindowStart(0);
    // A negative time counts as unset just like zero: the entry is removed and -5 is not stored.
    stop.setTimeWindowEnd(-5);
    // The keys themselves must be gone. The getters below then answer 0 or an empty string for the
    // missing entries.
    EXPECT_TRUE(stop.attributes().isEmpty());
    EXPECT_EQ(stop.sequence(), 0);
    EXPECT_EQ(stop.name(), "");
    EXPECT_EQ(stop.timeWindowStart(), 0);
    stop.setSequence(1);
    EXPECT_EQ(stop.sequence(), 1);
}

TEST(StopGraphicTest, CloneIsAnIndependentStop)
{
    QObject owner;
    StopGraphic source(Point(5, 6, SpatialReference(4326)), { { "Name", "A" }, { "Sequence", 2 } }, nullptr);
    Feature* instance = source.createInstance(&owner);
    auto* copy = qobject_cast<StopGraphic*>(instance);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), &owner);
    // The cast above would also accept a subclass, so the class name pins the exact type.
    EXPECT_STREQ(copy->metaObject()->className(), "VexaRuntimeQt::StopGraphic");
    EXPECT_EQ(copy->attributes(), source.attributes());
    EXPECT_EQ(Point(copy->geometry()).x(), 5);
    EXPECT_EQ(copy->spatialReference().wkid(), 4326);

    // Changing both the attributes and the geometry of the copy shows that neither is shared with
    // the source.
    copy->setName("B");
    copy->setGeometry(Point(7, 8, SpatialReference(4326)));
    EXPECT_EQ(source.name(), "A");
    EXPECT_EQ(Point(source.geometry()).x(), 5);
    // The clone is made without a parent, so the caller has to delete it.
    const std::unique_ptr<StopGraphic> second(source.clone());
    EXPECT_EQ(second->name(), "A");
}
