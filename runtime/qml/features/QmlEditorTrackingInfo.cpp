/*
 * Answers the editor tracking flags from a copy of the value it was constructed with.
 */
#include "features/QmlEditorTrackingInfo.h"

#include "core/QmlJsonUtility.h"

QmlEditorTrackingInfo::QmlEditorTrackingInfo(const VexaRuntimeQt::EditorTrackingInfo& info, QObject* parent)
    : QmlObject(parent)
    , m_info(info)
{ }

QmlEditorTrackingInfo::~QmlEditorTrackingInfo() = default;

void QmlEditorTrackingInfo::setJson(const QVariantMap& json)
{
    // The map becomes JSON text first, because the value reads its flags from text. Later reads
    // see the new flags, while the value this copy was taken from stays as it was.
    m_info.setJson(QmlJsonUtility::toJsonString(json));
}

bool QmlEditorTrackingInfo::enableEditorTracking() const
{
    return m_info.enableEditorTracking();
}

bool QmlEditorTrackingInfo::enableOwnershipAccessControl() const
{
    return m_info.enableOwnershipAccessControl();
}

bool QmlEditorTrackingInfo::allowOthersToUpdate() const
{
    return m_info.allowOthersToUpdate();
}

bool QmlEditorTrackingInfo::allowOthersToDelete() const
{
    return m_info.allowOthersToDelete();
}

#include "moc_QmlEditorTrackingInfo.cpp"
