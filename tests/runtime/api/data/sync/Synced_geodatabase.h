#pragma once

// A geodatabase the sync task generated from the stand-in's "Sync" service
// (three sites in layer 0), local edits made through the engine, a sync
// run to its end, and the rows of a layer as the sqlite3 tool reads them
// from the geodatabase and from the stand-in's store.

#include "Sync_stand_in.h"

#include "data/Geodatabase.h"
#include "data/GeodatabaseEditError.h"
#include "data/Geodatabase_impl.h"

#include "geodatabase/names/hex_text.h"
#include "geodatabase/tables/Attachment.h"
#include "geodatabase/values/Row_value.h"
#include "geometry/model/Point.h"
#include "map_renderer/features/Feature_source.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <stdexcept>
#include <string>
#include <vector>

namespace sync_stand_in {

namespace Gdb = Vexa_runtimecore::Geodatabase;

inline QUrlQuery form_of(const RecordedRequest& request)
{
    return QUrlQuery(request.method == QLatin1String("POST") ? QString::fromUtf8(request.body) : request.query);
}

class Synced_geodatabase_test : public Sync_stand_in_test
{
protected:
    void SetUp() override
    {
        Sync_stand_in_test::SetUp();
        load_sites(*server, 0, 3, 1);
        replica_switches(*server, QJsonObject { { "polls", 0 } });
        GeodatabaseSyncTask task(service_url(), nullptr);
        Signal_log log(task);
        task.generateGeodatabase(GenerateGeodatabaseParameters(), target, false);
        ASSERT_TRUE(log.wait_for(QStringLiteral("complete ") + target));
        server->clearRequests();
        geodatabase = std::make_unique<Geodatabase>(target);
    }

    // One local edit through the engine: a new site in layer 0.
    void add_site(const std::string& name) { add_row(0, name, 5.0, 6.0); }

    // The engine's table of the layer.
    Vexa_runtimecore::Map_renderer::Feature_cache::Feature_source& layer_source(int layer) const
    {
        for (const auto& source : geodatabase->get_impl()->engine_cache()->feature_sources())
            if (source->source_id() == layer)
                return *source;
        throw std::runtime_error("no layer " + std::to_string(layer));
    }

    // Local edits through the engine, as an application makes them.
    std::int64_t add_row(int layer, const std::string& name, double x, double y)
    {
        return layer_source(layer).add_row(
            { { "SHAPE", Gdb::Row_value(std::make_shared<Vexa_runtimecore::Geometry::Point>(x, y)) },
                { "NAME", Gdb::Row_value(name) } },
            false);
    }
    void update_row(int layer, std::int64_t object_id, const std::string& name)
    {
        layer_source(layer).update_row(object_id, { { "NAME", Gdb::Row_value(name) } });
    }
    void delete_row(int layer, std::int64_t object_id) { layer_source(layer).delete_rows({ object_id }, false); }

    // A local attachment of a row through the engine, as the feature
    // table adds one.
    void add_attachment(int layer, std::int64_t object_id, const std::string& name, const std::string& text)
    {
        const Gdb::Row_cursor row = layer_source(layer).query_by_ids({ object_id });
        ASSERT_TRUE(row->next_row());
        Gdb::Attachment attachment(name, "text/plain", std::vector<std::uint8_t>(text.begin(), text.end()));
        row.add_attachment(attachment);
    }
    void delete_attachment(int layer, std::int64_t object_id, const QString& global_id)
    {
        const Gdb::Row_cursor row = layer_source(layer).query_by_ids({ object_id });
        ASSERT_TRUE(row->next_row());
        for (const Gdb::Attachment& attachment : row.query_attachments())
            if (QString::fromStdString(Gdb::guid_to_string(attachment.global_id, true)).toUpper() == global_id)
                row.delete_attachment(attachment);
    }

    // A layer's attachments on both sides, one text each, "<GlobalID>|<its
    // row's GlobalID>|<name>|<content type>|<bytes in hex>", sorted.
    QStringList local_attachments(int layer) const
    {
        return sqlite_lines(target,
            QStringLiteral("SELECT quote(upper(GLOBALID)) || '|' || quote(upper(REL_GLOBALID)) || '|' || "
                           "quote(ATT_NAME) || '|' || quote(CONTENT_TYPE) || '|' || hex(DATA) FROM \"%1__ATTACH_evw\" "
                           "ORDER BY 1")
                .arg(QString::fromStdString(layer_source(layer).table_name())));
    }
    QStringList store_attachments(int layer) const
    {
        return sqlite_lines(store(),
            QStringLiteral("SELECT quote(upper(a.globalId)) || '|' || quote(upper(f.globalId)) || '|' || "
                           "quote(a.name) || '|' || quote(a.contentType) || '|' || hex(a.data) FROM attachments a "
                           "JOIN features f ON f.objectId = a.objectId WHERE a.service = 'Sync' AND a.layer = %1 "
                           "ORDER BY 1")
                .arg(layer));
    }

    // The current rows of a layer's table: its edit view (the table keeps
    // the archive's old versions too).
    QString local_view(int layer) const
    {
        return QLatin1Char('"') + QString::fromStdString(layer_source(layer).table_name()) + QStringLiteral("_evw\"");
    }

    // The layer's rows in the geodatabase and in the stand-in's store, one
    // text per row, "<GlobalID>|<NAME>|<COUNT>|<AREA>" in SQL quotes (areas
    // as reals, however the store wrote them), sorted: the same text on both
    // sides means the same row.
    QStringList local_rows(int layer) const
    {
        return sqlite_lines(target,
            QStringLiteral("SELECT quote(upper(GlobalID)) || '|' || quote(NAME) || '|' || quote(COUNT) || '|' || "
                           "quote(CAST(AREA AS REAL)) FROM %1 ORDER BY 1")
                .arg(local_view(layer)));
    }
    QStringList store_rows(int layer) const
    {
        return sqlite_lines(store(),
            QStringLiteral(
                "SELECT quote(upper(globalId)) || '|' || quote(json_extract(attributes, '$.NAME')) || '|' "
                "|| quote(json_extract(attributes, '$.COUNT')) || '|' || quote(CAST(json_extract(attributes, "
                "'$.AREA') AS REAL)) FROM features WHERE service = 'Sync' AND layer = %1 ORDER BY 1")
                .arg(layer));
    }
    // The GlobalID of a local row, upper case in braces.
    QString global_id(int layer, std::int64_t object_id) const
    {
        const QStringList lines = sqlite_lines(target,
            QStringLiteral("SELECT upper(GlobalID) FROM %1 WHERE OBJECTID = %2").arg(local_view(layer)).arg(object_id));
        return lines.value(0);
    }
    // The object id of the local row of the GlobalID.
    std::int64_t object_id(int layer, const QString& global_id) const
    {
        const QStringList lines = sqlite_lines(target,
            QStringLiteral("SELECT OBJECTID FROM %1 WHERE upper(GlobalID) = '%2'").arg(local_view(layer), global_id));
        return lines.value(0, QStringLiteral("-1")).toLongLong();
    }

    // The service's own edits of its store, meanwhile: rows (name, x, y)
    // added, rows of GlobalIDs renamed and deleted.
    void server_edits(int layer, const QJsonArray& adds, const QJsonArray& updates, const QJsonArray& deletes) const
    {
        feature_control(*server,
            QJsonObject { { "serverEdits",
                QJsonObject { { "service", "Sync" }, { "layer", layer }, { "adds", adds }, { "updates", updates },
                    { "deletes", deletes } } } });
    }
    static QJsonObject site(const QString& name, double x, double y)
    {
        return QJsonObject { { "attributes", QJsonObject { { "NAME", name } } },
            { "geometry", QJsonObject { { "x", x }, { "y", y } } } };
    }
    // The service's own attachment of its row.
    void server_attachment(
        int layer, const QString& parent_global_id, const QString& name, const QByteArray& text) const
    {
        feature_control(*server,
            QJsonObject { { "serverEdits",
                QJsonObject { { "service", "Sync" }, { "layer", layer },
                    { "attachmentAdds",
                        QJsonArray { QJsonObject { { "parentGlobalId", parent_global_id }, { "name", name },
                            { "contentType", "text/plain" },
                            { "data", QString::fromLatin1(text.toBase64()) } } } } } } });
    }
    static QJsonObject renamed(const QString& global_id, const QString& name)
    {
        return QJsonObject { { "globalId", global_id }, { "attributes", QJsonObject { { "NAME", name } } } };
    }

    // A sync to its end with the edit errors it delivered (none: no
    // object); the events.
    QStringList sync_with_errors(GeodatabaseSyncTask& task, SyncDirection direction,
        QList<GeodatabaseEditError>& features, QList<GeodatabaseEditError>& attachments, bool& delivered)
    {
        delivered = false;
        // Before the log's own slot, which deletes the object.
        QObject::connect(&task, &GeodatabaseSyncTask::syncGeodatabaseComplete, &task,
            [&](GeodatabaseFeatureTableEditErrors* errors) {
                delivered = errors != nullptr;
                if (errors) {
                    features = errors->featureEditErrors();
                    attachments = errors->attachmentEditErrors();
                }
            });
        return sync(task, direction);
    }

    // A sync to its end (its last event starting with the text); the events.
    QStringList sync(GeodatabaseSyncTask& task, SyncDirection direction, const QString& last = QStringLiteral("sync"))
    {
        SyncGeodatabaseParameters parameters = geodatabase->syncGeodatabaseParameters();
        parameters.setSyncDirection(direction);
        Signal_log log(task);
        task.syncGeodatabase(parameters, geodatabase.get());
        EXPECT_TRUE(wait_until([&] {
            return !log.events.isEmpty()
                && (log.events.last().startsWith(last) || log.events.last() == "status Cancelled");
        }));
        QThread::msleep(50);
        QCoreApplication::processEvents();
        QObject::disconnect(&task, nullptr, &task, nullptr);
        return log.events;
    }

    QString job_folder(GeodatabaseSyncTask& task) const
    {
        return task.get_impl()->sync_job_folder(geodatabase->syncGeodatabaseParameters());
    }

    // The store's path, asked of the stand-in once: the oracle reads the
    // store hundreds of times.
    const QString& store() const
    {
        if (store_file.isEmpty())
            store_file = store_path();
        return store_file;
    }

    mutable QString store_file;
    QTemporaryDir folder;
    QString target = QDir(folder.path()).filePath(QStringLiteral("field.geodatabase"));
    std::unique_ptr<Geodatabase> geodatabase;
};

} // namespace sync_stand_in
