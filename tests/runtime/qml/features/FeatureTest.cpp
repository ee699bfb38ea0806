// The plain feature: ids, attribute writes and their signals, geometry
// wrappers, JSON, a public feature that goes first, and its wrapper.

#include "FeaturesFixture.h"

#include "features/QmlFeature.h"
#include "features/QmlFeatureFactory.h"
#include "geometry/QmlGeometry.h"

#include "features/Feature.h"

#include <QSignalSpy>

// Writes to a QmlFeature, reads it back and records which signals each write raises. The feature
// is first made on its own, then by QmlFeatureFactory over a public feature that the test deletes,
// and last from QML text. Geometry wrappers and factory wrappers are new objects on each call, so
// the tests hold them in unique_ptr.
TEST_F(FeaturesFixture, featureAttributesGeometryAndJson)
{
    QmlFeature feature;
    EXPECT_EQ(feature.uniqueId(), QStringLiteral("-1"));
    QSignalSpy attributes(&feature, &QmlFeature::attributesChanged);
    QSignalSpy geometry(&feature, &QmlFeature::geometryChanged);

    feature.setAttributes({ { "a", 1 }, { "b", "x" } });
    EXPECT_EQ(attributes.count(), 1);
    feature.setAttributeValue("a", 2);
    feature.removeAttribute("b");
    EXPECT_EQ(attributes.count(), 1) << "per-value writes notify no binding";
    EXPECT_EQ(feature.attributes(), (QVariantMap { { "a", 2 } }));
    EXPECT_EQ(feature.typedAttributes(), feature.attributes());
    EXPECT_EQ(feature.typedAttributeValue("a"), QVariant(2));
    EXPECT_EQ(feature.attributeNames(), QStringList { "a" });

    // Two spies can count but not tell which signal came first, so both handlers write into one
    // list.
    QStringList order;
    QObject::connect(&feature, &QmlFeature::attributesChanged, [&] { order << "attributes"; });
    QObject::connect(&feature, &QmlFeature::geometryChanged, [&] { order << "geometry"; });
    feature.setJson(QVariantMap {
        { "attributes", QVariantMap { { "c", 3 } } }, { "geometry", QVariantMap { { "x", 5 }, { "y", 6 } } } });
    EXPECT_EQ(order, (QStringList { "attributes", "geometry" }));
    // setJson replaces the attributes and does not merge them: "a" from before is gone.
    EXPECT_EQ(feature.attributes(), (QVariantMap { { "c", 3 } }));

    std::unique_ptr<QmlGeometry> first(feature.geometry());
    std::unique_ptr<QmlGeometry> second(feature.geometry());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get()) << "a new wrapper per read";
    EXPECT_EQ(first->json().value("x").toDouble(), 5);
    EXPECT_EQ(feature.json().value("attributes").toMap(), (QVariantMap { { "c", 3 } }));

    feature.setGeometry(nullptr);
    // One signal came from setJson and one from this call, so clearing the geometry notifies as
    // well.
    EXPECT_EQ(geometry.count(), 2);
}

TEST_F(FeaturesFixture, aFeatureWhosePublicFeatureDiesAnswersEmptyValues)
{
    // It has no parent and is deleted by hand below, while both wrappers still point to it. They
    // must notice that and must not delete it themselves.
    auto* rtFeature = new VexaRuntimeQt::Feature;
    rtFeature->setAttributes({ { "a", 1 } });
    std::unique_ptr<QmlFeature> first(QmlFeatureFactory::wrapFeature(rtFeature, nullptr));
    std::unique_ptr<QmlFeature> second(QmlFeatureFactory::wrapFeature(rtFeature, nullptr));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get()) << "features keep no registry entry";
    EXPECT_EQ(QQmlEngine::objectOwnership(first.get()), QQmlEngine::JavaScriptOwnership);
    EXPECT_EQ(first->attributes().value("a"), QVariant(1));
    EXPECT_EQ(QmlFeatureFactory::wrapFeature(nullptr, nullptr), nullptr);

    delete rtFeature;
    // A live feature without an id answered "-1" in the test above; the empty text is kept for a
    // feature that is gone.
    EXPECT_EQ(first->uniqueId(), QString()) << "no feature, no id";
    EXPECT_TRUE(first->attributes().isEmpty());
    EXPECT_FALSE(first->attributeValue("a").isValid());
    EXPECT_EQ(first->geometry(), nullptr);
    QSignalSpy attributes(first.get(), &QmlFeature::attributesChanged);
    // With no feature behind the wrapper a write has no effect, so it must not tell bindings that
    // something changed.
    first->setAttributes({ { "b", 2 } });
    first->setJson({ { "attributes", QVariantMap {} } });
    EXPECT_EQ(attributes.count(), 0);
}

TEST_F(FeaturesFixture, featureFromQml)
{
    // The parentheses make QML read the braces as an object literal and not as a block of
    // statements.
    auto* feature = make<QmlFeature>(
        QStringLiteral("Feature { attributes: ({ name: \"n\", count: 3 }); geometry: Point { x: 1; y: 2 } }"));
    ASSERT_TRUE(feature);
    EXPECT_EQ(feature->attributeValue("count"), QVariant(3));
    std::unique_ptr<QmlGeometry> geometry(feature->geometry());
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->json().value("y").toDouble(), 2);
}
