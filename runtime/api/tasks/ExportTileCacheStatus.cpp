/*
 * Keeps a stored job id, a service URL and the last job page behind a deep-copied pointer, and
 * moves the first two to and from JSON. While the page is empty, the id comes from the stored
 * string and the status reads as submitted; a page that is not empty decides both. Reading JSON
 * leaves the page alone, so a default status filled from text answers from the stored id.
 */
#include "tasks/ExportTileCacheStatus.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "features/json_object_members.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

struct Export_tile_cache_status_impl
{
    QString job_id;
    QString url;
    GPJobResource job_resource;
};

ExportTileCacheStatus::ExportTileCacheStatus()
    : m_impl(std::make_unique<Export_tile_cache_status_impl>())
{ }

ExportTileCacheStatus::ExportTileCacheStatus(const GPJobResource& resource, const QString& url)
    : m_impl(std::make_unique<Export_tile_cache_status_impl>(Export_tile_cache_status_impl { QString(), url, resource }))
{ }

ExportTileCacheStatus::ExportTileCacheStatus(const QString& jobId, const QString& url)
    : m_impl(std::make_unique<Export_tile_cache_status_impl>(Export_tile_cache_status_impl { jobId, url, {} }))
{ }

ExportTileCacheStatus::ExportTileCacheStatus(const ExportTileCacheStatus& other)
    : m_impl(std::make_unique<Export_tile_cache_status_impl>(*other.m_impl))
{ }

ExportTileCacheStatus& ExportTileCacheStatus::operator=(const ExportTileCacheStatus& other)
{
    // The copy is complete before the old data is released, so a copy that throws leaves this
    // object unchanged.
    if (this != &other)
        m_impl = std::make_unique<Export_tile_cache_status_impl>(*other.m_impl);
    return *this;
}

ExportTileCacheStatus::~ExportTileCacheStatus() = default;

QString ExportTileCacheStatus::jobId() const
{
    return m_impl->job_resource.isEmpty() ? m_impl->job_id : m_impl->job_resource.jobId();
}

JobStatus ExportTileCacheStatus::status() const
{
    return m_impl->job_resource.isEmpty() ? JobStatus::JobStatusSubmitted : m_impl->job_resource.jobStatus();
}

QString ExportTileCacheStatus::url() const
{
    return m_impl->url;
}

GPJobResource ExportTileCacheStatus::jobResource() const
{
    return m_impl->job_resource;
}

bool ExportTileCacheStatus::isEmpty() const
{
    return m_impl->job_resource.isEmpty() && m_impl->job_id.isEmpty() && m_impl->url.isEmpty();
}

QString ExportTileCacheStatus::toJson() const
{
    return variant_map_to_json({ { QStringLiteral("serviceUrl"), json_string(m_impl->url) },
        { QStringLiteral("jobID"), json_string(m_impl->job_id) } });
}

void ExportTileCacheStatus::fromJson(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    // A member absent from the map clears its field instead of keeping the old value. An export
    // that reads back an empty id this way submits a new job.
    m_impl->url = map.value(QStringLiteral("serviceUrl")).toString();
    m_impl->job_id = map.value(QStringLiteral("jobID")).toString();
}

} // namespace VexaRuntimeQt
