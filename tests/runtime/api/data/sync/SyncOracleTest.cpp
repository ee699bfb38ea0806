// Thirty offline sessions in a row against the stand-in, drawn at random
// (seeded, so a failure repeats): local adds, renames and deletes of rows
// and attachments, the service's own edits of both meanwhile, some uploaded
// edits refused. After each
// session's sync the stand-in's store and the geodatabase hold the same
// rows and attachments, as the sqlite3 tool reads them, but those a
// refusal left apart;
// the refusals are exactly the edit errors; the uploaded delta, as the
// replica tool reads it, lists exactly the session's local edits.

#include "Synced_geodatabase.h"

#include <QSet>

#include <random>

namespace sync_oracle_test {

using namespace sync_stand_in;

using SyncOracleTest = Synced_geodatabase_test;

const int layers[] = { 0, 1, 3 };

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

// The GlobalIDs of delta rows (by the field of that name) or of deletes
// (without a field).
QSet<QString> id_set(const QJsonArray& values, const QString& field)
{
    QSet<QString> ids;
    for (const QJsonValue& value : values)
        ids.insert((field.isEmpty() ? value.toString()
                                    : value.toObject().value("attributes").toObject().value(field).toString())
                       .toUpper());
    return ids;
}

// The key of a layer's attachments among the layers' own.
int attachments_of(int layer)
{
    return layer + 100;
}

TEST_F(SyncOracleTest, ThirtySessionsEndInStep)
{
    std::mt19937 random(20270101);
    const auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    // Rows and attachments a refusal left different on the two sides; no
    // later edit touches them.
    QSet<QString> apart;
    GeodatabaseSyncTask task(service_url(), nullptr);
    int refusals = 0;
    int server_changes = 0;
    int attachment_edits = 0;
    for (int session = 0; session < 30; ++session) {
        SCOPED_TRACE("session " + std::to_string(session));
        std::map<int, Layer_edits> local;
        // What this session edited on either side: no second edit of it.
        QSet<QString> touched;
        const auto free_rows = [&](const QStringList& rows) {
            QList<QString> ids;
            for (const QString& row : rows) {
                const QString id = row_global_id(row);
                if (!apart.contains(id) && !touched.contains(id))
                    ids.append(id);
            }
            return ids;
        };
        // Attachments free to delete: neither they nor their rows touched.
        const auto free_attachments = [&](const QStringList& attachments) {
            QList<QString> ids;
            for (const QString& attachment : attachments) {
                const QString id = row_global_id(attachment);
                const QString row = attachment.section(QLatin1Char('|'), 1, 1).remove(QLatin1Char('\''));
                if (!apart.contains(id) && !touched.contains(id) && !apart.contains(row) && !touched.contains(row))
                    ids.append(id);
            }
            return ids;
        };

        const int local_count = pick(5);
        for (int n = 0; n < local_count; ++n) {
            const int layer = layers[pick(3)];
            const QList<QString> rows = free_rows(local_rows(layer));
            const int kind = rows.isEmpty() ? 0 : pick(layer == 3 ? 4 : 3);
            const std::string name = QStringLiteral("local %1.%2").arg(session).arg(n).toStdString();
            if (kind == 0) {
                const QString id = global_id(layer, add_row(layer, name, pick(100), pick(100)));
                local[layer].adds.insert(id);
                touched.insert(id);
                continue;
            }
            const QString id = rows[pick(rows.size())];
            touched.insert(id);
            if (kind == 1) {
                update_row(layer, object_id(layer, id), name);
                local[layer].updates.insert(id);
            } else if (layer != 3) {
                delete_row(layer, object_id(layer, id));
                local[layer].deletes.insert(id);
            } else if (kind == 2) {
                const QStringList before = local_attachments(layer);
                add_attachment(layer, object_id(layer, id), name + ".txt", "bytes of " + name);
                for (const QString& attachment : local_attachments(layer))
                    if (!before.contains(attachment)) {
                        local[attachments_of(layer)].adds.insert(row_global_id(attachment));
                        touched.insert(row_global_id(attachment));
                    }
            } else {
                touched.remove(id);
                const QList<QString> attachments = free_attachments(local_attachments(layer));
                if (attachments.isEmpty())
                    continue;
                const QString attachment = attachments[pick(attachments.size())];
                const QString row = local_attachments(layer)
                                        .filter(attachment)
                                        .value(0)
                                        .section(QLatin1Char('|'), 1, 1)
                                        .remove(QLatin1Char('\''));
                delete_attachment(layer, object_id(layer, row), attachment);
                local[attachments_of(layer)].deletes.insert(attachment);
                touched.insert(attachment);
                touched.insert(row);
            }
        }
        const int server_count = pick(4);
        for (int n = 0; n < server_count; ++n) {
            const int layer = layers[pick(3)];
            const QString name = QStringLiteral("server %1.%2").arg(session).arg(n);
            const QList<QString> rows = free_rows(store_rows(layer));
            const int kind = rows.isEmpty() ? 0 : pick(3);
            if (kind == 0) {
                server_edits(layer, { site(name, pick(100), pick(100)) }, {}, {});
                continue;
            }
            const QString id = rows[pick(rows.size())];
            touched.insert(id);
            if (kind == 1) {
                server_edits(layer, {}, { renamed(id, name) }, {});
            } else if (layer != 3) {
                server_edits(layer, {}, {}, { id });
            } else {
                // Rows with attachments stay: the service's attachments of
                // the row come and go instead.
                const QList<QString> attachments = free_attachments(store_attachments(layer));
                if (attachments.isEmpty() || pick(2) == 0) {
                    server_attachment(layer, id, name + ".txt", "bytes of " + name.toUtf8());
                } else {
                    const QString attachment = attachments[pick(attachments.size())];
                    touched.insert(attachment);
                    feature_control(*server,
                        QJsonObject { { "serverEdits",
                            QJsonObject { { "service", "Sync" }, { "layer", layer },
                                { "attachmentDeletes", QJsonArray { attachment } } } } });
                }
                ++attachment_edits;
            }
        }
        server_changes += server_count;
        // Now and then the service refuses one of the session's edits.
        QSet<QString> refused;
        QList<QString> edited;
        for (const auto& [key, edits] : local) {
            attachment_edits += key >= 100 ? edits.adds.size() + edits.deletes.size() : 0;
            for (const QSet<QString>* ids : { &edits.adds, &edits.updates, &edits.deletes })
                for (const QString& id : *ids)
                    edited.append(id);
        }
        std::sort(edited.begin(), edited.end());
        if (!edited.isEmpty() && pick(2) == 0)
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
        for (const GeodatabaseEditError& error : qAsConst(attachments))
            reported.insert(error.attachmentGlobalId().toUpper());
        EXPECT_EQ(reported, refused);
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
        EXPECT_EQ(!uploaded.isEmpty(), !edited.isEmpty());
        std::map<int, Layer_edits> sent;
        for (const QJsonValue& entry : uploaded.value("layers").toArray()) {
            const QJsonObject layer = entry.toObject();
            const int key = layer.value("type").toInt() == 7 ? attachments_of(layer.value("id").toInt())
                                                             : layer.value("id").toInt();
            Layer_edits& edits = sent[key];
            edits.adds = id_set(layer.value("adds").toArray(), key >= 100 ? "GLOBALID" : "GlobalID");
            edits.updates = id_set(layer.value("updates").toArray(), key >= 100 ? "GLOBALID" : "GlobalID");
            edits.deletes = id_set(layer.value("deletes").toArray(), QString());
        }
        for (const int key : { 0, 1, 3, attachments_of(3) }) {
            SCOPED_TRACE("dataset " + std::to_string(key));
            EXPECT_EQ(sent[key].adds, local[key].adds);
            EXPECT_EQ(sent[key].updates, local[key].updates);
            EXPECT_EQ(sent[key].deletes, local[key].deletes);
            if (key < 100) {
                EXPECT_EQ(kept_apart(local_rows(key), apart), kept_apart(store_rows(key), apart));
            }
        }
        EXPECT_EQ(kept_apart(local_attachments(3), apart), kept_apart(store_attachments(3), apart));
        EXPECT_FALSE(geodatabase->hasLocalEdits());
        // Each session's jobs start afresh: the summary above reads only
        // this session's sync.
        feature_control(*server, QJsonObject { { "forgetJobs", true } });
    }
    // The draw did exercise refusals, attachments and the service's own
    // edits.
    EXPECT_GT(refusals, 0);
    EXPECT_GT(server_changes, 0);
    EXPECT_GT(attachment_edits, 0);
    RecordProperty("refusals", refusals);
    RecordProperty("server_changes", server_changes);
    RecordProperty("attachment_edits", attachment_edits);
}

} // namespace sync_oracle_test
