#pragma once

#include "core/Object.h"
#include "tasks/ExportTileCacheParameters.h"
#include "tasks/ExportTileCacheStatus.h"

#include <QString>
#include <QStringList>

namespace VexaRuntimeQt {

class Export_tile_cache_task_impl;
class UserCredentials;

// Takes part of a tiled map service offline: the service exports the tiles
// of an area and a range of levels as a job, which the task follows every
// 5 s and whose result it downloads, as one tile package or as a cache
// folder. An export cut short (the process ended during the job or the
// download) is taken up again by an export with the same parameters whose
// destination lies in the same folder. Errors come as lists of texts.
// Destroying the task marks its jobs cancelled and waits for its work.
class ExportTileCacheTask : public Object
{
    Q_OBJECT

public:
    // Credentials null: the task makes its own.
    ExportTileCacheTask(const QString& url, UserCredentials* credentials, QObject* parent = nullptr);
    explicit ExportTileCacheTask(QObject* parent = nullptr);
    ~ExportTileCacheTask() override;

    QString url() const;
    UserCredentials* credentials() const;
    // Where an export keeps what it needs to be taken up again; empty until
    // set or until the first export, which takes its destination's folder.
    QString recoveryDir() const;
    void setRecoveryDir(const QString& folder);

    // The size of the export in bytes, in the background.
    void estimateTileCacheSize(const ExportTileCacheParameters& parameters);
    // In the background, into tileCachePath: the package file itself, or
    // the cache folder inside it.
    void exportTileCache(const ExportTileCacheParameters& parameters, const QString& tileCachePath);

signals:
    void tileCacheJobStatus(const VexaRuntimeQt::ExportTileCacheStatus& status);
    void exportTileCacheComplete(const QString& tileCachePath);
    void exportTileCacheError(const QStringList& errorStrings);
    void estimateTileCacheSizeComplete(qint64 size);

private:
    void connect_impl();

    Export_tile_cache_task_impl* m_impl;
};

} // namespace VexaRuntimeQt
