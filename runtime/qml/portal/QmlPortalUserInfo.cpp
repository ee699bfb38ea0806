#include "portal/QmlPortalUserInfo.h"

QmlPortalUserInfo::QmlPortalUserInfo(const VexaRuntimeQt::PortalUserInfo& value, QObject* parent)
    : QmlPortalRestValue(parent)
    , m_value(value)
{ }

QmlPortalUserInfo::~QmlPortalUserInfo() = default;

#define TF_PROPERTY(...) TF_QML_PORTAL_PROPERTY_DEFINE(QmlPortalUserInfo, __VA_ARGS__)
TF_QML_PORTAL_USER_INFO_PROPERTIES(TF_PROPERTY)
#undef TF_PROPERTY
