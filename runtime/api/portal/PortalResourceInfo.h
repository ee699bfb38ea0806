#pragma once

#include "portal/PortalRestValue.h"
#include "portal/portal_properties.h"

namespace VexaRuntimeQt {

// Its properties: X(Type, getter, setter, key, reader, writer).
#define TF_PORTAL_RESOURCE_INFO_PROPERTIES(X)                                                                          \
    X(QDateTime, created, setCreated, created, toDateTime(), setDateTime)                                              \
    X(QString, key, setKey, key, toString(), setString)                                                                \
    X(qint64, size, setSize, size, toInt64(0), setInt64)

// A resource of the portal.
class PortalResourceInfo : public PortalRestValue
{
public:
    PortalResourceInfo();
    // A copy of the other value's object and upload parts.
    PortalResourceInfo(const PortalRestValue& other);

    TF_PORTAL_RESOURCE_INFO_PROPERTIES(TF_PORTAL_PROPERTY_DECLARE)
};

} // namespace VexaRuntimeQt
