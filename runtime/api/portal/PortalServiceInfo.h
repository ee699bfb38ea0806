#pragma once

#include "portal/PortalRestValue.h"
#include "portal/portal_properties.h"

namespace VexaRuntimeQt {

// Its properties: X(Type, getter, setter, key, reader, writer).
#define TF_PORTAL_SERVICE_INFO_PROPERTIES(X)                                                                           \
    X(QUrl, encodedServiceUrl, setEncodedServiceUrl, encodedServiceURL, toUrl(), setUrlText)                           \
    X(QString, jobId, setJobId, jobId, toString(), setString)                                                          \
    X(QString, serviceItemId, setServiceItemId, serviceItemId, toString(), setString)                                  \
    X(QString, serviceType, setServiceType, type, toString(), setString)                                               \
    X(QUrl, serviceUrl, setServiceUrl, serviceurl, toUrl(), setUrlText)                                                \
    X(int, size, setSize, size, toInt(-1), setInt)

// One service that publishing creates. Its URLs travel as texts.
class PortalServiceInfo : public PortalRestValue
{
public:
    PortalServiceInfo();
    // A copy of the other value's object and upload parts.
    PortalServiceInfo(const PortalRestValue& other);

    TF_PORTAL_SERVICE_INFO_PROPERTIES(TF_PORTAL_PROPERTY_DECLARE)
};

} // namespace VexaRuntimeQt
