/*
 * Exposes a service's sync abilities to QML as yes-or-no answers, each read straight from one
 * capabilities value that the constructor takes in and a json write replaces, without a signal
 * from here.
 */
#include "features/QmlSyncCapabilities.h"

#include "core/QmlJsonUtility.h"

QmlSyncCapabilities::QmlSyncCapabilities(const VexaRuntimeQt::SyncCapabilities& capabilities, QObject* parent)
    : QmlObject(parent)
    , m_capabilities(capabilities)
{ }

QmlSyncCapabilities::~QmlSyncCapabilities() = default;

void QmlSyncCapabilities::setJson(const QVariantMap& json)
{
    m_capabilities.setJson(QmlJsonUtility::toJsonString(json));
}

bool QmlSyncCapabilities::supportsAsync() const
{
    return m_capabilities.supportsAsync();
}

bool QmlSyncCapabilities::supportsRegisteringExistingData() const
{
    return m_capabilities.supportsRegisteringExistingData();
}

bool QmlSyncCapabilities::supportsSyncDirectionControl() const
{
    return m_capabilities.supportsSyncDirectionControl();
}

bool QmlSyncCapabilities::supportsPerLayerSync() const
{
    return m_capabilities.supportsPerLayerSync();
}

bool QmlSyncCapabilities::supportsPerGeodatabaseSync() const
{
    // The script-facing name says geodatabase where the runtime value says replica; both mean this
    // one flag, so search for both when changing it.
    return m_capabilities.supportsPerReplicaSync();
}

#include "moc_QmlSyncCapabilities.cpp"
