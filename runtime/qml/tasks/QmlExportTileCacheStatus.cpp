/*
 * Gives scripts a read-only view of one job status by wrapping a plain status value. The getters
 * pass on its fields, and the job state is offered both as an enum and as a name looked up by the
 * same number.
 */
#include "tasks/QmlExportTileCacheStatus.h"

#include "core/QmlJsonUtility.h"

#include <QStringList>

QmlExportTileCacheStatus::QmlExportTileCacheStatus(QObject* parent)
    : QmlObject(parent)
{
}

QmlExportTileCacheStatus::QmlExportTileCacheStatus(
    const VexaRuntimeQt::ExportTileCacheStatus& status, QObject* parent)
    : QmlObject(parent)
    , m_status(status)
{
}

QmlExportTileCacheStatus::~QmlExportTileCacheStatus() = default;

QString QmlExportTileCacheStatus::runtimeJsonText() const
{
    return m_status.toJson();
}

// The properties are declared constant, so bindings that have already read them do not follow a
// value loaded here.
void QmlExportTileCacheStatus::setJson(const QVariantMap& json)
{
    m_status.fromJson(QmlJsonUtility::toJsonString(json));
}

QString QmlExportTileCacheStatus::jobId() const
{
    return m_status.jobId();
}

QString QmlExportTileCacheStatus::url() const
{
    return m_status.url();
}

QmlEnums::JobStatus QmlExportTileCacheStatus::status() const
{
    // The cast keeps the number, so the enum must number its states as the public status does.
    return static_cast<QmlEnums::JobStatus>(m_status.status());
}

QString QmlExportTileCacheStatus::statusString() const
{
    return statusName(m_status.status());
}

QString QmlExportTileCacheStatus::statusName(int status)
{
    // The position in this list is the status number: 0 gives "Cancelled" and 7 gives "Submitted".
    // A name inserted in the middle would shift all those after it. The list has ten entries, so
    // 10 and -1 both fall through to "Waiting".
    static const QStringList names = { QStringLiteral("Cancelled"), QStringLiteral("Cancelling"),
        QStringLiteral("Deleted"), QStringLiteral("Deleting"), QStringLiteral("Executing"), QStringLiteral("Failed"),
        QStringLiteral("NewJob"), QStringLiteral("Submitted"), QStringLiteral("Succeeded"),
        QStringLiteral("TimedOut") };
    return status >= 0 && status < names.size() ? names.at(status) : QStringLiteral("Waiting");
}
