// Stops and feature inputs where scripts cannot look: the life of the
// graphics an input lists, detached stops, signal orders of JSON writes,
// list elements out of range, and bad input.

#include "RoutingFixture.h"

#include "../support/SignalOrder.h"

#include "features/QmlGraphic.h"
#include "routing/QmlAttributeParameter.h"
#include "routing/QmlCostAttribute.h"
#include "routing/QmlNAFeaturesAsFeature.h"
#include "routing/QmlNetworkDescription.h"
#include "routing/QmlOnlineRouteTaskParameters.h"
#include "routing/QmlRestrictionAttribute.h"
#include "routing/QmlStopGraphic.h"

#include "features/Graphic.h"
#include "routing/NAFeaturesAsFeature.h"
#include "routing/StopGraphic.h"

#include <QJSValue>
#include <QPointer>
#include <QQmlListReference>

namespace RoutingInputsTest {

using VexaRuntimeQt::Graphic;

// Each test works on both sides of a wrapper: it acts on the QML object and checks the public
// object behind it, or the other way round. Ownership is read from QObject parents, and a QPointer
// that turns null shows that an object died. Wrappers come from QML text where a script or a layer
// has to take part, and are constructed directly elsewhere. List properties are read through
// QQmlListReference. Elements of the feature lists are looked at and left alone, while those of
// the value lists are taken over and deleted by the test.
class QmlRoutingInputs : public RoutingFixture
{
};

// Graphics made from maps belong to the public input, not to the wrapper
// that made them: a wrapper handed out by a parameters read and collected by
// scripts leaves them listed and alive.
TEST_F(QmlRoutingInputs, graphicsOfMapsOutliveTheWrapperThatMadeThem)
{
    // The wrapper that makes the graphics is held by the local variable read alone, so nothing in
    // the script refers to it once the function returns.
    auto* root = make(R"(Item {
        property OnlineRouteTaskParameters parameters: OnlineRouteTaskParameters {}
        property NAFeaturesAsFeature stops: NAFeaturesAsFeature {}
        function addThroughARead() {
            parameters.stops = stops
            var read = parameters.stops
            read.addFeature({ geometry: { x: 1, y: 2 }, attributes: { Name: "A" } })
            read.addFeatures([{ geometry: { x: 3, y: 4 } }])
        }
    })");
    ASSERT_TRUE(root);
    QMetaObject::invokeMethod(root, "addThroughARead");
    // This has to run between the script and the checks, which prove nothing while the reading
    // wrapper may still be alive.
    collect();
    auto* stops = root->property("stops").value<QmlNAFeaturesAsFeature*>();
    // The features are listed by the derived class, so the object the wrapper returns is cast
    // first.
    auto* rtStops = qobject_cast<VexaRuntimeQt::NAFeaturesAsFeature*>(stops->naFeatures());
    const QList<Graphic*> graphics = rtStops->features();
    // One graphic comes from addFeature and one from addFeatures.
    ASSERT_EQ(graphics.size(), 2);
    // The parent decides who deletes the graphic, so it must be the input and not a wrapper.
    for (Graphic* graphic : graphics)
        EXPECT_EQ(graphic->parent(), rtStops);
    QQmlListReference list(stops, "features");
    ASSERT_EQ(list.count(), 2);
    // The list wraps the very graphic the input holds, not a copy.
    EXPECT_EQ(qobject_cast<QmlGraphic*>(list.at(0))->rtGraphic(), graphics.at(0));
    // With two elements the valid indexes are 0 and 1, so 2 and -1 lie just outside. A list of
    // graphics gives null there, unlike the value lists tested further down.
    EXPECT_EQ(list.at(2), nullptr);
    EXPECT_EQ(list.at(-1), nullptr);
}

TEST_F(QmlRoutingInputs, aGraphicItsWrapperOwnedMovesToTheInput)
{
    QmlNAFeaturesAsFeature features;
    QPointer<QmlStopGraphic> stop = new QmlStopGraphic;
    // Both pointers are guarded, so the check after the delete sees null if the public stop died
    // with its wrapper.
    QPointer<VexaRuntimeQt::StopGraphic> rtStop = stop->stopGraphic();
    features.addFeature(QVariant::fromValue<QObject*>(stop.data()));
    // A QObject deletes its children. The public stop survives this only because addFeature gave
    // it the input as its new parent.
    delete stop.data();
    ASSERT_TRUE(rtStop);
    EXPECT_EQ(rtStop->parent(), features.naFeatures());
    QQmlListReference list(&features, "features");
    // The first wrapper is gone, so the list has to make another one, and of the stop type rather
    // than the plain graphic type.
    auto* wrapper = qobject_cast<QmlStopGraphic*>(list.at(0));
    ASSERT_TRUE(wrapper) << "a stop gets a stop wrapper";
    EXPECT_EQ(wrapper->stopGraphic(), rtStop.data());
}

TEST_F(QmlRoutingInputs, aDetachedStopReadsEmptyAndIgnoresWrites)
{
    // The public stop has no parent and is not owned by the wrapper built over it, so the test can
    // delete it and leave the wrapper detached.
    auto* rtStop = new VexaRuntimeQt::StopGraphic(VexaRuntimeQt::Geometry(), nullptr);
    rtStop->setName(QStringLiteral("Depot"));
    rtStop->setSequence(2);
    QmlStopGraphic stop(rtStop, nullptr);
    EXPECT_EQ(stop.name(), QStringLiteral("Depot"));
    // Recording starts before the delete, so a signal caused by the detaching itself would fail
    // the test as well.
    SignalOrder order(&stop);
    delete rtStop;
    EXPECT_EQ(stop.name(), QString());
    EXPECT_EQ(stop.routeName(), QString());
    // The sequence was 2 before the delete; a detached stop gives 0 and does not remember the last
    // value.
    EXPECT_EQ(stop.sequence(), 0);
    EXPECT_EQ(stop.timeWindowStart(), QString());
    EXPECT_EQ(stop.timeWindowEnd(), QString());
    stop.setName(QStringLiteral("Other"));
    stop.setSequence(5);
    stop.setTimeWindowEnd(QStringLiteral("10"));
    // The JSON route must ignore the write just as the single setters do.
    stop.setJson({ { QStringLiteral("attributes"), QVariantMap { { QStringLiteral("Name"), QStringLiteral("x") } } } });
    EXPECT_TRUE(order.names.isEmpty()) << order.names.join(' ').toStdString();
    EXPECT_EQ(stop.name(), QString());
    // There is nothing left to copy, so null is returned instead of an empty stop.
    EXPECT_EQ(stop.clone(), nullptr);
}

TEST_F(QmlRoutingInputs, stopJsonInALayerEmitsTheNineSignalsInOrder)
{
    auto* root = make(R"(Item {
        property GraphicsLayer graphics: GraphicsLayer {}
        property StopGraphic stop: StopGraphic {}
        function add() { return graphics.addGraphic(stop) }
    })");
    ASSERT_TRUE(root);
    QVariant id;
    QMetaObject::invokeMethod(root, "add", Q_RETURN_ARG(QVariant, id));
    // A positive id shows that the layer took the stop; the signals below are those of a stop in a
    // layer.
    ASSERT_GT(id.toString().toLongLong(), 0);
    auto* inLayer = root->property("stop").value<QmlStopGraphic*>();
    ASSERT_TRUE(inLayer);
    // Recording starts after the stop was added, so the signals of adding are not in the list.
    SignalOrder order(inLayer);
    inLayer->setJson({ { QStringLiteral("geometry"), QVariantMap { { "x", 5 }, { "y", 6 } } },
        { QStringLiteral("attributes"), QVariantMap { { "Name", "From JSON" }, { "Sequence", 3 } } } });
    // The JSON holds a geometry, a name and a sequence, yet all nine signals come, including those
    // for the symbol and the route name. Handlers may rely on this order, with objectChanged last.
    EXPECT_EQ(order.names,
        QStringList({ "nameChanged", "routeNameChanged", "sequenceChanged", "timeWindowStartChanged",
            "timeWindowEndChanged", "geometryChanged", "symbolChanged", "attributesChanged", "objectChanged" }));
    EXPECT_EQ(inLayer->name(), QStringLiteral("From JSON"));
    EXPECT_EQ(inLayer->sequence(), 3);
}

TEST_F(QmlRoutingInputs, cloneOwnsItsCopy)
{
    QmlStopGraphic stop;
    stop.setName(QStringLiteral("A"));
    // The clone is made without an owner here, so the test deletes it at the end.
    QPointer<QmlGraphic> copy = stop.clone();
    auto* stopCopy = qobject_cast<QmlStopGraphic*>(copy.data());
    ASSERT_TRUE(stopCopy);
    // The copied public stop is a child of its wrapper, so deleting the wrapper frees both.
    EXPECT_EQ(stopCopy->stopGraphic()->parent(), stopCopy);
    EXPECT_EQ(QmlObject::wrapperOf(stopCopy->stopGraphic()), stopCopy);
    EXPECT_EQ(stopCopy->name(), QStringLiteral("A"));
    delete copy.data();
}

// Out of range the value lists give wrappers of empty values, never null.
TEST_F(QmlRoutingInputs, valueListsGiveEmptyValuesOutOfRange)
{
    QmlNetworkDescription description;
    for (const char* property : { "costAttributes", "restrictionAttributes" }) {
        QQmlListReference list(&description, property);
        // The lists are empty, so even index 0 is out of range in the loop below.
        ASSERT_EQ(list.count(), 0);
        for (int index : { -1, 0, 7 }) {
            // The element belongs to the caller, and the pointer frees it on each turn.
            std::unique_ptr<QObject> element(list.at(index));
            ASSERT_TRUE(element) << property << index;
            EXPECT_EQ(element->property("name").toString(), QString());
        }
    }
    QmlCostAttribute cost(VexaRuntimeQt::CostAttribute(QStringLiteral("Minutes"), 7,
                              { VexaRuntimeQt::AttributeParameter(QStringLiteral("Factor"), QStringLiteral("1")) }),
        nullptr);
    // The unit code 7 given above is spelled as this name.
    EXPECT_EQ(cost.unitsString(), QStringLiteral("vexaNAUMinutes"));
    QQmlListReference parameters(&cost, "parameters");
    ASSERT_EQ(parameters.count(), 1);
    std::unique_ptr<QObject> first(parameters.at(0));
    EXPECT_EQ(first->property("defaultValue").toString(), QStringLiteral("1"));
    // There is one parameter, so index 3 is past the end; the element must exist and have empty
    // texts.
    std::unique_ptr<QObject> past(parameters.at(3));
    ASSERT_TRUE(past);
    EXPECT_EQ(past->property("name").toString(), QString());
    EXPECT_EQ(past->property("defaultValue").toString(), QString());
    // Codes without a name, zero and negative ones included, share one fallback text.
    for (int units : { 0, 9, -3 })
        EXPECT_EQ(QmlCostAttribute(VexaRuntimeQt::CostAttribute(QString(), units, {}), nullptr).unitsString(),
            QStringLiteral("vexaUnknownUnits"));
}

// A hundred thousand maps in one call, stop maps without geometry and maps
// of wrong kinds: all converted or left out, nothing thrown.
TEST_F(QmlRoutingInputs, badFeatureInputs)
{
    auto* root = make(R"(Item {
        property NAFeaturesAsFeature features: NAFeaturesAsFeature {}
        function fill(n) {
            var maps = []
            for (var i = 0; i < n; ++i)
                maps.push({ geometry: { x: i, y: i }, attributes: { Name: "s" + i } })
            features.setFeatures(maps)
            return features.features.length
        }
        function oddMaps() {
            features.setFeatures([{ attributes: { Name: "no geometry" } }, { geometry: "point" }, { geometry: { x: [] } },
                { attributes: 5 }, {}])
            return features.features.length
        }
    })");
    ASSERT_TRUE(root);
    QVariant count;
    // Functions of a QML object take and return QVariant, so the number and the result are both
    // passed as one.
    QMetaObject::invokeMethod(root, "fill", Q_RETURN_ARG(QVariant, count), Q_ARG(QVariant, 100000));
    EXPECT_EQ(count.toInt(), 100000);
    QMetaObject::invokeMethod(root, "oddMaps", Q_RETURN_ARG(QVariant, count));
    // All five maps give a feature, even the empty one. The count is 5 and not 100005 because
    // setFeatures replaces the earlier list.
    EXPECT_EQ(count.toInt(), 5);
    auto* features = root->property("features").value<QmlNAFeaturesAsFeature*>();
    EXPECT_FALSE(features->json().isEmpty());
}

TEST_F(QmlRoutingInputs, stopJsonOfWrongKinds)
{
    QmlStopGraphic stop;
    const QVariantList values { QVariant(), 5, QStringLiteral("text"), QVariantList { 1 },
        QVariantMap { { "x", "y" } } };
    // Five values under three keys make fifteen writes. Nothing is checked after each; the point
    // is that the stop takes them and still works below.
    for (const QVariant& value : values) {
        for (const char* key : { "geometry", "attributes", "symbol" })
            stop.setJson({ { QLatin1String(key), value } });
    }
    stop.setJson({ { QStringLiteral("attributes"),
        QVariantMap { { "Name", QVariantList { 1 } }, { "Sequence", "x" }, { "TimeWindowStart", QVariantMap() } } } });
    // The text "x" is no number, so the sequence reads 0.
    EXPECT_EQ(stop.sequence(), 0);
    // An empty map in place of a time reads as "0", not as an empty string.
    EXPECT_EQ(stop.timeWindowStart(), QStringLiteral("0"));
    // Still a working stop.
    stop.setJson({ { QStringLiteral("attributes"), QVariantMap { { "Name", "ok" }, { "Sequence", 2 } } } });
    // Good JSON after the bad must take effect, so the earlier writes left nothing stuck.
    EXPECT_EQ(stop.name(), QStringLiteral("ok"));
    EXPECT_EQ(stop.sequence(), 2);
}

} // namespace RoutingInputsTest
