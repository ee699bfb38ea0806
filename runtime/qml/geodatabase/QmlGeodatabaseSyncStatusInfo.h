/*
 * Shows a job's status report to QML as properties that read straight from a held copy. The sync
 * task makes a new object at each read of its own status property, so one that a script already
 * holds does not follow later reports. A script can also hand an object back to the task's
 * cancelJob, which takes the report out again through statusInfo.
 */
#pragma once

#include "core/QmlObject.h"

#include "features/GeodatabaseSyncStatusInfo.h"

#include <QDateTime>

// One status report of a generate, sync or registration job, held by
// value; counts and generations that may pass 32 bits as decimal text.
class QmlGeodatabaseSyncStatusInfo : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString geodatabaseName READ geodatabaseName CONSTANT)
    Q_PROPERTY(QString jobId READ jobId CONSTANT)
    Q_PROPERTY(QString replicaServerGen READ replicaServerGen CONSTANT)
    Q_PROPERTY(QDateTime submissionTime READ submissionTime CONSTANT)
    Q_PROPERTY(QDateTime lastUpdatedTime READ lastUpdatedTime CONSTANT)
    Q_PROPERTY(QString resultsUrl READ resultsUrl CONSTANT)
    Q_PROPERTY(QString updateUrl READ updateUrl CONSTANT)
    Q_PROPERTY(QmlEnums::GeodatabaseStatus status READ status CONSTANT)
    Q_PROPERTY(QmlEnums::GeodatabaseResponseType responseType READ responseType CONSTANT)
    Q_PROPERTY(QString deltaSize READ deltaSize CONSTANT)
    Q_PROPERTY(QString deltaUploadProgress READ deltaUploadProgress CONSTANT)
    Q_PROPERTY(QString statusString READ statusString CONSTANT)
    Q_PROPERTY(QString responseTypeString READ responseTypeString CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlGeodatabaseSyncStatusInfo(QObject* parent = nullptr);
    QmlGeodatabaseSyncStatusInfo(const VexaRuntimeQt::GeodatabaseSyncStatusInfo& info, QObject* parent);
    ~QmlGeodatabaseSyncStatusInfo() override;

    // A reference into this object, valid only as long as the object lives.
    const VexaRuntimeQt::GeodatabaseSyncStatusInfo& statusInfo() const { return m_info; }
    QString runtimeJsonText() const override;
    void setJson(const QVariantMap& json) override;

    QString geodatabaseName() const { return m_info.geodatabaseName(); }
    QString jobId() const { return m_info.jobId(); }
    // A QML int has 32 bits, so a generation such as 3000000000 would not fit; as text it arrives
    // with all its digits.
    QString replicaServerGen() const { return QString::number(m_info.replicaServerGen()); }
    QDateTime submissionTime() const { return m_info.submissionTime(); }
    QDateTime lastUpdatedTime() const { return m_info.lastUpdatedTime(); }
    QString resultsUrl() const { return m_info.resultsUrl(); }
    QString updateUrl() const { return m_info.updateUrl(); }
    QmlEnums::GeodatabaseStatus status() const;
    QmlEnums::GeodatabaseResponseType responseType() const;
    // Text for the same reason: a script that wants to work out a percentage from this and the
    // progress must convert both to numbers first.
    QString deltaSize() const { return QString::number(m_info.deltaSize()); }
    QString deltaUploadProgress() const { return QString::number(m_info.deltaUploadProgress()); }
    // The status's name ("UnRegisteringReplica" for 13); "Pending" for a
    // value outside the enumeration.
    QString statusString() const;
    // The response type's name ("vexaReplicaResponseTypeNoEdits" for 3); empty for a value outside
    // 0 to 3.
    QString responseTypeString() const;

private:
    VexaRuntimeQt::GeodatabaseSyncStatusInfo m_info;
};
