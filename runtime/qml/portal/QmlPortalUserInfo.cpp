/*
 * Generates the user's accessors from the header's property list and hands a newly set portal on
 * to the held public value.
 */
#include "portal/QmlPortalUserInfo.h"

#include "portal/QmlPortal.h"

QmlPortalUserInfo::QmlPortalUserInfo(const VexaRuntimeQt::PortalUserInfo& value, QObject* parent)
    : QmlPortalRestValue(parent)
    , m_value(value)
{ }

QmlPortalUserInfo::~QmlPortalUserInfo() = default;

// Puts the class name in front of each list row, which supplies type, getter, setter and form.
#define TF_PROPERTY(...) TF_QML_PORTAL_PROPERTY_DEFINE(QmlPortalUserInfo, __VA_ARGS__)
TF_QML_PORTAL_USER_INFO_PROPERTIES(TF_PROPERTY)
#undef TF_PROPERTY

void QmlPortalUserInfo::setPortal(QmlPortal* portal)
{
    m_value.setPortal(portal ? portal->rtPortal() : nullptr);
    emit thumbnailUrlChanged();
}
