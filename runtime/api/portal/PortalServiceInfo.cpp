#include "portal/PortalServiceInfo.h"

namespace VexaRuntimeQt {

PortalServiceInfo::PortalServiceInfo() = default;

PortalServiceInfo::PortalServiceInfo(const PortalRestValue& other)
    : PortalRestValue(other)
{ }

#define TF_PROPERTY(...) TF_PORTAL_PROPERTY_DEFINE(PortalServiceInfo, __VA_ARGS__)
TF_PORTAL_SERVICE_INFO_PROPERTIES(TF_PROPERTY)
#undef TF_PROPERTY

} // namespace VexaRuntimeQt
