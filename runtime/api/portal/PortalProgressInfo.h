#pragma once

#include "portal/PortalRestValue.h"
#include "portal/portal_properties.h"

#include <QMetaType>

namespace VexaRuntimeQt {

// Byte counts are 64-bit: a transfer of several gigabytes still counts.
#define TF_PORTAL_PROGRESS_INFO_PROPERTIES(X)                                                                          \
    X(qint64, bytesReceived, setBytesReceived, bytesReceived, toInt64(0), setInt64)                                    \
    X(qint64, bytesSent, setBytesSent, bytesSent, toInt64(0), setInt64)                                                \
    X(QDateTime, estimatedFinishTime, setEstimatedFinishTime, estimatedFinishedTime, toDateTime(), setDateTime)        \
    X(int, progressPercentage, setProgressPercentage, progressPercentage, toInt(0), setInt)                            \
    X(QDateTime, startTime, setStartTime, startTime, toDateTime(), setDateTime)                                        \
    X(qint64, totalBytesToReceive, setTotalBytesToReceive, totalBytesToReceive, toInt64(0), setInt64)                  \
    X(qint64, totalBytesToSend, setTotalBytesToSend, totalBytesToSend, toInt64(0), setInt64)

// The progress of one portal request, passed with requestProgress.
class PortalProgressInfo : public PortalRestValue
{
public:
    PortalProgressInfo();
    PortalProgressInfo(const PortalRestValue& other);

    TF_PORTAL_PROGRESS_INFO_PROPERTIES(TF_PORTAL_PROPERTY_DECLARE)

    // Whether a start time was set (startTime() reads the epoch without one).
    bool hasStartTime() const;
};

} // namespace VexaRuntimeQt

Q_DECLARE_METATYPE(VexaRuntimeQt::PortalProgressInfo)
