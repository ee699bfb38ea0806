/*
 * Checks the largest base value and the profile count before the scaled half codec is set up.
 */
#include "network_analyst/index/Historical_profile_codec.h"

#include "common/errors/Common_exceptions.h"

namespace Vexa_runtimecore::Geodatabase {

void Historical_profile_codec::initialize(double maximum, std::int32_t profile_count)
{
    // The negated comparison also refuses a NaN maximum.
    if (!(maximum > 0) || profile_count > 32767)
        throw Common::Invalid_argument_exception("Historical_profile_codec::initialize", Common::facility_geodatabase);
    half_.set_max(maximum);
    profile_count_ = profile_count;
}

} // namespace Vexa_runtimecore::Geodatabase
