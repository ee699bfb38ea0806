#pragma once

#include "tasks/GPJobResource.h"
#include "tasks/JobStatus.h"

#include <QMetaType>
#include <QString>

#include <memory>

namespace VexaRuntimeQt {

struct Export_tile_cache_status_impl;

// Where an export or estimate job stands: the job's id, the service's URL
// and the last job page read. Written to and read from a recovery file as
// {"serviceUrl", "jobID"}. Copies are deep.
class ExportTileCacheStatus
{
public:
    ExportTileCacheStatus();
    // With an empty stored id.
    ExportTileCacheStatus(const GPJobResource& resource, const QString& url);
    ExportTileCacheStatus(const QString& jobId, const QString& url);
    ExportTileCacheStatus(const ExportTileCacheStatus& other);
    ExportTileCacheStatus& operator=(const ExportTileCacheStatus& other);
    ~ExportTileCacheStatus();

    // The page's id once a page was read, else the stored one.
    QString jobId() const;
    // Submitted until a page was read.
    JobStatus status() const;
    QString url() const;
    GPJobResource jobResource() const;
    bool isEmpty() const;

    // {"serviceUrl": url, "jobID": stored id}.
    QString toJson() const;
    // "serviceUrl" and "jobID"; the page read stays as it was.
    void fromJson(const QString& json);

private:
    std::unique_ptr<Export_tile_cache_status_impl> m_impl;
};

} // namespace VexaRuntimeQt

Q_DECLARE_METATYPE(VexaRuntimeQt::ExportTileCacheStatus)
