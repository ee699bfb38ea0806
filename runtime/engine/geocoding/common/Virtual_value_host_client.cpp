#include "geocoding/common/Virtual_value_host_client.h"

#include "common/errors/Common_exceptions.h"

namespace Vexa_runtimecore::Geocoding {

Virtual_value_host_base& Virtual_value_host_client::host() const
{
    if (!host_)
        throw Common::Internal_error_exception({}, Common::facility_geocoding);
    return *host_;
}

} // namespace Vexa_runtimecore::Geocoding
