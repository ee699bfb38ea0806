#pragma once

#include "portal/PortalRestValue.h"
#include "portal/portal_properties.h"

namespace VexaRuntimeQt {

#define TF_PORTAL_SHARE_ITEM_PARAMETERS_PROPERTIES(X)                                                                  \
    X(bool, everyone, setEveryone, everyone, toBool(false), setBool)                                                   \
    X(QStringList, groups, setGroups, groups, toStringList(), setStringList)                                           \
    X(bool, org, setOrg, org, toBool(false), setBool)

// Whom an item is shared with: everyone, the organisation, groups by id.
class PortalShareItemParameters : public PortalRestValue
{
public:
    PortalShareItemParameters();
    PortalShareItemParameters(const PortalRestValue& other);

    TF_PORTAL_SHARE_ITEM_PARAMETERS_PROPERTIES(TF_PORTAL_PROPERTY_DECLARE)
};

} // namespace VexaRuntimeQt
