#pragma once

#include "core/QmlEnums.h"
#include "core/QmlObject.h"

#include "tasks/ExportTileCacheStatus.h"

// Where an export or estimate job stood at its last poll: the job's id, the
// service and the job's status, a copy taken when it was read.
class QmlExportTileCacheStatus : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString jobId READ jobId CONSTANT)
    Q_PROPERTY(QString url READ url CONSTANT)
    Q_PROPERTY(QmlEnums::JobStatus status READ status CONSTANT)
    Q_PROPERTY(QString statusString READ statusString CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlExportTileCacheStatus(QObject* parent = nullptr);
    QmlExportTileCacheStatus(const VexaRuntimeQt::ExportTileCacheStatus& status, QObject* parent);
    ~QmlExportTileCacheStatus() override;

    QString runtimeJsonText() const override;
    // Reads "serviceUrl" and "jobID"; no signal.
    void setJson(const QVariantMap& json) override;

    QString jobId() const;
    QString url() const;
    // Submitted while no poll was read.
    QmlEnums::JobStatus status() const;
    // The status's name; "Waiting" for 10 and for any number outside 0-10.
    QString statusString() const;

    static QString statusName(int status);

private:
    VexaRuntimeQt::ExportTileCacheStatus m_status;
};
