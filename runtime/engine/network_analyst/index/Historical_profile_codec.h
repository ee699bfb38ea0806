#pragma once

#include "network_analyst/index/Scaled_half_codec.h"

#include <cstdint>

namespace Vexa_runtimecore::Geodatabase {

// The code of the base values of the historical traffic records: a scaled
// half over the largest base value, and the number of traffic profiles.
class Historical_profile_codec
{
public:
    // A maximum of 0 or less, or more than 32767 profiles, is refused (3).
    void initialize(double maximum, std::int32_t profile_count);

    double decode(std::uint8_t low, std::uint8_t high) const { return half_.decode(low, high); }
    std::int32_t profile_count() const noexcept { return profile_count_; }

private:
    Scaled_half_codec half_;
    std::int32_t profile_count_ = 0;
};

} // namespace Vexa_runtimecore::Geodatabase
