#include "portal/QmlPortalInfo.h"

#include "portal/QmlPortal.h"

#include "geometry/QmlScriptOwned.h"

QmlPortalInfo::QmlPortalInfo(const VexaRuntimeQt::PortalInfo& value, QObject* parent)
    : QmlPortalRestValue(parent)
    , m_value(value)
{ }

QmlPortalInfo::~QmlPortalInfo() = default;

#define TF_PROPERTY(...) TF_QML_PORTAL_PROPERTY_DEFINE(QmlPortalInfo, __VA_ARGS__)
TF_QML_PORTAL_INFO_PROPERTIES(TF_PROPERTY)
#undef TF_PROPERTY

QmlEnums::PortalMode QmlPortalInfo::portalMode() const
{
    return QmlEnums::PortalMode(int(m_value.portalMode()));
}

void QmlPortalInfo::setPortalMode(const QmlEnums::PortalMode& value)
{
    m_value.setPortalMode(VexaRuntimeQt::PortalMode(int(value)));
}

QmlPortalUserInfo* QmlPortalInfo::user() const
{
    return qmlScriptOwned(new QmlPortalUserInfo(m_value.user()));
}

void QmlPortalInfo::setPortal(QmlPortal* portal)
{
    m_value.setPortal(portal ? portal->rtPortal() : nullptr);
    emit thumbnailUrlChanged();
}
