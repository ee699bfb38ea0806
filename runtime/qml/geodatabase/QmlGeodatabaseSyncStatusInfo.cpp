/*
 * Translates one held status report for QML: its numbers become QML enumerations or names, and its
 * JSON text goes out and comes in through the public type. The name lookups check the number
 * against their table first, so a value the tables do not know cannot read past their end.
 */
#include "geodatabase/QmlGeodatabaseSyncStatusInfo.h"

#include "core/QmlJsonUtility.h"

namespace {

// Indexed by the status number, so a name's position is its meaning: a new one must stand where
// its value falls.
const char* const statusNames[] = { "Pending", "InProgress", "UploadingDelta", "Completed", "Cancelled", "Failed",
    "FailedImportChanges", "ExportChanges", "ExportingData", "ExportingSnapshot", "ExportAttachments",
    "ImportAttachments", "ProvisioningReplica", "UnRegisteringReplica", "CompletedWithErrors" };

const char* const responseTypeNames[] = { "vexaReplicaResponseTypeData", "vexaReplicaResponseTypeInfo",
    "vexaReplicaResponseTypeEdits", "vexaReplicaResponseTypeNoEdits" };

} // namespace

QmlGeodatabaseSyncStatusInfo::QmlGeodatabaseSyncStatusInfo(QObject* parent)
    : QmlObject(parent)
{ }

QmlGeodatabaseSyncStatusInfo::QmlGeodatabaseSyncStatusInfo(
    const VexaRuntimeQt::GeodatabaseSyncStatusInfo& info, QObject* parent)
    : QmlObject(parent)
    , m_info(info)
{ }

QmlGeodatabaseSyncStatusInfo::~QmlGeodatabaseSyncStatusInfo() = default;

QString QmlGeodatabaseSyncStatusInfo::runtimeJsonText() const
{
    return m_info.toJson();
}

void QmlGeodatabaseSyncStatusInfo::setJson(const QVariantMap& json)
{
    m_info.fromJson(QmlJsonUtility::toJsonString(json));
}

QmlEnums::GeodatabaseStatus QmlGeodatabaseSyncStatusInfo::status() const
{
    // The cast keeps the number, so both enumerations must agree value by value.
    return QmlEnums::GeodatabaseStatus(m_info.status());
}

QmlEnums::GeodatabaseResponseType QmlGeodatabaseSyncStatusInfo::responseType() const
{
    return QmlEnums::GeodatabaseResponseType(m_info.responseType());
}

QString QmlGeodatabaseSyncStatusInfo::statusString() const
{
    const int value = int(m_info.status());
    const int count = int(sizeof(statusNames) / sizeof(statusNames[0]));
    // 14 gives "CompletedWithErrors", the last name; 15 is past the end and falls back to the
    // first.
    return QLatin1String(value >= 0 && value < count ? statusNames[value] : statusNames[0]);
}

QString QmlGeodatabaseSyncStatusInfo::responseTypeString() const
{
    const int value = int(m_info.responseType());
    const int count = int(sizeof(responseTypeNames) / sizeof(responseTypeNames[0]));
    // Here an unknown value gives an empty string, not the first name.
    return value >= 0 && value < count ? QLatin1String(responseTypeNames[value]) : QString();
}

#include "moc_QmlGeodatabaseSyncStatusInfo.cpp"
