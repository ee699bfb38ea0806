#pragma once

#include "portal/PortalRestValue.h"
#include "portal/portal_properties.h"

namespace VexaRuntimeQt {

#define TF_PORTAL_SEARCH_PARAMETERS_PROPERTIES(X)                                                                      \
    X(QString, query, setQuery, q, toString(), setString)                                                              \
    X(int, limit, setLimit, num, toInt(10), setInt)                                                                    \
    X(QString, sortField, setSortField, sortField, toString(), setString)                                              \
    X(int, start, setStart, start, toInt(1), setInt)

// The query of a portal search, sent as its request parameters.
class PortalSearchParameters : public PortalRestValue
{
public:
    PortalSearchParameters();
    PortalSearchParameters(const PortalRestValue& other);

    TF_PORTAL_SEARCH_PARAMETERS_PROPERTIES(TF_PORTAL_PROPERTY_DECLARE)
};

} // namespace VexaRuntimeQt
