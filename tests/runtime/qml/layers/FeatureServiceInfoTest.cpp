// Feature-service and feature-layer descriptions from QML's side: a declared
// service info that takes no JSON, one read from a service's root JSON (keys,
// sync and editor tracking values, new wrappers per read, bounds of its
// lists), caches that a json write empties, layer wrappers that outlive the
// info holding their public layers, and a layer info's url, lists and text.

#include "MapFixture.h"
#include "SignalOrder.h"

#include "core/QmlError.h"
#include "features/QmlEditFieldsInfo.h"
#include "features/QmlEditorTrackingInfo.h"
#include "features/QmlFeatureType.h"
#include "features/QmlField.h"
#include "features/QmlOwnershipBasedAccessControlForFeatures.h"
#include "features/QmlSyncCapabilities.h"
#include "geometry/QmlEnvelope.h"
#include "geometry/QmlSpatialReference.h"
#include "layers/QmlDrawingInfo.h"
#include "layers/QmlFeatureLayerInfo.h"
#include "layers/QmlFeatureServiceInfo.h"
#include "layers/QmlLayerRelationship.h"
#include "symbology/QmlRenderer.h"
#include "values/QmlTable.h"
#include "values/QmlTimeInfo.h"

#include "features/FeatureLayerInfo.h"
#include "features/FeatureServiceInfo.h"

#include <QFile>
#include <QSignalSpy>

#include <cmath>

namespace {

// The tests parse fixture text under this url, and the expected layer urls are built from it with
// a slash and the layer's id, so id 7 gives serviceUrl + "/7".
const QString serviceUrl = QStringLiteral("http://127.0.0.1:1/rest/services/City/FeatureServer");
// Two tests compare this text word for word, together with category 1, for a json write made
// before the object has a url.
const QString urlError
    = QStringLiteral("The url property must be set before accessing the json WRITE property for this object.");

// EXPECT_TRUE is used because gtest's ASSERT macros return without a value and so compile only in
// void functions. If the file does not open, the failure is recorded, an empty string is returned,
// and the caller goes on with it.
QString fixture(const QString& name)
{
    QFile file(QStringLiteral(TF_SOURCE_DIR "/tests/runtime/api/features/fixtures/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(name);
    return QString::fromUtf8(file.readAll());
}

// The url is handed over together with the JSON, which is what later lets the layers carry urls of
// their own and lets a json write through the wrapper be accepted. Each call parses the fixture
// again, so no test sees another's changes.
VexaRuntimeQt::FeatureServiceInfo fetchedService()
{
    VexaRuntimeQt::FeatureServiceInfo info;
    info.fromJson(fixture("feature_service_root.json"), serviceUrl);
    return info;
}

} // namespace

using FeatureServiceInfoTest = MapFixture;

TEST_F(FeatureServiceInfoTest, aDeclaredServiceInfoIsEmptyAndTakesNoJson)
{
    auto* info = make<QmlFeatureServiceInfo>(QStringLiteral("FeatureServiceInfo {}"));
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->url().isEmpty());
    // A QQmlListProperty holds function pointers that take the property itself, which is why the
    // calls read layers.count(&layers). The same property object is used again after the write
    // below and then asks the info afresh.
    QQmlListProperty<QmlFeatureLayerInfo> layers = info->layers();
    EXPECT_EQ(layers.count(&layers), 0);
    EXPECT_EQ(layers.at(&layers, 0), nullptr);

    QList<QPair<int, QString>> errors;
    // The error is reduced to a pair of category and description inside the slot, so the checks
    // below do not depend on how long the QmlError object lives.
    QObject::connect(info, &QmlObject::error, [&](QmlError* error) {
        errors.append({ int(error->category()), error->description() });
    });
    QSignalSpy changed(info, &QmlFeatureServiceInfo::changed);
    // Without a url the write is refused as a whole: one error, no changed signal, and neither the
    // description nor the layer with id 1 is taken over.
    info->setJson({ { "serviceDescription", "s" }, { "layers", QVariantList { QVariantMap { { "id", 1 } } } } });
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.first(), qMakePair(1, urlError));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(info->serviceDescription().isEmpty());
    EXPECT_EQ(layers.count(&layers), 0) << "the object stays empty";
    EXPECT_TRUE(info->json().isEmpty()) << "the info gives no JSON";
}

TEST_F(FeatureServiceInfoTest, aFetchedServiceInfoReadsTheServiceKeys)
{
    QmlFeatureServiceInfo info(fetchedService(), nullptr);
    EXPECT_EQ(info.url(), serviceUrl);
    EXPECT_EQ(info.version(), QStringLiteral("10.3"));
    EXPECT_EQ(info.serviceDescription(), QStringLiteral("City assets"));
    EXPECT_EQ(info.description(), QStringLiteral("Hydrants and inspections"));
    EXPECT_EQ(info.copyrightText(), QStringLiteral("City"));
    EXPECT_EQ(info.capabilities(), QStringLiteral("Query,Sync"));
    EXPECT_EQ(info.supportedQueryFormats(), QStringLiteral("JSON"));
    EXPECT_EQ(info.maximumRecordCount(), 2000);
    EXPECT_EQ(info.units(), QStringLiteral("vexaDecimalDegrees"));
    EXPECT_TRUE(info.hasVersionedData());
    EXPECT_TRUE(info.isDisconnectedEditingSupported());
    EXPECT_TRUE(info.hasStaticData());
    EXPECT_TRUE(info.allowGeometryUpdates());
    EXPECT_TRUE(info.isSyncEnabled());
    // The default z is read as the service gives it, even though the flag that enables it is
    // false.
    EXPECT_EQ(info.defaultZ(), 3.0);
    EXPECT_FALSE(info.isDefaultZEnabled());

    // The getter hands out a new object with JavaScript ownership. A script leaves its deletion to
    // the engine's garbage collector, but C++ code that calls the getter has to delete the result
    // itself, hence the unique_ptr here and around the other wrappers.
    std::unique_ptr<QmlSyncCapabilities> sync(info.syncCapabilities());
    EXPECT_TRUE(sync->supportsAsync());
    EXPECT_TRUE(sync->supportsPerGeodatabaseSync()) << "the service's per-replica flag";
    EXPECT_FALSE(sync->supportsPerLayerSync());
    EXPECT_EQ(QQmlEngine::objectOwnership(sync.get()), QQmlEngine::JavaScriptOwnership);
    std::unique_ptr<QmlEditorTrackingInfo> tracking(info.editorTrackingInfo());
    EXPECT_TRUE(tracking->enableEditorTracking());
    EXPECT_TRUE(tracking->allowOthersToUpdate());
    EXPECT_FALSE(tracking->allowOthersToDelete());
    // A json write changes that copy alone, and emits nothing.
    QSignalSpy changed(&info, &QmlFeatureServiceInfo::changed);
    tracking->setJson({ { "allowOthersToDelete", true } });
    sync->setJson({ { "supportsPerLayerSync", true } });
    EXPECT_TRUE(tracking->allowOthersToDelete());
    // The write named only allowOthersToDelete, and the flag it left out stays true: a json write
    // on this object merges keys and does not reset the rest.
    EXPECT_TRUE(tracking->enableEditorTracking());
    EXPECT_TRUE(sync->supportsPerLayerSync());
    // A second read from the info shows the service's own value again, so a wrapper changed by one
    // reader cannot leak into the next.
    EXPECT_FALSE(std::unique_ptr<QmlEditorTrackingInfo>(info.editorTrackingInfo())->allowOthersToDelete());
    EXPECT_FALSE(std::unique_ptr<QmlSyncCapabilities>(info.syncCapabilities())->supportsPerLayerSync());
    EXPECT_EQ(changed.count(), 0);

    std::unique_ptr<QmlSpatialReference> spatialReference(info.spatialReference());
    EXPECT_EQ(spatialReference->wkid(), 4326);
    std::unique_ptr<QmlEnvelope> full(info.fullExtent());
    // Both envelopes are alive when their addresses are compared. Had the first been deleted
    // already, the allocator could have given its address to the second, and the comparison would
    // prove nothing.
    std::unique_ptr<QmlEnvelope> again(info.fullExtent());
    EXPECT_NE(full.get(), again.get()) << "a new envelope per read";
    EXPECT_EQ(full->xMin(), -122.6);
    EXPECT_EQ(again->xMin(), -122.6);
    // The Mercator initial extent comes in the service's WGS 84.
    std::unique_ptr<QmlEnvelope> initial(info.initialExtent());
    // Mercator x becomes a longitude as x / radius, in radians, times 180 / pi: -13637000 /
    // 6378137 is about -2.13809, or about -122.503 degrees. The conversion rounds, so the check
    // allows 1e-9, while the full extent above is compared exactly.
    EXPECT_NEAR(initial->xMin(), -13637000.0 / 6378137.0 * 180.0 / M_PI, 1e-9);

    QQmlListProperty<QmlTable> tables = info.tables();
    ASSERT_EQ(tables.count(&tables), 2);
    std::unique_ptr<QmlTable> owners(tables.at(&tables, 0));
    // With two tables, index 2 is the first one past the end. The table list answers it with a
    // wrapper that the caller must delete like any other, whereas the layer list answers nullptr.
    std::unique_ptr<QmlTable> past(tables.at(&tables, 2));
    EXPECT_EQ(owners->tableId(), 3);
    EXPECT_EQ(owners->tableName(), QStringLiteral("Owners"));
    EXPECT_EQ(past->tableId(), -1) << "past the end: an empty table";
    EXPECT_TRUE(past->tableName().isEmpty());
    EXPECT_EQ(QQmlEngine::objectOwnership(past.get()), QQmlEngine::JavaScriptOwnership);
}

TEST_F(FeatureServiceInfoTest, layersAreNewWrappersOverTheSamePublicLayers)
{
    QmlFeatureServiceInfo info(fetchedService(), nullptr);
    QQmlListProperty<QmlFeatureLayerInfo> layers = info.layers();
    ASSERT_EQ(layers.count(&layers), 2);
    std::unique_ptr<QmlFeatureLayerInfo> hydrants(layers.at(&layers, 0));
    std::unique_ptr<QmlFeatureLayerInfo> same(layers.at(&layers, 0));
    ASSERT_TRUE(hydrants && same);
    EXPECT_NE(hydrants.get(), same.get()) << "a new wrapper per read";
    // Both wrappers stand over one public layer held by the info, so what is new per read is the
    // QML object and not the layer description behind it.
    EXPECT_EQ(hydrants->rtObject(), same->rtObject());
    // The engine does not collect an object that has a parent, even under JavaScript ownership, so
    // a wrapper parented to the info would stay until the info went.
    EXPECT_EQ(hydrants->parent(), nullptr);
    EXPECT_EQ(QQmlEngine::objectOwnership(hydrants.get()), QQmlEngine::JavaScriptOwnership);
    EXPECT_EQ(hydrants->featureLayerId(), 0);
    EXPECT_EQ(hydrants->name(), QStringLiteral("Hydrants"));
    EXPECT_EQ(hydrants->url(), serviceUrl + "/0");
    std::unique_ptr<QmlFeatureLayerInfo> valves(layers.at(&layers, 1));
    // The url ends in the layer's id, not in its place in the list: the layer at index 1 has the
    // url ending in "/2".
    EXPECT_EQ(valves->url(), serviceUrl + "/2");
    EXPECT_EQ(layers.at(&layers, 2), nullptr);
    EXPECT_EQ(layers.at(&layers, -1), nullptr);
}

TEST_F(FeatureServiceInfoTest, aJsonWriteEmptiesTheCachesAndOldLayersAnswerEmpty)
{
    QmlFeatureServiceInfo info(fetchedService(), nullptr);
    QQmlListProperty<QmlFeatureLayerInfo> layers = info.layers();
    QQmlListProperty<QmlTable> tables = info.tables();
    // These counts also fill the caches before the write. Without them the smaller counts
    // afterwards would pass even if setJson left old entries in place.
    ASSERT_EQ(layers.count(&layers), 2);
    ASSERT_EQ(tables.count(&tables), 2);
    // This wrapper is kept across the write on purpose, to see how it answers once its public
    // layer is gone.
    std::unique_ptr<QmlFeatureLayerInfo> old(layers.at(&layers, 1));

    QSignalSpy changed(&info, &QmlFeatureServiceInfo::changed);
    // The write gives one layer and an explicitly empty table list, so both counts must fall, from
    // 2 to 1 and from 2 to 0, and changed is emitted once for the whole write.
    info.setJson({ { "serviceDescription", "Rebuilt" }, { "layers", QVariantList { QVariantMap { { "id", 7 } } } },
        { "tables", QVariantList {} } });
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(info.serviceDescription(), QStringLiteral("Rebuilt"));
    EXPECT_EQ(info.url(), serviceUrl) << "the url is kept";
    ASSERT_EQ(layers.count(&layers), 1) << "the layer cache was emptied";
    std::unique_ptr<QmlFeatureLayerInfo> rebuilt(layers.at(&layers, 0));
    EXPECT_EQ(rebuilt->featureLayerId(), 7);
    // The new layer's url is made from the url the service info kept and the new id 7. Had the
    // write dropped the service url, this would fail too.
    EXPECT_EQ(rebuilt->url(), serviceUrl + "/7");
    EXPECT_EQ(tables.count(&tables), 0) << "the table cache was emptied";

    // The write deleted the public layer the old wrapper stood over.
    EXPECT_EQ(old->rtObject(), nullptr);
    // With no public layer left, each getter must check for null before reading. The id falls back
    // to -1, the same value a layer info without a description gives, and lists, texts and objects
    // come back empty or null.
    EXPECT_EQ(old->featureLayerId(), -1);
    EXPECT_TRUE(old->name().isEmpty());
    QQmlListProperty<QmlField> oldFields = old->fields();
    EXPECT_EQ(oldFields.count(&oldFields), 0);
    EXPECT_EQ(old->drawingInfo(), nullptr);
    EXPECT_TRUE(old->toText().isEmpty());
    // A setter on such a wrapper has nowhere to store the value: the call must return quietly, and
    // the url stays empty afterwards.
    old->setUrl(QStringLiteral("http://127.0.0.1:1/x"));
    EXPECT_TRUE(old->url().isEmpty());
}

TEST_F(FeatureServiceInfoTest, aLayerInfoReadsItsLayerDescription)
{
    VexaRuntimeQt::FeatureLayerInfo publicInfo;
    // The url set here is what lets the json write at the end of this test be accepted, and it is
    // checked again after that write.
    publicInfo.setUrl(serviceUrl + "/2");
    publicInfo.setJson(fixture("feature_layer.json"));
    // The wrapper stands over publicInfo itself, not over a copy. It is declared later and so
    // destroyed first, which keeps the public object alive for as long as the wrapper uses it.
    std::unique_ptr<QmlFeatureLayerInfo> info(QmlObject::wrapperFor<QmlFeatureLayerInfo>(&publicInfo, nullptr));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->featureLayerId(), 2);
    EXPECT_EQ(info->name(), QStringLiteral("Hydrants"));
    EXPECT_EQ(info->type(), QStringLiteral("Feature Layer"));
    EXPECT_EQ(info->definitionExpression(), QStringLiteral("STATUS <> 'removed'"));
    EXPECT_EQ(info->minScale(), 50000.0);
    EXPECT_TRUE(info->defaultVisible());
    EXPECT_EQ(info->parentLayerId(), -1);
    EXPECT_EQ(info->subLayerIds(), (QList<int> { 5, 6 }));
    EXPECT_EQ(info->geometryType(), QmlEnums::GeometryTypePoint);
    EXPECT_EQ(info->geometryTypeString(), QStringLiteral("vexaGeometryPoint"));
    // The public reader names the fields as the field list spells them.
    EXPECT_EQ(info->objectIdField(), QStringLiteral("OBJECTID"));
    EXPECT_EQ(info->globalIdField(), QStringLiteral("GlobalID"));
    EXPECT_EQ(info->typeIdField(), QStringLiteral("STATUS"));
    EXPECT_EQ(info->displayField(), QStringLiteral("NAME"));
    EXPECT_EQ(info->capabilities(), QStringLiteral("Query,Editing,Create,Update,Delete"));
    EXPECT_FALSE(info->allowGeometryUpdates());
    EXPECT_TRUE(info->dataVersioned());
    EXPECT_TRUE(info->supportsRollbackOnFailureParameter());
    EXPECT_TRUE(info->supportsStatistics());
    EXPECT_TRUE(info->supportsAdvancedQueries());
    EXPECT_TRUE(info->hasAttachments());
    EXPECT_TRUE(info->hasZ());
    EXPECT_FALSE(info->hasM());
    EXPECT_TRUE(info->defaultZEnabled());
    EXPECT_EQ(info->defaultZ(), 12.5);
    EXPECT_EQ(info->toText(), publicInfo.toString());
    EXPECT_TRUE(info->toText().contains(QStringLiteral("Hydrants")));

    std::unique_ptr<QmlEditFieldsInfo> editFields(info->editFieldInfo());
    EXPECT_EQ(editFields->creatorField(), QStringLiteral("creator"));
    EXPECT_EQ(editFields->realm(), QStringLiteral("city"));
    std::unique_ptr<QmlOwnershipBasedAccessControlForFeatures> ownership(
        info->ownershipBasedAccessControlForFeatures());
    EXPECT_TRUE(ownership->isAllowOthersToUpdate());
    EXPECT_FALSE(ownership->isAllowOthersToDelete());
    EXPECT_NE(std::unique_ptr<QmlEditFieldsInfo>(info->editFieldInfo()).get(), editFields.get()) << "new per read";

    std::unique_ptr<QmlEnvelope> extent(info->extent());
    EXPECT_EQ(extent->xMin(), -122.5);
    EXPECT_EQ(extent->yMax(), 38.0);
    std::unique_ptr<QmlRenderer> renderer(info->renderer());
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->rendererType(), QmlEnums::RendererTypeSimple);
    std::unique_ptr<QmlDrawingInfo> drawing(info->drawingInfo());
    ASSERT_TRUE(drawing);
    // The drawing info wraps the very object the public layer info holds, so unlike the field
    // wrappers further down it is a view and not a copy.
    EXPECT_EQ(drawing->rtObject(), publicInfo.drawingInfo());
    std::unique_ptr<QmlTimeInfo> time(info->timeInfo());
    ASSERT_TRUE(time);
    EXPECT_EQ(time->startTimeField(), QStringLiteral("INSTALLED"));

    // Lists: new wrappers over copies, empty values past the end.
    QQmlListProperty<QmlField> fields = info->fields();
    ASSERT_EQ(fields.count(&fields), 5);
    std::unique_ptr<QmlField> name(fields.at(&fields, 1));
    std::unique_ptr<QmlField> nameAgain(fields.at(&fields, 1));
    EXPECT_NE(name.get(), nameAgain.get());
    EXPECT_EQ(name->name(), QStringLiteral("NAME"));
    EXPECT_EQ(QQmlEngine::objectOwnership(name.get()), QQmlEngine::JavaScriptOwnership);
    // Five fields have indexes 0 to 4, so 5 is just past the end. The read still allocates a
    // wrapper, and the temporary unique_ptr deletes it at the end of the statement.
    EXPECT_TRUE(std::unique_ptr<QmlField>(fields.at(&fields, 5))->name().isEmpty());
    QQmlListProperty<QmlFeatureType> types = info->subTypes();
    ASSERT_EQ(types.count(&types), 2);
    EXPECT_EQ(std::unique_ptr<QmlFeatureType>(types.at(&types, 1))->name(), QStringLiteral("Removed"));
    EXPECT_TRUE(std::unique_ptr<QmlFeatureType>(types.at(&types, 2))->name().isEmpty());
    QQmlListProperty<QmlLayerRelationship> relationships = info->relationships();
    ASSERT_EQ(relationships.count(&relationships), 1);
    std::unique_ptr<QmlLayerRelationship> inspections(relationships.at(&relationships, 0));
    EXPECT_EQ(inspections->name(), QStringLiteral("Inspections"));
    EXPECT_EQ(inspections->relatedTableId(), 4);
    EXPECT_TRUE(std::unique_ptr<QmlLayerRelationship>(relationships.at(&relationships, 1))->name().isEmpty());

    // A json write replaces the lists, and so empties the caches.
    SignalOrder order(info.get());
    info->setJson({ { "name", "Valves" }, { "fields", QVariantList { QVariantMap { { "name", "VID" } } } } });
    // The whole list is compared, so a second layerInfoChanged would fail the test just as a
    // missing one would.
    EXPECT_EQ(order.names, QStringList { "layerInfoChanged" });
    EXPECT_EQ(info->name(), QStringLiteral("Valves"));
    ASSERT_EQ(fields.count(&fields), 1);
    EXPECT_EQ(std::unique_ptr<QmlField>(fields.at(&fields, 0))->name(), QStringLiteral("VID"));
    // The write did not mention types or relationships, yet both lists are now empty: a layer
    // description is replaced as a whole here, unlike the merge seen on the editor tracking info.
    EXPECT_EQ(types.count(&types), 0);
    EXPECT_EQ(relationships.count(&relationships), 0);
    EXPECT_EQ(info->url(), serviceUrl + "/2") << "the url is kept";
}

TEST_F(FeatureServiceInfoTest, aLayerInfoUrlComparesAndEmitsUrlChangedAlone)
{
    QmlFeatureLayerInfo info;
    ASSERT_TRUE(info.rtObject());
    // The public info is a QObject child of the wrapper and is deleted with it, in contrast to a
    // wrapper made over a public info that belongs to someone else.
    EXPECT_EQ(info.rtObject()->parent(), &info) << "an empty public info of its own";
    EXPECT_EQ(info.featureLayerId(), -1);
    EXPECT_TRUE(info.geometryTypeString().isEmpty());

    QList<QPair<int, QString>> errors;
    QObject::connect(&info, &QmlObject::error, [&](QmlError* error) {
        errors.append({ int(error->category()), error->description() });
    });
    info.setJson({ { "name", "n" } });
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.first(), qMakePair(1, urlError));
    EXPECT_TRUE(info.name().isEmpty());

    // The recorder starts after the refused write, so the names it collects come from the url
    // calls alone.
    SignalOrder order(&info);
    // A null QString compares equal to an empty one, so setting it on an info without a url is no
    // change.
    info.setUrl(QString());
    EXPECT_TRUE(order.names.isEmpty()) << "its own value again emits nothing";
    info.setUrl(serviceUrl + "/4");
    // The second call passes an equal value and must stay silent, which is why one name is
    // expected from two calls.
    info.setUrl(serviceUrl + "/4");
    EXPECT_EQ(order.names, QStringList { "urlChanged" }) << "urlChanged only, once";
    EXPECT_EQ(info.url(), serviceUrl + "/4");

    // With a url, the write is taken.
    info.setJson({ { "id", 4 }, { "name", "n" }, { "geometryType", "vexaGeometryPolygon" } });
    // The count is still the 1 left by the refused write, so this write raised no further error.
    EXPECT_TRUE(errors.size() == 1);
    EXPECT_EQ(info.featureLayerId(), 4);
    EXPECT_EQ(info.geometryTypeString(), QStringLiteral("vexaGeometryPolygon"));
}

TEST_F(FeatureServiceInfoTest, aScriptReadsTheLists)
{
    QmlFeatureServiceInfo info(fetchedService(), nullptr);
    // Each service.layers[i] in the loop is a separate read and builds its own wrapper, so name
    // and url of one layer come from two objects that must agree. The script deletes nothing and
    // leaves them to the engine.
    auto* reader = make<QObject>(QStringLiteral(R"(QtObject {
        function describe(service) {
            var names = []
            for (var i = 0; i < service.layers.length; ++i)
                names.push(service.layers[i].name + "@" + service.layers[i].url)
            return names.join(",") + ";" + service.tables[1].tableName + ";" + service.syncCapabilities.supportsAsync
        }
    })"));
    ASSERT_TRUE(reader);
    QVariant text;
    // Untyped QML functions are exposed to C++ with QVariant parameters and a QVariant result, so
    // the info is wrapped as a QObject pointer in a variant and the text comes back in one.
    ASSERT_TRUE(QMetaObject::invokeMethod(
        reader, "describe", Q_RETURN_ARG(QVariant, text), Q_ARG(QVariant, QVariant::fromValue<QObject*>(&info))));
    // One arg call fills both places marked %1, so the expected text carries the service url
    // twice, once per layer.
    EXPECT_EQ(text.toString(), QStringLiteral("Hydrants@%1/0,Valves@%1/2;Inspections;true").arg(serviceUrl));
}
