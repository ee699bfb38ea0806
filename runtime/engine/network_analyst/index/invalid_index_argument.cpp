/*
 * Throws the common invalid-argument exception under the geodatabase facility, with the operation
 * name the caller passes in.
 */
#include "network_analyst/index/invalid_index_argument.h"

#include "common/errors/Common_exceptions.h"

namespace Vexa_runtimecore::Geodatabase {

void throw_invalid_index_argument(const char* operation)
{
    throw Common::Invalid_argument_exception(operation, Common::facility_geodatabase);
}

} // namespace Vexa_runtimecore::Geodatabase
