#pragma once

// The sync task against one portal stand-in (tests/servers/portalserver.py)
// started with the replica tool: its sync-enabled "Sync" service (point
// layers 0 "Sites", 1 "Wells" and 3 "Trees"), filled with rows the test
// gives, a recorder of the task's signals in the order they arrive, and
// what the sqlite3 tool reads from the stand-in's store and from a
// generated geodatabase.

#include "StandInControl.h"
#include "TestPortalServer.h"
#include "WaitUntil.h"

#include "data/GeodatabaseFeatureTableEditErrors.h"
#include "data/GeodatabaseSyncTask.h"
#include "data/Geodatabase_sync_task_impl.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace sync_stand_in {

using namespace VexaRuntimeQt;

inline const QString service_path = QStringLiteral("/server/rest/services/Sync/FeatureServer");

inline QJsonObject feature_control(const TestPortalServer& server, const QJsonObject& command)
{
    const QByteArray body = QJsonDocument(command).toJson(QJsonDocument::Compact);
    return QJsonDocument::fromJson(
        StandInControl::send(server.httpUrl(QStringLiteral("/_server/featureservice")), "POST", body))
        .object();
}

// Rows {"NAME", "COUNT", "AREA"} at (x, y) in one layer of the service.
inline void load_sites(const TestPortalServer& server, int layer, int count, int seed)
{
    QJsonArray features;
    for (int i = 0; i < count; ++i) {
        const int n = seed * 1000 + i;
        features.append(QJsonObject { { "attributes",
                                          QJsonObject { { "NAME", QStringLiteral("site %1 'q'").arg(n) },
                                              { "COUNT", n % 11 }, { "AREA", n / 8.0 } } },
            { "geometry", QJsonObject { { "x", (n * 7) % 100 }, { "y", (n * 13) % 100 } } } });
    }
    feature_control(server,
        QJsonObject {
            { "load", QJsonObject { { "service", "Sync" }, { "layer", layer }, { "features", features } } } });
}

// The replica switches of the stand-in (portal/replicas.py).
inline void replica_switches(const TestPortalServer& server, const QJsonObject& switches)
{
    feature_control(server, QJsonObject { { "replica", switches } });
}

// One failure of the next call of a kind (createReplica, replicaJob, replicaFile).
inline void arm(const TestPortalServer& server, const char* kind, const char* mode)
{
    feature_control(server, QJsonObject { { "fail", QJsonObject { { "kind", kind }, { "mode", mode } } } });
}

using test_support::wait_until;

// The sqlite3 tool's lines for the statement on the file.
inline QStringList sqlite_lines(const QString& file, const QString& sql)
{
    QProcess tool;
    tool.start(QStringLiteral("sqlite3"), { file, sql });
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
        ADD_FAILURE() << "sqlite3 failed: " << tool.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The task's signals as text, in the order they reached the test:
// "status <text>", "complete <path>", "error <code>|<message>|<text>",
// "generateError <code>|<message>|<details>", "syncComplete[ errors]",
// "syncError <code>|<message>|<details>".
struct Signal_log
{
    explicit Signal_log(GeodatabaseSyncTask& task)
    {
        QObject::connect(
            &task, &GeodatabaseSyncTask::geodatabaseStatus, &task, [this](const GeodatabaseSyncStatusInfo& status) {
                statuses.append(status);
                events.append(QStringLiteral("status ") + GeodatabaseSyncStatusInfo::statusToString(status.status()));
            });
        QObject::connect(&task, &GeodatabaseSyncTask::generateGeodatabaseComplete, &task,
            [this](const QString& path) { events.append(QStringLiteral("complete ") + path); });
        QObject::connect(&task, &GeodatabaseSyncTask::geodatabaseError, &task,
            [this](const ServiceError& error, const QString& text) {
                events.append(QStringLiteral("error %1|%2|%3").arg(error.code()).arg(error.message(), text));
            });
        QObject::connect(&task, &GeodatabaseSyncTask::syncGeodatabaseComplete, &task,
            [this](GeodatabaseFeatureTableEditErrors* errors) {
                events.append(errors ? QStringLiteral("syncComplete errors") : QStringLiteral("syncComplete"));
                delete errors;
            });
        QObject::connect(&task, &GeodatabaseSyncTask::syncGeodatabaseError, &task, [this](const ServiceError& error) {
            events.append(QStringLiteral("syncError %1|%2|%3").arg(error.code()).arg(error.message(), error.details()));
        });
        QObject::connect(
            &task, &GeodatabaseSyncTask::generateGeodatabaseError, &task, [this](const ServiceError& error) {
                events.append(
                    QStringLiteral("generateError %1|%2|%3").arg(error.code()).arg(error.message(), error.details()));
            });
    }

    // Whether the last event starts with the text (within the time).
    bool wait_for(const QString& start, int limit_ms = 60000)
    {
        return wait_until([&] { return !events.isEmpty() && events.last().startsWith(start); }, limit_ms);
    }
    bool ended() const
    {
        return !events.isEmpty()
            && (events.last().startsWith(QLatin1String("complete"))
                || events.last().startsWith(QLatin1String("generateError"))
                || events.last() == QLatin1String("status Cancelled"));
    }

    QStringList events;
    QList<GeodatabaseSyncStatusInfo> statuses;
};

// One stand-in with the replica tool for a suite; job polls every 50 ms.
class Sync_stand_in_test : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        server = std::make_unique<TestPortalServer>(
            QStringList { QStringLiteral("--replica-tool"), QStringLiteral(TF_REPLICA_TOOL) });
        Geodatabase_sync_task_impl::set_job_poll_interval(std::chrono::milliseconds(50));
    }
    static void TearDownTestSuite()
    {
        server.reset();
        Geodatabase_sync_task_impl::set_job_poll_interval(std::chrono::milliseconds(5000));
    }

    void SetUp() override
    {
        ASSERT_TRUE(server->isRunning());
        feature_control(*server, QJsonObject { { "reset", true } });
        server->clearRequests();
    }

    QString service_url() const { return server->httpUrl(service_path).toString(); }

    // The requests below the service's path, oldest first.
    QList<RecordedRequest> service_requests(const QString& part = QString()) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : server->requests())
            if (request.path.contains(service_path) && request.path.contains(part))
                found.append(request);
        return found;
    }

    // The stand-in's store, where its rows live.
    QString store_path() const
    {
        return feature_control(*server, QJsonObject { { "summary", "brief" } }).value("database").toString();
    }

    static inline std::unique_ptr<TestPortalServer> server;
};

} // namespace sync_stand_in
