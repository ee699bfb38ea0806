// Generate and sync parameters: plain values compare before they store,
// object values store and signal, a json write tells every binding in
// order, child lists hand out copies and write through, initialize() picks
// the sync model the service's capabilities allow; and a geodatabase hands
// out new parameter objects on every read.

#include "GeodatabaseFixture.h"

#include "SignalOrder.h"

#include "geodatabase/QmlGenerateGeodatabaseParameters.h"
#include "geodatabase/QmlGeodatabase.h"
#include "geodatabase/QmlLayerQuery.h"
#include "geodatabase/QmlSyncGeodatabaseParameters.h"
#include "geometry/QmlGeometry.h"
#include "layers/QmlFeatureServiceInfo.h"

#include "features/FeatureServiceInfo.h"

#include <QQmlListReference>
#include <QSignalSpy>

using namespace qml_geodatabase_test;

namespace {

// Checks the parameter wrappers both as plain C++ objects and as QML declarations built with
// make(), reading the stored values back through the runtime object that parameters() returns.
// QSignalSpy counts one signal, while SignalOrder records the names of several in the order they
// fire. The initialize() cases get their service from this helper, which splices syncCapabilities
// unquoted into one json body, so the caller must pass a complete json value. Objects that a
// getter makes anew go into a unique_ptr, because the test owns them.
std::unique_ptr<QmlFeatureServiceInfo> service(const QString& syncCapabilities)
{
    VexaRuntimeQt::FeatureServiceInfo info;
    info.fromJson(QStringLiteral("{\"layers\":[{\"id\":0,\"name\":\"Parcels\"},{\"id\":3,\"name\":\"Sites\"}],"
                                 "\"fullExtent\":{\"xmin\":1,\"ymin\":2,\"xmax\":3,\"ymax\":4,"
                                 "\"spatialReference\":{\"wkid\":4326}},\"syncEnabled\":true,"
                                 "\"syncCapabilities\":")
            + syncCapabilities + "}",
        QStringLiteral("https://127.0.0.1/server/rest/services/City/FeatureServer"));
    return std::make_unique<QmlFeatureServiceInfo>(info, nullptr);
}

} // namespace

using ParametersTest = GeodatabaseFixture;

TEST_F(ParametersTest, GenerateParametersCompareStoreAndSignal)
{
    QmlGenerateGeodatabaseParameters parameters;
    QSignalSpy ids(&parameters, &QmlGenerateGeodatabaseParameters::layerIdsChanged);
    // Writing the same list twice gives one signal, since the setter compares first; the shorter
    // list that follows differs and brings the count to 2.
    parameters.setLayerIds({ 0, 3 });
    parameters.setLayerIds({ 0, 3 });
    EXPECT_EQ(ids.count(), 1);
    parameters.setLayerIds({ 0 });
    EXPECT_EQ(ids.count(), 2);
    QSignalSpy extent(&parameters, &QmlGenerateGeodatabaseParameters::extentChanged);
    // An object-valued setter does not compare, so even a null extent is signalled once while the
    // value read back is null.
    parameters.setExtent(nullptr);
    EXPECT_EQ(extent.count(), 1);
    EXPECT_EQ(parameters.extent(), nullptr);

    SignalOrder order(&parameters);
    // The object gets its own json back, so no value changes, yet all six signals must fire in
    // this order. A setJson() that skipped equal values would leave the recorded list short.
    parameters.setJson(parameters.json());
    EXPECT_EQ(order.names,
        (QStringList { "layerIdsChanged", "layerQueriesChanged", "extentChanged", "outSpatialReferenceChanged",
            "returnAttachmentsChanged", "syncModelChanged" }));
}

TEST_F(ParametersTest, LayerQueriesAreCopiesAndAppendsWriteThrough)
{
    // The two children name no property, so they go to the type's default property; the size check
    // below holds only if that is the layer query list.
    auto* parameters = make<QmlGenerateGeodatabaseParameters>(
        "GenerateGeodatabaseParameters {\n"
        "  LayerQuery { layerId: 0; where: \"STATUS = 1\"; queryOption: Enums.QueryOptionUseFilter }\n"
        "  LayerQuery { layerId: 3; queryOption: Enums.QueryOptionNone }\n"
        "}");
    ASSERT_TRUE(parameters);
    ASSERT_EQ(parameters->parameters().layerQueries().size(), 2);
    EXPECT_EQ(parameters->parameters().layerQueries().at(0).where(), QStringLiteral("STATUS = 1"));
    QQmlListReference list(parameters, "layerQueries");
    ASSERT_EQ(list.count(), 2);
    // at() makes a new wrapper for the element, which the unique_ptr takes over.
    std::unique_ptr<QObject> element(list.at(1));
    auto* query = qobject_cast<QmlLayerQuery*>(element.get());
    QSignalSpy option(query, &QmlLayerQuery::queryOptionChanged);
    // The copy signals its own change, but the stored query at index 1 keeps the QueryOptionNone
    // it was declared with.
    query->setQueryOption(QmlEnums::QueryOptionAll);
    EXPECT_EQ(option.count(), 1);
    EXPECT_EQ(int(parameters->parameters().layerQueries().at(1).queryOption()), int(QmlEnums::QueryOptionNone));
    // Unlike an edit of an element, clear() on the list acts on the stored queries.
    list.clear();
    EXPECT_TRUE(parameters->parameters().layerQueries().isEmpty());
}

TEST_F(ParametersTest, AnAppendBeforeTheFirstReadReplacesTheHeldQueries)
{
    VexaRuntimeQt::GenerateGeodatabaseParameters held;
    VexaRuntimeQt::LayerQuery old;
    old.setLayerId(7);
    held.setLayerQueries({ old });
    QmlGenerateGeodatabaseParameters parameters(held, nullptr);
    QmlLayerQuery appended;
    appended.setLayerId(2);
    // The list reference here is the first contact with the list, and nothing has read it yet. The
    // held query for layer 7 must give way, leaving one query for layer 2 rather than 7 followed
    // by 2.
    QQmlListReference(&parameters, "layerQueries").append(&appended);
    ASSERT_EQ(parameters.parameters().layerQueries().size(), 1);
    EXPECT_EQ(parameters.parameters().layerQueries().first().layerId(), 2);
}

TEST_F(ParametersTest, InitializePicksTheSyncModelTheServiceAllows)
{
    // The first row allows both models and starts from the geodatabase one, so it shows that
    // per-layer sync wins when both are offered. The last two rows allow neither and start from
    // each model in turn, which tells "left as it was" apart from a fall back to one fixed
    // default.
    const struct Case
    {
        QString capabilities;
        QmlEnums::SyncModel before;
        QmlEnums::SyncModel after;
    } cases[] = {
        { "{\"supportsPerLayerSync\":true,\"supportsPerReplicaSync\":true}", QmlEnums::SyncModelGeodatabase,
            QmlEnums::SyncModelLayer },
        { "{\"supportsPerLayerSync\":false,\"supportsPerReplicaSync\":true}", QmlEnums::SyncModelLayer,
            QmlEnums::SyncModelGeodatabase },
        { "{\"supportsPerLayerSync\":false,\"supportsPerReplicaSync\":false}", QmlEnums::SyncModelLayer,
            QmlEnums::SyncModelLayer },
        { "{\"supportsPerLayerSync\":false,\"supportsPerReplicaSync\":false}", QmlEnums::SyncModelGeodatabase,
            QmlEnums::SyncModelGeodatabase },
    };
    for (const Case& c : cases) {
        QmlGenerateGeodatabaseParameters parameters;
        parameters.setSyncModel(c.before);
        // A named variable keeps the service information alive through initialize(), which gets a
        // raw pointer. The ids 0 and 3 expected below come from its layers array.
        const auto info = service(c.capabilities);
        parameters.initialize(info.get());
        EXPECT_EQ(parameters.syncModel(), c.after) << qPrintable(c.capabilities);
        EXPECT_EQ(parameters.layerIds(), (QVariantList { 0, 3 }));
        // Each read hands out a new wrapper, the reader's.
        const std::unique_ptr<QmlGeometry> extent(parameters.extent());
        ASSERT_TRUE(extent);
    }
    QmlGenerateGeodatabaseParameters untouched;
    QSignalSpy ids(&untouched, &QmlGenerateGeodatabaseParameters::layerIdsChanged);
    // A null service leaves the object alone, shown by the absence of a signal for the layer ids.
    untouched.initialize(nullptr);
    EXPECT_EQ(ids.count(), 0);
}

TEST_F(ParametersTest, SyncParametersAndLayerInfos)
{
    // The outer direction and the child's differ, so a child value that overwrote the outer one
    // would show.
    auto* parameters = make<QmlSyncGeodatabaseParameters>(
        "SyncGeodatabaseParameters { syncDirection: Enums.SyncDirectionUpload\n"
        "  LayerSyncInfo { layerId: 3; syncDirection: Enums.SyncDirectionDownload } }");
    ASSERT_TRUE(parameters);
    EXPECT_EQ(parameters->syncDirection(), QmlEnums::SyncDirectionUpload);
    ASSERT_EQ(parameters->parameters().syncLayers().size(), 1);
    EXPECT_EQ(parameters->parameters().syncLayers().first().layerId(), 3);
    SignalOrder order(parameters);
    parameters->setJson(parameters->json());
    EXPECT_EQ(order.names, (QStringList { "syncDirectionChanged", "layerSyncInfosChanged" }));
}

TEST_F(ParametersTest, AGeodatabaseHandsOutNewParametersPerRead)
{
    Geodatabase_file file(2, 5, "https://127.0.0.1/server/rest/services/City/FeatureServer");
    QmlGeodatabase geodatabase;
    geodatabase.setPath(file.path);
    std::unique_ptr<QmlSyncGeodatabaseParameters> one(geodatabase.syncGeodatabaseParameters());
    std::unique_ptr<QmlSyncGeodatabaseParameters> two(geodatabase.syncGeodatabaseParameters());
    ASSERT_TRUE(one && two);
    EXPECT_NE(one.get(), two.get());
    EXPECT_EQ(one->json(), two->json());
    // Compared in upper case, so the letter case in which the id is stored does not matter.
    EXPECT_EQ(one->parameters().replicaId().toUpper(), QStringLiteral("{0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D}"));
    // The edit stays in its own object: a third read, made after it, still equals the second, made
    // before it.
    one->setSyncDirection(QmlEnums::SyncDirectionUpload);
    std::unique_ptr<QmlSyncGeodatabaseParameters> three(geodatabase.syncGeodatabaseParameters());
    EXPECT_EQ(three->json(), two->json());
    std::unique_ptr<QmlGenerateGeodatabaseParameters> a(geodatabase.registerParameters());
    std::unique_ptr<QmlGenerateGeodatabaseParameters> b(geodatabase.registerParameters());
    EXPECT_NE(a.get(), b.get());
    // Equal but for the time each copy was written.
    QVariantMap first = a->json();
    QVariantMap second = b->json();
    first.remove("clientTime");
    second.remove("clientTime");
    // Two empty maps would also compare equal, so this makes sure there is something left to
    // compare.
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(first, second);
}
