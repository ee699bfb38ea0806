/*
 * Lets QML read and change a runtime layer sync info: the id and direction setters signal after a
 * real change, while JSON is handed over whole and followed by both signals.
 */
#include "geodatabase/QmlLayerSyncInfo.h"

#include "core/QmlJsonUtility.h"

QmlLayerSyncInfo::QmlLayerSyncInfo(QObject* parent)
    : QmlObject(parent)
{ }

QmlLayerSyncInfo::QmlLayerSyncInfo(const VexaRuntimeQt::LayerSyncInfo& info, QObject* parent)
    : QmlObject(parent)
    , m_info(info)
{ }

QmlLayerSyncInfo::~QmlLayerSyncInfo() = default;

QString QmlLayerSyncInfo::runtimeJsonText() const
{
    return m_info.toJson();
}

void QmlLayerSyncInfo::setJson(const QVariantMap& json)
{
    m_info.setJson(QmlJsonUtility::toJsonString(json));
    // Sent without comparing old and new values, so a handler may run although its property is the
    // same.
    emit layerIdChanged();
    emit syncDirectionChanged();
}

void QmlLayerSyncInfo::setLayerId(int id)
{
    if (id == m_info.layerId())
        return;
    m_info.setLayerId(id);
    emit layerIdChanged();
}

QmlEnums::SyncDirection QmlLayerSyncInfo::syncDirection() const
{
    return QmlEnums::SyncDirection(m_info.syncDirection());
}

void QmlLayerSyncInfo::setSyncDirection(QmlEnums::SyncDirection direction)
{
    // Compared as integers because the QML and runtime enums are separate types whose numbers must
    // match.
    if (int(direction) == int(m_info.syncDirection()))
        return;
    m_info.setSyncDirection(VexaRuntimeQt::SyncDirection(direction));
    emit syncDirectionChanged();
}

#include "moc_QmlLayerSyncInfo.cpp"
