// Thirty offline sessions in a row against the stand-in, drawn at random
// (seeded, so a failure repeats): local adds, renames and deletes, the
// service's own edits meanwhile, some uploaded edits refused. After each
// session's sync the stand-in's store and the geodatabase hold the same
// rows, as the sqlite3 tool reads them, but those a refusal left apart;
// the refusals are exactly the edit errors; the uploaded delta, as the
// replica tool reads it, lists exactly the session's local edits.

#include "Synced_geodatabase.h"

#include <QSet>

#include <random>

namespace sync_oracle_test {

using namespace sync_stand_in;

using SyncOracleTest = Synced_geodatabase_test;

const int layers[] = { 0, 1 };

QString row_global_id(const QString& row)
{
    return row.section(QLatin1Char('|'), 0, 0).remove(QLatin1Char('\''));
}

QStringList kept_apart(const QStringList& rows, const QSet<QString>& apart)
{
    QStringList kept;
    for (const QString& row : rows)
        if (!apart.contains(row_global_id(row)))
            kept.append(row);
    return kept;
}

// A session's local edits of one layer, as GlobalIDs.
struct Layer_edits
{
    QSet<QString> adds;
    QSet<QString> updates;
    QSet<QString> deletes;
};

QSet<QString> id_set(const QJsonArray& values, bool features)
{
    QSet<QString> ids;
    for (const QJsonValue& value : values)
        ids.insert(
            (features ? value.toObject().value("attributes").toObject().value("GlobalID").toString() : value.toString())
                .toUpper());
    return ids;
}

TEST_F(SyncOracleTest, ThirtySessionsEndInStep)
{
    std::mt19937 random(20270101);
    const auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    // Rows a refusal left different on the two sides; no later edit
    // touches them.
    QSet<QString> apart;
    GeodatabaseSyncTask task(service_url(), nullptr);
    int refusals = 0;
    int server_changes = 0;
    for (int session = 0; session < 30; ++session) {
        SCOPED_TRACE("session " + std::to_string(session));
        std::map<int, Layer_edits> local;
        QSet<QString> touched;
        const int local_count = pick(5);
        for (int n = 0; n < local_count; ++n) {
            const int layer = layers[pick(2)];
            QList<QString> present;
            for (const QString& row : local_rows(layer)) {
                const QString id = row_global_id(row);
                if (!apart.contains(id) && !touched.contains(id))
                    present.append(id);
            }
            const int kind = present.isEmpty() ? 0 : pick(3);
            const QString name = QStringLiteral("local %1.%2").arg(session).arg(n);
            if (kind == 0) {
                const QString id = global_id(layer, add_row(layer, name.toStdString(), pick(100), pick(100)));
                local[layer].adds.insert(id);
                touched.insert(id);
                continue;
            }
            const QString id = present[pick(present.size())];
            touched.insert(id);
            if (kind == 1) {
                update_row(layer, object_id(layer, id), name.toStdString());
                local[layer].updates.insert(id);
            } else {
                delete_row(layer, object_id(layer, id));
                local[layer].deletes.insert(id);
            }
        }
        const int server_count = pick(4);
        for (int n = 0; n < server_count; ++n) {
            const int layer = layers[pick(2)];
            const QString name = QStringLiteral("server %1.%2").arg(session).arg(n);
            QList<QString> present;
            for (const QString& row : store_rows(layer)) {
                const QString id = row_global_id(row);
                if (!apart.contains(id) && !touched.contains(id))
                    present.append(id);
            }
            const int kind = present.isEmpty() ? 0 : pick(3);
            if (kind == 0) {
                server_edits(layer, { site(name, pick(100), pick(100)) }, {}, {});
                continue;
            }
            const QString id = present[pick(present.size())];
            touched.insert(id);
            if (kind == 1)
                server_edits(layer, {}, { renamed(id, name) }, {});
            else
                server_edits(layer, {}, {}, { id });
        }
        server_changes += server_count;
        // Now and then the service refuses one of the session's edits.
        QSet<QString> refused;
        QList<QString> edited;
        for (const auto& [layer, edits] : local)
            for (const QSet<QString>* ids : { &edits.adds, &edits.updates, &edits.deletes })
                for (const QString& id : *ids)
                    edited.append(id);
        std::sort(edited.begin(), edited.end());
        if (!edited.isEmpty() && pick(3) == 0)
            refused.insert(edited[pick(edited.size())]);
        refusals += refused.size();
        replica_switches(
            *server, QJsonObject { { "polls", 0 }, { "refuse", QJsonArray::fromStringList(refused.values()) } });

        QList<GeodatabaseEditError> features;
        QList<GeodatabaseEditError> attachments;
        bool delivered = false;
        const QStringList events = sync_with_errors(task, SyncDirectionBidirectional, features, attachments, delivered);
        ASSERT_FALSE(events.isEmpty());
        ASSERT_TRUE(events.last().startsWith(QLatin1String("syncComplete"))) << events.join(" / ").toStdString();

        QSet<QString> reported;
        for (const GeodatabaseEditError& error : qAsConst(features))
            reported.insert(error.globalId().toUpper());
        EXPECT_EQ(reported, refused);
        EXPECT_TRUE(attachments.isEmpty());
        apart.unite(refused);

        // The uploaded delta, read back by the replica tool.
        const QJsonObject jobs = feature_control(*server, QJsonObject { { "summary", "brief" } })
                                     .value("replicas")
                                     .toObject()
                                     .value("jobs")
                                     .toObject();
        QJsonObject uploaded;
        for (const QJsonValue& job : jobs)
            if (job.toObject().value("kind") == QLatin1String("sync"))
                uploaded = job.toObject().value("uploadedDelta").toObject();
        const bool had_edits = !edited.isEmpty();
        EXPECT_EQ(!uploaded.isEmpty(), had_edits);
        std::map<int, Layer_edits> sent;
        for (const QJsonValue& entry : uploaded.value("layers").toArray()) {
            const QJsonObject layer = entry.toObject();
            Layer_edits& edits = sent[layer.value("id").toInt()];
            edits.adds = id_set(layer.value("adds").toArray(), true);
            edits.updates = id_set(layer.value("updates").toArray(), true);
            edits.deletes = id_set(layer.value("deletes").toArray(), false);
        }
        for (const int layer : layers) {
            SCOPED_TRACE("layer " + std::to_string(layer));
            EXPECT_EQ(sent[layer].adds, local[layer].adds);
            EXPECT_EQ(sent[layer].updates, local[layer].updates);
            EXPECT_EQ(sent[layer].deletes, local[layer].deletes);
            EXPECT_EQ(kept_apart(local_rows(layer), apart), kept_apart(store_rows(layer), apart));
        }
        EXPECT_FALSE(geodatabase->hasLocalEdits());
        // Each session's jobs start afresh: the summary above reads only
        // this session's sync.
        feature_control(*server, QJsonObject { { "forgetJobs", true } });
    }
    // The draw did exercise refusals and the service's own edits.
    EXPECT_GT(refusals, 0);
    EXPECT_GT(server_changes, 0);
}

} // namespace sync_oracle_test
