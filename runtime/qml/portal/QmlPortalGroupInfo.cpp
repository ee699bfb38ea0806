#include "portal/QmlPortalGroupInfo.h"

#include "portal/QmlPortal.h"

QmlPortalGroupInfo::QmlPortalGroupInfo(const VexaRuntimeQt::PortalGroupInfo& value, QObject* parent)
    : QmlPortalRestValue(parent)
    , m_value(value)
{ }

QmlPortalGroupInfo::~QmlPortalGroupInfo() = default;

#define TF_PROPERTY(...) TF_QML_PORTAL_PROPERTY_DEFINE(QmlPortalGroupInfo, __VA_ARGS__)
TF_QML_PORTAL_GROUP_INFO_PROPERTIES(TF_PROPERTY)
#undef TF_PROPERTY

void QmlPortalGroupInfo::emitValueChanged()
{
    QmlPortalRestValue::emitValueChanged();
    TF_QML_PORTAL_GROUP_INFO_PROPERTIES(TF_QML_PORTAL_PROPERTY_EMIT)
}

void QmlPortalGroupInfo::setPortal(QmlPortal* portal)
{
    m_value.setPortal(portal ? portal->rtPortal() : nullptr);
    emit thumbnailUrlChanged();
}
