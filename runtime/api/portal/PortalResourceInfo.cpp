#include "portal/PortalResourceInfo.h"

namespace VexaRuntimeQt {

PortalResourceInfo::PortalResourceInfo() = default;

PortalResourceInfo::PortalResourceInfo(const PortalRestValue& other)
    : PortalRestValue(other)
{ }

#define TF_PROPERTY(...) TF_PORTAL_PROPERTY_DEFINE(PortalResourceInfo, __VA_ARGS__)
TF_PORTAL_RESOURCE_INFO_PROPERTIES(TF_PROPERTY)
#undef TF_PROPERTY

} // namespace VexaRuntimeQt
