#include "portal/PortalFolderInfo.h"

namespace VexaRuntimeQt {

PortalFolderInfo::PortalFolderInfo() = default;

PortalFolderInfo::PortalFolderInfo(const PortalRestValue& other)
    : PortalRestValue(other)
{ }

#define TF_PROPERTY(...) TF_PORTAL_PROPERTY_DEFINE(PortalFolderInfo, __VA_ARGS__)
TF_PORTAL_FOLDER_INFO_PROPERTIES(TF_PROPERTY)
#undef TF_PROPERTY

} // namespace VexaRuntimeQt
