#include "portal/QmlPortalFolderInfo.h"

QmlPortalFolderInfo::QmlPortalFolderInfo(const VexaRuntimeQt::PortalFolderInfo& value, QObject* parent)
    : QmlPortalRestValue(parent)
    , m_value(value)
{ }

QmlPortalFolderInfo::~QmlPortalFolderInfo() = default;

#define TF_PROPERTY(...) TF_QML_PORTAL_PROPERTY_DEFINE(QmlPortalFolderInfo, __VA_ARGS__)
TF_QML_PORTAL_FOLDER_INFO_PROPERTIES(TF_PROPERTY)
#undef TF_PROPERTY
