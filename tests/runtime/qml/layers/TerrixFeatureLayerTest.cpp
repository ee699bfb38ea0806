// The service feature layer from QML's side: source settings that remake the
// public layer until it is initialised, the setters that compare and those
// that do not, lists over empty values past their end; and against the
// feature-service stand-in (tests/servers), a layer read from its url with
// its fields, types, templates and relationships, queries whose features
// equal the rows sqlite3 selects from the stand-in's store, selections,
// refused second requests, errors kept past a success, and related-records
// queries whose 64-bit object ids go out whole.

#include "MapFixture.h"
#include "SignalOrder.h"

#include "LogCapture.h"

#include "features/QmlEditFieldsInfo.h"
#include "features/QmlFeatureSet.h"
#include "features/QmlFeatureTemplate.h"
#include "features/QmlFeatureType.h"
#include "features/QmlField.h"
#include "features/QmlGraphic.h"
#include "features/QmlOwnershipBasedAccessControlForFeatures.h"
#include "features/QmlRelatedRecordSet.h"
#include "geometry/QmlGeometry.h"
#include "layers/QmlDynamicLayerInfo.h"
#include "layers/QmlLayerFactory.h"
#include "layers/QmlLayerRelationship.h"
#include "layers/QmlTerrixFeatureLayer.h"
#include "values/QmlServiceError.h"
#include "values/QmlUserCredentials.h"

#include "features/FeatureSet.h"
#include "features/Graphic.h"
#include "layers/TerrixFeatureLayer.h"
#include "network/UserCredentials.h"

#include "StandInControl.h"
#include "TestPortalServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QQmlListReference>
#include <QUrlQuery>

#include <cmath>

namespace {

// A feature collection's layer: points with an object id and a name.
const QString collectionDefinition = QStringLiteral(
    R"({"id":0,"name":"Collected","type":"Feature Layer","geometryType":"vexaGeometryPoint",)"
    R"("objectIdField":"OBJECTID","capabilities":"Query",)"
    R"("extent":{"xmin":0,"ymin":0,"xmax":10,"ymax":10,"spatialReference":{"wkid":4326}},)"
    R"("fields":[{"name":"OBJECTID","type":"vexaFieldTypeOID"},{"name":"NAME","type":"vexaFieldTypeString"}]})");

// An empty command is the read case: it goes out as a GET, and any filled one as a POST that
// carries the command as compact JSON. A reply that isn't a JSON object comes back as an empty
// object, so a caller that needs a value from it must check what it reads.
QJsonObject featureControl(const TestPortalServer& server, const QJsonObject& command = QJsonObject())
{
    return QJsonDocument::fromJson(
        StandInControl::send(server.httpUrl(QStringLiteral("/_server/featureservice")),
            command.isEmpty() ? "GET" : "POST", QJsonDocument(command).toJson(QJsonDocument::Compact)))
        .object();
}

// For the service "Query" and layer 1 this gives the path
// /server/rest/services/Query/FeatureServer/1 on the server's own address. The tests build both
// the QML layers' urls and the one handed to ogr2ogr with it, so the two readers ask the same
// endpoint.
QString layerUrl(const TestPortalServer& server, const QString& service, int layer)
{
    return server.httpUrl(QStringLiteral("/server/rest/services/%1/FeatureServer/%2").arg(service).arg(layer))
        .toString();
}

// Values follow from i alone, so a test can predict its rows. For i = 7: NAME "P7", POP 259 % 100
// = 59, AREA 3.5, NOTE "n", placed at x 7, y 0. Because 37 and 100 share no factor, POP does not
// repeat within the first hundred points. A NOTE is null for i = 0, 3, 6 and so on, which gives IS
// NULL clauses something to find.
QJsonObject point(int i)
{
    return QJsonObject { { "attributes",
                             QJsonObject { { "NAME", QStringLiteral("P%1").arg(i) }, { "POP", (i * 37) % 100 },
                                 { "AREA", i * 0.5 }, { "NOTE", i % 3 == 0 ? QJsonValue() : QJsonValue("n") } } },
        { "geometry",
            QJsonObject {
                { "x", i % 10 }, { "y", i / 10 }, { "spatialReference", QJsonObject { { "wkid", 4326 } } } } } };
}

// The rows sqlite3 selects from the stand-in's store through the layer's
// view: object id, name and population, one "id|name|pop" line each.
QStringList sqliteRows(const TestPortalServer& server, const QString& layer, const QString& where)
{
    // The summary names the database file and holds, by a key such as "Query/1", the SQL text that
    // gives the SELECT below its layer_view. It is asked for again on every call, so the rows are
    // those of the store as it stands now.
    const QJsonObject summary = featureControl(server, QJsonObject { { "summary", "brief" } });
    QProcess sqlite;
    // The leak run preloads its sanitizer into this process; the tool runs
    // without it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LD_PRELOAD"));
    sqlite.setProcessEnvironment(environment);
    // The tool opens the database file itself, read-only, so checking the rows cannot change what
    // the service answers afterwards.
    sqlite.start(QStringLiteral("sqlite3"), { QStringLiteral("-readonly"), summary.value("database").toString() });
    sqlite.waitForStarted();
    // The view's text has to come first, because the SELECT reads from layer_view. The where
    // clause is put in as it stands, the same text the layer under test sends. ORDER BY _oid fixes
    // the order that featureRows reproduces.
    sqlite.write((summary.value("views").toObject().value(layer).toString()
        + QStringLiteral(";\nSELECT _oid, NAME, POP FROM layer_view WHERE ") + where
        + QStringLiteral(" ORDER BY _oid;\n"))
                     .toUtf8());
    // sqlite3 reads statements from its standard input until that ends. Without closing the
    // channel it would go on waiting for more, and the wait below would run out after 30 seconds.
    sqlite.closeWriteChannel();
    EXPECT_TRUE(sqlite.waitForFinished(30000));
    EXPECT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();
    QStringList rows;
    // The output ends in a line break, so the split leaves an empty last piece, which is skipped.
    // A clause that matches nothing therefore gives an empty list and not a list with one empty
    // row.
    for (const QByteArray& line : sqlite.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty())
            rows << QString::fromUtf8(line.trimmed());
    return rows;
}

// The same "id|name|pop" lines of a feature set's graphics, in id order.
QStringList featureRows(const QList<VexaRuntimeQt::Graphic*>& graphics)
{
    // A QMap keeps its keys sorted, so values() comes out in ascending id order whatever order the
    // service answered in. That is what makes the list comparable with sqliteRows. Two graphics
    // with the same id would fall together into one line and show up as a missing row.
    QMap<qint64, QString> rows;
    for (const VexaRuntimeQt::Graphic* graphic : graphics) {
        // The id is read as a 64-bit number and used as the key. Sorted as text, 10 would come
        // before 9 and the order would differ from sqlite3's.
        const qint64 id = graphic->attributeValue(QStringLiteral("OBJECTID")).toLongLong();
        // A null attribute turns into empty text here, which is also how sqlite3 prints NULL in
        // its default list output, so rows with gaps still compare equal.
        rows.insert(id,
            QStringLiteral("%1|%2|%3")
                .arg(id)
                .arg(graphic->attributeValue(QStringLiteral("NAME")).toString())
                .arg(graphic->attributeValue(QStringLiteral("POP")).toString()));
    }
    return rows.values();
}

// The query items of the stand-in's requests whose path ends so.
QList<QUrlQuery> sent(const TestPortalServer& server, const QString& ending)
{
    // The match is on the end of the path, so "/query" finds the feature queries of every layer
    // but not "/queryRelatedRecords". Requests stay in the order in which the server lists them.
    QList<QUrlQuery> found;
    for (const RecordedRequest& request : server.requests()) {
        if (!request.path.endsWith(ending))
            continue;
        // Parameters can travel in the url or in a form body. When there is a body its items
        // replace those of the url, so a caller can check parameters without knowing whether the
        // layer chose GET or POST.
        QUrlQuery items(request.query);
        if (!request.body.isEmpty())
            items = QUrlQuery(QString::fromUtf8(request.body));
        found.append(items);
    }
    return found;
}

// The absolute planar area of a list of rings as GeoJSON or the JSON feature format
// writes them (shoelace sum, each ring on its own).
double ringsArea(const QJsonArray& rings)
{
    // The absolute value is taken ring by ring, so the direction in which a ring runs does not
    // matter, and the two sources may wind theirs differently. It also means that a hole would add
    // to the total and not reduce it; the rings used in these tests have no holes.
    double total = 0;
    for (const QJsonValue& ring : rings) {
        const QJsonArray points = ring.toArray();
        double twice = 0;
        // Only neighbouring points are paired, so a ring must repeat its first point at the end to
        // be closed. The ring (1,0), (1,1), (1.25,1), (1.25,0), (1,0) gives 1 - 0.25 - 1.25 + 0 =
        // -0.5, and so an area of 0.25. An empty ring runs no step and adds 0.
        for (int i = 0; i + 1 < points.size(); ++i) {
            const QJsonArray a = points.at(i).toArray(), b = points.at(i + 1).toArray();
            twice += a.at(0).toDouble() * b.at(1).toDouble() - b.at(0).toDouble() * a.at(1).toDouble();
        }
        total += std::abs(twice) / 2;
    }
    return total;
}

} // namespace

using TerrixFeatureLayerTest = MapFixture;

// Walks one layer through its whole life before initialisation. The steps build on each other: the
// url set early is still the source when the credentials remake the layer, so the order of the
// blocks matters.
TEST_F(TerrixFeatureLayerTest, sourceSettingsRemakeThePublicLayerUntilItIsInitialised)
{
    auto* layer = make<QmlTerrixFeatureLayer>(QStringLiteral("TerrixFeatureLayer {}"));
    ASSERT_TRUE(layer);
    // A QPointer turns null when its object is deleted. That lets the test see later that the
    // replaced public layer is really gone, without touching freed memory.
    QPointer<VexaRuntimeQt::TerrixFeatureLayer> first = layer->rtFeatureLayer();
    ASSERT_TRUE(first);
    EXPECT_TRUE(layer->url().isEmpty());
    EXPECT_EQ(layer->renderingMode(), QmlEnums::RenderingModeDynamic);
    EXPECT_TRUE(std::isnan(layer->maxAllowableOffset()));

    SignalOrder order(layer);
    // Nothing is expected to listen on port 1 of the local host, so this url can be set and read
    // back, but a request to it fails. The second url differs in the layer number, so both calls
    // are real changes and both must signal.
    layer->setUrl(QStringLiteral("http://127.0.0.1:1/server/rest/services/A/FeatureServer/0"));
    QPointer<VexaRuntimeQt::TerrixFeatureLayer> second = layer->rtFeatureLayer();
    layer->setUrl(QStringLiteral("http://127.0.0.1:1/server/rest/services/A/FeatureServer/1"));
    EXPECT_EQ(order.names.count("urlChanged"), 2);
    EXPECT_NE(layer->rtFeatureLayer(), second.data());
    EXPECT_EQ(layer->rtFeatureLayer()->url(), layer->url()) << "made from the url";
    EXPECT_EQ(QmlObject::wrapperOf(layer->rtFeatureLayer()), layer) << "the wrapper is registered on the new layer";
    // Objects given to deleteLater go when their DeferredDelete event is delivered. Sending those
    // events by hand, for all receivers, runs the pending deletions here, without a turn of the
    // event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull() && second.isNull()) << "the old public layers went";

    // A query of a layer that cannot load ends Errored; the next source
    // makes a layer whose statuses read Ready again, without a signal.
    layer->queryFeatures(QVariantMap { { "where", "1 = 1" } });
    // All three kinds of operation are started side by side, so the later change of source has
    // three statuses to put back and not just one.
    layer->selectFeatures(QVariantMap { { "where", "1 = 1" } }, QmlEnums::SelectionMethodNew);
    layer->queryRelatedRecords({ "1" }, 0, {}, false);
    // Checked as "not Ready" and not as InProgress, so the test holds whether the failure arrives
    // later or at once.
    EXPECT_NE(layer->queryFeaturesStatus(), QmlEnums::QueryFeaturesStatusReady);
    // All three must have ended before the source changes. Otherwise the statuses read afterwards
    // could still belong to an operation that was under way.
    ASSERT_TRUE(serveUntil([&] {
        return layer->queryFeaturesStatus() != QmlEnums::QueryFeaturesStatusInProgress
            && layer->selectFeaturesStatus() != QmlEnums::SelectFeaturesStatusInProgress
            && layer->queryRelatedRecordsStatus() != QmlEnums::QueryRelatedRecordsStatusInProgress;
    }));
    EXPECT_EQ(layer->queryFeaturesStatus(), QmlEnums::QueryFeaturesStatusErrored);
    // From here the list holds what the next setter emits, so the comparison below also proves
    // that none of the three status signals was sent along with urlChanged.
    order.names.clear();
    layer->setUrl(QStringLiteral("http://127.0.0.1:1/server/rest/services/A/FeatureServer/2"));
    EXPECT_EQ(layer->queryFeaturesStatus(), QmlEnums::QueryFeaturesStatusReady);
    EXPECT_EQ(layer->selectFeaturesStatus(), QmlEnums::SelectFeaturesStatusReady);
    EXPECT_EQ(layer->queryRelatedRecordsStatus(), QmlEnums::QueryRelatedRecordsStatusReady);
    EXPECT_EQ(order.names, QStringList { "urlChanged" });

    // Credentials are the layer base's property, kept as a source setting:
    // the new public layer is made with them. A script's copy of another
    // owner's credentials is taken, not the owner's object.
    auto owner = std::make_unique<VexaRuntimeQt::UserCredentials>();
    owner->setUserAccount(QStringLiteral("owner"), QStringLiteral("secret"));
    // This wrapper stands over a public object it does not own, as a script would hold credentials
    // that belong to something else. The owner stays alive in the unique_ptr for the rest of the
    // test.
    QmlUserCredentials view(owner.get(), nullptr);
    order.names.clear();
    const QmlLayer* base = layer;
    const QMetaProperty property = base->metaObject()->property(base->metaObject()->indexOfProperty("credentials"));
    // The enclosing meta object is the one of the class that declares the property. If the feature
    // layer declared its own "credentials", this would name the feature layer, and code working
    // through the base would see a different property.
    EXPECT_EQ(QByteArray(property.enclosingMetaObject()->className()), QByteArrayLiteral("QmlLayer"));
    layer->setCredentials(&view);
    EXPECT_EQ(order.names.count("credentialsChanged"), 1);
    ASSERT_TRUE(layer->rtFeatureLayer()->credentials());
    EXPECT_NE(layer->rtFeatureLayer()->credentials(), owner.get());
    EXPECT_EQ(owner->parent(), nullptr) << "the owner keeps its object";
    // Reading the property returns a new wrapper that belongs to the caller here, hence the
    // unique_ptr. The same holds for the list entries, results and errors read from C++ in these
    // tests.
    EXPECT_EQ(std::unique_ptr<QmlUserCredentials>(layer->credentials())->userName(), QStringLiteral("owner"));
    EXPECT_EQ(layer->rtFeatureLayer()->url(), layer->url()) << "remade from the same url";
    layer->setCredentials(nullptr);
    EXPECT_EQ(order.names.count("credentialsChanged"), 1) << "null is ignored";

    // Settings that emit without comparing, and those that compare.
    order.names.clear();
    // The second round writes the same values again. Setters that don't compare signal in both
    // rounds, the others in the first alone: six names, then three more, nine in all and in call
    // order.
    for (int round = 0; round < 2; ++round) {
        layer->setMaxAllowableOffset(2.5);
        layer->setOperationMode(QmlEnums::QueryModeSnapshot);
        layer->setUseAdvancedSymbology(true);
        layer->setBufferFactor(3);
        layer->setDefinitionExpression(QStringLiteral("POP > 5"));
        layer->setOutFields({ QStringLiteral("NAME"), QStringLiteral("POP") });
    }
    EXPECT_EQ(order.names,
        (QStringList { "maxAllowableOffsetChanged", "operationModeChanged", "useAdvancedSymbologyChanged",
            "bufferFactorChanged", "definitionExpressionChanged", "outFieldsChanged", "maxAllowableOffsetChanged",
            "operationModeChanged", "useAdvancedSymbologyChanged" }));
    order.names.clear();
    // These are the same two names in reverse. A comparison as sets would see no change here; the
    // signal shows that order counts.
    layer->setOutFields({ QStringLiteral("POP"), QStringLiteral("NAME") });
    EXPECT_EQ(order.names, QStringList { "outFieldsChanged" }) << "compared element by element";
    EXPECT_EQ(layer->maxAllowableOffset(), 2.5);
    EXPECT_EQ(layer->operationMode(), QmlEnums::QueryModeSnapshot);

    // A definition without collection is read into a fresh layer.
    layer->setLayerDefinition(collectionDefinition);
    EXPECT_EQ(layer->objectIdField(), QStringLiteral("OBJECTID"));
    EXPECT_EQ(layer->rtFeatureLayer()->fields().size(), 2);

    // Lists: wrappers over empty values past the end; a template or geometry
    // of null makes no feature.
    QQmlListProperty<QmlField> fields = layer->fields();
    // The list property's functions are called directly, as the QML engine calls them, so the
    // pointer to the property is passed in by hand. QQmlListReference, used further down, checks
    // the index itself and would not reach the case past the end.
    ASSERT_EQ(fields.count(&fields), 2);
    EXPECT_EQ(std::unique_ptr<QmlField>(fields.at(&fields, 1))->name(), QStringLiteral("NAME"));
    // Index 2 is one past the last of two fields. The answer must be a wrapper whose name is empty
    // and not a null pointer, so a script reading past the end gets an empty value and no error.
    std::unique_ptr<QmlField> past(fields.at(&fields, 2));
    ASSERT_TRUE(past);
    EXPECT_TRUE(past->name().isEmpty());
    QQmlListProperty<QmlFeatureTemplate> templates = layer->templates();
    EXPECT_EQ(templates.count(&templates), 0);
    // With no templates at all, index 0 is already past the end. The wrapper exists but has no
    // template behind it, and createFeatureWithTemplate must treat it like the null pointer two
    // lines below.
    std::unique_ptr<QmlFeatureTemplate> noTemplate(templates.at(&templates, 0));
    ASSERT_TRUE(noTemplate);
    EXPECT_EQ(layer->createFeatureWithTemplate(noTemplate.get(), nullptr), nullptr);
    EXPECT_EQ(layer->createFeatureWithTemplate(nullptr, nullptr), nullptr);
}

// Covers the two ways to a layer that need no server: one built from a definition with features,
// and one wrapped around a public layer that already exists.
TEST_F(TerrixFeatureLayerTest, aCollectionComesFromItsDefinitionAndAFactoryWrapperHasTheDefaults)
{
    auto* layer = make<QmlTerrixFeatureLayer>(QStringLiteral("TerrixFeatureLayer {}"));
    auto* collection = make<QmlFeatureSet>(QStringLiteral(R"(FeatureSet { json: ({
        objectIdFieldName: "OBJECTID", geometryType: "vexaGeometryPoint",
        fields: [{ name: "OBJECTID", type: "vexaFieldTypeOID" }, { name: "NAME", type: "vexaFieldTypeString" }],
        features: [{ attributes: { OBJECTID: 1, NAME: "a" }, geometry: { x: 1, y: 2 } },
                   { attributes: { OBJECTID: 2, NAME: "b" }, geometry: { x: 3, y: 4 } }] }) })"));
    ASSERT_TRUE(layer && collection);
    ASSERT_EQ(collection->rtFeatureSet()->features().size(), 2);
    // The mode is set before either source setting. Both of those remake the public layer, so
    // finding the mode on it at the end shows that earlier settings are carried over.
    layer->setOperationMode(QmlEnums::QueryModeSelectionOnly);
    QSignalSpy changed(layer, &QmlTerrixFeatureLayer::featureCollectionChanged);
    layer->setFeatureCollection(collection);
    layer->setLayerDefinition(collectionDefinition);
    // The definition that follows the collection remakes the layer too, but must not report the
    // collection as changed a second time.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(collection->rtFeatureSet()->parent(), layer) << "the layer keeps the collection";
    EXPECT_EQ(layer->rtFeatureLayer()->operationMode(), VexaRuntimeQt::QueryModeSelectionOnly);
    EXPECT_EQ(layer->objectIdField(), QStringLiteral("OBJECTID"));
    std::unique_ptr<QmlFeatureSet> kept(layer->featureCollection());
    ASSERT_TRUE(kept);
    // The getter returns another wrapper, so the objects behind the two wrappers are compared and
    // not the wrappers themselves.
    EXPECT_EQ(kept->rtObject(), collection->rtObject());
    // Null is ignored.
    layer->setFeatureCollection(nullptr);
    EXPECT_EQ(changed.count(), 1);

    // Made by the factory over a public layer of any source: the defaults.
    VexaRuntimeQt::TerrixFeatureLayer rtLayer(
        QStringLiteral("http://127.0.0.1:1/server/rest/services/A/FeatureServer/0"), nullptr,
        VexaRuntimeQt::RenderingModeStatic);
    // The wrapper is declared after the public layer and so goes first, while the layer it points
    // to still exists. The layer is static and has a url, yet the checks below expect an empty url
    // and dynamic rendering: the wrapper reports its own settings and does not read them back from
    // the layer.
    std::unique_ptr<QmlLayer> wrapper(QmlLayerFactory::create(&rtLayer));
    auto* wrapped = qobject_cast<QmlTerrixFeatureLayer*>(wrapper.get());
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->rtFeatureLayer(), &rtLayer);
    EXPECT_TRUE(wrapped->url().isEmpty());
    EXPECT_TRUE(wrapped->layerDefinition().isEmpty());
    EXPECT_EQ(wrapped->renderingMode(), QmlEnums::RenderingModeDynamic);
    EXPECT_EQ(wrapped->queryFeaturesStatus(), QmlEnums::QueryFeaturesStatusReady);
    EXPECT_EQ(wrapped->queryFeaturesResult(), nullptr);
    // Before any query the result is null but the error is not: it is an object with code -1. A
    // script can thus read the error's properties without testing for null first.
    std::unique_ptr<QmlServiceError> error(wrapped->queryFeaturesError());
    EXPECT_EQ(error->code(), -1);
}

// Reads two layers side by side, since Sites has the editing fields and templates and Query has
// the relationship. Once both are initialised, the same Sites layer is used to show which settings
// are now closed.
TEST_F(TerrixFeatureLayerTest, aServiceLayerReadsItsDescription)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    auto* sites = make<QmlTerrixFeatureLayer>(
        QStringLiteral("TerrixFeatureLayer { url: \"%1\" }").arg(layerUrl(server, "Sites", 0)));
    auto* parcels = make<QmlTerrixFeatureLayer>(
        QStringLiteral("TerrixFeatureLayer { url: \"%1\" }").arg(layerUrl(server, "Query", 0)));
    ASSERT_TRUE(sites && parcels);
    // No map holds these layers, so nothing else would start loading them; the test asks the
    // public layers directly.
    sites->rtLayer()->initialize();
    parcels->rtLayer()->initialize();
    // For sites the wait ends at any settled status, an error included, so that the assertion
    // after it can print the layer's own message and not merely report a timeout.
    ASSERT_TRUE(serveUntil([&] {
        return sites->status() != QmlEnums::LayerStatusUninitialized
            && sites->status() != QmlEnums::LayerStatusInitializing
            && parcels->status() == QmlEnums::LayerStatusInitialized;
    }));
    ASSERT_EQ(sites->status(), QmlEnums::LayerStatusInitialized) << qPrintable(sites->error());

    QQmlListReference fields(sites, "fields");
    QStringList names;
    // Each at() makes a new wrapper that nobody else deletes in this test; the unique_ptr frees it
    // at the end of the statement, after the name has been copied out.
    for (int i = 0; i < fields.count(); ++i)
        names << std::unique_ptr<QmlField>(qobject_cast<QmlField*>(fields.at(i)))->name();
    EXPECT_EQ(names,
        (QStringList {
            "OBJECTID", "GlobalID", "NAME", "POP", "STATE", "KIND", "Creator", "Created", "Editor", "Edited" }));
    EXPECT_EQ(QQmlListReference(sites, "types").count(), 2);
    QQmlListReference templates(sites, "templates");
    ASSERT_EQ(templates.count(), 1);
    EXPECT_FALSE(
        std::unique_ptr<QmlFeatureTemplate>(qobject_cast<QmlFeatureTemplate*>(templates.at(0)))->name().isEmpty());
    EXPECT_EQ(sites->capabilities(), QStringLiteral("Query,Editing"));
    EXPECT_EQ(sites->geometryType(), QmlEnums::GeometryTypePoint);
    EXPECT_EQ(sites->objectIdField(), QStringLiteral("OBJECTID"));
    EXPECT_TRUE(sites->isEditable());
    EXPECT_EQ(std::unique_ptr<QmlEditFieldsInfo>(sites->editFieldsInfo())->creatorField(), QStringLiteral("Creator"));
    std::unique_ptr<QmlOwnershipBasedAccessControlForFeatures> ownership(
        sites->ownershipBasedAccessControlForFeatures());
    EXPECT_FALSE(ownership->isAllowOthersToUpdate());
    EXPECT_TRUE(ownership->isAllowOthersToDelete());

    QQmlListReference relationships(parcels, "relationships");
    ASSERT_EQ(relationships.count(), 1);
    std::unique_ptr<QmlLayerRelationship> owners(qobject_cast<QmlLayerRelationship*>(relationships.at(0)));
    EXPECT_EQ(owners->name(), QStringLiteral("Owners"));
    EXPECT_EQ(owners->relatedTableId(), 3);
    EXPECT_EQ(parcels->geometryType(), QmlEnums::GeometryTypePolygon);

    // Initialised, the layer keeps its source.
    const QString url = sites->url();
    // Pairs a forbidden write with the part of the warning that is particular to it. The shared
    // beginning of the message is added in the loop.
    struct Refusal
    {
        std::function<void()> change;
        QString text;
    };
    // Real objects are needed here: the tests above show that null credentials and a null
    // collection are ignored without a change, so null would not show a refusal.
    auto* credentials = make<QmlUserCredentials>(QStringLiteral("UserCredentials { userName: \"u\" }"));
    auto* collection = make<QmlFeatureSet>(QStringLiteral("FeatureSet {}"));
    ASSERT_TRUE(credentials && collection);
    // The lambdas capture by reference, so the list must not outlive the layer, credentials and
    // collection pointers above. A new source setting that closes on initialisation belongs here
    // and in the list of signal names below.
    const QList<Refusal> refusals {
        { [&] { sites->setUrl(QStringLiteral("http://127.0.0.1:1/x")); }, "URL cannot be changed" },
        { [&] { sites->setLayerDefinition(QStringLiteral("{}")); }, "layerDefinition cannot be changed" },
        { [&] { sites->setCredentials(credentials); }, "credentials cannot be changed" },
        { [&] { sites->setFeatureCollection(collection); }, "feature collection cannot be changed" },
        { [&] { sites->setRenderingMode(QmlEnums::RenderingModeStatic); }, "RenderingMode cannot be changed" },
    };
    const VexaRuntimeQt::TerrixFeatureLayer* initialised = sites->rtFeatureLayer();
    SignalOrder order(sites);
    for (const Refusal& refusal : refusals) {
        // A fresh capture for each write, so that a warning logged by an earlier one cannot
        // satisfy the check of a later one.
        LogCapture log;
        refusal.change();
        EXPECT_TRUE(log.contains(QStringLiteral("Layer is already initialized, ") + refusal.text))
            << qPrintable(log.text());
    }
    for (const char* change : { "urlChanged", "layerDefinitionChanged", "credentialsChanged",
             "featureCollectionChanged", "renderingModeChanged" })
        EXPECT_FALSE(order.names.contains(QLatin1String(change))) << change;
    // The same pointer as before shows that none of the refused writes remade the layer, which
    // would have thrown away its loaded description.
    EXPECT_EQ(sites->rtFeatureLayer(), initialised);
    EXPECT_EQ(sites->url(), url);
    EXPECT_TRUE(sites->layerDefinition().isEmpty());
    EXPECT_EQ(sites->renderingMode(), QmlEnums::RenderingModeDynamic);

    // The public layer refuses these once initialised by an exception,
    // which stops in the wrapper; the signal follows as for any write.
    QSignalSpy advanced(sites, &QmlTerrixFeatureLayer::useAdvancedSymbologyChanged);
    // The value is negated so that the write asks for a real change whatever the service's
    // description had set.
    sites->setUseAdvancedSymbology(!sites->useAdvancedSymbology());
    EXPECT_EQ(advanced.count(), 1);
    auto* info = make<QmlDynamicLayerInfo>(QStringLiteral("DynamicLayerInfo {}"));
    ASSERT_TRUE(info);
    // There is nothing to compare here. The test passes if neither the object nor the null lets an
    // exception out of the wrapper, since an uncaught one fails the test.
    sites->setDynamicLayerInfo(info);
    sites->setDynamicLayerInfo(nullptr);
}

// The where clause goes two ways, through the service to the layer and straight to sqlite3.
// Expected rows are not written out by hand, so a clause can be added to the list without working
// out its answer.
TEST_F(TerrixFeatureLayerTest, queriesAndSelectionsAnswerTheRowsSqliteSelects)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    QJsonArray rows;
    for (int i = 0; i < 60; ++i)
        rows.append(point(i));
    // Loaded before the layer is made, so the layer's first answer already comes from these 60
    // points.
    featureControl(server,
        QJsonObject { { "load", QJsonObject { { "service", "Query" }, { "layer", 1 }, { "features", rows } } } });
    auto* layer = make<QmlTerrixFeatureLayer>(
        QStringLiteral("TerrixFeatureLayer { url: \"%1\"; operationMode: Enums.QueryModeSelectionOnly }")
            .arg(layerUrl(server, "Query", 1)));
    ASSERT_TRUE(layer);
    layer->rtLayer()->initialize();
    ASSERT_TRUE(serveUntil([&] { return layer->status() == QmlEnums::LayerStatusInitialized; }));

    // The clauses cover comparison, pattern, range, null, list and empty answers. Among the loaded
    // points, P3, P14, P22, P30, P41 and P49 have a POP from 10 to 20; AREA < 20 then drops P41
    // (20.5) and P49 (24.5). "1 = 0" must complete with an empty set and not with a null result.
    // The names are written with a capital P, so 'p7' tests that case is respected.
    const QStringList clauses { "POP > 50", "NAME LIKE 'P1%'", "POP BETWEEN 10 AND 20 AND AREA < 20", "NOTE IS NULL",
        "OBJECTID IN (3, 5, 8)", "1 = 0", "NAME = 'p7'" };
    for (const QString& where : clauses) {
        SCOPED_TRACE(qPrintable(where));
        layer->queryFeatures(QVariantMap { { "where", where }, { "outFields", QStringList { "*" } } });
        // The status must have changed by the time the call returns. If it changed later, the wait
        // below could see the old status and end before the query had run.
        EXPECT_EQ(layer->queryFeaturesStatus(), QmlEnums::QueryFeaturesStatusInProgress);
        ASSERT_TRUE(
            serveUntil([&] { return layer->queryFeaturesStatus() != QmlEnums::QueryFeaturesStatusInProgress; }));
        ASSERT_EQ(layer->queryFeaturesStatus(), QmlEnums::QueryFeaturesStatusCompleted)
            << qPrintable(std::unique_ptr<QmlServiceError>(layer->queryFeaturesError())->message());
        std::unique_ptr<QmlFeatureSet> result(layer->queryFeaturesResult());
        ASSERT_TRUE(result);
        EXPECT_EQ(featureRows(result->rtFeatureSet()->features()), sqliteRows(server, "Query/1", where));

        // Every clause starts a new selection. The check below compares against this clause's rows
        // alone, so ids left over from the clause before would make it fail.
        layer->selectFeatures(QVariantMap { { "where", where } }, QmlEnums::SelectionMethodNew);
        ASSERT_TRUE(
            serveUntil([&] { return layer->selectFeaturesStatus() != QmlEnums::SelectFeaturesStatusInProgress; }));
        ASSERT_EQ(layer->selectFeaturesStatus(), QmlEnums::SelectFeaturesStatusCompleted);
        QList<VexaRuntimeQt::Graphic*> selected;
        for (const QVariant& wrapper : layer->selectedFeatures())
            selected.append(qobject_cast<QmlGraphic*>(wrapper.value<QObject*>())->rtGraphic());
        // The selection names no outFields, so names and populations are not relied on. Both sides
        // are cut to the part before the first "|": "8|P7|59" becomes "8".
        QStringList ids;
        for (const QString& row : sqliteRows(server, "Query/1", where))
            ids << row.section('|', 0, 0);
        QStringList selectedIds;
        for (const QString& row : featureRows(selected))
            selectedIds << row.section('|', 0, 0);
        EXPECT_EQ(selectedIds, ids);
    }
}

// One layer goes through a failed query, a refused one and a good one. The signal count at the end
// covers all three, so a call added in between changes it.
TEST_F(TerrixFeatureLayerTest, aSecondRequestIsRefusedAndAnErrorOutlivesASuccess)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    auto* layer = make<QmlTerrixFeatureLayer>(
        QStringLiteral("TerrixFeatureLayer { url: \"%1\" }").arg(layerUrl(server, "Query", 1)));
    ASSERT_TRUE(layer);
    layer->rtLayer()->initialize();
    ASSERT_TRUE(serveUntil([&] { return layer->status() == QmlEnums::LayerStatusInitialized; }));
    // Counted before the first call, so the check further down measures what the two calls add and
    // does not depend on what initialising sent.
    const int before = sent(server, "/query").size();

    featureControl(server, QJsonObject { { "fail", QJsonObject { { "kind", "query" }, { "mode", "jsonError" } } } });
    QSignalSpy changed(layer, &QmlTerrixFeatureLayer::queryFeaturesStatusChanged);
    {
        LogCapture log;
        // The two calls follow each other with no turn of the event loop between them, so the
        // first is surely still under way when the second arrives.
        layer->queryFeatures(QVariantMap { { "where", "1 = 1" } });
        layer->queryFeatures(QVariantMap { { "where", "2 = 2" } });
        EXPECT_TRUE(log.contains(
            QStringLiteral("queryFeatures blocked. There is a queryFeatures operation currently in progress.")));
        EXPECT_TRUE(log.contains(QStringLiteral(" Please try again when the current operation has completed.")));
    }
    EXPECT_EQ(changed.count(), 1) << "the refused call emits nothing";
    ASSERT_TRUE(serveUntil([&] { return layer->queryFeaturesStatus() != QmlEnums::QueryFeaturesStatusInProgress; }));
    EXPECT_EQ(layer->queryFeaturesStatus(), QmlEnums::QueryFeaturesStatusErrored);
    EXPECT_EQ(sent(server, "/query").size(), before + 1) << "one request";
    // The text is copied, so it can be compared after the next query, when the wrapper it came
    // from is long gone.
    const QString message = std::unique_ptr<QmlServiceError>(layer->queryFeaturesError())->message();
    EXPECT_FALSE(message.isEmpty());

    layer->queryFeatures(QVariantMap { { "where", "1 = 1" } });
    ASSERT_TRUE(serveUntil([&] { return layer->queryFeaturesStatus() != QmlEnums::QueryFeaturesStatusInProgress; }));
    EXPECT_EQ(layer->queryFeaturesStatus(), QmlEnums::QueryFeaturesStatusCompleted);
    EXPECT_EQ(std::unique_ptr<QmlServiceError>(layer->queryFeaturesError())->message(), message)
        << "the old error stays readable";
    std::unique_ptr<QmlFeatureSet> result(layer->queryFeaturesResult());
    std::unique_ptr<QmlFeatureSet> again(layer->queryFeaturesResult());
    ASSERT_TRUE(result && again);
    EXPECT_NE(result.get(), again.get()) << "a new wrapper per read";
    EXPECT_EQ(result->rtObject(), again->rtObject());
    // The four are InProgress and Errored for the failed query, then InProgress and Completed for
    // the good one. The refused call adds none.
    EXPECT_EQ(changed.count(), 4);
}

// The data are laid out so that wrong answers are visible: parcel 2 has no owner and owner 1 no
// parcel, so neither may turn up in the groups.
TEST_F(TerrixFeatureLayerTest, relatedRecordsQueriesSendWholeObjectIds)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    // Parcels 1 to 3 and owners 1 to 4 (the store counts object ids across
    // its layers: 4 to 7): parcel 1 has owners 2 and 3, parcel 3 owner 4.
    QJsonArray parcels;
    for (int i = 1; i <= 3; ++i)
        parcels.append(QJsonObject { { "attributes", QJsonObject { { "NAME", QStringLiteral("parcel %1").arg(i) } } },
            { "geometry",
                QJsonObject { { "rings",
                                  QJsonArray { QJsonArray { QJsonArray { 0, 0 }, QJsonArray { 0, i },
                                      QJsonArray { i, i }, QJsonArray { 0, 0 } } } },
                    { "spatialReference", QJsonObject { { "wkid", 4326 } } } } } });
    QJsonArray owners;
    for (int i = 1; i <= 4; ++i)
        owners.append(QJsonObject { { "attributes", QJsonObject { { "OWNER", QStringLiteral("owner %1").arg(i) } } } });
    // The parcels must be loaded before the owners. The ids are handed out in loading order, and
    // the pairs below are written with the numbers that this order gives.
    featureControl(server,
        QJsonObject { { "load", QJsonObject { { "service", "Query" }, { "layer", 0 }, { "features", parcels } } } });
    featureControl(server,
        QJsonObject { { "load", QJsonObject { { "service", "Query" }, { "layer", 3 }, { "features", owners } } } });
    // Each triple starts with the parcel's id and ends with the owner's. Owner 1 has id 4, so 5
    // and 6 are owners 2 and 3, and 7 is owner 4.
    featureControl(server,
        QJsonObject { { "relate",
            QJsonObject { { "service", "Query" }, { "layer", 0 }, { "relationshipId", 0 },
                { "pairs",
                    QJsonArray { QJsonArray { 1, 3, 5 }, QJsonArray { 1, 3, 6 }, QJsonArray { 3, 3, 7 } } } } } });

    auto* layer = make<QmlTerrixFeatureLayer>(
        QStringLiteral("TerrixFeatureLayer { url: \"%1\" }").arg(layerUrl(server, "Query", 0)));
    ASSERT_TRUE(layer);
    layer->rtLayer()->initialize();
    ASSERT_TRUE(serveUntil([&] { return layer->status() == QmlEnums::LayerStatusInitialized; }));
    EXPECT_EQ(layer->queryRelatedRecordsResult(), nullptr);
    // The ids are passed as text. The third needs more than 32 bits; cut to 32 it would become 7,
    // the id of an existing owner, and the mistake could pass for a valid request. The last is no
    // number at all.
    layer->queryRelatedRecords({ "1", "3", "1099511627783", "x" }, 0, { "OWNER" }, false);
    EXPECT_EQ(layer->queryRelatedRecordsStatus(), QmlEnums::QueryRelatedRecordsStatusInProgress);
    ASSERT_TRUE(serveUntil(
        [&] { return layer->queryRelatedRecordsStatus() != QmlEnums::QueryRelatedRecordsStatusInProgress; }));
    EXPECT_EQ(layer->queryRelatedRecordsStatus(), QmlEnums::QueryRelatedRecordsStatusCompleted)
        << qPrintable(std::unique_ptr<QmlServiceError>(layer->queryRelatedRecordsError())->message());
    const QList<QUrlQuery> requests = sent(server, "/queryRelatedRecords");
    // Asserted before first() is used below, which must not be called on an empty list.
    ASSERT_EQ(requests.size(), 1);
    // 2^40 + 7 whole; text that is no number reads as id 0.
    EXPECT_EQ(requests.first().queryItemValue("objectIds", QUrl::FullyDecoded), QStringLiteral("1,3,1099511627783,0"));
    EXPECT_EQ(requests.first().queryItemValue("relationshipId", QUrl::FullyDecoded), QStringLiteral("0"));
    EXPECT_EQ(requests.first().queryItemValue("outFields", QUrl::FullyDecoded), QStringLiteral("OWNER"));

    // The groups are the stand-in's related rows, by source object id.
    std::unique_ptr<QmlRelatedRecordSet> result(layer->queryRelatedRecordsResult());
    ASSERT_TRUE(result);
    // Keyed by the source id as text, so the comparison does not depend on the order of the
    // groups. The order of the names inside a group does count.
    QMap<QString, QStringList> groups;
    QQmlListReference listed(result.get(), "relatedRecordGroups");
    for (int i = 0; i < listed.count(); ++i) {
        // The group wrapper is owned here and must live as long as the list reference made from
        // it, so it is declared in the loop body before that reference.
        std::unique_ptr<QObject> group(listed.at(i));
        QQmlListReference records(group.get(), "graphics");
        QStringList names;
        for (int r = 0; r < records.count(); ++r) {
            std::unique_ptr<QObject> record(records.at(r));
            names << qobject_cast<QmlGraphic*>(record.get())->rtGraphic()->attributeValue("OWNER").toString();
        }
        groups.insert(group->property("objectId").toString(), names);
    }
    // Two groups for four ids asked: 1099511627783 and 0 match no parcel and get no group, not
    // even an empty one.
    EXPECT_EQ(groups, (QMap<QString, QStringList> { { "1", { "owner 2", "owner 3" } }, { "3", { "owner 4" } } }));
}

// Takes each kind of request through replies that cannot be read, then checks that the same layer
// can still be used. Errors must show up as a status and a message, never as a wait that does not
// end.
TEST_F(TerrixFeatureLayerTest, badRepliesEndErroredWithAServiceError)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    // Sets up one failure for one kind of request. It is used up by the next such request, so it
    // must be called again before every request that should fail.
    const auto arm = [&](const char* kind, const char* mode) {
        featureControl(server, QJsonObject { { "fail", QJsonObject { { "kind", kind }, { "mode", mode } } } });
    };

    // A layer description cut in half or an HTML page: the layer fails.
    for (const char* mode : { "truncated", "html" }) {
        SCOPED_TRACE(mode);
        // Armed before the layer is made, as the description is the first thing the layer asks
        // for.
        arm("layer", mode);
        auto* broken = make<QmlTerrixFeatureLayer>(
            QStringLiteral("TerrixFeatureLayer { url: \"%1\" }").arg(layerUrl(server, "Query", 1)));
        ASSERT_TRUE(broken);
        broken->rtLayer()->initialize();
        // Success ends the wait as well, so a layer that wrongly accepts the bad reply fails the
        // status check at once and does not sit out the time limit.
        ASSERT_TRUE(serveUntil([&] {
            return broken->status() == QmlEnums::LayerStatusErrored
                || broken->status() == QmlEnums::LayerStatusInitialized;
        }));
        EXPECT_EQ(broken->status(), QmlEnums::LayerStatusErrored);
        EXPECT_FALSE(broken->error().isEmpty());
        QQmlListReference fields(broken, "fields");
        // Even the description that was cut in half must leave no fields behind: a failed layer
        // shows nothing and not the part it had read.
        EXPECT_EQ(fields.count(), 0);
    }

    auto* layer = make<QmlTerrixFeatureLayer>(
        QStringLiteral("TerrixFeatureLayer { url: \"%1\" }").arg(layerUrl(server, "Query", 0)));
    ASSERT_TRUE(layer);
    layer->rtLayer()->initialize();
    ASSERT_TRUE(serveUntil([&] { return layer->status() == QmlEnums::LayerStatusInitialized; }));

    // Query and selection answers that are no feature sets.
    for (const char* mode : { "truncated", "html", "http500" }) {
        SCOPED_TRACE(mode);
        arm("query", mode);
        layer->queryFeatures(QVariantMap { { "where", "1 = 1" } });
        ASSERT_TRUE(
            serveUntil([&] { return layer->queryFeaturesStatus() != QmlEnums::QueryFeaturesStatusInProgress; }));
        EXPECT_EQ(layer->queryFeaturesStatus(), QmlEnums::QueryFeaturesStatusErrored);
        EXPECT_FALSE(std::unique_ptr<QmlServiceError>(layer->queryFeaturesError())->message().isEmpty());
        // The query above used up the failure. Without arming again, the selection would get a
        // good answer and complete.
        arm("query", mode);
        layer->selectFeatures(QVariantMap { { "where", "1 = 1" } }, QmlEnums::SelectionMethodNew);
        ASSERT_TRUE(
            serveUntil([&] { return layer->selectFeaturesStatus() != QmlEnums::SelectFeaturesStatusInProgress; }));
        EXPECT_EQ(layer->selectFeaturesStatus(), QmlEnums::SelectFeaturesStatusErrored);
        EXPECT_FALSE(std::unique_ptr<QmlServiceError>(layer->selectFeaturesError())->message().isEmpty());
    }
    arm("queryRelatedRecords", "truncated");
    layer->queryRelatedRecords({ "1" }, 0, {}, false);
    ASSERT_TRUE(serveUntil(
        [&] { return layer->queryRelatedRecordsStatus() != QmlEnums::QueryRelatedRecordsStatusInProgress; }));
    EXPECT_EQ(layer->queryRelatedRecordsStatus(), QmlEnums::QueryRelatedRecordsStatusErrored);

    // A relationship id that names nothing, and an id beyond 2^63 (no 64-bit
    // number, so id 0), are asked for as they are and answered.
    layer->queryRelatedRecords({ "9223372036854775808" }, 99, {}, false);
    ASSERT_TRUE(serveUntil(
        [&] { return layer->queryRelatedRecordsStatus() != QmlEnums::QueryRelatedRecordsStatusInProgress; }));
    // The truncated request above was recorded too, so the last entry is the one to look at. How
    // the query ended is left open; what counts is the request that went out.
    const QList<QUrlQuery> related = sent(server, "/queryRelatedRecords");
    ASSERT_FALSE(related.isEmpty());
    EXPECT_EQ(related.last().queryItemValue("objectIds", QUrl::FullyDecoded), QStringLiteral("0"));
    EXPECT_EQ(related.last().queryItemValue("relationshipId", QUrl::FullyDecoded), QStringLiteral("99"));

    // The layer still answers.
    layer->queryFeatures(QVariantMap { { "where", "1 = 1" } });
    // Ends the test with a good query on the layer that has just had seven failed answers, to show
    // that none of them left it stuck.
    ASSERT_TRUE(serveUntil([&] { return layer->queryFeaturesStatus() != QmlEnums::QueryFeaturesStatusInProgress; }));
    EXPECT_EQ(layer->queryFeaturesStatus(), QmlEnums::QueryFeaturesStatusCompleted);
}

// Compares the layer with a second, independent reader of the same service. Both get the same
// where clause, and features are matched by object id, then compared by name and area.
TEST_F(TerrixFeatureLayerTest, queryResultsEqualWhatOgrReadsFromTheSameUrl)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    QJsonArray parcels;
    for (int i = 1; i <= 20; ++i) {
        // Width and height are chosen so that every parcel covers 0.25: 0.25 by 1 for the first, 5
        // by 0.05 for the last. Starting at 1 keeps the division valid. The shapes differ although
        // the area is the same.
        const double w = 0.25 * i, h = 1.0 / i;
        // Built element by element: a braced QJsonArray of one QJsonArray
        // copies it instead of nesting it.
        QJsonArray ring;
        // The first corner is repeated at the end, which closes the ring for the service and for
        // ringsArea alike.
        for (const QPointF& corner :
            { QPointF(i, 0), QPointF(i, h), QPointF(i + w, h), QPointF(i + w, 0), QPointF(i, 0) })
            ring.append(QJsonArray { corner.x(), corner.y() });
        QJsonArray rings;
        rings.append(ring);
        parcels.append(QJsonObject {
            { "attributes", QJsonObject { { "NAME", QStringLiteral("parcel %1").arg(i) }, { "POP", i * 7 % 30 } } },
            { "geometry",
                QJsonObject { { "rings", rings }, { "spatialReference", QJsonObject { { "wkid", 4326 } } } } } });
    }
    featureControl(server,
        QJsonObject { { "load", QJsonObject { { "service", "Query" }, { "layer", 0 }, { "features", parcels } } } });
    auto* layer = make<QmlTerrixFeatureLayer>(
        QStringLiteral("TerrixFeatureLayer { url: \"%1\" }").arg(layerUrl(server, "Query", 0)));
    ASSERT_TRUE(layer);
    layer->rtLayer()->initialize();
    ASSERT_TRUE(serveUntil([&] { return layer->status() == QmlEnums::LayerStatusInitialized; }));

    // The pattern 'parcel 1%' matches parcel 1 and parcels 10 to 19. Its percent sign also has to
    // survive the encoding of the url handed to ogr2ogr.
    for (const QString& where :
        { QStringLiteral("POP > 10"), QStringLiteral("NAME LIKE 'parcel 1%'"), QStringLiteral("1 = 1") }) {
        SCOPED_TRACE(qPrintable(where));
        layer->queryFeatures(
            QVariantMap { { "where", where }, { "outFields", QStringList { "*" } }, { "returnGeometry", true } });
        ASSERT_TRUE(
            serveUntil([&] { return layer->queryFeaturesStatus() != QmlEnums::QueryFeaturesStatusInProgress; }));
        ASSERT_EQ(layer->queryFeaturesStatus(), QmlEnums::QueryFeaturesStatusCompleted);
        std::unique_ptr<QmlFeatureSet> result(layer->queryFeaturesResult());
        ASSERT_TRUE(result);
        // Name and area by object id. The sorted keys allow the two sets of ids to be compared
        // directly, whatever order each reader returned them in.
        QMap<qint64, QPair<QString, double>> ours;
        for (const VexaRuntimeQt::Graphic* graphic : result->rtFeatureSet()->features()) {
            const QVariantMap geometry = QmlGeometry::toVariantMap(graphic->geometry());

            ours.insert(graphic->attributeValue(QStringLiteral("OBJECTID")).toLongLong(),
                { graphic->attributeValue(QStringLiteral("NAME")).toString(),
                    ringsArea(QJsonArray::fromVariantList(geometry.value("rings").toList())) });
        }

        // The same question as the layer asks, written out as a plain url. If the layer's query
        // above gains a parameter that changes the answer, it must be added here as well.
        QUrlQuery items;
        items.addQueryItem(QStringLiteral("where"), where);
        items.addQueryItem(QStringLiteral("outFields"), QStringLiteral("*"));
        items.addQueryItem(QStringLiteral("returnGeometry"), QStringLiteral("true"));
        items.addQueryItem(QStringLiteral("f"), QStringLiteral("json"));
        QProcess ogr;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Removed for the same reason as in sqliteRows: a library preloaded for this test process
        // should not be loaded into the tool.
        environment.remove(QStringLiteral("LD_PRELOAD"));
        ogr.setProcessEnvironment(environment);
        // /vsistdout/ makes ogr2ogr write the GeoJSON to its standard output, so no temporary file
        // has to be named or removed.
        ogr.start(QStringLiteral("ogr2ogr"),
            { QStringLiteral("-f"), QStringLiteral("GeoJSON"), QStringLiteral("/vsistdout/"),
                QStringLiteral("ESRIJSON:") + layerUrl(server, "Query", 0) + QStringLiteral("/query?")
                    + items.toString(QUrl::FullyEncoded) });
        // This blocks the test's thread without running its event loop, while ogr2ogr talks to the
        // server. The server must therefore be able to answer without this thread.
        ASSERT_TRUE(ogr.waitForFinished(60000));
        ASSERT_EQ(ogr.exitCode(), 0) << ogr.readAllStandardError().toStdString();
        QMap<qint64, QPair<QString, double>> read;
        for (const QJsonValue& feature :
            QJsonDocument::fromJson(ogr.readAllStandardOutput()).object().value("features").toArray()) {
            const QJsonObject properties = feature.toObject().value("properties").toObject();

            // The coordinates of a GeoJSON Polygon are a list of rings, the same shape as "rings"
            // above, so one area function serves both.
            read.insert(properties.value("OBJECTID").toVariant().toLongLong(),
                { properties.value("NAME").toString(),
                    ringsArea(feature.toObject().value("geometry").toObject().value("coordinates").toArray()) });
        }
        // Ids are compared first and the test stops on a difference, since value() would otherwise
        // return empty defaults for a missing id and report misleading names and areas.
        ASSERT_EQ(ours.keys(), read.keys());
        // Two empty maps have equal keys too; this rules out a pass in which nothing was compared.
        ASSERT_FALSE(ours.isEmpty());
        for (auto it = ours.cbegin(); it != ours.cend(); ++it) {
            EXPECT_EQ(it.value().first, read.value(it.key()).first) << it.key();
            // The coordinates have been written and parsed as text on two different paths, so the
            // areas are compared with a small tolerance and not for equality.
            EXPECT_NEAR(it.value().second, read.value(it.key()).second, 1e-9) << it.key();
            // If both readers lost the geometry, both areas would be 0 and agree. Asking for more
            // than 0 closes that gap.
            EXPECT_GT(it.value().second, 0) << it.key();
        }
    }
}

namespace {

// The resident set's peak so far, in kB (VmHWM).
qint64 peakResidentKb()
{
    // The file comes from the Linux kernel. Where it cannot be opened, or has no such line, the
    // function returns 0.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // From a line such as "VmHWM:   123456 kB" the six characters of the label are cut off, the
    // blanks trimmed and the part before the next blank taken: 123456.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

} // namespace

// Hostile answers of the stand-in: a layer description of 10 MB, fields of
// the wrong kind, attributes of the wrong kind or beyond 2^63, and a query
// answer of 10^5 features: each layer settles with what can be read (fields
// that are no field descriptions left out), the queries complete, within
// bounded memory, and nothing reaches QML as an exception.
TEST_F(TerrixFeatureLayerTest, hostileAnswersSettleWithWhatCanBeRead)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    const auto page = [&](int layer, const QJsonObject& json) {
        featureControl(server,
            QJsonObject { { "page", QJsonObject { { "service", "Query" }, { "layer", layer }, { "json", json } } },
                { "summary", "brief" } });
    };
    const auto fieldNames = [](QmlTerrixFeatureLayer* layer) {
        QQmlListReference fields(layer, "fields");
        QStringList names;
        for (int i = 0; i < fields.count(); ++i)
            names << std::unique_ptr<QmlField>(qobject_cast<QmlField*>(fields.at(i)))->name();
        return names;
    };

    // 50,000 fields of 200 bytes: a description of 10 MB.
    QJsonArray many { QJsonObject { { "name", "OBJECTID" }, { "type", "vexaFieldTypeOID" } } };
    // An entry is a little over 200 bytes, 160 of them the alias, so 50,000 of them pass ten
    // million bytes. The names count up, which lets the first few be checked by value.
    for (int i = 0; i < 50000; ++i)
        many.append(QJsonObject { { "name", QStringLiteral("F%1").arg(i) }, { "type", "vexaFieldTypeString" },
            { "alias", QString(160, QLatin1Char('a' + i % 26)) } });
    const QJsonObject big { { "id", 1 }, { "name", "Points" }, { "type", "Feature Layer" },
        { "geometryType", "vexaGeometryPoint" }, { "objectIdField", "OBJECTID" }, { "fields", many } };
    // Guards the test's own premise: if someone shortens the entries, this stops the test and does
    // not let it go on with a smaller description.
    ASSERT_GT(QJsonDocument(big).toJson(QJsonDocument::Compact).size(), 10 * 1000 * 1000);
    page(1, big);
    // Fields that are no field descriptions, or not even a list.
    QJsonObject wrong { { "id", 2 }, { "name", "Lines" }, { "type", "Feature Layer" },
        { "geometryType", "vexaGeometryPolyline" }, { "objectIdField", "OBJECTID" },
        { "fields",
            QJsonArray { QJsonObject { { "name", 7 }, { "type", QJsonObject { { "x", 1 } } } }, "OBJECTID",
                QJsonValue(), QJsonArray { 1, 2 }, QJsonObject { { "type", "vexaFieldTypeString" } },
                QJsonObject { { "name", "LEN" }, { "type", "vexaFieldTypeBogus" }, { "length", "long" } },
                QJsonObject { { "name", "OBJECTID" }, { "type", "vexaFieldTypeOID" } } } } };
    // Of the seven entries three can be read: the number 7 as a name becomes "7", LEN is kept
    // despite its unknown type and its length given as text, and the last OBJECTID is sound. The
    // bare string, the null, the array and the entry without a name are dropped.
    page(2, wrong);
    // The same description is used again for layer 3, with a plain string where the list of fields
    // should be. The object id field has its own entry and must still be read.
    wrong.insert("id", 3);
    wrong.insert("fields", "OBJECTID,NAME");
    page(3, wrong);

    // The count for layer 1 is the object id field plus F0 to F49999. For the others, the names
    // listed are all the names there should be.
    const struct
    {
        int layer;
        int count;
        QStringList first;
    } cases[] = {
        { 1, 50001, { "OBJECTID", "F0", "F1" } },
        { 2, 3, { "7", "LEN", "OBJECTID" } },
        { 3, 0, {} },
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.layer);
        auto* layer = make<QmlTerrixFeatureLayer>(
            QStringLiteral("TerrixFeatureLayer { url: \"%1\" }").arg(layerUrl(server, "Query", expected.layer)));
        ASSERT_TRUE(layer);
        layer->rtLayer()->initialize();
        ASSERT_TRUE(serveUntil([&] {
            return layer->status() == QmlEnums::LayerStatusErrored
                || layer->status() == QmlEnums::LayerStatusInitialized;
        }));
        EXPECT_EQ(layer->status(), QmlEnums::LayerStatusInitialized) << qPrintable(layer->error());
        const QStringList names = fieldNames(layer);
        EXPECT_EQ(names.size(), expected.count);
        // mid() returns what there is when the list is shorter than three, so layer 3 compares an
        // empty list with an empty list.
        EXPECT_EQ(names.mid(0, 3), expected.first);
        EXPECT_EQ(layer->objectIdField(), QStringLiteral("OBJECTID"));
    }

    // Attributes of the wrong kind, and a number beyond 2^63, in a query
    // answer (written as text: no JSON document of Qt keeps such a number).
    StandInControl::send(server.httpUrl(QStringLiteral("/_server/featureservice")), "POST",
        R"({"summary": "brief", "load": {"service": "Query", "layer": 2, "features": [)"
        R"({"attributes": {"NAME": {"x": 1}, "POP": 18446744073709551617}, "geometry": {"paths": [[[0, 0], [1, 1]]]}},)"
        R"({"attributes": {"NAME": 12, "POP": "many", "AREA": [1]}, "geometry": {"paths": [[[0, 0], [2, 2]]]}},)"
        R"({"attributes": {"NAME": "kept", "POP": 5}, "geometry": {"paths": [[[0, 0], [3, 3]]]}}]}})");
    auto* lines = make<QmlTerrixFeatureLayer>(
        QStringLiteral("TerrixFeatureLayer { url: \"%1\" }").arg(layerUrl(server, "Query", 2)));
    ASSERT_TRUE(lines);
    lines->rtLayer()->initialize();
    ASSERT_TRUE(serveUntil([&] { return lines->status() == QmlEnums::LayerStatusInitialized; }));
    lines->queryFeatures(QVariantMap { { "where", "1 = 1" }, { "outFields", QStringList { "*" } } });
    ASSERT_TRUE(serveUntil([&] { return lines->queryFeaturesStatus() != QmlEnums::QueryFeaturesStatusInProgress; }));
    ASSERT_EQ(lines->queryFeaturesStatus(), QmlEnums::QueryFeaturesStatusCompleted);
    std::unique_ptr<QmlFeatureSet> odd(lines->queryFeaturesResult());
    ASSERT_TRUE(odd);
    QStringList names;
    // Names are read as text whatever kind the value had. The sound row must come through intact;
    // what becomes of the two odd names is not laid down.
    for (const VexaRuntimeQt::Graphic* graphic : odd->rtFeatureSet()->features())
        names << graphic->attributeValue(QStringLiteral("NAME")).toString();
    EXPECT_TRUE(names.contains(QStringLiteral("kept"))) << qPrintable(names.join(','));
    // Compared with the store's own count, so a feature with unreadable attributes may lose values
    // but must not be left out of the answer.
    EXPECT_EQ(odd->rtFeatureSet()->features().size(), sqliteRows(server, "Query/2", "1 = 1").size());

    // 10^5 points in one answer (the layer allows 200,000 a page).
    QJsonArray features;
    // The points fill a grid of 1000 by 100 with steps of 0.01: number 12345 lies at x 3.45, y
    // 0.12. POP is never negative, so the clause below selects them all.
    for (int i = 0; i < 100000; ++i)
        features.append(
            QJsonObject { { "attributes", QJsonObject { { "NAME", QStringLiteral("S%1").arg(i) }, { "POP", i } } },
                { "geometry", QJsonObject { { "x", (i % 1000) * 0.01 }, { "y", (i / 1000) * 0.01 } } } });
    featureControl(server,
        QJsonObject { { "load", QJsonObject { { "service", "Sites" }, { "layer", 0 }, { "features", features } } },
            { "summary", "brief" } });
    // Frees the test's own copy of the features before memory is measured, so that the query can
    // reuse that space.
    features = QJsonArray();
    auto* sites = make<QmlTerrixFeatureLayer>(
        QStringLiteral("TerrixFeatureLayer { url: \"%1\" }").arg(layerUrl(server, "Sites", 0)));
    ASSERT_TRUE(sites);
    sites->rtLayer()->initialize();
    ASSERT_TRUE(serveUntil([&] { return sites->status() == QmlEnums::LayerStatusInitialized; }));
    // The peak never falls, so the difference taken later is what the query adds above the highest
    // point so far and not all it uses. It has to be read after the layer is initialised and
    // before the query starts.
    const qint64 before = peakResidentKb();
    sites->queryFeatures(QVariantMap { { "where", "POP >= 0" } });
    // An answer of this size gets a limit of its own, longer than the default of the other waits.
    ASSERT_TRUE(
        serveUntil([&] { return sites->queryFeaturesStatus() != QmlEnums::QueryFeaturesStatusInProgress; }, 120000));
    ASSERT_EQ(sites->queryFeaturesStatus(), QmlEnums::QueryFeaturesStatusCompleted)
        << qPrintable(std::unique_ptr<QmlServiceError>(sites->queryFeaturesError())->message());
    std::unique_ptr<QmlFeatureSet> result(sites->queryFeaturesResult());
    ASSERT_TRUE(result);
    // At least, and not exactly, since the layer may hold features besides those loaded here.
    EXPECT_GE(result->rtFeatureSet()->features().size(), 100000);
    const qint64 grown = (peakResidentKb() - before) / 1024;
    // GoogleTest writes the figure into its report, so the growth can be followed over time even
    // where the limit below is not compiled in.
    RecordProperty("query_peak_growth_mb", int(grown));
    // The sanitizers' shadow memory fills the resident peak as well.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    EXPECT_LT(grown, 1024) << "MB more at the peak";
#endif
}
