#include "portal/PortalProgressInfo.h"

namespace VexaRuntimeQt {

PortalProgressInfo::PortalProgressInfo() = default;

PortalProgressInfo::PortalProgressInfo(const PortalRestValue& other)
    : PortalRestValue(other)
{ }

#define TF_PROGRESS_PROPERTY(...) TF_PORTAL_PROPERTY_DEFINE(PortalProgressInfo, __VA_ARGS__)
TF_PORTAL_PROGRESS_INFO_PROPERTIES(TF_PROGRESS_PROPERTY)
#undef TF_PROGRESS_PROPERTY

bool PortalProgressInfo::hasStartTime() const
{
    return !item(portal_key::startTime).isEmpty();
}

} // namespace VexaRuntimeQt
