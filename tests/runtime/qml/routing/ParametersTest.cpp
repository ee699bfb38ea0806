// The parameters where scripts cannot look: the signal orders of json
// writes, inputs whose QML objects scripts collected, the attribute list's
// null and clear, and the local route parameters over generated networks.

#include "RoutingFixture.h"

#include "../support/SignalOrder.h"

#include "routing/QmlAttributeParameterValue.h"
#include "routing/QmlClosestFacilityTaskParameters.h"
#include "routing/QmlLocalRouteTask.h"
#include "routing/QmlLocalRouteTaskParameters.h"
#include "routing/QmlNAFeaturesAsFeature.h"
#include "routing/QmlOnlineRouteTaskParameters.h"
#include "routing/QmlServiceAreaTaskParameters.h"

#include "local_route_network.h"

#include "routing/AttributeParameterValue.h"
#include "routing/LocalRouteTask.h"
#include "routing/LocalRouteTaskParameters.h"
#include "routing/OnlineRouteTaskParameters.h"

#include <QQmlListReference>
#include <QSignalSpy>

namespace RoutingParametersTest {

class QmlRoutingParameters : public RoutingFixture
{
};

// The part common to the three kinds of task parameters, which each test list below extends with
// its own names. The order is part of what is checked, so a new signal has to go in at the place
// where it is emitted.
const QStringList naSignals { "returnZChanged", "useHierarchyChanged", "outputGeometryPrecisionChanged",
    "outputGeometryPrecisionUnitsChanged", "restrictUTurnsChanged", "restrictionAttributeNamesChanged",
    "impedanceAttributeNameChanged", "accumulateAttributeNamesChanged", "outputLinesChanged",
    "outSpatialReferenceChanged", "returnPointBarriersChanged", "returnPolylineBarriersChanged",
    "returnPolygonBarriersChanged", "attributeParameterValuesChanged", "pointBarriersChanged",
    "polylineBarriersChanged", "polygonBarriersChanged" };

TEST_F(QmlRoutingParameters, jsonWritesEmitEverySignalInOrder)
{
    // An empty map sets no value at all and must still emit the full list. Names are compared as
    // one list, so a signal that is missing, repeated or out of place fails the test.
    QmlOnlineRouteTaskParameters online;
    SignalOrder onlineOrder(&online);
    online.setJson({});
    EXPECT_EQ(onlineOrder.names,
        naSignals
            + QStringList({ "returnDirectionsChanged", "returnRoutesChanged", "returnStopsChanged", "stopsChanged",
                "ignoreInvalidLocationsChanged", "findBestSequenceChanged", "preserveFirstStopChanged",
                "preserveLastStopChanged", "useTimeWindowsChanged", "startTimeChanged", "directionsLanguageChanged",
                "directionsStyleNameChanged", "directionsLengthUnitChanged", "directionsTimeAttributeNameChanged",
                "directionsOutputTypeChanged" }));

    QmlClosestFacilityTaskParameters closest;
    SignalOrder closestOrder(&closest);
    // One key in the map makes no difference to the signals: the list is as complete as for an
    // empty map, not just defaultCutoffChanged.
    closest.setJson({ { "defaultCutoffValue", 3 } });
    EXPECT_EQ(closestOrder.names,
        naSignals
            + QStringList(
                { "facilitiesChanged", "incidentsChanged", "returnDirectionsChanged", "directionsLanguageChanged",
                    "directionsOutputTypeChanged", "directionsStyleNameChanged", "directionsLengthUnitChanged",
                    "directionsTimeAttributeNameChanged", "returnCFRoutesChanged", "returnFacilitiesChanged",
                    "returnIncidentsChanged", "defaultCutoffChanged", "defaultTargetFacilityCountChanged",
                    "travelDirectionChanged", "timeOfDayChanged", "timeOfDayUsageChanged" }));

    QmlServiceAreaTaskParameters area;
    SignalOrder areaOrder(&area);
    area.setJson({});
    EXPECT_EQ(areaOrder.names,
        naSignals
            + QStringList({ "facilitiesChanged", "defaultBreaksChanged", "excludeSourcesFromPolygonsChanged",
                "mergeSimilarPolygonRangesChanged", "outputPolygonsChanged", "overlapLinesChanged",
                "overlapPolygonsChanged", "splitLinesAtBreaksChanged", "splitPolygonsAtBreaksChanged",
                "trimOuterPolygonChanged", "trimPolygonDistanceChanged", "trimPolygonDistanceUnitsChanged",
                "isReturnFacilitiesChanged", "timeOfDayChanged", "travelDirectionChanged" }));
}

// A value's json write emits its three signals in their order, the same
// value included.
TEST_F(QmlRoutingParameters, attributeValueJsonEmitsItsThreeSignalsInOrder)
{
    QmlAttributeParameterValue value;
    // The name is written before the recorder starts, so its signal here is not recorded. The json
    // write then repeats the same name, which has to emit again.
    value.setAttributeName(QStringLiteral("Minutes"));
    SignalOrder order(&value);
    value.setJson({ { "attributeName", "Minutes" }, { "parameterName", "Factor" }, { "value", "2" } });
    EXPECT_EQ(order.names, QStringList({ "attributeNameChanged", "parameterNameChanged", "valueChanged" }));
    EXPECT_EQ(value.parameterName(), QStringLiteral("Factor"));
    EXPECT_EQ(value.value(), QStringLiteral("2"));
}

// An input whose QML object scripts collected leaves the parameters: they
// read null and the public parameters no longer point at it, in both modes.
TEST_F(QmlRoutingParameters, collectedInputsAreClearedFromTheParameters)
{
    // The inputs are created with no parent, and the script keeps no other reference to them, so
    // the engine is free to collect them although the parameters still name them. assign() fills
    // two inputs on each of the four parameters and inputs() reads the same eight back.
    auto* root = make(R"(Item {
        property OnlineRouteTaskParameters online: OnlineRouteTaskParameters {}
        property LocalRouteTaskParameters local: LocalRouteTaskParameters {}
        property ClosestFacilityTaskParameters closest: ClosestFacilityTaskParameters {}
        property ServiceAreaTaskParameters area: ServiceAreaTaskParameters {}
        property Component featureInput: Component { NAFeaturesAsFeature {} }
        property Component layerInput: Component { NAFeaturesAsLayer {} }
        function assign() {
            online.stops = featureInput.createObject(null)
            online.pointBarriers = layerInput.createObject(null)
            local.stops = featureInput.createObject(null)
            local.polygonBarriers = layerInput.createObject(null)
            closest.facilities = featureInput.createObject(null)
            closest.incidents = featureInput.createObject(null)
            area.facilities = layerInput.createObject(null)
            area.polylineBarriers = featureInput.createObject(null)
            online.stops.addFeature({ geometry: { x: 1, y: 1 } })
        }
        function inputs() {
            return [online.stops, online.pointBarriers, local.stops, local.polygonBarriers, closest.facilities,
                    closest.incidents, area.facilities, area.polylineBarriers]
        }
    })");
    ASSERT_TRUE(root);
    QMetaObject::invokeMethod(root, "assign");
    auto* online = root->property("online").value<QmlOnlineRouteTaskParameters*>();
    // Makes sure the stops arrived, since otherwise the null reads after the collection would
    // prove nothing.
    ASSERT_TRUE(online->onlineRouteTaskParameters()->stops());
    // Created after assign(), so the one signal expected below comes from the collection and not
    // from the first write. The second collection must not emit again.
    QSignalSpy stopsChanged(online, &QmlOnlineRouteTaskParameters::stopsChanged);
    collect();
    collect();
    EXPECT_EQ(stopsChanged.count(), 1);
    EXPECT_EQ(online->onlineRouteTaskParameters()->stops(), nullptr);
    EXPECT_EQ(online->onlineRouteTaskParameters()->pointBarriers(), nullptr);
    auto* closest = root->property("closest").value<QmlClosestFacilityTaskParameters*>();
    EXPECT_EQ(closest->closestFacilityTaskParameters()->facilities(), nullptr);
    auto* area = root->property("area").value<QmlServiceAreaTaskParameters*>();
    EXPECT_EQ(area->serviceAreaTaskParameters()->facilities(), nullptr);
    QVariant inputs;
    // A QML function hands its result back as a QVariant, so the return argument has to have that
    // type or the call does not match.
    QMetaObject::invokeMethod(root, "inputs", Q_RETURN_ARG(QVariant, inputs));
    // The script's array arrives inside a QJSValue and has to be unpacked into a list. Cleared
    // inputs keep their places as null, so the size stays 8.
    const QVariantList list = inputs.value<QJSValue>().toVariant().toList();
    ASSERT_EQ(list.size(), 8);
    for (const QVariant& input : list)
        EXPECT_EQ(input.value<QObject*>(), nullptr);
    // The request is built without the freed input.
    EXPECT_FALSE(online->json().contains(QStringLiteral("stops")));
}

TEST_F(QmlRoutingParameters, attributeListLeavesOutNullAndClears)
{
    QmlOnlineRouteTaskParameters parameters;
    QmlAttributeParameterValue first;
    first.setAttributeName(QStringLiteral("Minutes"));
    QSignalSpy changed(&parameters, &QmlNATaskParameters::attributeParameterValuesChanged);
    QQmlListReference list(&parameters, "attributeParameterValues");
    ASSERT_TRUE(list.canAppend() && list.canClear());
    EXPECT_TRUE(list.append(&first));
    // A null element is left out without a signal: both the count and the number of changes stay
    // at 1 after two appends.
    list.append(nullptr);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    // The list hands out an object of its own for the caller to delete. It cannot be the address
    // of first, which lives on the stack and must not be deleted through a pointer.
    std::unique_ptr<QObject> element(list.at(0));
    EXPECT_EQ(element->property("attributeName").toString(), QStringLiteral("Minutes"));
    // With one element, index 1 is just past the end and -1 just before the start; both give null.
    EXPECT_EQ(list.at(1), nullptr);
    EXPECT_EQ(list.at(-1), nullptr);
    EXPECT_EQ(parameters.onlineRouteTaskParameters()->attributeParameterValues().size(), 1);
    {
        // The inner block destroys this value while the list still holds it, with no removal by
        // the test.
        QmlAttributeParameterValue second;
        list.append(&second);
        EXPECT_EQ(parameters.onlineRouteTaskParameters()->attributeParameterValues().size(), 2);
    }
    // The value that went leaves the list rather than stay freed in it.
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(parameters.onlineRouteTaskParameters()->attributeParameterValues().size(), 1);
    // Clearing empties the wrapper's list and the public one together, although first itself is
    // still alive.
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(parameters.onlineRouteTaskParameters()->attributeParameterValues().isEmpty());
}

// Built on the first call and then shared by the tests that use it, which therefore must leave its
// files as they are.
const local_route_grid::Street_grid& gridA()
{
    static const local_route_grid::Street_grid grid("qml_parameters_a", 4, 77);
    return grid;
}

// A second network with its own name, for the tests that move a task from one database to another.
const local_route_grid::Street_grid& gridB()
{
    static const local_route_grid::Street_grid grid("qml_parameters_b", 4, 78);
    return grid;
}

// Gives null as long as the wrapper has no public parameters, because qobject_cast passes null
// through. The tests use this to tell pending from adopted.
VexaRuntimeQt::LocalRouteTaskParameters* publicParameters(QmlLocalRouteTaskParameters& parameters)
{
    return qobject_cast<VexaRuntimeQt::LocalRouteTaskParameters*>(parameters.rtObject());
}

TEST_F(QmlRoutingParameters, localValuesWaitForAValidTask)
{
    QmlLocalRouteTaskParameters parameters;
    QmlAttributeParameterValue factor;
    factor.setAttributeName(QStringLiteral("Minutes"));
    // The reference is only a temporary handle on the list property; what it appends stays in the
    // parameters.
    QQmlListReference(&parameters, "attributeParameterValues").append(&factor);
    parameters.setFindBestSequence(true);
    parameters.setReturnDirections(true);
    parameters.setDirectionsLengthUnit(QmlEnums::DirectionsLengthUnitMiles);
    QmlNAFeaturesAsFeature stops;
    parameters.setStops(&stops);
    // No task has been set so far, so the values written above are held by the wrapper alone,
    // where they can already be read back.
    EXPECT_TRUE(parameters.isPending());
    EXPECT_EQ(parameters.directionsLengthUnitString(), QStringLiteral("vexaNAUMiles"));

    QmlLocalRouteTask task;
    QSignalSpy taskChanged(&parameters, &QmlLocalRouteTaskParameters::taskChanged);
    // The task has neither database nor network at this point. Setting it emits the first of the
    // two task changes counted at the end, but makes no public parameters.
    parameters.setTask(&task);
    EXPECT_TRUE(parameters.isPending()) << "a task without a network leaves the values pending";
    EXPECT_EQ(publicParameters(parameters), nullptr);
    EXPECT_TRUE(parameters.findBestSequence());

    // The task becomes valid only once it has both a database and a network. The parameters then
    // adopt by themselves, with no second setTask, so they have to be following the task's
    // changes.
    task.setDatabase(gridA().path());
    task.setNetwork(gridA().network());
    ASSERT_TRUE(task.localRouteTask()->isValid());
    EXPECT_FALSE(parameters.isPending());
    VexaRuntimeQt::LocalRouteTaskParameters* adopted = publicParameters(parameters);
    ASSERT_TRUE(adopted);
    EXPECT_TRUE(adopted->findBestSequence());
    EXPECT_TRUE(adopted->returnDirections());
    EXPECT_EQ(adopted->directionsLengthUnit(), VexaRuntimeQt::DirectionsLengthUnitMiles);
    // The pointers are compared, not the contents: the public parameters must hold the very
    // objects the wrappers hold, so that later edits to the stops or the factor reach them.
    EXPECT_EQ(adopted->stops(), stops.naFeatures());
    ASSERT_EQ(adopted->attributeParameterValues().size(), 1);
    EXPECT_EQ(adopted->attributeParameterValues().at(0), factor.attributeParameterValue());

    parameters.setTask(&task);
    EXPECT_EQ(taskChanged.count(), 2) << "the same task again still emits";
}

// A later adoption (the task's database changed) keeps what scripts wrote,
// before the first adoption and since.
TEST_F(QmlRoutingParameters, laterAdoptionsReplayTheWrittenValues)
{
    QmlLocalRouteTask task;
    task.setDatabase(gridA().path());
    task.setNetwork(gridA().network());
    ASSERT_TRUE(task.localRouteTask()->isValid());
    QmlLocalRouteTaskParameters parameters;
    // Written before there is a task, while the two writes further down come after the adoption.
    // The test needs both kinds, as each could be lost separately at the next adoption.
    parameters.setFindBestSequence(true);
    parameters.setTask(&task);
    EXPECT_FALSE(parameters.isPending());
    parameters.setPreserveFirstStop(true);
    parameters.setImpedanceAttributeName(QStringLiteral("Meters"));
    VexaRuntimeQt::LocalRouteTaskParameters* first = publicParameters(parameters);

    // Only the database is written again; the network name set earlier has to carry over for the
    // task to be valid at once.
    task.setDatabase(gridB().path());
    ASSERT_TRUE(task.localRouteTask()->isValid());
    VexaRuntimeQt::LocalRouteTaskParameters* second = publicParameters(parameters);
    ASSERT_TRUE(second);
    // The first pointer is only compared from here on, never followed, since the object behind it
    // may go with the old task.
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->findBestSequence());
    EXPECT_TRUE(second->preserveFirstStop());
    EXPECT_EQ(second->impedanceAttributeName(), QStringLiteral("Meters"));
    EXPECT_TRUE(parameters.preserveFirstStop());

    // The old task goes later; until the next adoption the wrapper reads
    // what was written.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(parameters.findBestSequence());
}

TEST_F(QmlRoutingParameters, localTaskWritesThatChangeNothingDoNothing)
{
    QmlLocalRouteTask task;
    task.setDatabase(gridA().path());
    task.setNetwork(gridA().network());
    // The spies start after the first writes, so they count only what the repeated writes emit,
    // which must be nothing.
    QSignalSpy database(&task, &QmlLocalRouteTask::databaseChanged);
    QSignalSpy network(&task, &QmlLocalRouteTask::networkChanged);
    // Keeping the pointer shows that repeated writes do not even replace the public task by an
    // equal one, which would make the parameters adopt again.
    VexaRuntimeQt::LocalRouteTask* before = task.localRouteTask();
    task.setDatabase(gridA().path());
    task.setNetwork(gridA().network());
    EXPECT_EQ(database.count(), 0);
    EXPECT_EQ(network.count(), 0);
    EXPECT_EQ(task.localRouteTask(), before);
    // The defaults come without a parent, so the caller owns them and the unique_ptr is the only
    // one to delete them.
    std::unique_ptr<QmlLocalRouteTaskParameters> defaults(task.defaultParameters());
    EXPECT_EQ(defaults->parent(), nullptr);
    EXPECT_TRUE(defaults->rtObject());
    EXPECT_FALSE(defaults->isPending()) << "a task's defaults solve as they are handed out";
}

} // namespace RoutingParametersTest
