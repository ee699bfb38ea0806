// The service feature layer without a map: its three constructors, signals
// and metatypes, the description read from the stand-in (and its failures),
// the settings, the editing helpers and feature collections.

#include "Service_feature_stand_in.h"

#include "core/Exception.h"
#include "features/DynamicLayerInfo.h"
#include "features/FeatureEditResult.h"
#include "features/LayerDataSource.h"
#include "map/LayerType.h"
#include "network/UserCredentials.h"
#include "symbology/SimpleMarkerSymbol.h"
#include "symbology/SimpleRenderer.h"

#include <QMetaMethod>
#include <QSequentialIterable>

#include <cmath>

namespace service_feature_layer_test {

using namespace service_feature;

using ServiceFeatureLayerTest = Service_feature_test;

// Builds the layer definition of a feature collection; the type can be replaced to make a
// definition that must be refused. The capabilities name Editing on purpose, so that a collection
// reported as not editable is so in spite of them. The Visible field serves the test of hidden
// graphics.
QString collection_definition(const QString& type = QStringLiteral("Feature Layer"))
{
    return QStringLiteral(
        R"({"id":0,"name":"Collected","type":"%1","geometryType":"vexaGeometryPoint",)"
        R"("objectIdField":"OBJECTID","capabilities":"Query,Editing",)"
        R"("extent":{"xmin":0,"ymin":0,"xmax":10,"ymax":10,"spatialReference":{"wkid":4326}},)"
        R"("fields":[{"name":"OBJECTID","type":"vexaFieldTypeOID"},{"name":"Visible","type":"vexaFieldTypeString"}]})")
        .arg(type);
}

// Checks what each constructor sets and what it leaves at its default, before anything is
// initialised. The values passed to the first one differ from the defaults seen on the bare layer,
// so an argument that got lost would show.
TEST_F(ServiceFeatureLayerTest, ConstructorsSetTheirState)
{
    QObject owner;
    auto* credentials = new UserCredentials(&owner);
    TerrixFeatureLayer service(sites_url(1), credentials, RenderingModeStatic, true, 12.5, &owner);
    EXPECT_EQ(service.layerType(), LayerTypeTerrixFeatureService);
    EXPECT_FALSE(service.isEditable());
    EXPECT_TRUE(service.useAdvancedSymbology());
    EXPECT_EQ(service.maxAllowableOffset(), 12.5);
    EXPECT_EQ(service.credentials(), credentials);
    EXPECT_EQ(service.renderingMode(), RenderingModeStatic);
    EXPECT_EQ(service.operationMode(), QueryModeOnDemand);
    EXPECT_EQ(service.url(), sites_url(1));
    EXPECT_EQ(service.bufferFactor(), 1);

    FeatureSet set;
    TerrixFeatureLayer collection(collection_definition(), &set, QueryModeSelectionOnly);
    EXPECT_EQ(collection.layerType(), LayerTypeTerrixFeatureService);
    EXPECT_FALSE(collection.isEditable());
    EXPECT_FALSE(collection.useAdvancedSymbology());
    // NaN stands for an offset that was not given. It is unequal even to itself, so it has to be
    // tested with isnan and not with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(collection.maxAllowableOffset()));
    EXPECT_EQ(collection.operationMode(), QueryModeSelectionOnly);
    EXPECT_EQ(collection.renderingMode(), RenderingModeDynamic);
    // The definition is read at construction.
    EXPECT_EQ(collection.objectIdField(), QStringLiteral("OBJECTID"));

    TerrixFeatureLayer bare;
    EXPECT_EQ(bare.layerType(), LayerTypeTerrixFeatureService);
    EXPECT_EQ(bare.renderingMode(), RenderingModeDynamic);
    EXPECT_FALSE(bare.isEditable());
    EXPECT_TRUE(std::isnan(bare.maxAllowableOffset()));
    EXPECT_EQ(bare.status(), LayerStatusUninitialized);
    EXPECT_TRUE(bare.objectIdField().isEmpty());
    EXPECT_TRUE(bare.templates().isEmpty());
}

// Guards the public signals in two steps: first their names and order in the meta-object, then
// that one emission by the implementation reaches each of them exactly once. A signal added to the
// class must be added to the list at its place of declaration.
TEST_F(ServiceFeatureLayerTest, SixteenSignalsEachRelayedOnce)
{
    const QStringList expected { "addAttachmentComplete", "addAttachmentError", "applyEditsComplete", "applyEditsError",
        "deleteAttachmentsComplete", "deleteAttachmentsError", "queryAttachmentInfosComplete",
        "queryAttachmentInfosError", "queryFeaturesComplete", "queryFeaturesError", "queryRelatedRecordsComplete",
        "queryRelatedRecordsError", "selectFeatureComplete", "selectFeaturesComplete", "selectFeaturesError",
        "featureLayerError" };
    const QMetaObject& meta = TerrixFeatureLayer::staticMetaObject;
    QStringList declared;
    // Starting at methodOffset leaves out the signals inherited from the base classes.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        if (meta.method(i).methodType() == QMetaMethod::Signal)
            declared.append(QString::fromLatin1(meta.method(i).name()));
    EXPECT_EQ(declared, expected);

    TerrixFeatureLayer layer(sites_url(1));
    Terrix_feature_layer_impl* impl = layer.feature_implementation();
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const QString& name : expected) {
        // Finds the spies by name, in the order of the expected list, so that spies[i] belongs to
        // expected[i]. The count checked below also catches a name that matches no method or more
        // than one.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
            if (meta.method(i).name() == name.toLatin1())
                spies.push_back(std::make_unique<QSignalSpy>(&layer, meta.method(i)));
    }
    ASSERT_EQ(spies.size(), 16u);
    const ServiceError error(3, QStringLiteral("m"), QStringLiteral("d"));
    FeatureSet set;
    // Fifteen emissions for sixteen public signals: select_features_complete feeds two of them. As
    // featureLayerError must also count 1, the other error signals may not raise it on their own
    // when emitted here.
    emit impl->add_attachment_complete(FeatureEditResult());
    emit impl->apply_edits_complete({});
    emit impl->delete_attachments_complete({});
    // An empty list, and the null record set two lines below, are relayed like any other result.
    emit impl->query_attachment_infos_complete({});
    emit impl->query_features_complete(&set);
    emit impl->query_related_records_complete(nullptr);
    emit impl->select_features_complete(&set);
    emit impl->add_attachment_error(error);
    emit impl->apply_edits_error(error);
    emit impl->delete_attachments_error(error);
    emit impl->query_attachment_infos_error(error);
    emit impl->query_features_error(error);
    emit impl->query_related_records_error(error);
    emit impl->select_features_error(error);
    emit impl->feature_layer_error(error);
    for (std::size_t i = 0; i < spies.size(); ++i)
        EXPECT_EQ(spies[i]->count(), 1) << expected[int(i)].toStdString();
    // selectFeatureComplete echoes selectFeaturesComplete with the same set.
    EXPECT_EQ(spies[12]->first().value(0).value<FeatureSet*>(), &set);
}

// Types are looked up by their exact registered name, as Qt does for queued connections and
// string-based signatures. The spelling therefore matters, including the namespace and the space
// between the closing brackets.
TEST_F(ServiceFeatureLayerTest, MetatypesRegistered)
{
    TerrixFeatureLayer layer;
    for (const char* name : { "QVector<QList<VexaRuntimeQt::FeatureEditResult> >", "AttachmentInfo", "FeatureSet*",
             "VexaRuntimeQt::ServiceError" })
        EXPECT_NE(QMetaType::type(name), int(QMetaType::UnknownType)) << name;
    // The edit results walk as a list of two lists.
    const QVector<QList<FeatureEditResult>> results { { FeatureEditResult() }, {} };
    // The second list is empty and must still be counted, so that a reader can rely on the
    // position of each list.
    const QVariant value = QVariant::fromValue(results);
    ASSERT_TRUE(value.canConvert<QVariantList>());
    EXPECT_EQ(value.value<QSequentialIterable>().size(), 2);
}

// One layer object takes all four definitions, which shows that a refusal does not stop a later
// valid one. Empty text is refused, and so is the type Group Layer in any mix of upper and lower
// case.
TEST_F(ServiceFeatureLayerTest, LayerDefinitionsThatAreNoLayer)
{
    TerrixFeatureLayer layer;
    EXPECT_FALSE(layer.initializeFromLayerDefinition(QString(), RenderingModeDynamic));
    EXPECT_FALSE(layer.initializeFromLayerDefinition(collection_definition("Group Layer"), RenderingModeDynamic));
    EXPECT_FALSE(layer.initializeFromLayerDefinition(collection_definition("group LAYER"), RenderingModeDynamic));
    EXPECT_TRUE(layer.initializeFromLayerDefinition(collection_definition(), RenderingModeStatic));
    EXPECT_EQ(layer.renderingMode(), RenderingModeStatic);
    // A collection is never editable, whatever its capabilities say.
    EXPECT_FALSE(layer.isEditable());
    // The definition is all the layer needs here: nothing was asked of the server.
    EXPECT_TRUE(server->requests().isEmpty());
}

// Initialising has finished by the time initialize returns, so the spy can be read without turning
// the event loop. The values expected below are those the server describes for layer 0.
TEST_F(ServiceFeatureLayerTest, DescriptionReadOnceWithItsSettings)
{
    TerrixFeatureLayer layer(sites_url(0), nullptr, RenderingModeDynamic, true);
    layer.setOperationMode(QueryModeSnapshot);
    QSignalSpy complete(&layer, &Layer::layerCreateComplete);
    layer.initialize();
    EXPECT_EQ(complete.count(), 1);
    EXPECT_EQ(layer.status(), LayerStatusInitialized);
    const QList<RecordedRequest> reads = sites_requests(QStringLiteral("/0"));
    ASSERT_EQ(reads.size(), 1);
    EXPECT_EQ(reads[0].method, QStringLiteral("GET"));
    EXPECT_EQ(item_value(reads[0], QStringLiteral("returnAdvancedSymbols")), QStringLiteral("true"));
    // Even in snapshot mode initialising reads just the description. No features are asked for.
    EXPECT_TRUE(queries().isEmpty());
    EXPECT_EQ(layer.name(), QStringLiteral("Sites"));
    EXPECT_TRUE(layer.isEditable());
    EXPECT_TRUE(layer.hasRenderer());
    EXPECT_TRUE(layer.isTimeAware());
    EXPECT_FALSE(layer.isTable());
    EXPECT_EQ(layer.typeIdField(), QStringLiteral("KIND"));
    EXPECT_EQ(layer.displayField(), QStringLiteral("NAME"));
    EXPECT_EQ(layer.types().size(), 2);
    EXPECT_EQ(layer.fields().size(), 10);
    EXPECT_EQ(layer.editFieldsInfo().creatorField(), QStringLiteral("Creator"));
    EXPECT_FALSE(layer.ownershipBasedAccessControlForFeatures().isAllowOthersToUpdate());
    EXPECT_EQ(layer.fullExtent().xMin(), -180);
    EXPECT_EQ(layer.spatialReference().wkid(), 4326);

    // Without the flag the item is not sent.
    TerrixFeatureLayer plain(sites_url(1));
    plain.initialize();
    const QList<RecordedRequest> plain_reads = sites_requests(QStringLiteral("/1"));
    // The read is found by its own path, so the one made for layer 0 above does not count here.
    ASSERT_EQ(plain_reads.size(), 1);
    EXPECT_FALSE(item_keys(plain_reads[0]).contains(QStringLiteral("returnAdvancedSymbols")));
    EXPECT_FALSE(plain.isEditable());
}

// Editing anywhere in the list and in either case makes the layer editable, and Query alone does
// not. Each case initialises a layer of its own.
TEST_F(ServiceFeatureLayerTest, CapabilitiesMakeTheLayerEditable)
{
    struct Case
    {
        int layer;
        bool editable;
    };
    // "Query,Editing", "Query", "Create,Editing", "Editing", "create,editing".
    for (const Case& c : { Case { 0, true }, Case { 1, false }, Case { 2, true }, Case { 3, true }, Case { 6, true } })
        EXPECT_EQ(initialised(c.layer)->isEditable(), c.editable) << c.layer;
}

// Three settings made before initialising meet a description that has its own values, and they
// don't follow one rule. The expression is overwritten: POP < 3 becomes POP > 10. The renderer and
// the minimum scale of the application stay. The maximum scale, which was not set, is taken from
// the description as 1000.
TEST_F(ServiceFeatureLayerTest, DescriptionWinsOverExpressionApplicationOverScales)
{
    TerrixFeatureLayer layer(sites_url(5));
    layer.setOperationMode(QueryModeSnapshot);
    layer.setDefinitionExpression(QStringLiteral("POP < 3"));
    layer.setMinScale(5000);
    // The application's renderer stays; the description's comes only
    // where none is set.
    SimpleRenderer own(SimpleMarkerSymbol(Qt::green, 5, SimpleMarkerSymbolStyleCross), nullptr);
    layer.setRenderer(&own);
    layer.initialize();
    ASSERT_TRUE(layer.isInitialized());
    EXPECT_EQ(layer.renderer(), &own);
    EXPECT_EQ(layer.definitionExpression(), QStringLiteral("POP > 10"));
    EXPECT_EQ(layer.minScale(), 5000);
    EXPECT_EQ(layer.maxScale(), 1000);
}

// Goes from failed answers to layers refused without asking the server, then to a dynamic layer
// that is sent, and last to a collection with nothing to read. Each failure must give exactly one
// layerCreateError and the errored status.
TEST_F(ServiceFeatureLayerTest, InitialisationFailures)
{
    struct Case
    {
        const char* mode;
        QString message;
    };
    // An HTML page and a truncated answer share one message, as neither can be read as a JSON
    // object. An answer that is JSON but reports an error gives a message of its own.
    for (const Case& c : { Case { "jsonError", QStringLiteral("Unable to complete operation.") },
             Case { "html", QStringLiteral("The service did not return a JSON object.") },
             Case { "truncated", QStringLiteral("The service did not return a JSON object.") } }) {
        arm(*server, "layer", c.mode);
        TerrixFeatureLayer layer(sites_url(1));
        QSignalSpy error(&layer, &Layer::layerCreateError);
        layer.initialize();
        ASSERT_EQ(error.count(), 1) << c.mode;
        EXPECT_EQ(error.first().value(0).toString(), c.message) << c.mode;
        EXPECT_EQ(layer.status(), LayerStatusErrored) << c.mode;
        // A failed read leaves no part of the description behind.
        EXPECT_TRUE(layer.objectIdField().isEmpty());
    }

    // Dynamic layers: never on a feature service, never of a raster.
    server->clearRequests();
    DynamicLayerInfo info(3, nullptr);
    TerrixFeatureLayer feature_service(
        sites_url(1).replace(QStringLiteral("FeatureServer"), QStringLiteral("featureSERVER")));
    feature_service.setDynamicLayerInfo(&info);
    QSignalSpy feature_service_error(&feature_service, &Layer::layerCreateError);
    feature_service.initialize();
    ASSERT_EQ(feature_service_error.count(), 1);
    EXPECT_EQ(feature_service_error.first().value(0).toString(),
        QStringLiteral("Feature service does not support dynamic layers"));
    EXPECT_EQ(feature_service.status(), LayerStatusErrored);

    DynamicLayerInfo raster_info;
    auto* source = new LayerDataSource(&raster_info);
    source->fromJson(QStringLiteral(
        R"({"type":"dataLayer","dataSource":{"type":"raster","workspaceId":"w","dataSourceName":"r.tif"}})"));
    // The raster case below rests on this: with a source that was not parsed, the layer would have
    // no raster to refuse.
    ASSERT_NE(source->dataSource(), nullptr);
    raster_info.setLayerSource(source);
    TerrixFeatureLayer raster(server->httpUrl(QStringLiteral("/server/rest/services/Query/MapServer/1")).toString());
    raster.setDynamicLayerInfo(&raster_info);
    QSignalSpy raster_error(&raster, &Layer::layerCreateError);
    raster.initialize();
    ASSERT_EQ(raster_error.count(), 1);
    EXPECT_EQ(
        raster_error.first().value(0).toString(), QStringLiteral("Raster data source is not valid for feature layers"));
    EXPECT_EQ(raster.status(), LayerStatusErrored);
    // Both refusals come before any request: neither the feature service nor the raster layer
    // reached the server.
    EXPECT_TRUE(service_requests(*server).isEmpty());

    // A map service layer as a dynamic layer: its JSON goes as "layer".
    TerrixFeatureLayer dynamic(
        server->httpUrl(QStringLiteral("/server/rest/services/Query/MapServer/dynamicLayer")).toString());
    dynamic.setDynamicLayerInfo(&info);
    // Just the request matters here; whether the layer initialises is not checked.
    dynamic.initialize();
    const QList<RecordedRequest> sent = service_requests(*server);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(item_value(sent[0], QStringLiteral("layer")), info.toJson());

    // A collection without definition has no description.
    TerrixFeatureLayer empty(QString(), nullptr, QueryModeSnapshot);
    // Empty text counts as no definition. Construction accepts it, and the error comes from
    // initialize.
    QSignalSpy empty_error(&empty, &Layer::layerCreateError);
    empty.initialize();
    ASSERT_EQ(empty_error.count(), 1);
    EXPECT_EQ(empty_error.first().value(0).toString(), QStringLiteral("Failed to initialize layer"));
    EXPECT_EQ(empty.status(), LayerStatusErrored);
}

// Works on an initialised layer, where the object id field is known and the settings that shape
// the description can no longer change. The last lines show the same two setters accepted before
// initialising.
TEST_F(ServiceFeatureLayerTest, SettingsAndTheirGuards)
{
    std::unique_ptr<TerrixFeatureLayer> layer = initialised(1);
    struct Case
    {
        QStringList given;
        QStringList stored;
    };
    // The object id field is appended when the list lacks it, names are trimmed first, and both a
    // lone asterisk and an empty list stay as they are. The comparison heeds case: objectid is not
    // taken for OBJECTID, so the stored list ends up with both.
    for (const Case& c : { Case { { "NAME" }, { "NAME", "OBJECTID" } }, Case { { "*" }, { "*" } },
             Case { { " NAME ", "OBJECTID" }, { "NAME", "OBJECTID" } }, Case { {}, {} },
             Case { { "objectid" }, { "objectid", "OBJECTID" } } }) {
        layer->setOutFields(c.given);
        EXPECT_EQ(layer->outFields(), c.stored) << c.given.join(',').toStdString();
    }

    // The setter must throw. ADD_FAILURE records a missing exception without ending the test, so
    // the checks after it still run.
    try {
        layer->setUseAdvancedSymbology(true);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& failure) {
        EXPECT_STREQ(
            failure.what(), "TerrixFeatureLayer is already initialized. Cannot set advanced symbology attribute.");
    }
    // The refused call left the old value in place.
    EXPECT_FALSE(layer->useAdvancedSymbology());
    DynamicLayerInfo info;
    try {
        layer->setDynamicLayerInfo(&info);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& failure) {
        EXPECT_STREQ(failure.what(), "Cannot set dynamic layer info after layer is initialised");
    }
    // Zero is stored as given and not raised to the default of 1.
    layer->setBufferFactor(0);
    EXPECT_EQ(layer->bufferFactor(), 0);
    layer->setMaxAllowableOffset(3);
    EXPECT_EQ(layer->maxAllowableOffset(), 3);
    // None of the settings changed above made the layer query its features.
    EXPECT_TRUE(queries().isEmpty());

    // Before initialisation both are taken.
    TerrixFeatureLayer fresh(sites_url(1));
    fresh.setUseAdvancedSymbology(true);
    fresh.setDynamicLayerInfo(&info);
    EXPECT_TRUE(fresh.useAdvancedSymbology());
}

// Two questions in turn: what the capabilities allow on the layer as a whole, asked with a null
// graphic, and what ownership then takes away for a single graphic.
TEST_F(ServiceFeatureLayerTest, EditCapabilitiesFollowCapabilitiesAndOwnership)
{
    struct Case
    {
        int layer;
        EditCapabilities expected;
    };
    // "Editing", "Create,Editing", "Query", "create,editing".
    for (const Case& c : { Case { 3, { true, true, true } }, Case { 2, { true, false, false } },
             Case { 1, { false, false, false } }, Case { 6, { true, true, true } } }) {
        const EditCapabilities got = initialised(c.layer)->editCapabilities(nullptr);
        EXPECT_EQ(got.create, c.expected.create) << c.layer;
        EXPECT_EQ(got.remove, c.expected.remove) << c.layer;
        EXPECT_EQ(got.update, c.expected.update) << c.layer;
    }

    // Layer 0: others may delete, not update.
    std::unique_ptr<TerrixFeatureLayer> owned = initialised(0);
    Graphic mine(Point(1, 1), Symbol(), { { QStringLiteral("Creator"), QStringLiteral("ann") } });
    Graphic theirs(Point(1, 1), Symbol(), { { QStringLiteral("Creator"), QStringLiteral("bob") } });
    // No user name is set yet, so nobody counts as the owner of the graphic and the rule for
    // others applies: deleting is allowed, updating is not.
    EXPECT_FALSE(owned->editCapabilities(&mine).update);
    EXPECT_TRUE(owned->editCapabilities(&mine).remove);
    owned->credentials()->set_user_name(QStringLiteral("ann"));
    // The name now equals the Creator of this graphic, so its owner may update it. The one made by
    // bob stays closed to updates.
    EXPECT_TRUE(owned->editCapabilities(&mine).update);
    EXPECT_FALSE(owned->editCapabilities(&theirs).update);
    // Without a graphic there is no owner to compare, so the capabilities alone decide.
    EXPECT_TRUE(owned->editCapabilities(nullptr).update);
}

// The create functions hand back a new graphic without adding it to the layer. Called without a
// parent they leave it to the caller, hence the unique_ptr; with a parent, that object owns it.
TEST_F(ServiceFeatureLayerTest, NewFeaturesAndEditInfo)
{
    std::unique_ptr<TerrixFeatureLayer> layer = initialised(0);
    QObject owner;
    const Point where(5, 6, SpatialReference(4326));
    std::unique_ptr<Graphic> bare(layer->createFeatureWithTemplate(FeatureTemplate(), where));
    // An empty template still yields the object id attribute, present but null, since the service
    // has not given the feature an id yet.
    EXPECT_EQ(bare->attributes(), (QVariantMap { { "OBJECTID", QVariant() } }));
    EXPECT_TRUE(bare->attributes().value("OBJECTID").isNull());
    EXPECT_EQ(layer->numberOfGraphics(), 0);

    const QList<FeatureType> types = layer->types();
    ASSERT_EQ(types.size(), 2);
    Graphic* well = layer->createFeatureWithType(types[0], where, &owner);
    ASSERT_NE(well, nullptr);
    EXPECT_EQ(well->parent(), &owner);
    EXPECT_EQ(well->attributeValue("KIND").toInt(), 1);
    EXPECT_EQ(well->attributeValue("NAME").toString(), QStringLiteral("new well"));
    // Null is a regular result for a type, so callers have to check for it before using the
    // feature.
    EXPECT_EQ(layer->createFeatureWithType(types[1], where), nullptr);
    std::unique_ptr<Graphic> site(layer->createFeatureWithTemplate(layer->templates().value(0), where));
    EXPECT_EQ(site->attributeValue("KIND").toInt(), 2);

    Graphic edited(where, Symbol(),
        { { "Creator", "ann" }, { "Created", QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC) }, { "Editor", "bob" },
            { "Edited", QDateTime::fromMSecsSinceEpoch(2000, Qt::UTC) } });
    // The action picks the pair of fields: a creation reads Creator and Created, an edit reads
    // Editor and Edited. The dates go in as QDateTime and come back as milliseconds since the
    // epoch, here 1000 and 2000.
    EXPECT_EQ(layer->editInfo(&edited, ActionTypeCreation).userId(), QStringLiteral("ann"));
    EXPECT_EQ(layer->editInfo(&edited, ActionTypeCreation).dateValue(), 1000);
    EXPECT_EQ(layer->editInfo(&edited, ActionTypeEdit).userId(), QStringLiteral("bob"));
    EXPECT_EQ(layer->editInfo(&edited, ActionTypeEdit).dateValue(), 2000);
    // A null graphic gives empty information and no crash.
    EXPECT_TRUE(layer->editInfo(nullptr, ActionTypeEdit).userId().isEmpty());
    // No edit fields: nothing to tell.
    Graphic unknown(where, Symbol(), { { "Creator", "ann" } });
    EXPECT_TRUE(initialised(1)->editInfo(&unknown, ActionTypeCreation).userId().isEmpty());
}

// A collection graphic is hidden only by a "Visible" that converts to 0.
TEST_F(ServiceFeatureLayerTest, CollectionGraphicsHiddenByVisibleZero)
{
    // Pairs each value with the visibility expected at the same index. The number 0, the text 0
    // and 0.0 convert to zero and hide the graphic. A null value and abc don't convert, so they
    // count as visible and not as zero.
    const QList<QVariant> values { 0, QStringLiteral("0"), QVariant(), QStringLiteral("abc"), 1, 0.0 };
    const QList<bool> visible { false, false, true, true, true, false };
    FeatureSet set;
    QList<Graphic*> features;
    for (int i = 0; i < values.size(); ++i) {
        auto* feature = drawn_graphic(i + 1);
        feature->setParent(&set);
        feature->setAttributeValue(QStringLiteral("Visible"), values[i]);
        features.append(feature);
    }
    set.setFeatures(features);
    TerrixFeatureLayer layer(collection_definition(), &set, QueryModeSnapshot);
    layer.initialize();
    ASSERT_TRUE(layer.isInitialized());
    ASSERT_EQ(layer.numberOfGraphics(), values.size());
    for (const qint64 id : layer.graphicIds()) {
        // Graphic ids are the layer's own, so the way back to the value goes through the object
        // id. Features were numbered from 1, hence the subtraction: object id 3 belongs to index
        // 2.
        const int index = int(layer.graphic(id)->attributeValue(QStringLiteral("OBJECTID")).toLongLong()) - 1;
        EXPECT_EQ(layer.isGraphicVisible(id), visible[index]) << index;
    }
    // The caller's set keeps its own graphics.
    EXPECT_EQ(set.features().size(), values.size());
    // The graphics must still have the set as their parent: the layer shows them without taking
    // them over.
    for (Graphic* feature : set.features())
        EXPECT_EQ(feature->parent(), &set);
}

// Results beyond the pending edits have no graphic and are ignored.
TEST_F(ServiceFeatureLayerTest, EditResultsBeyondThePendingEditsIgnored)
{
    // Layer 0 names fields for the creator and the creation time, which is why the added graphic
    // can be checked for both below. The user name has to be set before the edits are applied, as
    // it is what ends up in Creator.
    std::unique_ptr<TerrixFeatureLayer> layer = initialised(0);
    layer->credentials()->set_user_name(QStringLiteral("ann"));
    FeatureEditResult ok;
    ok.setJson(QStringLiteral(R"({"objectId":41,"success":true})"));
    std::unique_ptr<Graphic> pending(drawn_graphic(-1));
    // Each result list is longer than its list of graphics: three results for one graphic, one for
    // none and two for one. Pairing by index must stop at the end of the shorter list.
    layer->feature_implementation()->update_graphics_after_edits(
        { pending.get() }, {}, { pending.get() }, { { ok, ok, ok }, { ok }, { ok, ok } });
    // One graphic was added, so the two surplus results of the first list drew nothing.
    ASSERT_EQ(layer->numberOfGraphics(), 1);
    Graphic* added = layer->graphic(layer->graphicIds().first());
    // The id from the result replaces the -1 the pending graphic was made with.
    EXPECT_EQ(added->attributeValue("OBJECTID").toLongLong(), 41);
    EXPECT_EQ(added->attributeValue("Creator").toString(), QStringLiteral("ann"));
    EXPECT_GT(added->attributeValue("Created").toLongLong(), 0);
    // Not three lists: nothing.
    layer->feature_implementation()->update_graphics_after_edits({ pending.get() }, {}, {}, { { ok } });
    EXPECT_EQ(layer->numberOfGraphics(), 1);
}

// An edit response: its three result lists, or its error after
// featureLayerError.
TEST_F(ServiceFeatureLayerTest, EditResponsesReportTheirResultsOrError)
{
    // Hands hand-made answers straight to the handler, so no edit request is needed and the text
    // of each answer is under the test's control.
    std::unique_ptr<TerrixFeatureLayer> layer = initialised(0);
    Terrix_feature_layer_impl* impl = layer->feature_implementation();
    QSignalSpy complete(layer.get(), &TerrixFeatureLayer::applyEditsComplete);
    QList<QString> order;
    // Both slots append to one list, which records the order of the two signals and not just their
    // counts.
    QObject::connect(layer.get(), &TerrixFeatureLayer::featureLayerError, [&order] { order.append("layer"); });
    QObject::connect(layer.get(), &TerrixFeatureLayer::applyEditsError, [&order] { order.append("apply"); });
    Connect_message answer(layer->layerId(), QUrl(sites_url(0)), nullptr, 1, QByteArray(), QString());
    answer.response = R"({"addResults":[{"objectId":7,"success":true}],"deleteResults":[],)"
                      R"("updateResults":[{"objectId":3,"success":false},{"objectId":4,"success":true}]})";
    impl->on_finished_apply_edits(answer);
    ASSERT_EQ(complete.count(), 1);
    const auto results = complete.first().value(0).value<QVector<QList<FeatureEditResult>>>();
    // Always three lists, in the order adds, deletes, updates. An empty one keeps its place.
    ASSERT_EQ(results.size(), 3);
    EXPECT_EQ(results[0].size(), 1);
    EXPECT_EQ(results[0][0].objectId(), 7);
    EXPECT_TRUE(results[1].isEmpty());
    // The update that failed is reported too. Callers must look at the success of each entry and
    // can't take the size of the list as the number of features changed.
    EXPECT_EQ(results[2].size(), 2);
    // No edit was pending: nothing drawn.
    EXPECT_EQ(layer->numberOfGraphics(), 0);

    answer.response = R"({"error":{"code":498,"message":"Invalid token.","details":[]}})";
    impl->on_finished_apply_edits(answer);
    // The general error comes before the one of the operation. Listeners to both get exactly one
    // of each.
    EXPECT_EQ(order, (QList<QString> { "layer", "apply" }));
    // Still the count from the first answer: an error must not report completion as well.
    EXPECT_EQ(complete.count(), 1);
}

// Large and malformed descriptions and features without object ids: read,
// drawn and answered without a crash.
TEST_F(ServiceFeatureLayerTest, LargeAndMalformedInput)
{
    // Holds the object id field; the loop below adds F1 to F9999, which makes 10000 fields in all.
    QStringList fields { R"({"name":"OBJECTID","type":"vexaFieldTypeOID"})" };
    QStringList templates;
    // Six forms of prototype, of which just one is a proper object with attributes. They are
    // handed out in turn by i % 6, so the first six templates cover each form once.
    const QStringList prototypes { "[]", R"("text")", "7", R"({"attributes":[]})", R"({"attributes":{"F1":1}})",
        "null" };
    for (int i = 1; i < 10000; ++i)
        fields.append(QStringLiteral(R"({"name":"F%1","type":"vexaFieldTypeInteger"})").arg(i));
    for (int i = 0; i < 10000; ++i)
        templates.append(
            QStringLiteral(R"({"name":"t%1","prototype":%2})").arg(i).arg(prototypes[i % prototypes.size()]));
    // One call of arg with both texts fills the two places in a single pass, so nothing inside the
    // inserted field list can be taken for a place marker.
    const QString definition = QStringLiteral(
        R"({"name":"big","type":"Feature Layer","objectIdField":"OBJECTID","fields":[%1],"templates":[%2],)"
        R"("types":[{"id":1,"name":"odd","templates":"not a list"}]})")
                                   .arg(fields.join(','), templates.join(','));
    FeatureSet set;
    QList<Graphic*> features;
    for (int i = 0; i < 50; ++i) {
        // Half without any object id, the others sharing two.
        auto* feature = i % 2 ? new Graphic(Point(i, i), Symbol(), { { "F1", i } }, &set) : drawn_graphic(i % 4, i, i);
        feature->setParent(&set);
        features.append(feature);
    }
    set.setFeatures(features);
    TerrixFeatureLayer layer(definition, &set, QueryModeSnapshot);
    layer.initialize();
    ASSERT_TRUE(layer.isInitialized());
    EXPECT_EQ(layer.fields().size(), 10000);
    ASSERT_EQ(layer.templates().size(), 10000);
    // All 50 are there: features are not merged by a shared object id, nor dropped for lacking
    // one.
    EXPECT_EQ(layer.numberOfGraphics(), 50);
    for (int i = 0; i < prototypes.size(); ++i) {
        // Every form of prototype must still give a graphic, including the ones that are a list, a
        // number, a text or null.
        std::unique_ptr<Graphic> made(layer.createFeatureWithTemplate(layer.templates()[i], Point(0, 0)));
        ASSERT_NE(made, nullptr) << prototypes[i].toStdString();
    }
    // A type whose templates are not a list is kept as a type, but no feature can be made from it.
    EXPECT_EQ(layer.types().size(), 1);
    EXPECT_EQ(layer.createFeatureWithType(layer.types().value(0), Point(0, 0)), nullptr);
    EXPECT_TRUE(layer.selectedFeatures().isEmpty());
    layer.setOutFields({ QStringLiteral("F1") });
    // The object id field is found among 10000 fields and appended as it is for a small layer.
    EXPECT_EQ(layer.outFields(), (QStringList { "F1", "OBJECTID" }));
}

} // namespace service_feature_layer_test
