#include "portal/QmlPortalServiceInfo.h"

QmlPortalServiceInfo::QmlPortalServiceInfo(const VexaRuntimeQt::PortalServiceInfo& value, QObject* parent)
    : QmlPortalRestValue(parent)
    , m_value(value)
{ }

QmlPortalServiceInfo::~QmlPortalServiceInfo() = default;

#define TF_PROPERTY(...) TF_QML_PORTAL_PROPERTY_DEFINE(QmlPortalServiceInfo, __VA_ARGS__)
TF_QML_PORTAL_SERVICE_INFO_PROPERTIES(TF_PROPERTY)
#undef TF_PROPERTY

void QmlPortalServiceInfo::emitValueChanged()
{
    TF_QML_PORTAL_SERVICE_INFO_PROPERTIES(TF_QML_PORTAL_PROPERTY_EMIT)
}
