// The values of offline sync: the createReplica form of the generate
// parameters with its layer queries, the synchronizeReplica form of the sync
// parameters, and the job status as the service writes it and as the
// recovery files keep it.

#include "features/GenerateGeodatabaseParameters.h"
#include "features/GeodatabaseSyncStatusInfo.h"
#include "features/LayerQuery.h"
#include "features/SyncGeodatabaseParameters.h"
#include "geometry/Envelope.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <gtest/gtest.h>

namespace sync_values_test {

using namespace VexaRuntimeQt;

// Compact output has no whitespace, and both QVariantMap and QJsonObject keep their keys sorted,
// so an expected literal must list its keys in alphabetical order, whatever order the code under
// test inserts them in.
QString json_of(const QVariant& value)
{
    return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
}

// Sets just the layer id and the option. The other properties keep their defaults, so a test that
// needs a filter text or related records must set them on the returned query.
LayerQuery layer_query(int layer, QueryOption option)
{
    LayerQuery query;
    query.setLayerId(layer);
    query.setQueryOption(option);
    return query;
}

// A QVariantMap returns its keys sorted, so comparing the full key list proves two things at once:
// these five entries are there, and nothing unset, such as layers, geometry or a sync model, has
// slipped into the form.
TEST(GenerateGeodatabaseParametersTest, DefaultsGiveTheBareForm)
{
    const QVariantMap form = GenerateGeodatabaseParameters().toRestParameters();
    EXPECT_EQ(form.keys(), QStringList({ "async", "clientTime", "dataFormat", "returnAttachments", "transportType" }));
    EXPECT_EQ(form.value("returnAttachments"), QVariant(QStringLiteral("false")));
    EXPECT_EQ(form.value("async"), QVariant(QStringLiteral("true")));
    EXPECT_EQ(form.value("transportType"), QVariant(QStringLiteral("vexaTransportTypeUrl")));
    EXPECT_EQ(form.value("dataFormat"), QVariant(QStringLiteral("sqlite")));
    // The clock is read after the form was built, so the two times can't be equal for certain. The
    // check allows five seconds either way, and it also pins the unit: a clientTime in seconds
    // would miss by far more than 5000.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    EXPECT_NEAR(form.value("clientTime").toString().toLongLong(), now, 5000);
}

TEST(GenerateGeodatabaseParametersTest, LayersQueriesAndArea)
{
    GenerateGeodatabaseParameters parameters;
    parameters.setLayerIds({ 0, 1, 3 });
    LayerQuery related = layer_query(2, QueryOptionNone);
    related.setIncludeRelated(true);
    LayerQuery filter = layer_query(4, QueryOptionUseFilter);
    // The doubled quote is the SQL escape for a single one. It must reach the form unchanged,
    // neither collapsed nor doubled again.
    filter.setWhere(QStringLiteral("NAME = 'O''Brien'"));
    // The last query of a layer wins.
    parameters.setLayerQueries({ layer_query(2, QueryOptionAll), related, filter, layer_query(5, QueryOptionAll) });
    // The extent feeds three entries of the form: geometry, geometryType and inSR. The last comes
    // from the envelope's own spatial reference, while replicaSR comes from the output reference
    // set below, so the two differ here.
    parameters.setExtent(Envelope(0, 1, 10, 11, SpatialReference(4326)));
    parameters.setOutSpatialReference(SpatialReference(3857));
    parameters.setReturnAttachments(true);
    const QVariantMap form = parameters.toRestParameters();
    // The layer ids go out as plain comma-separated text, not as a JSON array.
    EXPECT_EQ(form.value("layers").toString(), QStringLiteral("0,1,3"));
    // The list turns into an object keyed by layer id, which is why a layer can hold one query
    // only: layer 2 was given \"all\" and then \"none\", and \"none\" remains. What is written
    // depends on the option. The filter query carries where and useGeometry, even when that is
    // false, while the plain \"all\" query of layer 5 carries its option alone.
    EXPECT_EQ(json_of(form.value("layerQueries")),
        QStringLiteral("{\"2\":{\"includeRelated\":true,\"queryOption\":\"none\"},"
                       "\"4\":{\"queryOption\":\"useFilter\",\"useGeometry\":false,\"where\":\"NAME = 'O''Brien'\"},"
                       "\"5\":{\"queryOption\":\"all\"}}"));
    EXPECT_EQ(form.value("geometryType").toString(), QStringLiteral("vexaGeometryEnvelope"));
    const QVariantMap geometry = form.value("geometry").toMap();
    EXPECT_EQ(geometry.value("xmax").toDouble(), 10.0);
    // The type is checked apart from the value because toInt() would also turn the text \"4326\"
    // into a number and hide a change from integer to string.
    EXPECT_EQ(form.value("inSR").type(), QVariant::Int);
    EXPECT_EQ(form.value("inSR").toInt(), 4326);
    EXPECT_EQ(form.value("replicaSR").type(), QVariant::Int);
    EXPECT_EQ(form.value("replicaSR").toInt(), 3857);
    EXPECT_EQ(form.value("returnAttachments").toString(), QStringLiteral("true"));
    EXPECT_FALSE(form.contains("syncModel"));
}

TEST(GenerateGeodatabaseParametersTest, SyncModelIsSentOnlyWhenChosen)
{
    GenerateGeodatabaseParameters parameters;
    parameters.setSyncModel(SyncModelLayer);
    EXPECT_EQ(parameters.toRestParameters().value("syncModel").toString(), QStringLiteral("perLayer"));

    // Reading JSON starts from scratch: the model set above is forgotten when the new text doesn't
    // name one, so the entry disappears from the form again.
    parameters.fromJson(QStringLiteral("{\"layers\":[1,2]}"));
    EXPECT_FALSE(parameters.toRestParameters().contains("syncModel"));
    EXPECT_EQ(parameters.layerIds(), QList<int>({ 1, 2 }));
    parameters.fromJson(QStringLiteral("{\"syncModel\":\"perReplica\"}"));
    EXPECT_EQ(parameters.toRestParameters().value("syncModel").toString(), QStringLiteral("perReplica"));

    // Names match by exact case, and an unknown one falls back to SyncModelGeodatabase. In the
    // other direction a value outside the enum gives empty text rather than a default name.
    EXPECT_EQ(GenerateGeodatabaseParameters::syncModelFromString("PerLayer"), SyncModelGeodatabase);
    EXPECT_EQ(GenerateGeodatabaseParameters::syncModelToString(SyncModel(7)), QString());
}

// Layers and extent are set on purpose, to show that registration data overrides them: layers,
// geometry, inSR and even returnAttachments, which the default form has, must all be absent. The
// request also turns synchronous, with async as \"false\".
TEST(GenerateGeodatabaseParametersTest, RegisteringExistingDataSendsOnlyTheRegistration)
{
    GenerateGeodatabaseParameters parameters;
    parameters.setLayerIds({ 0 });
    parameters.setExtent(Envelope(0, 0, 1, 1, SpatialReference(4326)));
    parameters.setReplicaName(QStringLiteral("copy"));
    parameters.setRegisterExistingData(QStringLiteral("{\"refReplicaId\":\"R\",\"refReplicaServerGen\":7}"));
    const QVariantMap form = parameters.toRestParameters();
    EXPECT_EQ(form.keys(),
        QStringList({ "async", "clientTime", "dataFormat", "replicaName", "replicaOptions", "transportType" }));
    EXPECT_EQ(form.value("async").toString(), QStringLiteral("false"));
    // The registration text is nested as an object under registerExistingData. Were it inserted as
    // a string, its quotes would come out escaped and the comparison would fail.
    EXPECT_EQ(form.value("replicaOptions").toString(),
        QStringLiteral("{\"registerExistingData\":{\"refReplicaId\":\"R\",\"refReplicaServerGen\":7}}"));
}

TEST(GenerateGeodatabaseParametersTest, DataFormatTakesOnlyItsTwoTexts)
{
    GenerateGeodatabaseParameters parameters;
    // The match is exact: a different case, an empty text or a longer name that starts with sqlite
    // all leave the format at sqlite.
    for (const char* ignored : { "JSON", "", "sqlite3", "geodatabase" }) {
        parameters.setDataFormat(QString::fromLatin1(ignored));
        EXPECT_EQ(parameters.dataFormat(), QStringLiteral("sqlite")) << ignored;
    }
    parameters.setDataFormat(QStringLiteral("json"));
    const QVariantMap form = parameters.toRestParameters();
    EXPECT_EQ(form.value("dataFormat").toString(), QStringLiteral("json"));
    // clientTime belongs to the sqlite form; choosing json removes it.
    EXPECT_FALSE(form.contains("clientTime"));
}

TEST(GenerateGeodatabaseParametersTest, JobHashTellsJobsApart)
{
    GenerateGeodatabaseParameters first;
    first.setLayerIds({ 0, 1 });
    // The copy differs in its data format alone, and the hash must not notice that.
    GenerateGeodatabaseParameters same = first;
    same.setDataFormat(QStringLiteral("json"));
    EXPECT_EQ(first.parametersHash(), same.parametersHash());
    // clientTime follows the clock, so if it were part of the identity, the same job would hash
    // differently from one moment to the next and could not be found again.
    EXPECT_EQ(first.identifyingJson().contains("clientTime"), false);

    // Another output spatial reference is another job: resuming the first
    // would hand back data in the wrong coordinates.
    GenerateGeodatabaseParameters projected = first;
    projected.setOutSpatialReference(SpatialReference(3857));
    EXPECT_NE(first.parametersHash(), projected.parametersHash());
    EXPECT_NE(first.identifyingJson(), projected.identifyingJson());

    GenerateGeodatabaseParameters other = first;
    // One changed id in a list of the same length is enough to make another job.
    other.setLayerIds({ 0, 2 });
    EXPECT_NE(first.parametersHash(), other.parametersHash());
}

TEST(GenerateGeodatabaseParametersTest, ReadsItsJson)
{
    GenerateGeodatabaseParameters parameters;
    // The input mixes forms the reader has to accept or skip. Layer id \"4\" is text and still
    // counts, and returnAttachments is the text \"true\", as the form writes it. Of the three
    // layer queries the empty object and the number 7 are dropped, which leaves one.
    parameters.fromJson(QStringLiteral(
        "{\"layers\":[3,\"4\"],\"layerQueries\":[{\"queryOption\":\"useFilter\",\"where\":\"A=1\"},{},7],"
        "\"geometry\":{\"xmin\":0,\"ymin\":0,\"xmax\":2,\"ymax\":2,\"spatialReference\":{\"wkid\":4326}},"
        "\"replicaSR\":\"x\",\"returnAttachments\":\"true\",\"replicaName\":\"n\"}"));
    EXPECT_EQ(parameters.layerIds(), QList<int>({ 3, 4 }));
    // This is an ASSERT because first() must not be called on an empty list; a failure has to stop
    // the test here.
    ASSERT_EQ(parameters.layerQueries().size(), 1);
    EXPECT_EQ(parameters.layerQueries().first().queryOption(), QueryOptionUseFilter);
    EXPECT_EQ(parameters.layerQueries().first().where(), QStringLiteral("A=1"));
    EXPECT_FALSE(parameters.extent().isEmpty());
    EXPECT_TRUE(parameters.returnAttachments());
    EXPECT_EQ(parameters.replicaName(), QStringLiteral("n"));

    // Text that is no JSON reads as an empty object.
    parameters.fromJson(QStringLiteral("{\"layers\":[1"));
    // The values of the earlier read are gone too: layers 3 and 4 and the attachments flag don't
    // survive a text that can't be parsed.
    EXPECT_TRUE(parameters.layerIds().isEmpty());
    EXPECT_FALSE(parameters.returnAttachments());
}

TEST(LayerQueryTest, OptionsAndTheirObjects)
{
    // A missing option, a wrong case and unreadable text all read as QueryOptionNone. That isn't
    // the starting value, since a new query has QueryOptionAll, so reading an empty object changes
    // the option.
    const struct
    {
        const char* json;
        QueryOption option;
    } cases[] = {
        { "{\"queryOption\":\"all\"}", QueryOptionAll },
        { "{\"queryOption\":\"none\"}", QueryOptionNone },
        { "{}", QueryOptionNone },
        { "{\"queryOption\":\"useFilter\"}", QueryOptionUseFilter },
        { "{\"queryOption\":\"All\"}", QueryOptionNone },
        { "not json", QueryOptionNone },
    };
    for (const auto& item : cases) {
        LayerQuery query;
        // The layer id is no part of this JSON, so it has to come through the read untouched, even
        // when the text is not JSON.
        query.setLayerId(9);
        query.fromJson(QString::fromLatin1(item.json));
        EXPECT_EQ(query.queryOption(), item.option) << item.json;
        EXPECT_EQ(query.layerId(), 9) << item.json;
        LayerQuery back;
        back.fromJson(query.toJson());
        EXPECT_EQ(back.queryOption(), item.option) << item.json;
    }
    EXPECT_EQ(LayerQuery().queryOption(), QueryOptionAll);
    EXPECT_EQ(LayerQuery::queryOptionToString(QueryOption(3)), QString());

    LayerQuery flags;
    flags.setIncludeRelated(true);
    flags.setUseGeometry(true);
    // The flags are merged, unlike the option: useGeometry is named and becomes false, while
    // includeRelated is not named and stays true.
    flags.fromJson(QStringLiteral("{\"queryOption\":\"useFilter\",\"useGeometry\":false}"));
    EXPECT_TRUE(flags.includeRelated());
    EXPECT_FALSE(flags.useGeometry());
}

TEST(SyncGeodatabaseParametersTest, FormPerReplicaAndPerLayer)
{
    SyncGeodatabaseParameters parameters;
    EXPECT_EQ(parameters.syncDirection(), SyncDirectionBidirectional);
    parameters.fromJson(QStringLiteral("{\"replicaID\":\"R\",\"replicaServerGen\":42,\"syncModel\":\"perReplica\"}"));
    QVariantMap form = parameters.toRestParameters();
    // The sync model was read from the JSON but is not among the keys. It shows only indirectly,
    // through replicaServerGen being sent.
    EXPECT_EQ(form.keys(),
        QStringList({ "async", "dataFormat", "editsUploadFormat", "replicaID", "replicaServerGen", "syncDirection" }));
    EXPECT_EQ(form.value("replicaServerGen").toString(), QStringLiteral("42"));
    EXPECT_EQ(form.value("syncDirection").toString(), QStringLiteral("bidirectional"));
    EXPECT_EQ(form.value("async").toString(), QStringLiteral("true"));
    EXPECT_EQ(form.value("editsUploadFormat").toString(), QStringLiteral("sqlite"));
    EXPECT_EQ(form.value("dataFormat").toString(), QStringLiteral("sqlite"));

    LayerSyncInfo first;
    first.setLayerId(0);
    first.setServerGen(100);
    first.setSyncDirection(SyncDirectionUpload);
    LayerSyncInfo second;
    second.setLayerId(2);
    second.setServerGen(105);
    // With the layer model the generations travel per layer in syncLayers, so the 42 read earlier
    // must no longer appear as replicaServerGen.
    parameters.setSyncModel(SyncModelLayer);
    parameters.setSyncLayers({ first, second });
    form = parameters.toRestParameters();
    EXPECT_FALSE(form.contains("replicaServerGen"));
    EXPECT_FALSE(form.contains("syncModel"));
    const QVariantList layers = form.value("syncLayers").toList();
    ASSERT_EQ(layers.size(), 2);
    EXPECT_EQ(layers[0].toMap().value("syncDirection").toString(), QStringLiteral("upload"));
    EXPECT_EQ(layers[1].toMap().value("serverGen").toLongLong(), 105);
}

TEST(SyncGeodatabaseParametersTest, ReadsWhatItWrites)
{
    SyncGeodatabaseParameters parameters;
    parameters.setSyncDirection(SyncDirectionDownload);
    // The text names no direction, so Download gives way to the default. The model and the
    // generation fall back in the same way.
    parameters.fromJson(QStringLiteral("{\"replicaID\":\"R\"}"));
    EXPECT_EQ(parameters.replicaId(), QStringLiteral("R"));
    EXPECT_EQ(parameters.syncDirection(), SyncDirectionBidirectional);
    EXPECT_EQ(parameters.syncModel(), SyncModelGeodatabase);
    EXPECT_EQ(parameters.replicaServerGen(), 0);

    parameters.fromJson(
        QStringLiteral("{\"replicaID\":\"R\",\"replicaServerGen\":9,\"syncDirection\":\"upload\","
                       "\"syncModel\":\"perLayer\",\"syncLayers\":[{\"id\":3,\"serverGen\":4},{\"id\":-1}]}"));
    SyncGeodatabaseParameters back;
    back.fromJson(parameters.toJson());
    // Comparing the written texts covers all written fields at once; the checks after it make sure
    // that the values weren't lost on both sides alike.
    EXPECT_EQ(back.toJson(), parameters.toJson());
    EXPECT_EQ(back.syncDirection(), SyncDirectionUpload);
    EXPECT_EQ(back.syncModel(), SyncModelLayer);
    ASSERT_EQ(back.syncLayers().size(), 1); // the empty object is no layer
    EXPECT_EQ(back.syncLayers().first().layerId(), 3);
    EXPECT_EQ(SyncGeodatabaseParameters::syncDirectionToString(SyncDirection(5)), QString());
}

TEST(GeodatabaseSyncStatusInfoTest, StatusTexts)
{
    // The position in this list is the enum value, because the loop casts the index. The order
    // must therefore follow GeodatabaseStatus.
    const char* texts[] = { "Pending", "InProgress", "UploadingDelta", "Completed", "Cancelled", "Failed",
        "FailedImportChanges", "ExportChanges", "ExportingData", "ExportingSnapshot", "ExportAttachments",
        "ImportAttachments", "ProvisioningReplica", "UnRegisteringReplica", "CompletedWithErrors" };
    for (int value = 0; value < 15; ++value) {
        EXPECT_EQ(GeodatabaseSyncStatusInfo::statusFromString(QString::fromLatin1(texts[value])), value);
        EXPECT_EQ(
            GeodatabaseSyncStatusInfo::statusToString(GeodatabaseStatus(value)), QString::fromLatin1(texts[value]));
        GeodatabaseSyncStatusInfo status;
        // Upper case matches none of the names, so the status falls back to Pending. For index 0
        // this proves little, as the name and the fallback give the same value.
        status.fromJson(QStringLiteral("{\"status\":\"%1\"}").arg(QString::fromLatin1(texts[value]).toUpper()));
        EXPECT_EQ(status.status(), GeodatabaseStatusPending) << texts[value];
    }
    // Differs from the listed name only in its small r, which is enough to make it unknown.
    EXPECT_EQ(GeodatabaseSyncStatusInfo::statusFromString("UnregisteringReplica"), GeodatabaseStatusPending);
    // An unknown status is written as \"Pending\", whereas an unknown response type further down
    // gives empty text.
    EXPECT_EQ(GeodatabaseSyncStatusInfo::statusToString(GeodatabaseStatus(15)), QStringLiteral("Pending"));

    const char* types[] = { "vexaReplicaResponseTypeData", "vexaReplicaResponseTypeInfo",
        "vexaReplicaResponseTypeEdits", "vexaReplicaResponseTypeNoEdits" };
    for (int value = 0; value < 4; ++value) {
        EXPECT_EQ(GeodatabaseSyncStatusInfo::responseTypeFromString(QString::fromLatin1(types[value])), value);
        EXPECT_EQ(GeodatabaseSyncStatusInfo::responseTypeToString(GeodatabaseResponseType(value)),
            QString::fromLatin1(types[value]));
    }
    EXPECT_EQ(GeodatabaseSyncStatusInfo::responseTypeFromString("Edits"), GeodatabaseResponseTypeData);
    EXPECT_EQ(GeodatabaseSyncStatusInfo::responseTypeToString(GeodatabaseResponseType(7)), QString());
}

TEST(GeodatabaseSyncStatusInfoTest, SuccessAndErrorDecideTheEnd)
{
    // The error key outranks everything else, and its presence alone counts, even with null as its
    // value. Without it, success decides when no status is given. An array is not an object, so it
    // leaves the status at Pending.
    const struct
    {
        const char* json;
        GeodatabaseStatus status;
    } cases[] = {
        { "{\"status\":\"InProgress\",\"error\":{\"code\":500}}", GeodatabaseStatusFailed },
        { "{\"status\":\"Completed\",\"error\":null}", GeodatabaseStatusFailed },
        { "{\"success\":true}", GeodatabaseStatusCompleted },
        // Neither a refusal nor an error beside a success is a finished job.
        { "{\"success\":false}", GeodatabaseStatusFailed },
        { "{\"success\":true,\"error\":{\"code\":400}}", GeodatabaseStatusFailed },
        { "{\"status\":\"ExportingData\"}", GeodatabaseStatusExportingData },
        { "[1,2]", GeodatabaseStatusPending },
    };
    for (const auto& item : cases) {
        GeodatabaseSyncStatusInfo status;
        status.fromJson(QString::fromLatin1(item.json));
        EXPECT_EQ(status.status(), item.status) << item.json;
    }
}

TEST(GeodatabaseSyncStatusInfoTest, ReadsAndWritesItsRecord)
{
    GeodatabaseSyncStatusInfo status;
    // Layer ids may come as numbers or as text, and both name the same layer: \"2\" with 105 and 2
    // with 106 end up as one entry, the later 106.
    status.fromJson(
        QStringLiteral("{\"replicaName\":\"r\",\"replicaID\":\"{ID}\",\"status\":\"UploadingDelta\",\"jobId\":\"j1\","
                       "\"resultUrl\":\"http://h/r\",\"updateUrl\":\"http://h/jobs/"
                       "j1\",\"responseType\":\"vexaReplicaResponseTypeEdits\","
                       "\"submissionTime\":1500000000000,\"lastUpdatedTime\":1500000001000,"
                       "\"layerServerGens\":[{\"id\":0,\"serverGen\":100},{\"id\":\"2\",\"serverGen\":105},{\"id\":2,"
                       "\"serverGen\":106}]}"));
    EXPECT_EQ(status.layerServerGens(), (QMap<int, qint64> { { 0, 100 }, { 2, 106 } }));
    // Reading a record without a replica generation gives 0, while an object that has never read
    // one holds -1, as checked at the end.
    EXPECT_EQ(status.replicaServerGen(), 0);
    EXPECT_EQ(status.submissionTime().toMSecsSinceEpoch(), 1500000000000);
    GeodatabaseSyncStatusInfo back;
    back.fromJson(status.toJson());
    EXPECT_EQ(back.toJson(), status.toJson());

    // The status is still UploadingDelta here, so the size is written; once it is Completed, the
    // size is left out.
    status.setDeltaSize(2048);
    status.setDeltaUploadProgress(1024);

    const QJsonObject written = QJsonDocument::fromJson(status.toJson().toUtf8()).object();
    // Ids are written as text even if they were read as numbers. QJsonValue::toString() returns an
    // empty string for a number, so this check would fail on a numeric id.
    EXPECT_EQ(written.value("layerServerGens").toArray().at(1).toObject().value("id").toString(), QStringLiteral("2"));
    EXPECT_EQ(written.value("deltaSize").toInt(), 2048);
    back.fromJson(status.toJson());
    EXPECT_EQ(back.deltaSize(), 0); // not read back

    status.setStatus(GeodatabaseStatusCompleted);
    EXPECT_FALSE(status.toJson().contains("deltaSize"));
    GeodatabaseSyncStatusInfo fresh;
    // The -1 stands for no generation known and keeps the key out of the JSON, just as an empty
    // layer map does. A generation of 0 is a different state.
    EXPECT_EQ(fresh.replicaServerGen(), -1);
    EXPECT_FALSE(fresh.toJson().contains("replicaServerGen"));
    EXPECT_FALSE(fresh.toJson().contains("layerServerGens"));
    // A value outside the enum still writes its key, with empty text, instead of dropping it.
    fresh.setResponseType(GeodatabaseResponseType(7));
    EXPECT_TRUE(fresh.toJson().contains("\"responseType\":\"\""));
}

} // namespace sync_values_test
