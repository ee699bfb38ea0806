/*
 * Builds the resource wrapper around a given runtime value and expands the header's property table
 * into the accessor definitions.
 */
#include "portal/QmlPortalResourceInfo.h"

QmlPortalResourceInfo::QmlPortalResourceInfo(const VexaRuntimeQt::PortalResourceInfo& value, QObject* parent)
    : QmlPortalRestValue(parent)
    , m_value(value)
{ }

QmlPortalResourceInfo::~QmlPortalResourceInfo() = default;

#define TF_PROPERTY(...) TF_QML_PORTAL_PROPERTY_DEFINE(QmlPortalResourceInfo, __VA_ARGS__)
TF_QML_PORTAL_RESOURCE_INFO_PROPERTIES(TF_PROPERTY)
#undef TF_PROPERTY
