/*
 * Builds the progress wrapper around a given runtime value and expands the header's property table
 * into the accessor definitions.
 */
#include "portal/QmlPortalProgressInfo.h"

QmlPortalProgressInfo::QmlPortalProgressInfo(const VexaRuntimeQt::PortalProgressInfo& value, QObject* parent)
    : QmlPortalRestValue(parent)
    , m_value(value)
{ }

QmlPortalProgressInfo::~QmlPortalProgressInfo() = default;

#define TF_PROPERTY(...) TF_QML_PORTAL_PROPERTY_DEFINE(QmlPortalProgressInfo, __VA_ARGS__)
TF_QML_PORTAL_PROGRESS_INFO_PROPERTIES(TF_PROPERTY)
#undef TF_PROPERTY
