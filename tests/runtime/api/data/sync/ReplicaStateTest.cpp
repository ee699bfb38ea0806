// The replica of a local geodatabase as the public API reads it, and what a
// sync writes back: geodatabases made by the replica tool, per replica and
// per layer.

#include "data/Geodatabase.h"
#include "data/GeodatabaseFeatureTableEditErrors.h"
#include "data/Geodatabase_impl.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace replica_state_test {

using namespace VexaRuntimeQt;

// Builds small replica files with an external tool, opens them through Geodatabase and checks what
// the API reports: id, model, generations, directions and pending edits. Some tests then pass a
// status parsed from JSON to the implementation object and read the parameters again through the
// same open geodatabase, to see what was stored. Replica_file owns the temporary folder, so it is
// declared before the Geodatabase that opens its file and outlives it. No test here starts a sync;
// the service address is only compared as text.
const QString replica_id = QStringLiteral("{0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D}");
const QString service = QStringLiteral("http://127.0.0.1:9/server/rest/services/Sync/FeatureServer");

// Fills the id and name into a fixed layer description; id 2 and "Wells" give
// "id":2,"name":"Wells". The name goes in unescaped, so it must not contain a quote or a
// backslash.
QString point_layer(int id, const QString& name)
{
    return QStringLiteral(
        "{\"id\":%1,\"name\":\"%2\",\"type\":\"Feature Layer\",\"geometryType\":\"vexaGeometryPoint\","
        "\"objectIdField\":\"OBJECTID\",\"globalIdField\":\"GlobalID\","
        "\"capabilities\":\"Create,Delete,Query,Update,Editing,Sync\","
        "\"extent\":{\"xmin\":0,\"ymin\":0,\"xmax\":100,\"ymax\":100,\"spatialReference\":{\"wkid\":4326}},"
        "\"fields\":[{\"name\":\"OBJECTID\",\"type\":\"vexaFieldTypeOID\",\"alias\":\"OBJECTID\"},"
        "{\"name\":\"GlobalID\",\"type\":\"vexaFieldTypeGlobalID\",\"alias\":\"GlobalID\",\"length\":38},"
        "{\"name\":\"NAME\",\"type\":\"vexaFieldTypeString\",\"alias\":\"Name\",\"length\":50,"
        "\"editable\":true,\"nullable\":true}]}")
        .arg(id)
        .arg(name);
}

// A replica of two point layers (0 and 2) written by the replica tool.
struct Replica_file
{
    // Does all the work on construction: writes the layer and feature files, then runs the tool on
    // them. A sync_model of 0 gives a replica with one generation, 1 gives one with a generation
    // per layer. The default server_gen of 42 is the number the tests expect to read back.
    explicit Replica_file(int sync_model, qint64 server_gen = 42)
    {
        // The tool takes these by position; the loop below appends a layer file and its features
        // file for each layer, in that order.
        QStringList arguments { QStringLiteral("make-replica"), path, service, replica_id, QString::number(server_gen),
            QString::number(sync_model) };
        // The gap between ids 0 and 2 keeps id and list position apart: the second layer sits at
        // index 1 but has id 2, so code that mixes them up is noticed.
        for (const auto& layer :
            { std::make_pair(0, QStringLiteral("Sites")), std::make_pair(2, QStringLiteral("Wells")) }) {
            const QString layer_path = QDir(folder.path()).filePath(QStringLiteral("layer%1.json").arg(layer.first));
            const QString features_path
                = QDir(folder.path()).filePath(QStringLiteral("features%1.json").arg(layer.first));
            write(layer_path, point_layer(layer.first, layer.second).toUtf8());
            write(features_path,
                "{\"features\":[{\"attributes\":{\"OBJECTID\":1,\"NAME\":\"a\",\"GlobalID\":\"{11111111-2222-4333-8444-"
                "555555555555}\"},\"geometry\":{\"x\":1,\"y\":2}}]}");
            arguments << layer_path << features_path;
        }
        QProcess tool;
        tool.start(QStringLiteral(TF_REPLICA_TOOL), arguments);
        // A constructor cannot use the ASSERT macros, which return from a void function. A tool
        // failure is therefore recorded, but construction goes on and the checks that follow run
        // against whatever file is there.
        EXPECT_TRUE(tool.waitForFinished(60000));
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    }

    // A failed open ends only this function; the caller carries on. An existing file is replaced,
    // and the bytes are flushed when the QFile is destroyed at the end.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Has to stay ahead of path, whose initializer uses it. Its destruction removes the replica
    // and the JSON files.
    QTemporaryDir folder;
    QString path = QDir(folder.path()).filePath(QStringLiteral("replica.geodatabase"));
};

// Parses the JSON text held in the replicaOptions form value and returns the object inside it.
// Text that does not parse, or lacks the key, gives an empty object, so a check that a key is
// absent means something only beside one that another key is present.
QJsonObject registration(const Geodatabase& geodatabase)
{
    const QString options = geodatabase.registerParameters().toRestParameters().value("replicaOptions").toString();
    return QJsonDocument::fromJson(options.toUtf8()).object().value("registerExistingData").toObject();
}

TEST(ReplicaStateTest, UnopenedGeodatabaseHasNoReplica)
{
    QTemporaryDir folder;
    Geodatabase geodatabase(QDir(folder.path()).filePath(QStringLiteral("missing.geodatabase")));
    EXPECT_FALSE(geodatabase.isSyncEnabled());
    EXPECT_EQ(geodatabase.syncModel(), SyncModelGeodatabase);
    EXPECT_TRUE(geodatabase.serviceUrl().isEmpty());
    EXPECT_FALSE(geodatabase.hasLocalEdits());
    // QJsonObject keeps its keys sorted, so the compact text is stable and proves that these two
    // keys, with empty defaults, are the only ones.
    EXPECT_EQ(QJsonDocument(registration(geodatabase)).toJson(QJsonDocument::Compact),
        QByteArray("{\"refReplicaId\":\"\",\"refReplicaServerGen\":0}"));
    const QVariantMap form = geodatabase.registerParameters().toRestParameters();
    EXPECT_EQ(form.value("async").toString(), QStringLiteral("false"));
    // Without an open replica both writes report failure through their return value.
    EXPECT_FALSE(geodatabase.get_impl()->update_replica(GeodatabaseSyncStatusInfo()));
    EXPECT_FALSE(geodatabase.get_impl()->acknowledge_upload());
}

TEST(ReplicaStateTest, PerReplica)
{
    Replica_file file(0);
    Geodatabase geodatabase(file.path);
    EXPECT_TRUE(geodatabase.isSyncEnabled());
    EXPECT_EQ(geodatabase.syncModel(), SyncModelGeodatabase);
    EXPECT_EQ(geodatabase.serviceUrl(), service);
    EXPECT_FALSE(geodatabase.hasLocalEdits());
    const SyncGeodatabaseParameters parameters = geodatabase.syncGeodatabaseParameters();
    // Compared in upper case, so the letter case in which the id comes back does not matter.
    EXPECT_EQ(parameters.replicaId().toUpper(), replica_id);
    EXPECT_EQ(parameters.replicaServerGen(), 42);
    EXPECT_EQ(parameters.toRestParameters().value("replicaServerGen").toString(), QStringLiteral("42"));
    EXPECT_EQ(registration(geodatabase).value("refReplicaServerGen").toInt(), 42);
    EXPECT_EQ(registration(geodatabase).value("refReplicaId").toString().toUpper(), replica_id);

    GeodatabaseSyncStatusInfo status;
    // The status carries a generation and no replica id. The update must take the generation from
    // 42 to 77 and leave the stored id alone, which the last two checks read back.
    status.fromJson(QStringLiteral("{\"replicaServerGen\":77}"));
    ASSERT_TRUE(geodatabase.get_impl()->update_replica(status));
    EXPECT_EQ(geodatabase.syncGeodatabaseParameters().replicaServerGen(), 77);
    EXPECT_EQ(geodatabase.syncGeodatabaseParameters().replicaId().toUpper(), replica_id);
}

TEST(ReplicaStateTest, PerLayer)
{
    Replica_file file(1);
    Geodatabase geodatabase(file.path);
    EXPECT_EQ(geodatabase.syncModel(), SyncModelLayer);
    EXPECT_FALSE(geodatabase.hasLocalEdits());
    const SyncGeodatabaseParameters parameters = geodatabase.syncGeodatabaseParameters();
    EXPECT_FALSE(parameters.toRestParameters().contains("replicaServerGen"));
    const QList<LayerSyncInfo> layers = parameters.syncLayers();
    ASSERT_EQ(layers.size(), 2);
    EXPECT_EQ(layers[0].layerId(), 0);
    EXPECT_EQ(layers[1].layerId(), 2);
    // The counterpart of the per-replica case: the generations are listed by layer, and the single
    // replica generation is left out.
    EXPECT_TRUE(registration(geodatabase).contains("refLayerServerGens"));
    EXPECT_FALSE(registration(geodatabase).contains("refReplicaServerGen"));

    // A layer the status does not name keeps its generation.
    const qint64 second = layers[1].serverGen();
    GeodatabaseSyncStatusInfo status;
    status.fromJson(QStringLiteral("{\"layerServerGens\":[{\"id\":0,\"serverGen\":500}]}"));
    ASSERT_TRUE(geodatabase.get_impl()->update_replica(status));
    const QList<LayerSyncInfo> updated = geodatabase.syncGeodatabaseParameters().syncLayers();
    ASSERT_EQ(updated.size(), 2);
    // Layer 0 takes the 500 from the status, while layer 2, at index 1, still has the value read
    // before the update.
    EXPECT_EQ(updated[0].serverGen(), 500);
    EXPECT_EQ(updated[1].serverGen(), second);
}

// What the sqlite3 tool prints for the statements on the file.
QString sqlite3(const QString& path, const QString& statements)
{
    QProcess tool;
    // The arguments go straight to the program without a shell, so quotes in the statements need
    // no escaping. The tool must be found on the PATH.
    tool.start(QStringLiteral("sqlite3"), { path, statements });
    EXPECT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    // Trimming drops the final newline, so a query without rows gives an empty string, which the
    // trigger check below relies on.
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// The replica's stored direction, as the engine names it, in the sync
// parameters of the replica and of each layer: upload and download as
// they are, the others both ways.
TEST(ReplicaStateTest, DirectionsFromTheStoredReplica)
{
    const struct
    {
        const char* stored;
        SyncDirection direction;
    } cases[]
        = { { "vexaSyncDirectionUpload", SyncDirectionUpload }, { "vexaSyncDirectionDownload", SyncDirectionDownload },
              { "vexaSyncDirectionSnapshot", SyncDirectionBidirectional },
              { "vexaSyncDirectionNone", SyncDirectionBidirectional },
              { "vexaSyncDirectionBidirectional", SyncDirectionBidirectional } };
    for (const auto& item : cases) {
        // Every direction is tried with both models, each on a fresh file, because the replacement
        // below looks for the Bidirectional text that a new replica holds.
        for (const int model : { 0, 1 }) {
            SCOPED_TRACE(std::string(item.stored) + (model ? " per layer" : " per replica"));
            Replica_file file(model);
            // The items' update trigger calls a function only the engine
            // has: it is set aside for the statement and put back.
            const QString trigger = sqlite3(file.path,
                QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'st_update1_trigger_GDB_Items_Shape';"));
            // The trigger's text must be in hand before the drop, since dropping it removes that
            // text from sqlite_master; going on with an empty string would lose the trigger.
            ASSERT_FALSE(trigger.isEmpty());
            // The trigger is created again only after the UPDATE, or it would fire on it, and all
            // three steps share one transaction. The two-argument arg() fills both places in one
            // pass, so a percent sign in the trigger's own text is not taken for a placeholder.
            sqlite3(file.path,
                QStringLiteral("BEGIN; DROP TRIGGER \"st_update1_trigger_GDB_Items_Shape\"; UPDATE GDB_Items SET "
                               "Definition = replace(Definition, 'vexaSyncDirectionBidirectional', '%1'); %2; COMMIT;")
                    .arg(QString::fromLatin1(item.stored), trigger));
            // Opened only once the tool has exited, so the definition read is the changed one.
            Geodatabase geodatabase(file.path);
            ASSERT_TRUE(geodatabase.isSyncEnabled());
            const SyncGeodatabaseParameters parameters = geodatabase.syncGeodatabaseParameters();
            // A per-replica geodatabase gives its direction on the parameters themselves, a
            // per-layer one on each layer's entry.
            if (model == 0)
                EXPECT_EQ(parameters.syncDirection(), item.direction);
            else
                for (const LayerSyncInfo& layer : parameters.syncLayers())
                    EXPECT_EQ(layer.syncDirection(), item.direction) << layer.layerId();
        }
    }
}

TEST(ReplicaStateTest, WritesThatFailSaySo)
{
    Replica_file file(0);
    Geodatabase geodatabase(file.path);
    GeodatabaseSyncStatusInfo status;
    // Valid JSON with an id that is no GUID. The update must fail as a whole: the generation stays
    // 42 rather than becoming 9.
    status.fromJson(QStringLiteral("{\"replicaID\":\"not a guid\",\"replicaServerGen\":9}"));
    EXPECT_FALSE(geodatabase.get_impl()->update_replica(status));
    EXPECT_EQ(geodatabase.syncGeodatabaseParameters().replicaServerGen(), 42);
    // Nothing waits to be acknowledged: no failure (a sync resumed after its
    // acknowledgement committed finds it so), and the replica stays as it is.
    EXPECT_TRUE(geodatabase.get_impl()->acknowledge_upload());
    EXPECT_EQ(geodatabase.syncGeodatabaseParameters().replicaServerGen(), 42);

    const QString not_a_delta = QDir(file.folder.path()).filePath(QStringLiteral("server_delta_1.geodatabase"));
    Replica_file::write(not_a_delta, "not a geodatabase");
    // The unique_ptr takes ownership of whatever the import returns; for a file that is no
    // geodatabase that has to be null.
    std::unique_ptr<GeodatabaseFeatureTableEditErrors> errors(geodatabase.get_impl()->import_server_delta(not_a_delta));
    EXPECT_EQ(errors, nullptr);
}

} // namespace replica_state_test
