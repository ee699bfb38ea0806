/*
 * Presents the transfer progress of a request to QML as typed properties over one stored runtime
 * value. The property table is expanded here to declare the accessors and in the .cpp to define
 * them, while the Q_PROPERTY lines and signals are written by hand and must keep matching names.
 */
#pragma once

#include "portal/QmlPortalForms.h"
#include "portal/QmlPortalRestValue.h"

#include "portal/PortalProgressInfo.h"

// Its properties: X(QML type, getter, setter, form); keys and defaults are
// those of the public accessor of the same name.
#define TF_QML_PORTAL_PROGRESS_INFO_PROPERTIES(X)                                                                      \
    X(qint64, bytesReceived, setBytesReceived, Same)                                                                   \
    X(qint64, bytesSent, setBytesSent, Same)                                                                           \
    X(QDateTime, estimatedFinishTime, setEstimatedFinishTime, DateTime)                                                \
    X(int, progressPercentage, setProgressPercentage, Same)                                                            \
    X(QDateTime, startTime, setStartTime, DateTime)                                                                    \
    X(qint64, totalBytesToReceive, setTotalBytesToReceive, Same)                                                       \
    X(qint64, totalBytesToSend, setTotalBytesToSend, Same)

// The transfer progress of a portal request. Byte counts are 64-bit
// (exact as script numbers up to 2^53), so transfers past 2 GiB count right.
class QmlPortalProgressInfo : public QmlPortalRestValue
{
    Q_OBJECT
    Q_PROPERTY(qint64 bytesReceived READ bytesReceived WRITE setBytesReceived NOTIFY bytesReceivedChanged)
    Q_PROPERTY(qint64 bytesSent READ bytesSent WRITE setBytesSent NOTIFY bytesSentChanged)
    Q_PROPERTY(QDateTime estimatedFinishTime READ estimatedFinishTime WRITE setEstimatedFinishTime NOTIFY
            estimatedFinishTimeChanged)
    Q_PROPERTY(
        int progressPercentage READ progressPercentage WRITE setProgressPercentage NOTIFY progressPercentageChanged)
    Q_PROPERTY(QDateTime startTime READ startTime WRITE setStartTime NOTIFY startTimeChanged)
    Q_PROPERTY(qint64 totalBytesToReceive READ totalBytesToReceive WRITE setTotalBytesToReceive NOTIFY
            totalBytesToReceiveChanged)
    Q_PROPERTY(qint64 totalBytesToSend READ totalBytesToSend WRITE setTotalBytesToSend NOTIFY totalBytesToSendChanged)

public:
    // A value is always required, so QML cannot create this type by itself; C++ code makes the
    // object and hands it over.
    explicit QmlPortalProgressInfo(const VexaRuntimeQt::PortalProgressInfo& value, QObject* parent = nullptr);
    ~QmlPortalProgressInfo() override;

    // Makes the inherited json, clear and text operations work on the typed m_value below instead
    // of the base's own value.
    VexaRuntimeQt::PortalRestValue& restValue() override { return m_value; }
    const VexaRuntimeQt::PortalRestValue& restValue() const override { return m_value; }
    const VexaRuntimeQt::PortalProgressInfo& value() const { return m_value; }

    TF_QML_PORTAL_PROGRESS_INFO_PROPERTIES(TF_QML_PORTAL_PROPERTY_DECLARE)

signals:
    // As an example of the range, 3 GiB is 3221225472 bytes, above the int limit of 2147483647 but
    // well within qint64.
    void bytesReceivedChanged();
    void bytesSentChanged();
    void estimatedFinishTimeChanged();
    void progressPercentageChanged();
    void startTimeChanged();
    void totalBytesToReceiveChanged();
    void totalBytesToSendChanged();

private:
    // Initialised from the constructor's argument; later changes come through the setters or
    // restValue().
    VexaRuntimeQt::PortalProgressInfo m_value;
};
